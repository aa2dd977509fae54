#include <gtest/gtest.h>

#include <limits>

#include "services/datetime.h"

namespace {

TEST(DateTime, PartsAndDayNumbers) {
  EXPECT_EQ(MakeDateTime(1899, 12, 30), 0);
  EXPECT_EQ(MakeDateTime(100, 1, 1), MinDateTime);
  EXPECT_EQ(MakeDateTime(9999, 12, 31), MaxDateTime);
  const DateTime t = MakeDateTime(2012, 5, 1, 8, 30, 15);
  EXPECT_EQ(YearOf(t), 2012);
  EXPECT_EQ(MonthOf(t), 5);
  EXPECT_EQ(DayOf(t), 1);
  EXPECT_EQ(HourOf(t), 8);
  EXPECT_EQ(MinuteOf(t), 30);
  EXPECT_EQ(SecondOf(t), 15);
  EXPECT_EQ(WeekdayOf(t), 3);  // a Tuesday
  EXPECT_EQ(WeekdayOf(MakeDateTime(2026, 12, 20)), 1);
  EXPECT_EQ(DatePartOf(t), MakeDateTime(2012, 5, 1));
}

TEST(DateTime, EqualMomentsAreEqualNumbers) {
  const DateTime a = MakeDateTime(2012, 5, 1, 8, 30, 0);
  EXPECT_EQ(MakeDateTime(2012, 4, 30, 32, 30, 0), a);  // hours carry over
  EXPECT_EQ(MakeDateTime(2012, 5, 1, 0, 0, 30600), a);
  EXPECT_EQ(AddToDateTime(MakeDateTime(2012, 5, 1, 7, 30), MinutesUnit, 60), a);
  EXPECT_EQ(AddToDateTime(MakeDateTime(2012, 4, 30, 8, 30), DaysUnit, 1), a);
  EXPECT_EQ(MakeDateTime(2011, 17, 1, 8, 30), a);  // month 17 of 2011
  EXPECT_EQ(DateTimeDifference(a, MakeDateTime(2012, 5, 1, 8, 29, 1), SecondsUnit), 59);
  EXPECT_EQ(DateTimeDifference(MakeDateTime(2012, 5, 1), a, SecondsUnit), -30600);
  EXPECT_EQ(DateTimeDifference(a, MakeDateTime(2012, 5, 1), HoursUnit), 8);
}

TEST(DateTime, ClampsToTheValidRange) {
  EXPECT_EQ(MakeDateTime(99999, 1, 1), MaxDateTime + 86399.0 / 86400);
  EXPECT_EQ(MakeDateTime(-5, 1, 1), MinDateTime);
  EXPECT_EQ(ClampDateTime(1e12), MaxDateTime);
  EXPECT_EQ(ClampDateTime(-1e12), MinDateTime);
  EXPECT_EQ(YearOf(std::numeric_limits<double>::quiet_NaN()), 100);
  EXPECT_EQ(YearOf(AddToDateTime(0, DaysUnit, std::numeric_limits<double>::infinity())), 9999);
}

TEST(DateTime, TextForms) {
  const DateTime t = MakeDateTime(2012, 5, 1, 8, 30, 0);
  EXPECT_EQ(DateTimeToText(t), "2012年5月1日8时30分0秒");
  EXPECT_EQ(DateTimeToText(MakeDateTime(2012, 5, 1)), "2012年5月1日");
  EXPECT_EQ(TextToDateTime(DateTimeToText(t)), t);
  EXPECT_EQ(TextToDateTime(DateTimeToText(MakeDateTime(2012, 5, 1)) + "8时30分0秒"), t);
  EXPECT_EQ(TextToDateTime("2012-05-01 08:30:00"), t);
  EXPECT_EQ(TextToDateTime("2012/5/1 8:30"), t);
  EXPECT_EQ(TextToDateTime("2012年5月1日"), MakeDateTime(2012, 5, 1));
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

TEST(DateTime, ClockSource) {
  SetClockSource([]() -> long long { return (40000LL * 86400 + 3661) * 1000 + 999; });
  EXPECT_EQ(CurrentDateTime(), MakeDateTime(1899, 12, 30 + 40000, 1, 1, 1));
  SetClockSource(nullptr);
  EXPECT_GT(CurrentDateTime(), MakeDateTime(2020, 1, 1));
}

}  // namespace
