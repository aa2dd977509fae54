#include "lunar/lunar_tables.h"

#include <cmath>
#include <iterator>

#include "lunar/lunar_calendar.h"

namespace lunar_tables {
namespace {

#include "lunar/lunar_tables_data.inc"

static_assert(std::size(kTermSeconds) == (kLastSolarTermYear - kFirstSolarTermYear + 1) * 24);
static_assert(std::size(kYearFirstMonth) == kLastLunarYear - kFirstLunarYear + 2);

// Constant data only, in place before the program starts.
constexpr Tables kTables{kTermSeconds, kMonths, kYearFirstMonth};

}  // namespace

const Tables& TheTables() {
  return kTables;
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
