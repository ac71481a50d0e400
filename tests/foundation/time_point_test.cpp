// Time points and the spans between them.
#include "foundation/time_point.h"

#include <array>
#include <climits>
#include <cstdlib>

#include "support/import_hook.h"
#include "support/test.h"

namespace {

/// Five hours behind UTC, and four in summer.
struct EasternZone {
  EasternZone() {
    _putenv("TZ=EST5EDT");
    _tzset();
  }
};

constexpr LONGLONG kHour = 3600;
constexpr LONGLONG kNewYear2024 = 1704067200;
constexpr LONGLONG kJuly2024 = 1719792000;

using Fields = std::array<int, 7>;

Fields FieldsOf(CTimePoint point) {
  return {point.GetYear(),   point.GetMonth(),  point.GetDay(),      point.GetHour(),
          point.GetMinute(), point.GetSecond(), point.GetDayOfWeek()};
}

template <typename T>
void CheckOrder(T low, T high) {
  const T same = low;
  CHECK(((low < high) && (low <= high) && (low != high) && (high > low) && (high >= low)));
  CHECK(!((high < low) || (high <= low) || (low == high) || (low > high) || (low >= high)));
  CHECK(((low == same) && (low <= same) && (low >= same)));
  CHECK(!((low != same) || (low < same) || (low > same)));
}

}  // namespace

TEST_CASE_FIXTURE(EasternZone, "fields are local time, in the season that the flag says") {
  const struct {
    CTimePoint point;
    LONGLONG count;
  } rows[] = {
      {CTimePoint::FromFields(2024, 1, 1, 0, 0, 0, -1), kNewYear2024 + 5 * kHour},
      {CTimePoint::FromFields(2024, 1, 1, 0, 0, 0, 1), kNewYear2024 + 4 * kHour},
      {CTimePoint::FromFields(2024, 7, 1, 0, 0, 0, -1), kJuly2024 + 4 * kHour},
      {CTimePoint::FromFields(2024, 7, 1, 0, 0, 0, 0), kJuly2024 + 5 * kHour},
      {CTimePoint::FromFields(2023, 13, 1, 0, 0, 60, 0), kNewYear2024 + 5 * kHour + 60},
      {CTimePoint::FromFields(1960, 1, 1, 0, 0, 0, 0), -1},
      {CTimePoint::FromFields(INT_MIN, INT_MIN, 1, 0, 0, 0, 0), -1},
      {CTimePoint::FromSystemTime({2024, 7, 6, 1, 1, 2, 3, 999}, 0), kJuly2024 + 21723},
      {CTimePoint::FromSystemTime({1899, 1, 0, 1, 0, 0, 0, 0}, 0), 0},
      {CTimePoint::FromSystemTime({1900, 1, 0, 1, 0, 0, 0, 0}, 0), -1},
      {CTimePoint::FromDosDateTime(44 << 9 | 7 << 5 | 1, 31, 0), kJuly2024 + 18062},
      {CTimePoint::FromDosDateTime(43 << 9 | 12 << 5 | 31, 0, 0), kNewYear2024 - 19 * kHour},
      {CTimePoint(), 0}};
  for (const auto& row : rows) CHECK(row.point.GetTime() == row.count);

  const CTimePoint leapDay = CTimePoint::FromDosDateTime(44 << 9 | 2 << 5 | 29, 0xBDBD, -1);
  CHECK(FieldsOf(leapDay) == Fields{2024, 2, 29, 23, 45, 58, 5});
  CHECK(FieldsOf(CTimePoint(kJuly2024)) == Fields{2024, 6, 30, 20, 0, 0, 1});
  CHECK(FieldsOf(CTimePoint(-1)) == Fields{-1, -1, -1, -1, -1, -1, -1});
}

