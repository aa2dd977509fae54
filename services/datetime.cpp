#include "services/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "services/number.h"

namespace {

constexpr long long kSecondsPerDay = 86400;
// Day number of 1970-01-01 counted from 1899-12-30.
constexpr long long kUnixEpochDay = 25569;
// 9999-12-31, the day of MaxDateTime.
constexpr long long kLastDay = 2958465;

long long SystemClock() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  const long long day = DayNumberOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  const long long ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return (day * kSecondsPerDay + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + ms;
}

ClockSource g_clock = &SystemClock;

long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// A DateTime split into whole days and whole seconds of the day.
struct Moment {
  long long day;
  long long second;
};

Moment Split(DateTime value) {
  if (std::isnan(value)) value = MinDateTime;
  value = ClampDateTime(value);
  long long day = static_cast<long long>(std::floor(value));
  long long second = std::llround((value - static_cast<double>(day)) * kSecondsPerDay);
  if (second >= kSecondsPerDay) {
    ++day;
    second -= kSecondsPerDay;
  }
  return {day, second};
}

DateTime FromSeconds(long double totalSeconds) {
  if (std::isnan(static_cast<double>(totalSeconds))) return MinDateTime;
  const long double lo = static_cast<long double>(MinDateTime) * kSecondsPerDay;
  const long double hi = static_cast<long double>(kLastDay) * kSecondsPerDay + kSecondsPerDay - 1;
  if (totalSeconds < lo) totalSeconds = lo;
  if (totalSeconds > hi) totalSeconds = hi;
  const long long s = static_cast<long long>(std::llround(static_cast<double>(totalSeconds)));
  return DateTimeFromParts(FloorDiv(s, kSecondsPerDay), s - FloorDiv(s, kSecondsPerDay) * kSecondsPerDay);
}

long long UnitSeconds(DateUnit unit) {
  switch (unit) {
    case SecondsUnit: return 1;
    case MinutesUnit: return 60;
    case HoursUnit: return 3600;
    case DaysUnit: return kSecondsPerDay;
  }
  return 1;
}

}  // namespace

void SetClockSource(ClockSource source) { g_clock = source ? source : &SystemClock; }
long long ClockMilliseconds() { return g_clock(); }

DateTime CurrentDateTime() {
  const long long s = FloorDiv(ClockMilliseconds(), 1000);
  return DateTimeFromParts(FloorDiv(s, kSecondsPerDay), s - FloorDiv(s, kSecondsPerDay) * kSecondsPerDay);
}

DateTime DateTimeFromParts(long long dayNumber, long long secondOfDay) {
  dayNumber += FloorDiv(secondOfDay, kSecondsPerDay);
  secondOfDay -= FloorDiv(secondOfDay, kSecondsPerDay) * kSecondsPerDay;
  return static_cast<double>(dayNumber) + static_cast<double>(secondOfDay) / kSecondsPerDay;
}

DateTime ClampDateTime(DateTime value) {
  if (value > MaxDateTime) return MaxDateTime;
  if (value < MinDateTime) return MinDateTime;
  return value;
}

