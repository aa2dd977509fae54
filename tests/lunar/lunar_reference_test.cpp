// Our computation against the published lunar new years, leap months and
// 立春 moments of every year from 1900 to 2100.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "lunar/lunar_calendar.h"
#include "calendar_test_support.h"
#include "services/assets.h"

namespace {

struct ReferenceYear {
  int year = 0;
  DateTime newYear = 0;
  int leapMonth = 0;
  DateTime lichun = 0;  // Beijing time, to the second
};

// Rows of "year  new_year  leap_month  lichun", tab-separated, after a header.
std::vector<ReferenceYear> ReadReference() {
  const Bytes& bytes = AssetBytes("calendar/lunar-reference.tsv");
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<ReferenceYear> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    int y, ny, nm, nd, leap, ly, lm, ld, h, mi, s;
    // A space in the format matches any run of white space, tabs too, and %d reads 02 as 2. A line
    // that doesn't give all 11 numbers is dropped without a report; the count of 201 rows in the
    // next test shows up such a loss.
    if (std::sscanf(line.c_str(), "%d %d-%d-%d %d %d-%d-%d %d:%d:%d", &y, &ny, &nm, &nd, &leap, &ly, &lm, &ld,
                    &h, &mi, &s) != 11)
      continue;
    rows.push_back({y, MakeDateTime(ny, nm, nd), leap, MakeDateTime(ly, lm, ld, h, mi, s)});
  }
  return rows;
}

TEST(LunarReference, CoversEveryYearFrom1900To2100) {
  const std::vector<ReferenceYear> rows = ReadReference();
  // ASSERT ends the test here on a short list, before rows[i] could read past its end.
  ASSERT_EQ(rows.size(), 201u);
  for (int i = 0; i < 201; ++i) EXPECT_EQ(rows[i].year, 1900 + i);
}

TEST(LunarReference, NewYearsAndLeapMonthsAreExact) {
  for (const ReferenceYear& r : ReadReference()) {
    EXPECT_EQ(LunarToSolarDate({r.year, 1, 1, false}), r.newYear) << r.year;
    EXPECT_EQ(SolarToLunarDate(r.newYear), (LunarDate{r.year, 1, 1, false})) << r.year;
    // The day before new year has to belong to the year before: 2024-2-10 minus 1 is 2024-2-9, in
    // lunar 2023. For 1900 this reaches into 1899, the first lunar year covered.
    const std::optional<LunarDate> eve = SolarToLunarDate(r.newYear - 1);
    ASSERT_TRUE(eve) << r.year;
    EXPECT_EQ(eve->year, r.year - 1) << r.year;
    EXPECT_EQ(LeapMonthOf(r.year), r.leapMonth) << r.year;
  }
}

TEST(LunarReference, LichunWithinAMinute) {
  for (const ReferenceYear& r : ReadReference()) {
    // Term 1 is 立春, and the absolute value lets our moment lie up to 60 s on either side of the
    // published one.
    EXPECT_LE(std::abs(DateTimeDifference(SolarTermDate(r.year, 1), r.lichun, SecondsUnit)), 60)
        << r.year << ": ours " << Shown(SolarTermDate(r.year, 1)) << ", published " << Shown(r.lichun);
  }
}

}  // namespace
