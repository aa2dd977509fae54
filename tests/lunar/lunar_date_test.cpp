/*
 * Converts solar days to lunar dates and back, and checks both ways against tables of known dates,
 * against dates and values that have no counterpart, and by walking the covered range from
 * 1899-2-10 to 2101-1-28. The parameterised suites take rows of a description and its data. The
 * loops then check what rows can't: that days, months and years follow each other without gaps,
 * and that the months agree with the solar terms. A last test feeds in moments that lie between
 * whole seconds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "lunar/lunar_calendar.h"
#include "calendar_test_support.h"

namespace {

struct KnownDate {
  const char* description;
  int year, month, day;  // solar
  LunarDate lunar;
};

class KnownDates : public testing::TestWithParam<KnownDate> {};

TEST_P(KnownDates, ConvertBothWays) {
  const KnownDate& c = GetParam();
  const DateTime solar = MakeDateTime(c.year, c.month, c.day);
  EXPECT_EQ(SolarToLunarDate(solar), c.lunar);
  EXPECT_EQ(SolarToLunarDate(MakeDateTime(c.year, c.month, c.day, 23, 59, 59)), c.lunar)
      << "time of day ignored";
  EXPECT_EQ(LunarToSolarDate(c.lunar), solar);
}

// Some rows sit on both sides of a boundary. Leap month 2 of 2023 starts on 3-22 and has 29 days,
// so its day 29 is 3-22 plus 28 days, 4-19, and 4-20 opens month 3.
INSTANTIATE_TEST_SUITE_P(LunarDate, KnownDates,
                         testing::Values(
                             // Festivals.
                             KnownDate{"new year 2012", 2012, 1, 23, {2012, 1, 1}},
                             KnownDate{"eve of 2012 after a 29 day month", 2012, 1, 22, {2011, 12, 29}},
                             KnownDate{"new year 2024 eve on the 30th", 2024, 2, 9, {2023, 12, 30}},
                             KnownDate{"mid autumn 2023", 2023, 9, 29, {2023, 8, 15}},
                             KnownDate{"mid autumn on national day 2020", 2020, 10, 1, {2020, 8, 15}},
                             KnownDate{"dragon boat 2024", 2024, 6, 10, {2024, 5, 5}},
                             KnownDate{"the calendar card example", 2010, 5, 4, {2010, 3, 21}},
                             // Leap months.
                             KnownDate{"leap 2nd month 2023 begins", 2023, 3, 22, {2023, 2, 1, true}},
                             KnownDate{"leap 2nd month 2023 has 29 days", 2023, 4, 19, {2023, 2, 29, true}},
                             KnownDate{"3rd month 2023 on the eclipse day", 2023, 4, 20, {2023, 3, 1}},
                             KnownDate{"leap 4th month 2020", 2020, 5, 23, {2020, 4, 1, true}},
                             KnownDate{"6th month 2009 on the eclipse day", 2009, 7, 22, {2009, 6, 1}},
                             KnownDate{"leap 6th month 2017", 2017, 7, 23, {2017, 6, 1, true}},
                             KnownDate{"leap 6th month 2025", 2025, 7, 25, {2025, 6, 1, true}},
                             KnownDate{"leap 10th month 1984", 1984, 11, 23, {1984, 10, 1, true}},
                             KnownDate{"leap 11th month 2033", 2033, 12, 22, {2033, 11, 1, true}},
                             // The old meridian and the ends of the range.
                             KnownDate{"new year 1916 in observatory time", 1916, 2, 3, {1916, 1, 1}},
                             KnownDate{"first covered day", 1899, 2, 10, {1899, 1, 1}},
                             KnownDate{"1900 begins in the 12th month of 1899", 1900, 1, 1, {1899, 12, 1}},
                             KnownDate{"last day of 2100", 2100, 12, 31, {2100, 12, 1}},
                             KnownDate{"last covered day", 2101, 1, 28, {2100, 12, 29}}),
                         [](const testing::TestParamInfo<KnownDate>& info) {
                           // GoogleTest takes letters, digits and underscores in a parameter name
                           // and wants the names unique within the suite, so two rows whose
                           // descriptions NameOf turns into the same name would clash.
                           return NameOf(info.param.description);
                         });

struct MissingDate {
  const char* description;
  LunarDate lunar;
};

class MissingDates : public testing::TestWithParam<MissingDate> {};

TEST_P(MissingDates, HaveNoSolarDay) {
  EXPECT_EQ(LunarToSolarDate(GetParam().lunar), std::nullopt);
}

// The INT_MAX and INT_MIN rows would overflow int in a sum such as year + 1 or year - 1, which is
// undefined for signed integers, so the parts have to be range checked before such arithmetic.
INSTANTIATE_TEST_SUITE_P(
    LunarDate, MissingDates,
    testing::Values(MissingDate{"month 0", {2023, 0, 1}}, MissingDate{"month 13", {2023, 13, 1}},
                    MissingDate{"day 0", {2023, 1, 0}}, MissingDate{"day 31", {2023, 1, 31}},
                    MissingDate{"day 30 of a 29 day month", {2023, 2, 30, true}},
                    MissingDate{"leap flag on a month that is not leap", {2024, 2, 1, true}},
                    MissingDate{"leap flag in a year without leap", {2024, 6, 1, true}},
                    MissingDate{"year before the range", {1898, 1, 1}},
                    MissingDate{"year after the range", {2101, 1, 1}},
                    MissingDate{"negative parts", {-2023, -1, -1}},
                    MissingDate{"extreme parts", {INT_MAX, INT_MAX, INT_MAX}},
                    MissingDate{"smallest parts", {INT_MIN, INT_MIN, INT_MIN, true}}),
    [](const testing::TestParamInfo<MissingDate>& info) { return NameOf(info.param.description); });

struct UncoveredValue {
  const char* description;
  DateTime value;
};

class UncoveredValues : public testing::TestWithParam<UncoveredValue> {};

// Each function has its own way to say that it has no answer: nullopt, term 0, or four empty
// texts. The parentheses round the array keep the comma in std::array<Text, 4> from splitting the
// macro's arguments.
TEST_P(UncoveredValues, GiveNone) {
  const DateTime v = GetParam().value;
  EXPECT_EQ(SolarToLunarDate(v), std::nullopt);
  EXPECT_EQ(SolarTermOn(v), 0);
  EXPECT_EQ(PillarsOf(v), std::nullopt);
  EXPECT_EQ(FourPillarsOf(v), (std::array<Text, 4>{}));
}

// Converting NaN, an infinity or 1e300 to an integer is undefined in C++, so the value has to be
// range checked while it is still a double. The year 1800 row is an ordinary date that merely lies
// before the covered range.
INSTANTIATE_TEST_SUITE_P(
    Calendar, UncoveredValues,
    testing::Values(UncoveredValue{"NaN", std::numeric_limits<double>::quiet_NaN()},
                    UncoveredValue{"infinity", std::numeric_limits<double>::infinity()},
                    UncoveredValue{"minus infinity", -std::numeric_limits<double>::infinity()},
                    UncoveredValue{"huge", 1e300}, UncoveredValue{"huge negative", -1e300},
                    UncoveredValue{"just past the largest DateTime", MaxDateTime + 1},
                    UncoveredValue{"earliest DateTime", MinDateTime},
                    UncoveredValue{"latest DateTime", MaxDateTime}, UncoveredValue{"negative", -1000.5},
                    UncoveredValue{"year 1800", MakeDateTime(1800, 6, 1, 12)}),
    [](const testing::TestParamInfo<UncoveredValue>& info) { return NameOf(info.param.description); });

TEST(LunarDate, EdgesOfTheRange) {
  EXPECT_EQ(SolarToLunarDate(MakeDateTime(1899, 2, 9)), std::nullopt);
  EXPECT_EQ(SolarToLunarDate(MakeDateTime(2101, 1, 29)), std::nullopt);
  EXPECT_EQ(LeapMonthOf(kFirstLunarYear - 1), 0);
  EXPECT_EQ(LeapMonthOf(kLastLunarYear + 1), 0);
  EXPECT_TRUE(LunarMonthsOf(kFirstLunarYear - 1).empty());
  EXPECT_TRUE(LunarMonthsOf(kLastLunarYear + 1).empty());
  EXPECT_EQ(LunarMonthDays(kLastLunarYear + 1, 1, false), 0);
  EXPECT_EQ(LunarMonthDays(2023, 2, true), 29);
  // 2023 has leap month 2, so asking for a leap month 3 gives length 0 instead of the length of
  // the ordinary month 3.
  EXPECT_EQ(LunarMonthDays(2023, 3, true), 0);
}

// Every covered day: it converts back to itself, the days of a month run
// from 1 to its length of 29 or 30, and each month follows the one before it.
TEST(LunarDate, EveryCoveredDayRoundTripsAndMonthsFollowEachOther) {
  const long long first = DayNumberOf(1899, 2, 10), last = DayNumberOf(2101, 1, 28);
  // It takes the place of the day before the first one and sends that first day through the same
  // checks as later months: month 12 % 12 + 1 = 1 and year 1898 + 1 = 1899.
  LunarDate previous{1898, 12, 29};  // any last day of a 12th month
  int previousLength = 29;
  for (long long n = first; n <= last; ++n) {
    const DateTime day = DateTimeFromParts(n, 0);
    const std::optional<LunarDate> d = SolarToLunarDate(day);
    ASSERT_TRUE(d) << Shown(day);
    ASSERT_EQ(LunarToSolarDate(*d), day) << Shown(day);
    if (d->day != 1) {
      ASSERT_EQ(*d, (LunarDate{previous.year, previous.month, previous.day + 1, previous.leap}))
          << Shown(day);
      previous = *d;
      continue;
    }
    // Day 1 of a new month shows that the month before ran to its full length, which was looked up
    // when that month began.
    ASSERT_EQ(previous.day, previousLength) << Shown(day);
    ASSERT_TRUE(previousLength == 29 || previousLength == 30) << Shown(day);
    // A leap month repeats the number of the ordinary month before it, and the month after it
    // takes the next number: in 2023 the order is 2, leap 2, 3. Month 12 is followed by 12 % 12 +
    // 1 = 1.
    const bool leapAfterItsMonth = d->leap && !previous.leap && d->month == previous.month;
    const bool nextNumber = !d->leap && d->month == previous.month % 12 + 1;
    ASSERT_TRUE(leapAfterItsMonth || nextNumber) << Shown(day);
    // The bool adds 1 to the year just when an ordinary month 1 begins, so 2023-12-30 is followed
    // by 2024-1-1.
    ASSERT_EQ(d->year, previous.year + (nextNumber && d->month == 1)) << Shown(day);
    if (d->leap) {
      ASSERT_EQ(d->month, LeapMonthOf(d->year)) << Shown(day);
    }
    previousLength = LunarMonthDays(d->year, d->month, d->leap);
    previous = *d;
  }
}

// The months of each year: 12, or 13 with its leap month after the month of
// its number, each beginning the day after the one before ends, the year
// 353 to 355 days long or 383 to 385 with a leap month.
TEST(LunarDate, MonthsOfEveryYear) {
  for (int year = kFirstLunarYear; year <= kLastLunarYear; ++year) {
    const std::vector<LunarMonth> months = LunarMonthsOf(year);
    const int leap = LeapMonthOf(year);
    ASSERT_EQ(months.size(), leap ? 13u : 12u) << year;
    DateTime next = *LunarToSolarDate({year, 1, 1});
    int number = 0;
    for (const LunarMonth& m : months) {
      // A leap month leaves the count as it is, so a year of 13 months still ends at number 12.
      number += !m.leap;
      EXPECT_EQ(m.year, year);
      EXPECT_EQ(m.month, number) << year;
      if (m.leap) {
        EXPECT_EQ(number, leap) << year;
      }
      EXPECT_EQ(m.firstDay, next) << year << " month " << m.month;
      EXPECT_EQ(m.days, LunarMonthDays(year, m.month, m.leap)) << year;
      next = m.firstDay + m.days;
    }
    EXPECT_EQ(number, 12) << year;
    // After the loop next is the day after the last month, so the difference is the sum of the
    // month lengths. Lunar 2023 runs from 2023-1-22 up to 2024-2-10, which makes 384 days.
    const double length = next - *LunarToSolarDate({year, 1, 1});
    EXPECT_TRUE(leap ? (length >= 383 && length <= 385) : (length >= 353 && length <= 355)) << year;
  }
}

// The rules themselves, checked with the solar terms: the 11th month holds
// the winter solstice, and a leap month holds no principal term. (Until 1928
// the calendar kept the observatory's local time, so it is checked from 1929.)
TEST(LunarDate, MonthElevenHoldsTheSolsticeAndLeapMonthsNoPrincipalTerm) {
  for (int year = 1929; year <= kLastLunarYear; ++year) {
    for (const LunarMonth& m : LunarMonthsOf(year)) {
      bool solstice = false, principal = false;
      for (int i = 0; i < m.days; ++i) {
        const int term = SolarTermOn(m.firstDay + i);
        solstice = solstice || term == 22;
        // Principal terms have even numbers, such as 2, 4 and 22. 0 is even too but means that the
        // day has no term, hence the first test.
        principal = principal || (term != 0 && term % 2 == 0);
      }
      // 2033 also has a leap 11th month, beginning on 12-22. A leap month can't hold the solstice,
      // itself an even term, so just the ordinary month 11 is asked for it.
      if (m.month == 11 && !m.leap) {
        EXPECT_TRUE(solstice) << year;
      }
      if (m.leap) {
        EXPECT_FALSE(principal) << year << " leap " << m.month;
      }
    }
  }
}

}  // namespace

namespace {

// A DateTime between whole seconds counts as the runtime reads it: rounded
// to the second, so a hair before midnight is already the next day.
TEST(Calendar, ReadsADateTimeAsTheRuntimeDoes) {
  const double hair = 0.4 / 86400;
  // The values fall on both sides of a half second: 0.4 s before midnight rounds up to the next
  // day, while 0.6 s before 12:00:01 is 12:00:00.4 and rounds down to 12:00:00.
  for (DateTime v : {MakeDateTime(2024, 2, 10) - hair, MakeDateTime(2024, 2, 9, 23) - hair,
                     MakeDateTime(2024, 2, 10, 12, 0, 1) - 0.6 / 86400, MakeDateTime(1899, 3, 1) - hair,
                     SolarTermDate(2024, 1) - hair}) {
    const DateTime whole = MakeDateTime(YearOf(v), MonthOf(v), DayOf(v), HourOf(v), MinuteOf(v), SecondOf(v));
    EXPECT_EQ(SolarToLunarDate(v), SolarToLunarDate(whole)) << Shown(whole);
    EXPECT_EQ(PillarsOf(v), PillarsOf(whole)) << Shown(whole);
    EXPECT_EQ(SolarTermOn(v), SolarTermOn(whole)) << Shown(whole);
  }
  // The loop compares each function with itself, so this line adds a fixed answer: 2024-2-9
  // 23:59:59.6 counts as 2024-2-10, the lunar new year.
  EXPECT_EQ(SolarToLunarDate(MakeDateTime(2024, 2, 10) - hair), (LunarDate{2024, 1, 1}));
}

}  // namespace