// Days from civil, after H. Hinnant's proleptic Gregorian algorithm.
long long DayNumberOf(long long year, int month, int day) {
  year -= month <= 2;
  const long long era = FloorDiv(year, 400);
  const long long yoe = year - era * 400;
  const long long mp = (month + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + kUnixEpochDay;
}

void CivilFromDayNumber(long long dayNumber, int& year, int& month, int& day) {
  const long long z = dayNumber - kUnixEpochDay + 719468;
  const long long era = FloorDiv(z, 146097);
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

namespace {

// v = quotient * unit + rest with 0 <= rest < unit; the quotient returned.
// Safe for every v, the most negative one too.
long long Carry(long long v, long long unit, long long& rest) {
  long long q = v / unit, r = v % unit;
  if (r < 0) {
    r += unit;
    --q;
  }
  rest = r;
  return q;
}

}  // namespace

// Every part is carried over into whole days and a second of the day first,
// and only the result is clamped, so huge parts that cancel meet on the right
// day (a million years less 11,975,856 months is a day of 2011). The days are
// summed twice: modulo 2^64, exact whenever the true sum lies anywhere near
// the valid range, and as a long double estimate that tells whether it does.
DateTime MakeDateTime(long long year, long long month, long long day, long long hour, long long minute,
                      long long second) {
  long long monthOfYear = 0;
  long long yearCarry = Carry(month, 12, monthOfYear);  // month = 12 * carry + monthOfYear
  if (monthOfYear == 0) {
    --yearCarry;
    monthOfYear = 12;
  }
  // Whole 400-year cycles of 146,097 days, and the year within one.
  long long yearRest = 0, carryRest = 0;
  const long long cycles0 = Carry(year, 400, yearRest) + Carry(yearCarry, 400, carryRest);
  const long long cycles = cycles0 + (yearRest + carryRest) / 400;
  const long long yearInCycle = (yearRest + carryRest) % 400;
  long long secondRest = 0, minuteRest = 0, hourRest = 0;
  const long long fromSeconds = Carry(second, kSecondsPerDay, secondRest);
  const long long fromMinutes = Carry(minute, 1440, minuteRest);
  const long long fromHours = Carry(hour, 24, hourRest);
  const long long secondOfDay = secondRest + minuteRest * 60 + hourRest * 3600;  // below 3 days
  const long long firstOfMonth = DayNumberOf(yearInCycle, static_cast<int>(monthOfYear), 1);
  const long long terms[] = {firstOfMonth, day, -1, fromSeconds, fromMinutes, fromHours,
                             secondOfDay / kSecondsPerDay};
  using Wrapping = unsigned long long;
  Wrapping exact = static_cast<Wrapping>(cycles) * 146097u;
  long double estimate = static_cast<long double>(cycles) * 146097;
  for (long long t : terms) {
    exact += static_cast<Wrapping>(t);
    estimate += static_cast<long double>(t);
  }
  // The estimate is off by far less than the margin.
  if (estimate < MinDateTime - 1e6L) return MinDateTime;
  if (estimate > kLastDay + 1e6L) return MaxDateTime;
  const long long dayNumber = static_cast<long long>(exact);
  return FromSeconds(static_cast<long double>(dayNumber) * kSecondsPerDay + secondOfDay % kSecondsPerDay);
}

int YearOf(DateTime value) {
  int y, m, d;
  CivilFromDayNumber(Split(value).day, y, m, d);
  return y;
}
int MonthOf(DateTime value) {
  int y, m, d;
  CivilFromDayNumber(Split(value).day, y, m, d);
  return m;
}
int DayOf(DateTime value) {
  int y, m, d;
  CivilFromDayNumber(Split(value).day, y, m, d);
  return d;
}
int HourOf(DateTime value) { return static_cast<int>(Split(value).second / 3600); }
int MinuteOf(DateTime value) { return static_cast<int>(Split(value).second / 60 % 60); }
int SecondOf(DateTime value) { return static_cast<int>(Split(value).second % 60); }

int WeekdayOf(DateTime value) {
  // 1899-12-30 was a Saturday (7).
  const long long d = Split(value).day;
  return static_cast<int>((d + 6) - FloorDiv(d + 6, 7) * 7) + 1;
}

DateTime DatePartOf(DateTime value) { return DateTimeFromParts(Split(value).day, 0); }

DateTime AddToDateTime(DateTime value, DateUnit unit, double amount) {
  if (!std::isfinite(amount)) amount = amount > 0 ? 1e18 : (amount < 0 ? -1e18 : 0);
  const Moment m = Split(value);
  const long double total = static_cast<long double>(m.day) * kSecondsPerDay + m.second +
                            static_cast<long double>(amount) * UnitSeconds(unit);
  return FromSeconds(total);
}

double DateTimeDifference(DateTime first, DateTime second, DateUnit unit) {
  const Moment a = Split(first);
  const Moment b = Split(second);
  const long long seconds = (a.day - b.day) * kSecondsPerDay + (a.second - b.second);
  if (unit == SecondsUnit) return static_cast<double>(seconds);
  return static_cast<double>(seconds / UnitSeconds(unit));
}

Text DateTimeToText(DateTime value) {
  const Moment m = Split(value);
  int y, mo, d;
  CivilFromDayNumber(m.day, y, mo, d);
  Text out = NumberToText(y) + "年" + NumberToText(mo) + "月" + NumberToText(d) + "日";
  if (m.second != 0) {
    out += NumberToText(static_cast<int>(m.second / 3600)) + "时" +
           NumberToText(static_cast<int>(m.second / 60 % 60)) + "分" +
           NumberToText(static_cast<int>(m.second % 60)) + "秒";
  }
  return out;
}

namespace {

// Reads a run of digits (at most 9) at `pos`; false when there is none.
bool ReadNumber(std::string_view t, size_t& pos, long long& out) {
  size_t start = pos;
  long long v = 0;
  while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9' && pos - start < 9) v = v * 10 + (t[pos++] - '0');
  if (pos == start) return false;
  out = v;
  return true;
}

bool ReadMark(std::string_view t, size_t& pos, std::string_view mark) {
  if (t.substr(pos, mark.size()) != mark) return false;
  pos += mark.size();
  return true;
}

void SkipBlanks(std::string_view t, size_t& pos) {
  while (pos < t.size() && (t[pos] == ' ' || t[pos] == '\t')) ++pos;
}

bool OnlyBlanksLeft(std::string_view t, size_t pos) {
  SkipBlanks(t, pos);
  return pos == t.size();
}

bool ValidDate(long long y, long long m, long long d) {
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[m - 1] + (m == 2 && leap);
}

}  // namespace

DateTime TextToDateTime(std::string_view text) {
  size_t pos = 0;
  SkipBlanks(text, pos);
  long long y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!ReadNumber(text, pos, y)) return MinDateTime;
  bool chinese = false;
  if (ReadMark(text, pos, "年")) {
    chinese = true;
    if (!ReadNumber(text, pos, mo) || !ReadMark(text, pos, "月") || !ReadNumber(text, pos, d) ||
        !ReadMark(text, pos, "日"))
      return MinDateTime;
  } else {
    const char sep = pos < text.size() ? text[pos] : '\0';
    if (sep != '-' && sep != '/') return MinDateTime;
    ++pos;
    if (!ReadNumber(text, pos, mo) || pos >= text.size() || text[pos] != sep) return MinDateTime;
    ++pos;
    if (!ReadNumber(text, pos, d)) return MinDateTime;
  }
  if (!ValidDate(y, mo, d)) return MinDateTime;
  SkipBlanks(text, pos);
  if (pos < text.size()) {
    if (chinese) {
      // The time may stop after the hour or the minute; blanks may close any form.
      if (!ReadNumber(text, pos, h) || !ReadMark(text, pos, "时")) return MinDateTime;
      if (!OnlyBlanksLeft(text, pos) && (!ReadNumber(text, pos, mi) || !ReadMark(text, pos, "分")))
        return MinDateTime;
      if (!OnlyBlanksLeft(text, pos) && (!ReadNumber(text, pos, s) || !ReadMark(text, pos, "秒")))
        return MinDateTime;
    } else {
      if (!ReadNumber(text, pos, h) || !ReadMark(text, pos, ":") || !ReadNumber(text, pos, mi)) return MinDateTime;
      if (ReadMark(text, pos, ":") && !ReadNumber(text, pos, s)) return MinDateTime;
    }
    SkipBlanks(text, pos);
    if (pos != text.size() || h > 23 || mi > 59 || s > 59) return MinDateTime;
  }
  return DateTimeFromParts(DayNumberOf(y, static_cast<int>(mo), static_cast<int>(d)), h * 3600 + mi * 60 + s);
}
