#pragma once

#include <windows.h>

/// A signed span of whole seconds. Sums and differences wrap at 64 bits.
class CTimeInterval {
 public:
  CTimeInterval() = default;
  explicit CTimeInterval(LONGLONG seconds) : seconds_(seconds) {}

  /// The parts are simply added up: each may be negative or exceed its usual range.
  static CTimeInterval FromParts(int days, int hours, int minutes, int seconds) {
    return CTimeInterval(days * kDay + hours * kHour + minutes * kMinute + seconds);
  }

  // These truncate toward zero, so those of a negative span are negative or 0.
  LONGLONG GetDays() const { return seconds_ / kDay; }
  LONGLONG GetTotalHours() const { return seconds_ / kHour; }
  LONGLONG GetTotalMinutes() const { return seconds_ / kMinute; }
  int GetHourPart() const { return static_cast<int>(seconds_ % kDay / kHour); }
  int GetMinutePart() const { return static_cast<int>(seconds_ % kHour / kMinute); }
  int GetSecondPart() const { return static_cast<int>(seconds_ % kMinute); }

  /// Only the low *32 bits* of the count, which is wrong for spans of more than 68 years.
  int GetTotalSeconds() const { return static_cast<int>(seconds_); }

  CTimeInterval operator+(CTimeInterval other) const { return FromBits(Bits() + other.Bits()); }
  CTimeInterval operator-(CTimeInterval other) const { return FromBits(Bits() - other.Bits()); }
  CTimeInterval& operator+=(CTimeInterval other) { return *this = *this + other; }
  CTimeInterval& operator-=(CTimeInterval other) { return *this = *this - other; }

  BOOL operator==(CTimeInterval other) const { return seconds_ == other.seconds_; }
  BOOL operator!=(CTimeInterval other) const { return seconds_ != other.seconds_; }
  BOOL operator<(CTimeInterval other) const { return seconds_ < other.seconds_; }
  BOOL operator>(CTimeInterval other) const { return seconds_ > other.seconds_; }
  BOOL operator<=(CTimeInterval other) const { return seconds_ <= other.seconds_; }
  BOOL operator>=(CTimeInterval other) const { return seconds_ >= other.seconds_; }

 private:
  friend class CTimePoint;

  static constexpr LONGLONG kMinute = 60;
  static constexpr LONGLONG kHour = 60 * kMinute;
  static constexpr LONGLONG kDay = 24 * kHour;

  // Unsigned arithmetic wraps, where signed overflow would be undefined.
  ULONGLONG Bits() const { return static_cast<ULONGLONG>(seconds_); }
  static CTimeInterval FromBits(ULONGLONG bits) {
    return CTimeInterval(static_cast<LONGLONG>(bits));
  }

  LONGLONG seconds_ = 0;
};
