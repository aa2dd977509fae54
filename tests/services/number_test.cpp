/*
 * Pins down how numbers are read from text, written as text, converted to integers, rounded and
 * drawn at random. TextToNumber and NumberToText are tested against each other, since written text
 * has to read back as the same value for large whole numbers. RoundNumber is judged by the decimal
 * digits a value is written with, not by its binary expansion. The random generator is shared
 * state, so the tests that draw from it seed it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

#include "services/number.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Number, TextToNumberTakesAnyText) {
  // Reading takes the longest decimal number at the start and ignores the rest, so "0x10" stops
  // after its 0 and "2e" drops the unfinished exponent. Words such as "nan" and "inf" are no
  // numbers, yet a decimal too large for a double does become infinity.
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
  // Negative zero equals zero in the loop above, so its sign needs a check of its own.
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
  // Fractions are written to 15 significant digits, which hides binary residue: 0.1 + 0.2 is
  // stored as 0.30000000000000004 and prints as "0.3". The sign of negative zero is dropped.
  for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value), c.text) << c.value;
  // A float is written in its own precision; widened to double first, 0.1f would show as
  // 0.100000001490116.
  EXPECT_EQ(NumberToText(0.1f), "0.1");
  EXPECT_EQ(NumberToText(16785404.0f), "16785404");
  EXPECT_EQ(NumberToText(1e300).find('.'), std::string::npos);
}

// A whole value up to 2^53 is its digits alone; beyond, the fewest
// significant digits that read back as the value, padded with zeros, never
// digits that only the binary expansion holds. The text of a finite number
// always reads back as that number.
TEST(Number, WholeValuesOfAnySizeReadBack) {
  constexpr double kMax = std::numeric_limits<double>::max();
  // The 17 significant digits and 292 zeros make the 309 digits of the largest double.
  const std::string maxText = "17976931348623157" + std::string(292, '0');
  struct Case {
    const char* description;
    double value;
    std::string text;
  } cases[] = {
      {"2^53, the last whole value with all its digits", 9007199254740992.0, "9007199254740992"},
      {"-2^53", -9007199254740992.0, "-9007199254740992"},
      {"2^53 + 2, which takes all 16 digits", 9007199254740994.0, "9007199254740994"},
      {"1e16", 1e16, "10000000000000000"},
      {"just below 1e21", 999999999999999868928.0, "999999999999999900000"},
      {"1e21", 1e21, "1000000000000000000000"},
      {"-1e21", -1e21, "-1000000000000000000000"},
      {"1e23, not exactly representable", 1e23, "1" + std::string(23, '0')},
      {"1e23 + 0", 1e23 + 0, "1" + std::string(23, '0')},
      {"1e300", 1e300, "1" + std::string(300, '0')},
      {"2^64", 18446744073709551616.0, "18446744073709552000"},
      {"a product of two nine-digit numbers", 123456789.0 * 987654321.0, "121932631112635260"},
      {"DBL_MAX", kMax, maxText},
      {"-DBL_MAX", -kMax, "-" + maxText},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberToText(c.value), c.text) << c.description;
    EXPECT_EQ(TextToNumber(NumberToText(c.value)), c.value) << c.description;
  }
  // A single-precision value reads back as itself in its own precision.
  EXPECT_EQ(NumberToText(16777216.0f), "16777216");
  // The nearest float to 1e20 is really 100000002004087734272; the shortest digits that identify
  // it as a float are wanted instead.
  EXPECT_EQ(NumberToText(1e20f), "100000000000000000000");
  EXPECT_EQ(NumberToText(std::numeric_limits<float>::max()), "340282350000000000000000000000000000000");
  // Near the top of the range, rounding to 15 digits can overflow: the maximum
  // 1.7976931348623157e308 would become 1.79769313486232e308, which reads back as infinity. This
  // loop asks only that the text stays finite.
  const double finite[] = {kMax, -kMax, std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(), -1.7976931348623155e308, 1.5e300};
  for (double v : finite) EXPECT_TRUE(std::isfinite(TextToNumber(NumberToText(v)))) << NumberToText(v);
}

TEST(Number, IntegerConversionsSaturate) {
  EXPECT_EQ(TruncateToInteger(2.9), 2);
  EXPECT_EQ(TruncateToInteger(-2.9), -2);
  EXPECT_EQ(TruncateToInteger(1e30), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest int has no
  // literal of its own.
  EXPECT_EQ(TruncateToInteger(-1e30), -2147483647 - 1);
  EXPECT_EQ(TruncateToInteger(kNaN), 0);
  EXPECT_EQ(TruncateToInteger(kInf), 2147483647);
  // Flooring goes down to -3, while TruncateToInteger and IntegerDivide go towards zero. Division
  // by zero gives 0 rather than a trap.
  EXPECT_EQ(FloorToInteger(-2.5), -3);
  EXPECT_EQ(ToInteger(0.5), 0);
  EXPECT_EQ(IntegerDivide(7, 2), 3);
  EXPECT_EQ(IntegerDivide(-7, 2), -3);
  EXPECT_EQ(IntegerDivide(7, 0), 0);
}

// The value as written to 15 significant digits, rounded half-way away from
// zero; a value with no written digit beyond the places stays as it is.
TEST(Number, RoundNumber) {
  // The double nearest 2.675 lies slightly below it, so rounding the binary value would give 2.67;
  // the written digits give 2.68. Rounding happens once: 12345.674995 must not first become
  // 12345.675 and then 12345.68. Negative places round to the left of the point, so -2 means
  // hundreds.
  struct Case {
    const char* description;
    double value;
    int places;
    double rounded;
  } cases[] = {
      {"half-way up", 40.25, 1, 40.3},
      {"half-way down, away from zero", -40.25, 1, -40.3},
      {"2.675 as written, not its binary neighbour", 2.675, 2, 2.68},
      {"1.005 as written", 1.005, 2, 1.01},
      {"0.125", 0.125, 2, 0.13},
      {"-0.5 to a whole", -0.5, 0, -1},
      {"0.5 to a whole", 0.5, 0, 1},
      {"below half-way", 0.866025, 2, 0.87},
      {"to hundreds", 1234.5, -2, 1200},
      {"to thousands, up and carried", 99950, -3, 100000},
      {"carry through nines", 9.995, 2, 10},
      {"a whole value stays", 600000000, 0, 600000000},
      {"a whole value at 2 places stays", 6000000, 2, 6000000},
      {"two places at 2 places stay", 3333333.34, 2, 3333333.34},
      {"a digit below half-way is dropped", 12345.674995, 2, 12345.67},
      {"0.1 at 15 places stays", 0.1, 15, 0.1},
      {"15 digits at 2 places", 1234567890123.45, 1, 1234567890123.5},
      {"far below the places", 0.0004, 2, 0},
      {"just reaching half of the last place", 0.005, 2, 0.01},
      {"huge stays", 1e300, 2, 1e300},
      {"tiny rounds to 0", 1e-300, 2, 0},
      {"zero", 0, 2, 0},
  };
  for (const auto& c : cases) {
    const double r = RoundNumber(c.value, c.places);
    // Seventeen digits in the message tell neighbouring doubles apart, which the default six would
    // print alike.
    EXPECT_EQ(r, c.rounded) << c.description << ": " << std::setprecision(17) << r;
  }
  EXPECT_TRUE(std::isnan(RoundNumber(kNaN, 2)));
  EXPECT_EQ(RoundNumber(kInf, 2), kInf);
}

// Values at two places never move by a unit: for 50,000 random values of
// up to 9 whole digits with two places, the value rounds to itself.
TEST(Number, RoundNumberKeepsValuesThatHaveTheirPlaces) {
  SeedRandom(7);
  for (int i = 0; i < 50000; ++i) {
    // Multiplying by 100.0 keeps the product out of int, which it would overflow; the largest sum,
    // 99999999999, is still exact in a double. Dividing by 100 then gives the double nearest to
    // the two-place decimal.
    const double cents = RandomInteger(0, 999999999) * 100.0 + RandomInteger(0, 99);
    const double value = cents / 100;
    ASSERT_EQ(RoundNumber(value, 2), value) << NumberToText(value);
    ASSERT_EQ(RoundNumber(-value, 2), -value) << NumberToText(-value);
  }
}

TEST(Number, RealRemainder) {
  // The remainder takes the sign of the divisor: -3 lies 1 above -4, the multiple of 2 below it. A
  // zero divisor gives 0.
  EXPECT_EQ(RealRemainder(-3, 2), 1);
  EXPECT_EQ(RealRemainder(3, -2), -1);
  EXPECT_EQ(RealRemainder(7, 3), 1);
  EXPECT_EQ(RealRemainder(7, 0), 0);
}

TEST(Number, RandomAndColour) {
  SeedRandom(42);
  bool sawLow = false, sawHigh = false;
  // Both bounds are inclusive, so 2000 draws from four values are expected to hit 0 and 3 at least
  // once.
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
  // Red sits in the lowest byte and blue in the third, the order of a Windows COLORREF.
  EXPECT_EQ(MakeColor(1, 2, 3), 0x030201u);
  EXPECT_EQ(MakeColor(255, 0, 0), 0xFFu);
}

}  // namespace
