#pragma once

#include <windows.h>

#include <ctime>

#include "foundation/time_interval.h"

/// A point in time, as whole seconds since 1970 began in UTC. Arithmetic wraps at 64 bits.
/// A construction that fails gives the count 0 or -1, which look like any other point.
class CTimePoint {
 public:
  CTimePoint() = default;
  explicit CTimePoint(LONGLONG count) : sinceEpoch_(count) {}
  CTimePoint& operator=(LONGLONG count) { return *this = CTimePoint(count); }

  // These read their fields as local time. `dst` is positive for daylight saving time, 0 for
  // standard time and negative to let the C runtime decide. A field out of range carries over, and
  // what the runtime can't represent gives -1.
  static CTimePoint FromFields(int year, int month, int day, int hour, int minute, int second,
                               int dst);
  static CTimePoint FromDosDateTime(WORD date, WORD time, int dst);

  /// A year before 1900 gives 0. Milliseconds are dropped.
  static CTimePoint FromSystemTime(const SYSTEMTIME& time, int dst);

  /// Goes from UTC to local fields through Win32, which applies *today's* offset, and back through
  /// the C runtime, so a time from the other season can be an hour off. A failure there gives 0.
  static CTimePoint FromFileTime(const FILETIME& time, int dst);

  static CTimePoint Now();

  LONGLONG GetTime() const { return sinceEpoch_.seconds_; }

  /// Fills and returns `fields`, or gives null when the runtime can't break the count down.
  /// For a null `fields` it returns the runtime's own record, good until this thread's next use.
  tm* GetUtcTm(tm* fields) const;
  tm* GetLocalTm(tm* fields) const;

  // Local time; -1 when the runtime can't break the count down, as for any before 1970.
  int GetYear() const;
  int GetMonth() const;  ///< January is 1.
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  ///< Sunday is 1.

  CTimeInterval operator-(CTimePoint other) const { return sinceEpoch_ - other.sinceEpoch_; }
  CTimePoint operator+(CTimeInterval span) const { return CTimePoint(*this) += span; }
  CTimePoint operator-(CTimeInterval span) const { return CTimePoint(*this) -= span; }
  CTimePoint& operator+=(CTimeInterval span) { return *this = (sinceEpoch_ + span).seconds_; }
  CTimePoint& operator-=(CTimeInterval span) { return *this = (sinceEpoch_ - span).seconds_; }

  BOOL operator==(CTimePoint other) const { return sinceEpoch_ == other.sinceEpoch_; }
  BOOL operator!=(CTimePoint other) const { return sinceEpoch_ != other.sinceEpoch_; }
  BOOL operator<(CTimePoint other) const { return sinceEpoch_ < other.sinceEpoch_; }
  BOOL operator>(CTimePoint other) const { return sinceEpoch_ > other.sinceEpoch_; }
  BOOL operator<=(CTimePoint other) const { return sinceEpoch_ <= other.sinceEpoch_; }
  BOOL operator>=(CTimePoint other) const { return sinceEpoch_ >= other.sinceEpoch_; }

 private:
  CTimeInterval sinceEpoch_;
};
