#include "foundation/time_point.h"

#include <climits>

namespace {

constexpr int kTmBaseYear = 1900;
constexpr int kDosBaseYear = 1980;
constexpr int kFailure = -1;

tm* BreakDown(tm* (*convert)(const __time64_t*), __time64_t count, tm* fields) {
  tm* converted = convert(&count);
  if (!converted || !fields) return converted;
  *fields = *converted;
  return fields;
}

int LocalField(const CTimePoint& point, int tm::* field, int base = 0) {
  const tm* fields = point.GetLocalTm(nullptr);
  return fields ? fields->*field + base : kFailure;
}

}  // namespace

CTimePoint CTimePoint::FromFields(int year, int month, int day, int hour, int minute, int second,
                                  int dst) {
  if (year < INT_MIN + kTmBaseYear || month == INT_MIN) return CTimePoint(kFailure);
  tm fields = {.tm_sec = second,
               .tm_min = minute,
               .tm_hour = hour,
               .tm_mday = day,
               .tm_mon = month - 1,
               .tm_year = year - kTmBaseYear,
               .tm_wday = 0,
               .tm_yday = 0,
               .tm_isdst = dst};
  return CTimePoint(_mktime64(&fields));
}

CTimePoint CTimePoint::FromDosDateTime(WORD date, WORD time, int dst) {
  return FromFields(kDosBaseYear + (date >> 9), date >> 5 & 0xF, date & 0x1F, time >> 11,
                    time >> 5 & 0x3F, (time & 0x1F) * 2, dst);
}

CTimePoint CTimePoint::FromSystemTime(const SYSTEMTIME& time, int dst) {
  if (time.wYear < kTmBaseYear) return {};
  return FromFields(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                    dst);
}

CTimePoint CTimePoint::FromFileTime(const FILETIME& time, int dst) {
  FILETIME local;
  SYSTEMTIME fields;
  if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &fields)) return {};
  return FromSystemTime(fields, dst);
}

CTimePoint CTimePoint::Now() {
  return CTimePoint(_time64(nullptr));
}

tm* CTimePoint::GetUtcTm(tm* fields) const {
  return BreakDown(_gmtime64, GetTime(), fields);
}

tm* CTimePoint::GetLocalTm(tm* fields) const {
  return BreakDown(_localtime64, GetTime(), fields);
}

int CTimePoint::GetYear() const {
  return LocalField(*this, &tm::tm_year, kTmBaseYear);
}

int CTimePoint::GetMonth() const {
  return LocalField(*this, &tm::tm_mon, 1);
}

int CTimePoint::GetDay() const {
  return LocalField(*this, &tm::tm_mday);
}

int CTimePoint::GetHour() const {
  return LocalField(*this, &tm::tm_hour);
}

int CTimePoint::GetMinute() const {
  return LocalField(*this, &tm::tm_min);
}

int CTimePoint::GetSecond() const {
  return LocalField(*this, &tm::tm_sec);
}

int CTimePoint::GetDayOfWeek() const {
  return LocalField(*this, &tm::tm_wday, 1);
}
