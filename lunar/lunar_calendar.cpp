/*
 * Answers calendar questions by lookup in the tables from TheTables(), which nothing here changes.
 * A DateTime is first reduced to a day number; the MonthIndexOf overloads then find the month
 * record, by day or by year, month and leap flag, and the conversions count from that record's
 * first day. Solar terms take a separate path through termSeconds, 24 entries to a calendar year.
 */
#include "lunar/lunar_calendar.h"

#include <algorithm>

#include "lunar/lunar_tables.h"

using namespace lunar_tables;

namespace {

constexpr double kMeanSynodicMonth = 29.530588861;  // days

// The names in the order of their numbers, 1 立春 ... 24 大寒.
constexpr const char* kSolarTermNames[kSolarTermCount] = {
    "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至", "小暑", "大暑",
    "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒",
};

std::optional<int> DayNumberOfValue(DateTime value) {
  const std::optional<Moment> m = MomentOf(value);
  if (!m) return std::nullopt;
  return m->day;
}

DateTime DayAtMidnight(int dayNumber) {
  return DateTimeFromParts(dayNumber, 0);
}

// The index in the month table of the month holding `day`; -1 when the day
// lies outside the covered years.
int MonthIndexOf(const Tables& t, int day) {
  const int begin = t.yearFirstMonth.front();
  // The record after the last covered month: its first day closes the range and gives that month
  // its length.
  const int end = t.yearFirstMonth.back();
  if (day < t.months[begin].firstDay || day >= t.months[end].firstDay) return -1;
  // Months are 29 or 30 days, so the mean month lands within one of the right one.
  const int estimate = static_cast<int>((day - t.months[begin].firstDay) * (1 / kMeanSynodicMonth));
  // Day offset 59 gives 59 / 29.53 = 1.998, so 1, though after months of 29 and 30 days the right
  // index is 2; the loops below mend that. The range check above makes them stop between begin and
  // end, and the clamp keeps i + 1 within the table.
  int i = std::clamp(begin + estimate, begin, end - 1);
  while (t.months[i + 1].firstDay <= day) ++i;
  while (t.months[i].firstDay > day) --i;
  return i;
}

// The index of that month of a lunar year; -1 when there is none.
int MonthIndexOf(const Tables& t, int year, int month, bool leap) {
  if (year < kFirstLunarYear || year > kLastLunarYear) return -1;
  const int offset = year - kFirstLunarYear;
  for (int i = t.yearFirstMonth[offset]; i < t.yearFirstMonth[offset + 1]; ++i) {
    // A leap month shares its number with the month before it, so the flag must match too.
    if (t.months[i].month == month && t.months[i].leap == leap) return i;
  }
  return -1;
}

int DaysOfMonthAt(const Tables& t, int index) {
  return t.months[index + 1].firstDay - t.months[index].firstDay;
}

}  // namespace

std::optional<LunarDate> SolarToLunarDate(DateTime day) {
  const std::optional<int> dayNumber = DayNumberOfValue(day);
  if (!dayNumber) return std::nullopt;
  const Tables& t = TheTables();
  const int i = MonthIndexOf(t, *dayNumber);
  if (i < 0) return std::nullopt;
  const MonthRecord& m = t.months[i];
  return LunarDate{m.year, m.month, static_cast<int>(*dayNumber - m.firstDay) + 1, m.leap};
}

std::optional<DateTime> LunarToSolarDate(const LunarDate& date) {
  const Tables& t = TheTables();
  const int i = MonthIndexOf(t, date.year, date.month, date.leap);
  // The index is tested first because -1 must not reach DaysOfMonthAt. Without the length check,
  // day 30 of a 29-day month would come out as the first of the next month.
  if (i < 0 || date.day < 1 || date.day > DaysOfMonthAt(t, i)) return std::nullopt;
  return DayAtMidnight(t.months[i].firstDay + date.day - 1);
}

int LunarMonthDays(int year, int month, bool leap) {
  const Tables& t = TheTables();
  const int i = MonthIndexOf(t, year, month, leap);
  return i < 0 ? 0 : DaysOfMonthAt(t, i);
}

int LeapMonthOf(int year) {
  for (const LunarMonth& m : LunarMonthsOf(year)) {
    if (m.leap) return m.month;
  }
  return 0;
}

std::vector<LunarMonth> LunarMonthsOf(int year) {
  std::vector<LunarMonth> months;
  if (year < kFirstLunarYear || year > kLastLunarYear) return months;
  const Tables& t = TheTables();
  const int offset = year - kFirstLunarYear;
  for (int i = t.yearFirstMonth[offset]; i < t.yearFirstMonth[offset + 1]; ++i) {
    const MonthRecord& m = t.months[i];
    months.push_back({m.year, m.month, m.leap, DaysOfMonthAt(t, i), DayAtMidnight(m.firstDay)});
  }
  return months;
}

DateTime SolarTermDate(int year, int term) {
  if (year < kFirstSolarTermYear || year > kLastSolarTermYear || term < 1 || term > kSolarTermCount)
    return MinDateTime;
  // Entries lie in order of time, 小寒 first, while term numbers start at 立春; TermOrderIndex
  // translates.
  const std::int64_t s = TheTables().termSeconds[(year - kFirstSolarTermYear) * 24 + TermOrderIndex(term)];
  // Terms before 1899-12-30 have negative seconds. Rounding down turns -1 into day -1, second
  // 86399; truncation would give day 0, second -1.
  const long long day = FloorDivide(s, kSecondsPerDay);
  return DateTimeFromParts(day, s - day * kSecondsPerDay);
}

Text SolarTermName(int term) {
  if (term < 1 || term > kSolarTermCount) return Text();
  return kSolarTermNames[term - 1];
}

int SolarTermOn(DateTime day) {
  const std::optional<int> dayNumber = DayNumberOfValue(day);
  if (!dayNumber) return 0;
  int year, month, dayOfMonth;
  CivilFromDayNumber(*dayNumber, year, month, dayOfMonth);
  if (year < kFirstSolarTermYear || year > kLastSolarTermYear) return 0;
  const std::int64_t* terms = &TheTables().termSeconds[(year - kFirstSolarTermYear) * 24];
  // Widened before multiplying: day 73051 (2100-01-01) times 86400 is about 6.3 billion, too much
  // for 32 bits.
  const std::int64_t dayStart = static_cast<std::int64_t>(*dayNumber) * kSecondsPerDay;
  for (int i = 0; i < 24; ++i) {
    if (terms[i] >= dayStart && terms[i] < dayStart + kSecondsPerDay) return TermNumberAt(i);
  }
  return 0;
}

std::size_t LunarCalendarTableBytes() {
  const Tables& t = TheTables();
  return t.termSeconds.size() * sizeof(t.termSeconds[0]) + t.months.size() * sizeof(t.months[0]) +
         t.yearFirstMonth.size() * sizeof(t.yearFirstMonth[0]);
}
