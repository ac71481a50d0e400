/*
 * Compares the hand-written calendar date with the one in std::chrono, day by day, and then checks
 * how it treats invalid dates. The first valid day is 15 September 1582. Dates are compared as
 * text, so that a failure shows the date at fault.
 */
#include "foundation/calendar_date.h"

#include <chrono>
#include <climits>

#include "support/test.h"

namespace {

std::string Text(const CCalendarDate& date) {
  return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
         std::to_string(date.year);
}

CCalendarDate DateOf(std::chrono::year_month_day date) {
  return {unsigned{date.day()}, unsigned{date.month()}, static_cast<UINT>(int{date.year()})};
}

}  // namespace

TEST_CASE("every day of a 400-year cycle agrees with the standard library's calendar") {
  using namespace std::chrono;
  const sys_days first = 1582y / September / 15;
  // The Gregorian calendar repeats after 146097 days, which is 400 years; the 366 days more carry
  // the walk past the seam.
  for (sys_days today = first; today < first + days(146097 + 366); today += days(1)) {
    const CCalendarDate date = DateOf(today);
    const CCalendarDate tomorrow = DateOf(today + days(1));
    CCalendarDate forward = date;
    CCalendarDate back = tomorrow;
    forward.NextDay();
    back.PrevDay();
    // The day number plus one is a valid date unless tomorrow is the first of a month, which
    // checks the length of every month passed.
    const bool sound =
        Text(forward) == Text(tomorrow) && Text(back) == Text(date) && date.IsValid() &&
        CCalendarDate(date.day + 1, date.month, date.year).IsValid() == (tomorrow.day != 1) &&
        date.IsLeapYear() == year_month_day(today).year().is_leap() && date.IsBefore(tomorrow) &&
        !tomorrow.IsBefore(date) && !date.IsBefore(date);
    REQUIRE_MESSAGE(sound, Text(date));
  }
}

TEST_CASE("an invalid date compares, but does not move") {
  for (CCalendarDate date : {CCalendarDate(), CCalendarDate(14, 9, 1582), CCalendarDate(0, 1, 2000),
                             CCalendarDate(1, 0, 2000), CCalendarDate(1, 13, 2000)}) {
    const std::string before = Text(date);
    CHECK(date.IsValid() == 0);
    date.NextDay();
    CHECK(Text(date) == before);
    date.PrevDay();
    date.AddDays(5);
    CHECK(Text(date) == before);
  }
  CHECK(Text(CCalendarDate()) == "0.0.0");
  // The month decides before the day, so even the impossible 32.1. lies before 1.2.
  CHECK(CCalendarDate(32, 1, 2000).IsBefore({1, 2, 2000}) == 1);
}

TEST_CASE("adding days stops on the first invalid date") {
  // INT_MIN stops on 14.9.1582, one day before the first valid date. From 30.12. of year UINT_MAX
  // the second step wraps the year to 0, and 1.1.0 is invalid, so the rest of INT_MAX is not
  // walked.
  const struct {
    CCalendarDate start;
    int count;
    std::string end;
  } rows[] = {{{1, 1, 2024}, 366, "1.1.2025"},
              {{1, 1, 2025}, -366, "1.1.2024"},
              {{1, 1, 2024}, 0, "1.1.2024"},
              {{1, 1, 2024}, INT_MIN, "14.9.1582"},
              {{30, 12, UINT_MAX}, INT_MAX, "1.1.0"}};
  for (const auto& row : rows) {
    CCalendarDate date;
    (date = row.start).NextDay();  // The result of an assignment is a copy.
    date.AddDays(row.count);
    CHECK(Text(date) == row.end);
  }
}
