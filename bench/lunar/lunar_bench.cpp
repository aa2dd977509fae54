// Prints what the lunar calendar costs: the one-time computation of its
// tables, a solar-to-lunar conversion, a term moment and a set of pillars.
// Inputs are made before each clock starts, so the figures are the
// calendar's own.
#include <chrono>
#include <cstdio>
#include <vector>

#include "lunar/lunar_calendar.h"

namespace {

using Clock = std::chrono::steady_clock;

double NanosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Keeps the optimiser from dropping work whose result is otherwise unused.
volatile long long g_sink;

}  // namespace

int main() {
  Clock::time_point start = Clock::now();
  const std::size_t tableBytes = LunarCalendarTableBytes();  // the first use computes the tables
  std::printf("tables computed at first use: %.1f ms, %zu bytes\n", NanosecondsSince(start) / 1e6,
              tableBytes);

  std::vector<DateTime> days;
  for (long long n = DayNumberOf(1900, 1, 31); n <= DayNumberOf(2100, 12, 31); ++n)
    days.push_back(DateTimeFromParts(n, 0));
  long long sum = 0;
  start = Clock::now();
  for (DateTime day : days) sum += SolarToLunarDate(day)->day;
  std::printf("SolarToLunarDate, %zu days 1900-01-31 to 2100-12-31: %.1f ns per day\n", days.size(),
              NanosecondsSince(start) / static_cast<double>(days.size()));

  double moments = 0;
  start = Clock::now();
  for (int year = 1900; year <= 2100; ++year) {
    for (int term = 1; term <= kSolarTermCount; ++term) moments += SolarTermDate(year, term);
  }
  std::printf("SolarTermDate, 24 terms of 1900 to 2100: %.1f ns per term\n",
              NanosecondsSince(start) / (201 * 24));

  // 100,000 moments spread over 1900 to 2100, at varying times of day.
  constexpr int kMoments = 100000;
  const long long firstDay = DayNumberOf(1900, 1, 1);
  const long long span = (DayNumberOf(2100, 12, 31) - firstDay) * 86400;
  std::vector<DateTime> instants;
  for (int i = 0; i < kMoments; ++i)
    instants.push_back(DateTimeFromParts(firstDay, span / kMoments * i + i * 7919LL % 86400));
  start = Clock::now();
  for (DateTime moment : instants) {
    const std::array<Text, 4> p = FourPillarsOf(moment);
    sum += static_cast<long long>(p[0].size() + p[3].size());
  }
  std::printf("FourPillarsOf, %d moments: %.1f ns per set\n", kMoments, NanosecondsSince(start) / kMoments);

  g_sink = sum + static_cast<long long>(moments);
  return 0;
}
