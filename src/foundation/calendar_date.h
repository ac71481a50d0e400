#pragma once

#include <windows.h>

/// A date in the Gregorian calendar, with no time of day or zone. It stores any three numbers.
class CCalendarDate {
 public:
  /// All zero, and so invalid.
  constexpr CCalendarDate() = default;
  constexpr CCalendarDate(UINT dayOfMonth, UINT monthOfYear, UINT fullYear)
      : day(dayOfMonth), month(monthOfYear), year(fullYear) {}
  constexpr CCalendarDate(const CCalendarDate&) = default;

  /// Returns a *copy*, not a reference.
  CCalendarDate operator=(const CCalendarDate& other);
  void Set(UINT dayOfMonth, UINT monthOfYear, UINT fullYear);

  /// Compares year, month and day, valid or not.
  BOOL IsBefore(const CCalendarDate& other) const;
  BOOL IsLeapYear() const;

  /// The earliest valid date is 15 *September* 1582, and no days are left out after it.
  BOOL IsValid() const;

  /// An invalid date does not move. A step back from the earliest date is taken, and so ends on the
  /// invalid 14 September 1582; the last day of year 4294967295 likewise steps on into year 0.
  void NextDay();
  void PrevDay();

  /// Takes single steps, so its time grows with the count.
  void AddDays(int count);

  UINT day = 0;
  UINT month = 0;  ///< January is 1.
  UINT year = 0;

 private:
  UINT MonthLength() const;
};
