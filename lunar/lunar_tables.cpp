#include "lunar/lunar_tables.h"

#include <algorithm>
#include <cmath>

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

long long BeijingSecondsOf(double jde) {
  const double ut = astronomy::UniversalFromDynamical(jde);
  return std::llround((ut - astronomy::kJulianDayOfDateTimeZero + kBeijingOffsetDays) * kSecondsPerDay);
}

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

Tables ComputeTables() {
  Tables t;
  t.termSeconds = ComputeTerms();
  t.months = MonthBuilder(t.termSeconds).Build();
  t.yearFirstMonth = YearStarts(t.months);
  return t;
}

}  // namespace

const Tables& TheTables() {
  static const Tables tables = ComputeTables();
  return tables;
}

// In 32-bit arithmetic with no library calls: on the 32-bit build a 64-bit
// conversion or lround costs more than the whole lunar date look-up.
std::optional<Moment> MomentOf(DateTime value) {
  if (!(value >= MinDateTime && value < MaxDateTime + 1)) return std::nullopt;
  const double day = std::floor(value);
  Moment m{static_cast<int>(day), static_cast<int>((value - day) * kSecondsPerDay + 0.5)};
  if (m.second >= kSecondsPerDay) {
    ++m.day;
    m.second -= kSecondsPerDay;
  }
  return m;
}

}  // namespace lunar_tables
