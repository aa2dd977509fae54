/*
 * Pins down how the date functions turn calendar parts, arithmetic and text into a DateTime, a
 * count of days from 1899-12-30 with the time of day as its fraction. Parts go in through
 * MakeDateTime or TextToDateTime, and the results are compared as exact numbers or through
 * DateTimeToText. Results outside MinDateTime to MaxDateTime are expected at the nearer end, and
 * text that cannot be read gives MinDateTime. The clock source is state shared by the whole
 * process, so the test that replaces it also puts it back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "services/datetime.h"

namespace {

TEST(DateTime, PartsAndDayNumbers) {
  // Day 0 is 1899-12-30, so earlier dates are negative numbers, down to the first day of year 100.
  EXPECT_EQ(MakeDateTime(1899, 12, 30), 0);
  EXPECT_EQ(MakeDateTime(100, 1, 1), MinDateTime);
  EXPECT_EQ(MakeDateTime(9999, 12, 31), DatePartOf(MaxDateTime));
  const DateTime t = MakeDateTime(2012, 5, 1, 8, 30, 15);
  EXPECT_EQ(YearOf(t), 2012);
  EXPECT_EQ(MonthOf(t), 5);
  EXPECT_EQ(DayOf(t), 1);
  EXPECT_EQ(HourOf(t), 8);
  EXPECT_EQ(MinuteOf(t), 30);
  EXPECT_EQ(SecondOf(t), 15);
  EXPECT_EQ(WeekdayOf(t), 3);  // a Tuesday
  // Weekdays count from 1 for Sunday, which makes the Tuesday above 3.
  EXPECT_EQ(WeekdayOf(MakeDateTime(2026, 12, 20)), 1);
  EXPECT_EQ(DatePartOf(t), MakeDateTime(2012, 5, 1));
}

// Exact equality matters here: the same moment reached by different sums must be the same double,
// with no rounding residue. For example, 30600 seconds is 8 * 3600 + 30 * 60, so it must equal
// 8:30 built from hours and minutes.
TEST(DateTime, EqualMomentsAreEqualNumbers) {
  const DateTime a = MakeDateTime(2012, 5, 1, 8, 30, 0);
  EXPECT_EQ(MakeDateTime(2012, 4, 30, 32, 30, 0), a);  // hours carry over
  EXPECT_EQ(MakeDateTime(2012, 5, 1, 0, 0, 30600), a);
  EXPECT_EQ(AddToDateTime(MakeDateTime(2012, 5, 1, 7, 30), MinutesUnit, 60), a);
  EXPECT_EQ(AddToDateTime(MakeDateTime(2012, 4, 30, 8, 30), DaysUnit, 1), a);
  EXPECT_EQ(MakeDateTime(2011, 17, 1, 8, 30), a);  // month 17 of 2011
  EXPECT_EQ(DateTimeDifference(a, MakeDateTime(2012, 5, 1, 8, 29, 1), SecondsUnit), 59);
  // The result is the first argument minus the second, so an earlier first argument gives a
  // negative count.
  EXPECT_EQ(DateTimeDifference(MakeDateTime(2012, 5, 1), a, SecondsUnit), -30600);
  // The span is eight and a half hours; the unfinished hour is not counted.
  EXPECT_EQ(DateTimeDifference(a, MakeDateTime(2012, 5, 1), HoursUnit), 8);
}

TEST(DateTime, ClampsToTheValidRange) {
  EXPECT_EQ(MakeDateTime(99999, 1, 1), MaxDateTime);
  EXPECT_EQ(MakeDateTime(-5, 1, 1), MinDateTime);
  EXPECT_EQ(ClampDateTime(1e12), MaxDateTime);
  EXPECT_EQ(ClampDateTime(-1e12), MinDateTime);
  // NaN compares false with everything, so a clamp made of plain comparisons would let it through.
  // It has to read as the lowest year, while infinity below ends at the highest.
  EXPECT_EQ(YearOf(std::numeric_limits<double>::quiet_NaN()), 100);
  EXPECT_EQ(YearOf(AddToDateTime(0, DaysUnit, std::numeric_limits<double>::infinity())), 9999);
}

// The last valid moment is 9999-12-31 23:59:59, whichever operation reaches it.
TEST(DateTime, TopOfTheRangeIsTheLastSecondOfTheLastDay) {
  const DateTime lastDay = MakeDateTime(9999, 12, 31);
  struct Case {
    const char* description;
    DateTime value;
    const char* text;
  } cases[] = {
      {"MaxDateTime itself", MaxDateTime, "9999年12月31日23时59分59秒"},
      {"read from its text", TextToDateTime("9999年12月31日23时59分59秒"), "9999年12月31日23时59分59秒"},
      {"read from the dashed form", TextToDateTime("9999-12-31 23:59:59"), "9999年12月31日23时59分59秒"},
      {"made from its parts", MakeDateTime(9999, 12, 31, 23, 59, 59), "9999年12月31日23时59分59秒"},
      {"one second later, clamped", MakeDateTime(9999, 12, 31, 23, 59, 60), "9999年12月31日23时59分59秒"},
      {"hours added to the last day", AddToDateTime(lastDay, HoursUnit, 5), "9999年12月31日5时0分0秒"},
      {"hours added to MaxDateTime, clamped", AddToDateTime(MaxDateTime, HoursUnit, 5),
       "9999年12月31日23时59分59秒"},
      {"seconds taken from MaxDateTime", AddToDateTime(MaxDateTime, SecondsUnit, -1),
       "9999年12月31日23时59分58秒"},
      {"a value between MaxDateTime and the next day", ClampDateTime(2958465.9999999),
       "9999年12月31日23时59分59秒"},
      {"far above, clamped", ClampDateTime(1e12), "9999年12月31日23时59分59秒"},
  };
  // The text shows which second a value falls in, and the second check catches a value that prints
  // correctly yet lies above the maximum. Day 2958465 is 9999-12-31, and a fraction of .9999999 is
  // about 86399.99 seconds, past the last whole second, so the clamp must pull it back to
  // 23:59:59.
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeToText(c.value), c.text) << c.description;
    EXPECT_LE(c.value, MaxDateTime) << c.description;
  }
  EXPECT_EQ(HourOf(MaxDateTime), 23);
  EXPECT_EQ(MinuteOf(MaxDateTime), 59);
  EXPECT_EQ(SecondOf(MaxDateTime), 59);
  EXPECT_EQ(DayOf(MaxDateTime), 31);
  EXPECT_EQ(DatePartOf(MaxDateTime), lastDay);
  EXPECT_EQ(ClampDateTime(MaxDateTime), MaxDateTime);
  // A full day less one second: 23 * 3600 + 59 * 60 + 59 = 86399.
  EXPECT_EQ(DateTimeDifference(MaxDateTime, lastDay, SecondsUnit), 86399);
}

// The text of any valid DateTime reads back as that DateTime, the ends included.
TEST(DateTime, TextOfEveryValidValueReadsBack) {
  // Covers both ends, day 0, a leap day and a moment before day 0 that has a time of day, where
  // the day number is negative.
  const DateTime values[] = {MinDateTime,
                             MakeDateTime(100, 1, 1, 0, 0, 1),
                             0,
                             MakeDateTime(2012, 5, 1, 8, 30, 0),
                             MakeDateTime(2024, 2, 29, 23, 59, 59),
                             MakeDateTime(9999, 12, 31),
                             MakeDateTime(9999, 12, 31, 12, 0, 0),
                             MaxDateTime};
  for (DateTime v : values) EXPECT_EQ(TextToDateTime(DateTimeToText(v)), v) << DateTimeToText(v);
}

TEST(DateTime, TextForms) {
  const DateTime t = MakeDateTime(2012, 5, 1, 8, 30, 0);
  EXPECT_EQ(DateTimeToText(t), "2012年5月1日8时30分0秒");
  // Midnight is written as the date alone, which is why a time can be appended to that text below
  // and still be read.
  EXPECT_EQ(DateTimeToText(MakeDateTime(2012, 5, 1)), "2012年5月1日");
  EXPECT_EQ(TextToDateTime(DateTimeToText(t)), t);
  EXPECT_EQ(TextToDateTime(DateTimeToText(MakeDateTime(2012, 5, 1)) + "8时30分0秒"), t);
  EXPECT_EQ(TextToDateTime("2012-05-01 08:30:00"), t);
  EXPECT_EQ(TextToDateTime("2012/5/1 8:30"), t);
  EXPECT_EQ(TextToDateTime("2012年5月1日"), MakeDateTime(2012, 5, 1));
  // Each text must be refused as a whole, not read up to its first bad part: "2012-02-30" does not
  // carry over into March the way MakeDateTime would. The answer for failure equals the valid date
  // 100-01-01, so the result alone does not tell the two apart.
  struct Case {
    const char* description;
    std::string text;
  } bad[] = {{"empty", ""},
             {"garbage", "abc"},
             {"bad month", "2012年13月1日"},
             {"30 February", "2012-02-30"},
             {"hour 25", "2012年5月1日25时0分0秒"},
             {"trailing text", "2012-05-01 08:30:00 x"},
             {"year 99", "99-1-1"},
             {"long digits", std::string(5000, '9')},
             {"invalid gbk", "2012\x81\x30"}};
  for (const auto& c : bad) EXPECT_EQ(TextToDateTime(c.text), MinDateTime) << c.description;
}

// Blanks after any form the reader takes, the shortened times included, are
// no part of it: a reminder typed with a trailing blank still has its time.
TEST(DateTime, TrailingBlanksCloseEveryForm) {
  struct Case {
    const char* description;
    const char* text;
    DateTime value;
  } cases[] = {
      {"full Chinese form", "2012年5月1日8时30分0秒 ", MakeDateTime(2012, 5, 1, 8, 30, 0)},
      {"Chinese form to the minute", "2012年5月1日8时30分 ", MakeDateTime(2012, 5, 1, 8, 30, 0)},
      {"Chinese form to the hour", "2012年5月1日8时 ", MakeDateTime(2012, 5, 1, 8, 0, 0)},
      {"Chinese form to the hour, tab and blanks", "2012年5月1日8时\t  ", MakeDateTime(2012, 5, 1, 8, 0, 0)},
      {"Chinese date alone", "2012年5月1日 ", MakeDateTime(2012, 5, 1)},
      {"dashed form to the minute", "2012-05-01 08:30 ", MakeDateTime(2012, 5, 1, 8, 30, 0)},
      {"dashed form to the second", "2012-05-01 08:30:15  ", MakeDateTime(2012, 5, 1, 8, 30, 15)},
      {"slashed date alone", "2012/5/1 ", MakeDateTime(2012, 5, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToDateTime(c.text), c.value) << c.description;
  // A blank inside the time is still no form.
  EXPECT_EQ(TextToDateTime("2012年5月1日8时 30分"), MinDateTime);
}

// Every part carries over before the result is clamped, so parts far out of
// range that cancel give the day they meet on.
TEST(DateTime, PartsCarryOverBeforeTheClamp) {
  // The limits of long long make a plain 64-bit sum of the parts overflow, so these cases also
  // check that the carrying survives such input. In the first case 11975856 months are 997988
  // years, leaving month 0 of 2012, which is December 2011. In the case of the largest months,
  // kMax / 12 years cancel and the remainder kMax % 12 = 7 leaves July 2012.
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  struct Case {
    const char* description;
    DateTime value;
    DateTime expected;
  } cases[] = {
      {"a million years less their months", MakeDateTime(1000000, -11975856, 1), MakeDateTime(2011, 12, 1)},
      {"years back, days forward", MakeDateTime(-1000000, 1, 1 + DayNumberOf(2012, 5, 1) - DayNumberOf(-1000000, 1, 1)),
       MakeDateTime(2012, 5, 1)},
      {"hours that undo the days", MakeDateTime(2012, 5, 1 + 100000000, -2400000000LL + 8), MakeDateTime(2012, 5, 1, 8)},
      {"minutes that undo the seconds", MakeDateTime(2012, 5, 1, 0, 6000000000LL, -360000000000LL + 5),
       MakeDateTime(2012, 5, 1, 0, 0, 5)},
      {"the largest months less their years", MakeDateTime(2012 - kMax / 12, kMax, 1),
       MakeDateTime(2012, kMax % 12, 1)},
      {"every part at its most", MakeDateTime(kMax, kMax, kMax, kMax, kMax, kMax), MaxDateTime},
      {"every part at its least", MakeDateTime(kMin, kMin, kMin, kMin, kMin, kMin), MinDateTime},
      {"a huge year alone", MakeDateTime(kMax, 1, 1), MaxDateTime},
      {"a huge negative day alone", MakeDateTime(2012, 1, kMin), MinDateTime},
  };
  // Comparing texts makes a failure print readable dates, at a precision of one second.
  for (const auto& c : cases) EXPECT_EQ(DateTimeToText(c.value), DateTimeToText(c.expected)) << c.description;
}

TEST(DateTime, ClockSource) {
  // The source gives milliseconds counted from day 0. Here that is 40000 days and 3661 seconds, or
  // 1:01:01, and the remaining 999 milliseconds must be dropped, not rounded up.
  SetClockSource([]() -> long long { return (40000LL * 86400 + 3661) * 1000 + 999; });
  EXPECT_EQ(CurrentDateTime(), MakeDateTime(1899, 12, 30 + 40000, 1, 1, 1));
  // A null source brings back the real clock; without this, later tests in the same process would
  // keep seeing the fixed time. The check after it relies on the machine's clock being set later
  // than 2020.
  SetClockSource(nullptr);
  EXPECT_GT(CurrentDateTime(), MakeDateTime(2020, 1, 1));
}

}  // namespace
