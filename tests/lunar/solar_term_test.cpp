/*
 * Checks the computed moments of the 24 solar terms against published ones, then walks each year
 * of the table to test their order, spacing and whole seconds. Terms are numbered from 立春 = 1 to
 * 大寒 = 24, while the calendar year opens with term 23, so the walk maps positions to numbers.
 * SolarTermDate goes from a year and a term to a moment and SolarTermOn from a day back to a term,
 * and the walk checks one against the other. Arguments out of range give MinDateTime or an empty
 * name.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "lunar/lunar_calendar.h"
#include "calendar_test_support.h"

namespace {

struct KnownTerm {
  const char* description;
  int year, term;
  int month, day, hour, minute;  // Beijing time, as published to the minute
};

class KnownTerms : public testing::TestWithParam<KnownTerm> {};

// Published minutes may be cut or rounded, and our moments carry their own
// error of well under a minute: two minutes either way.
TEST_P(KnownTerms, FallWithinTwoMinutes) {
  const KnownTerm& c = GetParam();
  const DateTime published = MakeDateTime(c.year, c.month, c.day, c.hour, c.minute);
  const DateTime ours = SolarTermDate(c.year, c.term);
  EXPECT_LE(std::abs(DateTimeDifference(ours, published, SecondsUnit)), 120) << Shown(ours);
}

// The year is the calendar year that the moment falls in, so term 23 of 2024 is in January 2024,
// eleven months before term 22 of the same year.
INSTANTIATE_TEST_SUITE_P(SolarTerm, KnownTerms,
                         testing::Values(KnownTerm{"vernal equinox 2000", 2000, 4, 3, 20, 15, 35},
                                         KnownTerm{"vernal equinox 2024", 2024, 4, 3, 20, 11, 6},
                                         KnownTerm{"summer solstice 2024", 2024, 10, 6, 21, 4, 51},
                                         KnownTerm{"autumn equinox 2024", 2024, 16, 9, 22, 20, 44},
                                         KnownTerm{"winter solstice 2022", 2022, 22, 12, 22, 5, 48},
                                         KnownTerm{"winter solstice 2023", 2023, 22, 12, 22, 11, 27},
                                         KnownTerm{"lesser cold 2024 in January", 2024, 23, 1, 6, 4, 49},
                                         KnownTerm{"lichun 2025", 2025, 1, 2, 3, 22, 10}),
                         [](const testing::TestParamInfo<KnownTerm>& info) {
                           return NameOf(info.param.description);
                         });

// Every year of the table: the 24 moments lie in that year in the order
// 小寒, 大寒, 立春, ... 冬至, about 15 days apart, each in whole seconds, and
// each on the day that SolarTermOn names.
TEST(SolarTerm, EveryYearInOrder) {
  for (int year = kFirstSolarTermYear; year <= kLastSolarTermYear; ++year) {
    DateTime previous = MakeDateTime(year, 1, 1);
    for (int i = 0; i < kSolarTermCount; ++i) {
      // i = 0 gives 22 % 24 + 1 = 23, i = 2 gives 24 % 24 + 1 = 1 and i = 23 gives 45 % 24 + 1 =
      // 22.
      const int term = (i + 22) % 24 + 1;  // 23, 24, 1, 2, ... 22
      const DateTime t = SolarTermDate(year, term);
      ASSERT_EQ(YearOf(t), year) << year << " term " << term;
      if (i > 0) {
        const double gap = t - previous;
        EXPECT_TRUE(gap > 14 && gap < 16.2) << year << " term " << term << ": " << gap;
      }
      // Rebuilding from the parts drops any fraction of a second, so equality shows that t is a
      // whole second.
      EXPECT_EQ(t, MakeDateTime(year, MonthOf(t), DayOf(t), HourOf(t), MinuteOf(t), SecondOf(t)));
      // Asks at noon of the day and not at the moment itself, so the answer has to hold for the
      // day whether the term comes before or after noon.
      EXPECT_EQ(SolarTermOn(DatePartOf(t) + 0.5), term) << year;
      previous = t;
    }
    const DateTime solstice = SolarTermDate(year, 22);
    EXPECT_EQ(MonthOf(solstice), 12);
    EXPECT_TRUE(DayOf(solstice) >= 21 && DayOf(solstice) <= 23) << year;
    const DateTime lichun = SolarTermDate(year, 1);
    EXPECT_TRUE(MonthOf(lichun) == 2 && DayOf(lichun) >= 3 && DayOf(lichun) <= 5) << year;
  }
}

TEST(SolarTerm, ADayWithoutATermGivesNone) {
  EXPECT_EQ(SolarTermOn(MakeDateTime(2024, 3, 21)), 0);
  EXPECT_EQ(SolarTermOn(MakeDateTime(2024, 3, 20)), 4);
}

TEST(SolarTerm, OutsideTheRangeGivesNoDate) {
  // MinDateTime is the sign for no date. The INT_MIN and INT_MAX calls below would overflow in an
  // unchecked index such as (year - first) * 24 + term.
  EXPECT_EQ(SolarTermDate(kFirstSolarTermYear - 1, 1), MinDateTime);
  EXPECT_EQ(SolarTermDate(kLastSolarTermYear + 1, 1), MinDateTime);
  EXPECT_EQ(SolarTermDate(2024, 0), MinDateTime);
  EXPECT_EQ(SolarTermDate(2024, 25), MinDateTime);
  EXPECT_EQ(SolarTermDate(INT_MIN, INT_MIN), MinDateTime);
  EXPECT_EQ(SolarTermDate(INT_MAX, INT_MAX), MinDateTime);
}

TEST(SolarTerm, Names) {
  struct Case {
    int term;
    const char* name;
  } cases[] = {{1, "立春"},  {2, "雨水"},  {3, "惊蛰"},  {4, "春分"}, {12, "大暑"}, {13, "立秋"},
               {22, "冬至"}, {23, "小寒"}, {24, "大寒"}, {0, ""},     {25, ""},     {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(SolarTermName(c.term), c.name) << c.term;
}

}  // namespace
