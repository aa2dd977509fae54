#include <gtest/gtest.h>

#include "lunar/lunar_calendar.h"
#include "calendar_test_support.h"

namespace {

struct KnownPillars {
  const char* description;
  DateTime moment;
  const char* year;
  const char* month;
  const char* day;
  const char* hour;
};

class FourPillarsCase : public testing::TestWithParam<KnownPillars> {};

TEST_P(FourPillarsCase, Texts) {
  const KnownPillars& c = GetParam();
  const std::array<Text, 4> p = FourPillarsOf(c.moment);
  const std::array<Text, 4> expected = {c.year, c.month, c.day, c.hour};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(TextToUtf8(p[i]), TextToUtf8(expected[i])) << "pillar " << i << " at " << Shown(c.moment);
}

INSTANTIATE_TEST_SUITE_P(
    FourPillars, FourPillarsCase,
    testing::Values(
        // Well-known moments.
        KnownPillars{"founding ceremony 1949", MakeDateTime(1949, 10, 1, 15), "己丑", "癸酉", "甲子", "壬申"},
        KnownPillars{"Beijing Olympics opening", MakeDateTime(2008, 8, 8, 20), "戊子", "庚申", "庚辰",
                     "丙戌"},
        KnownPillars{"first midnight of 2000", MakeDateTime(2000, 1, 1), "己卯", "丙子", "戊午", "壬子"},
        KnownPillars{"lunar new year 2024 noon", MakeDateTime(2024, 2, 10, 12), "甲辰", "丙寅", "甲辰",
                     "庚午"},
        // The hours of one day, 2008-08-08 (庚辰), and the next (辛巳).
        KnownPillars{"22 59", MakeDateTime(2008, 8, 8, 22, 59, 59), "戊子", "庚申", "庚辰", "丁亥"},
        KnownPillars{"23 00 counts with the next day", MakeDateTime(2008, 8, 8, 23), "戊子", "庚申", "庚辰",
                     "戊子"},
        KnownPillars{"23 59", MakeDateTime(2008, 8, 8, 23, 59, 59), "戊子", "庚申", "庚辰", "戊子"},
        KnownPillars{"00 00 next day", MakeDateTime(2008, 8, 9), "戊子", "庚申", "辛巳", "戊子"},
        KnownPillars{"00 59 next day", MakeDateTime(2008, 8, 9, 0, 59, 59), "戊子", "庚申", "辛巳", "戊子"},
        KnownPillars{"01 00 next day", MakeDateTime(2008, 8, 9, 1), "戊子", "庚申", "辛巳", "己丑"},
        KnownPillars{"23 00 on new year's eve 1999", MakeDateTime(1999, 12, 31, 23), "己卯", "丙子", "丁巳",
                     "壬子"},
        // 立春 1984 at 23:18:44 (published; ours within a minute), in the 子
        // hour of the next day: year and month change within the hour.
        KnownPillars{"before lichun 1984", MakeDateTime(1984, 2, 4, 23, 10), "癸亥", "乙丑", "戊辰", "甲子"},
        KnownPillars{"after lichun 1984", MakeDateTime(1984, 2, 4, 23, 25), "甲子", "丙寅", "戊辰", "甲子"}),
    [](const testing::TestParamInfo<KnownPillars>& info) { return NameOf(info.param.description); });

int BranchOfMonth(const FourPillars& p) {
  return p.month.Branch();
}

// At every sectional term of every year the month pillar moves on by one,
// to the month that term begins; 立春 also moves the year on. A principal
// term changes nothing.
TEST(FourPillars, ChangeAtTheSecondOfEachSectionalTerm) {
  for (int year = kFirstSolarTermYear; year <= kLastSolarTermYear; ++year) {
    for (int term = 1; term <= kSolarTermCount; ++term) {
      const DateTime t = SolarTermDate(year, term);
      const std::optional<FourPillars> at = PillarsOf(t);
      const std::optional<FourPillars> before = PillarsOf(AddToDateTime(t, SecondsUnit, -1));
      ASSERT_TRUE(at && before) << year << " " << term;
      if (term % 2 == 0) {
        EXPECT_EQ(at->month, before->month) << year << " " << term;
        continue;
      }
      const int branch = ((term - 1) / 2 + 2) % 12;  // 立春 寅 (2), 惊蛰 卯 (3), ... 小寒 丑 (1)
      EXPECT_EQ(BranchOfMonth(*at), branch) << year << " " << term;
      EXPECT_EQ(at->month.cycle, (before->month.cycle + 1) % 60) << year << " " << term;
      const int pillarYear = term == 23 ? year - 1 : year;
      EXPECT_EQ(at->year.cycle, ((pillarYear - 1984) % 60 + 60) % 60) << year << " " << term;
      if (term == 1) {
        EXPECT_EQ(before->year.cycle, (at->year.cycle + 59) % 60) << year;
      }
    }
  }
}

// The month stem follows from the year stem (甲 and 己 years begin with 丙寅).
TEST(FourPillars, MonthStemsFollowTheYearStem) {
  for (int year = 1900; year <= 2100; ++year) {
    const std::optional<FourPillars> p = PillarsOf(AddToDateTime(SolarTermDate(year, 1), HoursUnit, 1));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->month.Stem(), (p->year.Stem() % 5 * 2 + 2) % 10) << year;
  }
}

// Every day of the range: the day pillar moves on by one at midnight, the
// 23:00 hour is the next day's 子 hour, and 01:00 begins the 丑 hour.
TEST(FourPillars, DaysAndHoursRunThroughTheCycle) {
  const long long first = DayNumberOf(kFirstSolarTermYear, 1, 1),
                  last = DayNumberOf(kLastSolarTermYear, 12, 31);
  int previousDay = PillarsOf(DateTimeFromParts(first, 0)).value().day.cycle;
  for (long long n = first + 1; n <= last; ++n) {
    const FourPillars midnight = PillarsOf(DateTimeFromParts(n, 0)).value();
    ASSERT_EQ(midnight.day.cycle, (previousDay + 1) % 60) << n;
    ASSERT_EQ(midnight.hour.Branch(), 0);
    ASSERT_EQ(PillarsOf(DateTimeFromParts(n, 3600))->hour.cycle, (midnight.hour.cycle + 1) % 60);
    const FourPillars late = PillarsOf(DateTimeFromParts(n, 23 * 3600)).value();
    ASSERT_EQ(late.day, midnight.day) << n;
    ASSERT_EQ(PillarsOf(DateTimeFromParts(n, 22 * 3600 + 3599))->hour.cycle, (late.hour.cycle + 59) % 60);
    previousDay = midnight.day.cycle;
  }
}

TEST(FourPillars, PillarTexts) {
  EXPECT_EQ(Pillar{0}.ToText(), "甲子");
  EXPECT_EQ(Pillar{40}.ToText(), "甲辰");
  EXPECT_EQ(Pillar{59}.ToText(), "癸亥");
  EXPECT_EQ(Pillar{60}.ToText(), "甲子");
  EXPECT_EQ(Pillar{-1}.ToText(), "癸亥");
  for (const Text& t : FourPillarsOf(MakeDateTime(2024, 6, 1, 12))) EXPECT_EQ(t.size(), 4u);
}

}  // namespace
