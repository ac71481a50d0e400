#include "foundation/calendar_date.h"

#include <tuple>

namespace {

constexpr CCalendarDate kEarliestDate(15, 9, 1582);
constexpr UINT kMonths = 12;

}  // namespace

CCalendarDate CCalendarDate::operator=(const CCalendarDate& other) {
  Set(other.day, other.month, other.year);
  return *this;
}

void CCalendarDate::Set(UINT dayOfMonth, UINT monthOfYear, UINT fullYear) {
  day = dayOfMonth;
  month = monthOfYear;
  year = fullYear;
}

BOOL CCalendarDate::IsBefore(const CCalendarDate& other) const {
  return std::tie(year, month, day) < std::tie(other.year, other.month, other.day);
}

BOOL CCalendarDate::IsLeapYear() const {
  return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

BOOL CCalendarDate::IsValid() const {
  return month >= 1 && month <= kMonths && !IsBefore(kEarliestDate) && day >= 1 &&
         day <= MonthLength();
}

void CCalendarDate::NextDay() {
  if (!IsValid()) return;
  if (day < MonthLength()) {
    ++day;
  } else if (month < kMonths) {
    Set(1, month + 1, year);
  } else {
    Set(1, 1, year + 1);
  }
}

void CCalendarDate::PrevDay() {
  if (!IsValid()) return;
  if (day > 1) {
    --day;
  } else if (month > 1) {
    --month;
    day = MonthLength();
  } else {
    Set(31, kMonths, year - 1);
  }
}

void CCalendarDate::AddDays(int count) {
  for (; count > 0 && IsValid(); --count) NextDay();
  for (; count < 0 && IsValid(); ++count) PrevDay();
}

UINT CCalendarDate::MonthLength() const {
  static constexpr UINT kLengths[kMonths] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear() ? 29 : kLengths[month - 1];
}