TEST_CASE_FIXTURE(EasternZone, "a file time takes Win32's present offset, whatever its season") {
  constexpr LONGLONG kTicksPerSecond = 10000000;
  const auto fileTime = [](LONGLONG ticks) {
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  };
  const LONGLONG july = (kJuly2024 + 11644473600) * kTicksPerSecond;
  BOOL converts = TRUE;
  const auto winter = HOOK_IMPORT(
      nullptr, FileTimeToLocalFileTime, [&](auto, const FILETIME* utc, FILETIME* local) {
        const LONGLONG ticks = LONGLONG{utc->dwHighDateTime} << 32 | utc->dwLowDateTime;
        *local = fileTime(ticks - 5 * kHour * kTicksPerSecond);
        return converts;
      });
  CHECK(CTimePoint::FromFileTime(fileTime(july), 0).GetTime() == kJuly2024);
  CHECK(CTimePoint::FromFileTime(fileTime(july), -1).GetTime() == kJuly2024 - kHour);
  CHECK(CTimePoint::FromFileTime(fileTime(july / 2), 0).GetTime() == 0);
  CHECK(CTimePoint::FromFileTime(fileTime(-1), 0).GetTime() == 0);
  converts = FALSE;
  CHECK(CTimePoint::FromFileTime(fileTime(july), 0).GetTime() == 0);
}

TEST_CASE_FIXTURE(EasternZone, "a breakdown fills the caller's record or lends the runtime's") {
  const CTimePoint point(kJuly2024);
  tm fields = {};
  CHECK(point.GetLocalTm(&fields) == &fields);
  CHECK((fields.tm_hour == 20 && fields.tm_isdst == 1 && fields.tm_yday == 181));
  CHECK(point.GetUtcTm(&fields) == &fields);
  CHECK((fields.tm_hour == 0 && fields.tm_mday == 1));
  CHECK(point.GetUtcTm(nullptr)->tm_mon == 6);
  CHECK(CTimePoint(-1).GetLocalTm(&fields) == nullptr);
  CHECK(fields.tm_year == 124);
  CHECK(std::abs(CTimePoint::Now().GetTime() - _time64(nullptr)) < 5);
}

TEST_CASE("a span's totals and parts truncate toward zero") {
  for (const int sign : {1, -1}) {
    const CTimeInterval span = CTimeInterval::FromParts(sign, 2 * sign, 3 * sign, 4 * sign);
    CHECK(span.GetTotalSeconds() == 93784 * sign);
    CHECK((span.GetDays() == sign && span.GetTotalHours() == 26LL * sign));
    CHECK(span.GetTotalMinutes() == 1563 * sign);
    CHECK((span.GetHourPart() == 2 * sign && span.GetMinutePart() == 3 * sign));
    CHECK(span.GetSecondPart() == 4 * sign);
  }
  CHECK(CTimeInterval::FromParts(1, -1, 0, 0).GetTotalSeconds() == 82800);
  CHECK(CTimeInterval::FromParts(INT_MAX, 0, 0, 0).GetDays() == INT_MAX);
  CHECK(CTimeInterval(0x100000005).GetTotalSeconds() == 5);
}

TEST_CASE("arithmetic wraps, and comparisons are signed") {
  const CTimeInterval one(1);
  CTimePoint point(LLONG_MAX);
  CHECK((point + one).GetTime() == LLONG_MIN);
  CHECK((point - one).GetTime() == LLONG_MAX - 1);
  CHECK((CTimePoint(LLONG_MIN) - point).GetTotalSeconds() == 1);
  CHECK(((point = 10) += one).GetTime() == 11);
  CHECK((point -= one + one).GetTime() == 9);
  CTimeInterval span(LLONG_MIN);
  CHECK(((span -= one) == CTimeInterval(LLONG_MAX)));
  CHECK(((span += one) == CTimeInterval(LLONG_MIN)));
  CheckOrder(CTimePoint(-1), CTimePoint());
  CheckOrder(CTimeInterval(-1), CTimeInterval());
}
