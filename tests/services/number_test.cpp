#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/number.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Number, TextToNumberTakesAnyText) {
  struct Case {
    const char* description;
    std::string text;
    double value;
  } cases[] = {
      {"integer", "12", 12},
      {"negative", "-2", -2},
      {"leading blanks", "  3.5", 3.5},
      {"trailing garbage", "4abc", 4},
      {"exponent", "1e3", 1000},
      {"dangling exponent", "2e", 2},
      {"sign only", "-", 0},
      {"point only", ".", 0},
      {"leading point", ".5", 0.5},
      {"empty", "", 0},
      {"garbage", "abc", 0},
      {"chinese", "王", 0},
      {"invalid gbk", "\x81", 0},
      {"nan text", "nan", 0},
      {"inf text", "inf", 0},
      {"hex", "0x10", 0},
      {"huge", "1e999", kInf},
      {"tiny", "1e-999", 0},
      {"negative zero", "-0", 0},
      {"very long", std::string(100000, '9'), kInf},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << c.description;
  EXPECT_TRUE(std::signbit(TextToNumber("-0")));
}

TEST(Number, NumberToText) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0, "0"},      {-0.0, "0"},       {12, "12"},         {-3, "-3"},
               {0.1 + 0.2, "0.3"}, {2.0 / 3, "0.666666666666667"}, {1.5, "1.5"},
               {1e15, "1000000000000000"}, {-2.5e-5, "-2.5e-05"},
               {kInf, "∞"}, {-kInf, "-∞"}, {kNaN, "NaN"}};
  for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value), c.text) << c.value;
  EXPECT_EQ(NumberToText(0.1f), "0.1");
  EXPECT_EQ(NumberToText(16785404.0f), "16785404");
  EXPECT_EQ(NumberToText(1e300).find('.'), std::string::npos);
}

// A whole value is its digits alone at any size, and the text of a finite
// number reads back as that number.
TEST(Number, WholeValuesOfAnySizeAreTheirExactDigits) {
  constexpr double kMax = std::numeric_limits<double>::max();
  const std::string maxDigits =
      "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586327668781"
      "7154045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586"
      "8508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184"
      "124858368";
  struct Case {
    const char* description;
    double value;
    std::string text;
  } cases[] = {
      {"just below 1e21", 999999999999999868928.0, "999999999999999868928"},
      {"1e21", 1e21, "1000000000000000000000"},
      {"-1e21", -1e21, "-1000000000000000000000"},
      {"1e23, not exactly representable", 1e23, "99999999999999991611392"},
      {"2^64", 18446744073709551616.0, "18446744073709551616"},
      {"2^53 + 2", 9007199254740994.0, "9007199254740994"},
      {"a product of two nine-digit numbers", 123456789.0 * 987654321.0, "121932631112635264"},
      {"DBL_MAX", kMax, maxDigits},
      {"-DBL_MAX", -kMax, "-" + maxDigits},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberToText(c.value), c.text) << c.description;
    EXPECT_EQ(TextToNumber(NumberToText(c.value)), c.value) << c.description;
  }
  EXPECT_EQ(NumberToText(std::numeric_limits<float>::max()), "340282346638528859811704183484516925440");
  const double finite[] = {kMax, -kMax, std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(), -1.7976931348623155e308, 1.5e300};
  for (double v : finite) EXPECT_TRUE(std::isfinite(TextToNumber(NumberToText(v)))) << NumberToText(v);
}

TEST(Number, IntegerConversionsSaturate) {
  EXPECT_EQ(TruncateToInteger(2.9), 2);
  EXPECT_EQ(TruncateToInteger(-2.9), -2);
  EXPECT_EQ(TruncateToInteger(1e30), 2147483647);
  EXPECT_EQ(TruncateToInteger(-1e30), -2147483647 - 1);
  EXPECT_EQ(TruncateToInteger(kNaN), 0);
  EXPECT_EQ(TruncateToInteger(kInf), 2147483647);
  EXPECT_EQ(FloorToInteger(-2.5), -3);
  EXPECT_EQ(ToInteger(0.5), 0);
  EXPECT_EQ(IntegerDivide(7, 2), 3);
  EXPECT_EQ(IntegerDivide(-7, 2), -3);
  EXPECT_EQ(IntegerDivide(7, 0), 0);
}

TEST(Number, RoundingAndRemainder) {
  EXPECT_EQ(RoundNumber(40.25, 1), 40.3);
  EXPECT_EQ(RoundNumber(-40.25, 1), -40.3);
  EXPECT_EQ(RoundNumber(2.675, 2), 2.68);
  EXPECT_EQ(RoundNumber(1.005, 2), 1.01);
  EXPECT_EQ(RoundNumber(-0.5), -1);
  EXPECT_EQ(RoundNumber(0.866025, 2), 0.87);
  EXPECT_EQ(RoundNumber(1234.5, -2), 1200);
  EXPECT_TRUE(std::isnan(RoundNumber(kNaN, 2)));
  EXPECT_EQ(RoundNumber(1e300, 2), 1e300);
  EXPECT_EQ(RealRemainder(-3, 2), 1);
  EXPECT_EQ(RealRemainder(3, -2), -1);
  EXPECT_EQ(RealRemainder(7, 3), 1);
  EXPECT_EQ(RealRemainder(7, 0), 0);
}

TEST(Number, RandomAndColour) {
  SeedRandom(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = RandomInteger(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
    sawLow |= v == 0;
    sawHigh |= v == 3;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  SeedRandom(7);
  const int a = RandomInteger(0, 1000000);
  SeedRandom(7);
  EXPECT_EQ(RandomInteger(0, 1000000), a);
  EXPECT_EQ(MakeColor(1, 2, 3), 0x030201u);
  EXPECT_EQ(MakeColor(255, 0, 0), 0xFFu);
}

}  // namespace
