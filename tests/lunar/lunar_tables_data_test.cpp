// The constant tables that both builds compile: exactly what the generator
// makes, and their term moments where ERFA puts the sun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lunar/lunar_calendar.h"
#include "lunar/lunar_table_maker.h"
#include "lunar/lunar_tables.h"
#include "lunar/solar_term_check.h"

namespace {

std::string FileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number of the first line where two texts differ, counted from 1.
int FirstDifferentLine(const std::string& a, const std::string& b) {
  const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first;
  return 1 + static_cast<int>(std::count(a.begin(), at, '\n'));
}

TEST(LunarTablesData, CommittedFileIsWhatTheGeneratorMakes) {
  const std::string committed = FileText(QUILL_LUNAR_TABLES_DATA);
  const std::string made = lunar_tables::TablesSource(lunar_tables::MakeTables());
  ASSERT_FALSE(committed.empty()) << QUILL_LUNAR_TABLES_DATA;
  EXPECT_TRUE(committed == made) << QUILL_LUNAR_TABLES_DATA << " differs from line "
                                 << FirstDifferentLine(committed, made)
                                 << "; remake it with the target lunar_tables_data";
}

// The terms of 1973 to 2023, 1,224 moments, each against the sun of ERFA at
// the same instant with the leap seconds of UTC: within 2 s each and 1 s in
// the median. Our moments are whole seconds, so rounding alone gives 0.5 s.
TEST(LunarTablesData, TermMomentsOf1973To2023AreWhereErfaPutsTheSun) {
  const lunar_tables::Tables& t = lunar_tables::TheTables();
  std::vector<double> offsets;
  for (int year = 1973; year <= 2023; ++year) {
    for (int i = 0; i < 24; ++i) {
      const std::int64_t moment = t.termSeconds[(year - kFirstSolarTermYear) * 24 + i];
      const double seconds = solar_term_check::SecondsPastLongitude(moment, std::fmod(285.0 + 15 * i, 360.0));
      EXPECT_LE(std::fabs(seconds), 2.0) << year << " term " << lunar_tables::TermNumberAt(i);
      offsets.push_back(std::fabs(seconds));
    }
  }
  ASSERT_EQ(offsets.size(), 1224u);
  std::nth_element(offsets.begin(), offsets.begin() + 612, offsets.end());
  EXPECT_LE(offsets[612], 1.0);
}

}  // namespace
