// Makes the lunar calendar's tables on the build host, from the sun's and the
// moon's positions (lunar/astronomy.h), and writes them as the C++ source
// that both builds compile (lunar/lunar_tables_data.inc). The generator
// make_lunar_tables writes that file; a test checks that the committed one is
// what the generator makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lunar/lunar_tables.h"

namespace lunar_tables {

struct MadeTables {
  std::vector<std::int64_t> termSeconds;
  std::vector<MonthRecord> months;
  std::vector<std::int32_t> yearFirstMonth;
};

MadeTables MakeTables();

// The Beijing time, in seconds since 1899-12-30 00:00 and rounded to the
// second, of a dynamical moment.
std::int64_t BeijingSecondsOf(double jde);

// The text of lunar/lunar_tables_data.inc for these tables.
std::string TablesSource(const MadeTables& tables);

}  // namespace lunar_tables
