// Prints what the lunar calendar costs: its very first answer in this fresh
// process beside the cost of every later one (a solar-to-lunar conversion, a
// term moment, a set of pillars), and the bytes of its tables. The native
// build also prints how far the term moments of 1973 to 2023 lie from the
// sun of ERFA. Inputs are made before each clock starts, so the figures are
// the calendar's own.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "lunar/lunar_calendar.h"
#ifdef QUILL_LUNAR_ERFA
#include "lunar/lunar_tables.h"
#include "lunar/solar_term_check.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double NanosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Keeps the optimiser from dropping work whose result is otherwise unused.
volatile long long g_sink;

#ifdef QUILL_LUNAR_ERFA
// Our term moments of 1973 to 2023 against ERFA's sun at the same instants,
// with the leap seconds of UTC.
void PrintDifferencesToErfa() {
  const lunar_tables::Tables& t = lunar_tables::TheTables();
  std::vector<double> offsets;
  for (int year = 1973; year <= 2023; ++year) {
    for (int i = 0; i < 24; ++i) {
      const std::int64_t moment = t.termSeconds[(year - kFirstSolarTermYear) * 24 + i];
      offsets.push_back(
          std::fabs(solar_term_check::SecondsPastLongitude(moment, std::fmod(285.0 + 15 * i, 360.0))));
    }
  }
  std::sort(offsets.begin(), offsets.end());
  std::printf(
      "term moments 1973-2023 against ERFA, %zu terms: median %.2f s, 95%% within %.2f s, worst %.2f s\n",
      offsets.size(), offsets[offsets.size() / 2], offsets[offsets.size() * 95 / 100], offsets.back());
}
#endif

}  // namespace

int main() {
  // The very first questions of the process, before anything else touches
  // the tables.
  const DateTime firstDay = MakeDateTime(2024, 2, 10), firstMoment = MakeDateTime(2024, 2, 4, 16, 27, 7);
  Clock::time_point start = Clock::now();
  const std::optional<LunarDate> firstDate = SolarToLunarDate(firstDay);
  const double firstConversion = NanosecondsSince(start);
  start = Clock::now();
  const DateTime firstTerm = SolarTermDate(2024, 1);
  const double firstTermQuery = NanosecondsSince(start);
  start = Clock::now();
  const std::array<Text, 4> firstPillars = FourPillarsOf(firstMoment);
  const double firstPillarSet = NanosecondsSince(start);
  g_sink =
      firstDate->day + static_cast<long long>(firstTerm) + static_cast<long long>(firstPillars[0].size());

  std::vector<DateTime> days;
  for (long long n = DayNumberOf(1900, 1, 31); n <= DayNumberOf(2100, 12, 31); ++n)
    days.push_back(DateTimeFromParts(n, 0));
  long long sum = 0;
  start = Clock::now();
  for (DateTime day : days) sum += SolarToLunarDate(day)->day;
  const double perConversion = NanosecondsSince(start) / static_cast<double>(days.size());

  double moments = 0;
  start = Clock::now();
  for (int year = 1900; year <= 2100; ++year) {
    for (int term = 1; term <= kSolarTermCount; ++term) moments += SolarTermDate(year, term);
  }
  const double perTerm = NanosecondsSince(start) / (201 * 24);

  // 100,000 moments spread over 1900 to 2100, at varying times of day.
  constexpr int kMoments = 100000;
  const long long firstDayNumber = DayNumberOf(1900, 1, 1);
  const long long span = (DayNumberOf(2100, 12, 31) - firstDayNumber) * 86400;
  std::vector<DateTime> instants;
  for (int i = 0; i < kMoments; ++i)
    instants.push_back(DateTimeFromParts(firstDayNumber, span / kMoments * i + i * 7919LL % 86400));
  start = Clock::now();
  for (DateTime moment : instants) {
    const std::array<Text, 4> p = FourPillarsOf(moment);
    sum += static_cast<long long>(p[0].size() + p[3].size());
  }
  const double perPillarSet = NanosecondsSince(start) / kMoments;

  std::printf("tables: constant data, %zu bytes, nothing computed at run time\n", LunarCalendarTableBytes());
  // The first answer also pays for the first touch of the code's and the tables' pages.
  std::printf("                     first answer in this process | each later one\n");
  std::printf("SolarToLunarDate     %10.1f ns | %8.1f ns (%zu days 1900-01-31 to 2100-12-31)\n",
              firstConversion, perConversion, days.size());
  std::printf("SolarTermDate        %10.1f ns | %8.1f ns (24 terms of 1900 to 2100)\n", firstTermQuery,
              perTerm);
  std::printf("FourPillarsOf        %10.1f ns | %8.1f ns (%d moments)\n", firstPillarSet, perPillarSet,
              kMoments);
#ifdef QUILL_LUNAR_ERFA
  PrintDifferencesToErfa();
#else
  std::printf("term moments against ERFA: in the native benchmark (this build carries no ERFA)\n");
#endif

  g_sink = sum + static_cast<long long>(moments);
  return 0;
}
