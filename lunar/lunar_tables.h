// The tables behind lunar/lunar_calendar.h: constant data, made on the build
// host from the sun's and the moon's positions (lunar/lunar_table_maker.h)
// and compiled into both builds, so no answer waits for a computation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "services/datetime.h"

namespace lunar_tables {

inline constexpr long long kSecondsPerDay = 86400;

// One lunar month, 8 bytes.
struct MonthRecord {
  std::int32_t firstDay;  // day number (days since 1899-12-30) of its 初一
  std::int16_t year;
  std::int8_t month;  // 1..12; 0 in the closing record
  bool leap;
};

struct Tables {
  // Term moments in Beijing time, seconds since 1899-12-30 00:00, 24 a year
  // from kFirstSolarTermYear in the order of the year: 小寒, 大寒, 立春, ...
  // 冬至.
  std::span<const std::int64_t> termSeconds;
  // Every computed month in order, then a closing record that holds only the
  // first day after the last month.
  std::span<const MonthRecord> months;
  // The index in `months` of the first month of each lunar year from
  // kFirstLunarYear to kLastLunarYear + 1.
  std::span<const std::int32_t> yearFirstMonth;
};

const Tables& TheTables();

// The place in the year's order of term `term` (1 立春 ... 24 大寒): 23 and
// 24 come first.
inline int TermOrderIndex(int term) {
  return (term + 1) % 24;
}
inline int TermNumberAt(int orderIndex) {
  return (orderIndex + 22) % 24 + 1;
}

// A DateTime as a day number and a second of the day, rounded to the second
// as the runtime splits a DateTime; none for NaN, infinities and values
// outside the runtime's range.
struct Moment {
  int day;  // the runtime's range of days fits in 32 bits
  int second;
  std::int64_t Seconds() const { return static_cast<std::int64_t>(day) * kSecondsPerDay + second; }
};
std::optional<Moment> MomentOf(DateTime value);
inline long long FloorDivide(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace lunar_tables
