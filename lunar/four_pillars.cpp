#include "lunar/lunar_calendar.h"
#include "lunar/lunar_names.h"
#include "lunar/lunar_tables.h"

using namespace lunar_tables;

namespace {

// Anchors of the cycles. 1900-01-01 (day number 2) was a 甲戌 day (10), so day
// number 0 is 壬申 (8). 1984 was a 甲子 year (0), whose first month, from
// 立春, was 丙寅 (2); the months run on through the cycle without a break.
constexpr int kCycleOfDayZero = 8;
constexpr int kCycleStartYear = 1984;
constexpr int kCycleOfFirstMonthOfStartYear = 2;

constexpr double kMeanSolarMonthSeconds = 365.2422 / 12 * kSecondsPerDay;

int CyclePlace(int n) {
  const int r = n % 60;
  return r < 0 ? r + 60 : r;
}

int FloorDivide12(int n) {
  return n >= 0 ? n / 12 : -((11 - n) / 12);
}

const int kFirstDay = static_cast<int>(DayNumberOf(kFirstSolarTermYear, 1, 1));
const int kEndDay = static_cast<int>(DayNumberOf(kLastSolarTermYear + 1, 1, 1));

// How many solar months (from one sectional term to the next) lie between
// the 寅 month of 1984 and the month holding `seconds`, which falls between
// 1898-01-01 and 2101-12-31.
int SolarMonthsFromCycleStart(const Tables& t, std::int64_t seconds) {
  // Sectional terms are every other entry of the term table, 小寒 1898 first.
  const int count = static_cast<int>(t.termSeconds.size() / 2);
  auto sectional = [&](int j) { return t.termSeconds[2 * static_cast<std::size_t>(j)]; };
  int j = static_cast<int>(static_cast<double>(seconds - sectional(0)) / kMeanSolarMonthSeconds);
  j = j < 0 ? 0 : (j >= count ? count - 1 : j);
  while (j + 1 < count && sectional(j + 1) <= seconds) ++j;
  while (j >= 0 && sectional(j) > seconds) --j;  // -1: before 小寒 1898, in the 子 month of 1897
  // Entry j = 0 (小寒 1898) begins the 丑 month, the last of the pillar year 1897.
  return j + 12 * (kFirstSolarTermYear - 1 - kCycleStartYear) + 11;
}

}  // namespace

Text Pillar::ToText() const {
  return SexagenaryName(cycle);
}

std::optional<FourPillars> PillarsOf(DateTime moment) {
  const std::optional<Moment> m = MomentOf(moment);
  if (!m || m->day < kFirstDay || m->day >= kEndDay) return std::nullopt;
  const int months = SolarMonthsFromCycleStart(TheTables(), m->Seconds());
  // The 子 hour begins at 23:00 and counts with the next day.
  const int hour = m->second / 3600;
  const int day = m->day;
  const int hourDay = hour == 23 ? day + 1 : day;

  FourPillars p;
  p.year.cycle = CyclePlace(FloorDivide12(months));
  p.month.cycle = CyclePlace(months + kCycleOfFirstMonthOfStartYear);
  p.day.cycle = CyclePlace(day + kCycleOfDayZero);
  p.hour.cycle = CyclePlace(12 * (hourDay + kCycleOfDayZero) + (hour + 1) / 2 % 12);
  return p;
}

std::array<Text, 4> FourPillarsOf(DateTime moment) {
  const std::optional<FourPillars> p = PillarsOf(moment);
  if (!p) return {};
  return {p->year.ToText(), p->month.ToText(), p->day.ToText(), p->hour.ToText()};
}
