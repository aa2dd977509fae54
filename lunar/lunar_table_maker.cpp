#include "lunar/lunar_table_maker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lunar/astronomy.h"
#include "lunar/lunar_calendar.h"

namespace lunar_tables {
namespace {

// Moments are kept in Beijing time, UTC+8, for every year (the calendar
// ignores the summer times of 1986 to 1991).
constexpr double kBeijingOffsetDays = 8.0 / 24.0;
// Until 1928 the calendar was reckoned in the local mean time of the Beijing
// observatory, 116°25' E, 14 min 20 s behind UTC+8; that decides the day of
// a new moon just after midnight (the new year of 1916 fell on February 3).
constexpr long long kObservatoryTimeBehindSeconds = 14 * 60 + 20;
const long long kFirstDayOfZoneTime = DayNumberOf(1929, 1, 1);
constexpr double kMeanTropicalYear = 365.242189;  // days

std::int32_t DayOfSeconds(std::int64_t seconds) {
  return static_cast<std::int32_t>(FloorDivide(seconds, kSecondsPerDay));
}

// The calendar day of a moment given in Beijing time.
std::int32_t CalendarDayOf(std::int64_t seconds) {
  if (seconds < kFirstDayOfZoneTime * kSecondsPerDay) seconds -= kObservatoryTimeBehindSeconds;
  return DayOfSeconds(seconds);
}

std::vector<std::int64_t> ComputeTerms() {
  std::vector<std::int64_t> seconds;
  seconds.reserve((kLastSolarTermYear - kFirstSolarTermYear + 1) * 24);
  for (int year = kFirstSolarTermYear; year <= kLastSolarTermYear; ++year) {
    // 小寒, the first of the year, falls on January 5 or 6; the others follow
    // about every 15.2 days.
    const double start = astronomy::kJulianDayOfDateTimeZero + static_cast<double>(DayNumberOf(year, 1, 6));
    for (int i = 0; i < 24; ++i) {
      const double longitude = std::fmod(285.0 + 15.0 * i, 360.0);
      const double guess = start + i * kMeanTropicalYear / 24;
      seconds.push_back(BeijingSecondsOf(astronomy::SolarLongitudeMoment(longitude, guess)));
    }
  }
  return seconds;
}

// The Beijing days of the new moons from `firstDay` to `lastDay`, in order.
// Two of them fall within seconds of Beijing midnight: that of 2057-09-28
// at 23:59:58 and that of 2097-08-07 at 23:59:40. Another forecast of
// TT - UTC or another lunar theory may move either into the next day, and
// its month's first day with it.
std::vector<std::int32_t> NewMoonDays(long long firstDay, long long lastDay) {
  const double jd0 = astronomy::kJulianDayOfDateTimeZero;
  const int first = astronomy::LunationNear(jd0 + static_cast<double>(firstDay)) - 1;
  const int last = astronomy::LunationNear(jd0 + static_cast<double>(lastDay)) + 1;
  std::vector<std::int32_t> days;
  for (int k = first; k <= last; ++k)
    days.push_back(CalendarDayOf(BeijingSecondsOf(astronomy::NewMoonMoment(k))));
  return days;
}

class MonthBuilder {
 public:
  explicit MonthBuilder(const std::vector<std::int64_t>& terms)
      : terms_(terms),
        newMoons_(NewMoonDays(TermDay(kFirstSolarTermYear, 23) - 60, TermDay(kLastSolarTermYear, 23) + 60)) {}

  // The months from the one holding the first winter solstice to the one
  // before that holding the last, numbered one solstice year at a time.
  std::vector<MonthRecord> Build() {
    std::vector<MonthRecord> months;
    for (int year = kFirstSolarTermYear; year < kLastSolarTermYear; ++year) AddSolsticeYear(year, months);
    months.push_back({newMoons_[MonthHolding(TermDay(kLastSolarTermYear, 23))], 0, 0, false});
    AssignLunarYears(months);
    return months;
  }

 private:
  std::int32_t TermDay(int year, int orderIndex) const {
    return CalendarDayOf(terms_[static_cast<std::size_t>((year - kFirstSolarTermYear) * 24 + orderIndex)]);
  }

  // The index of the new moon that begins the month holding `day`.
  int MonthHolding(std::int32_t day) const {
    return static_cast<int>(std::upper_bound(newMoons_.begin(), newMoons_.end(), day) - newMoons_.begin()) -
           1;
  }

  // The months from the one holding the winter solstice of `year` to the one
  // before that holding the next: 11, 12, 1, ... In a span of 13 months the
  // first one without a principal term is leap.
  void AddSolsticeYear(int year, std::vector<MonthRecord>& months) const {
    const int first = MonthHolding(TermDay(year, 23));
    const int end = MonthHolding(TermDay(year + 1, 23));
    std::vector<std::int32_t> principal = {TermDay(year, 23)};
    for (int i = 1; i < 23; i += 2) principal.push_back(TermDay(year + 1, i));  // 大寒 ... 小雪
    int leap = -1;
    for (int j = first; end - first == 13 && j < end && leap < 0; ++j) {
      const bool holdsOne = std::any_of(principal.begin(), principal.end(), [&](std::int32_t d) {
        return d >= newMoons_[j] && d < newMoons_[j + 1];
      });
      if (!holdsOne) leap = j;
    }
    int number = 10;
    for (int j = first; j < end; ++j) {
      if (j != leap) number = number % 12 + 1;
      months.push_back({newMoons_[j], 0, static_cast<std::int8_t>(number), j == leap});
    }
  }

  // A lunar year begins with its first month and is named by the solar year
  // of that day. The months before the first 正月 are the 11th and 12th of
  // the first solstice year's lunar year.
  static void AssignLunarYears(std::vector<MonthRecord>& months) {
    int year = kFirstSolarTermYear;
    for (MonthRecord& m : months) {
      if (m.month == 1 && !m.leap) {
        int month, day;
        CivilFromDayNumber(m.firstDay, year, month, day);
      }
      m.year = static_cast<std::int16_t>(year);
    }
    months.back().year = 0;
  }

  const std::vector<std::int64_t>& terms_;
  std::vector<std::int32_t> newMoons_;
};

std::vector<std::int32_t> YearStarts(const std::vector<MonthRecord>& months) {
  std::vector<std::int32_t> starts;
  for (int year = kFirstLunarYear; year <= kLastLunarYear + 1; ++year) {
    const auto first = std::find_if(months.begin(), months.end(), [&](const MonthRecord& m) {
      return m.year == year && m.month == 1 && !m.leap;
    });
    starts.push_back(static_cast<std::int32_t>(first - months.begin()));
  }
  return starts;
}

void Append(std::string& out, const char* format, long long a, long long b = 0, long long c = 0,
            long long d = 0) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
  out += buffer;
}

}  // namespace

std::int64_t BeijingSecondsOf(double jde) {
  const double civil = astronomy::CivilFromDynamical(jde);
  return std::llround((civil - astronomy::kJulianDayOfDateTimeZero + kBeijingOffsetDays) * kSecondsPerDay);
}

MadeTables MakeTables() {
  MadeTables t;
  t.termSeconds = ComputeTerms();
  t.months = MonthBuilder(t.termSeconds).Build();
  t.yearFirstMonth = YearStarts(t.months);
  return t;
}

// One line per year of terms and per lunar year of months, so that a change
// shows in a diff as the years it touches.
std::string TablesSource(const MadeTables& t) {
  std::string out =
      "// The lunar calendar's tables, made by make_lunar_tables (lunar/lunar_table_maker.cpp).\n"
      "// Do not edit: rebuild with `cmake --build build/native --target lunar_tables_data`.\n"
      "// clang-format off\n\n"
      "// Solar-term moments, Beijing time in seconds since 1899-12-30 00:00,\n"
      "// 24 a year in the order of lunar_tables.h.\n";
  Append(out, "inline constexpr std::int64_t kTermSeconds[%lld] = {\n",
         static_cast<long long>(t.termSeconds.size()));
  for (std::size_t i = 0; i < t.termSeconds.size(); ++i) {
    if (i % 24 == 0) Append(out, "/* %lld */", kFirstSolarTermYear + static_cast<long long>(i / 24));
    Append(out, " %lld,", t.termSeconds[i]);
    if (i % 24 == 23) out += "\n";
  }
  out +=
      "};\n\n"
      "// Months: day number of the first day, lunar year, month, leap.\n";
  Append(out, "inline constexpr MonthRecord kMonths[%lld] = {\n", static_cast<long long>(t.months.size()));
  for (std::size_t i = 0; i < t.months.size(); ++i) {
    const MonthRecord& m = t.months[i];
    const bool opensLine = i == 0 || m.year != t.months[i - 1].year;
    if (i > 0 && opensLine) out += "\n";
    Append(out, opensLine ? "{%lld, %lld, %lld, %lld}," : " {%lld, %lld, %lld, %lld},", m.firstDay, m.year,
           m.month, m.leap);
  }
  out +=
      "\n};\n\n"
      "// The index in kMonths of the first month of each lunar year.\n";
  Append(out, "inline constexpr std::int32_t kYearFirstMonth[%lld] = {\n",
         static_cast<long long>(t.yearFirstMonth.size()));
  for (std::size_t i = 0; i < t.yearFirstMonth.size(); ++i)
    Append(out, i % 16 == 15 || i + 1 == t.yearFirstMonth.size() ? "%lld,\n" : "%lld, ", t.yearFirstMonth[i]);
  out += "};\n";
  return out;
}

}  // namespace lunar_tables
