// The integer helpers of the exact surd form.
#include "solvers/exact_radical.h"

#include <gtest/gtest.h>

#include "services/text.h"

namespace {

// 2147483647 is prime and the largest int, so the divisor search runs its full length; 46341
// squared no longer fits an int, which a loop condition written as a product would have to reckon
// with. 46337 * 46327 has no divisor below 46327, so a search that ends early would call it prime.
TEST(ExactRadical, PrimesByTrialDivision) {
  for (int n : {2, 3, 5, 97, 65537, 46337, 2147483647}) EXPECT_TRUE(IsPrime(n)) << n;
  for (int n : {1, 4, 9, 25, 91, 2147483646, 46337 * 46327, 0, -7}) EXPECT_FALSE(IsPrime(n)) << n;
  EXPECT_EQ(NextPrime(1), 2);
  // The result is strictly greater than the argument: a prime does not return itself.
  EXPECT_EQ(NextPrime(2), 3);
  EXPECT_EQ(NextPrime(7), 11);
  // The largest argument whose next prime still fits an int.
  EXPECT_EQ(NextPrime(2147483646), 2147483647);
}

// 46340 squared, 2147395600, is the largest square an int can hold. Its two neighbours catch a
// square root that is rounded and not checked back.
TEST(ExactRadical, PerfectSquares) {
  for (int n : {0, 1, 4, 144, 46340 * 46340}) EXPECT_TRUE(IsPerfectSquare(n)) << n;
  for (int n : {2, 12, 46340 * 46340 + 1, 46340 * 46340 - 1, 2147483647})
    EXPECT_FALSE(IsPerfectSquare(n)) << n;
}

// The text shows the coefficient times the scale, while the coefficient field is unscaled: 50 with
// scale 0.1 gives 5 and "0.5√2".
struct RadicalCase {
  const char* description;
  int n;
  double scale;
  const char* text;
  double coefficient;  // RadicalCoefficient afterwards, from 1
};

// GoogleTest finds this by argument-dependent lookup and prints the description in place of the
// raw bytes of the struct.
void PrintTo(const RadicalCase& c, std::ostream* os) {
  *os << c.description;
}

class SimplifyRadicalTest : public ::testing::TestWithParam<RadicalCase> {};

TEST_P(SimplifyRadicalTest, PullsTheSquaresOut) {
  const RadicalCase& c = GetParam();
  // Both are globals shared between cases. The coefficient must start from 1, or a factor left by
  // the previous case would distort this one.
  RadicalCoefficient = 1.0;
  RadicalScale = c.scale;
  EXPECT_EQ(TextToUtf8(SimplifyRadical(c.n)), TextToUtf8(c.text));
  EXPECT_DOUBLE_EQ(RadicalCoefficient, c.coefficient);
  // The scale is an input only and must come back unchanged.
  EXPECT_DOUBLE_EQ(RadicalScale, c.scale);
}

// The descriptions become test names, so they must be unique and hold only letters, digits and
// underscores. A product of 1 is left out of the text: 6 gives "√6", not "1√6". 1250 is 25² × 2,
// so with scale 0.1 the text reads 2.5.
INSTANTIATE_TEST_SUITE_P(
    Examples, SimplifyRadicalTest,
    ::testing::Values(RadicalCase{"Twelve", 12, 1, "2√3", 2}, RadicalCase{"Eight", 8, 1, "2√2", 2},
                      RadicalCase{"Eighteen", 18, 1, "3√2", 3}, RadicalCase{"FortyFive", 45, 1, "3√5", 3},
                      RadicalCase{"FortyEight", 48, 1, "4√3", 4}, RadicalCase{"Fifty", 50, 1, "5√2", 5},
                      RadicalCase{"SquareFree", 6, 1, "√6", 1}, RadicalCase{"Prime", 13, 1, "√13", 1},
                      RadicalCase{"SeventyFiveSkipsTwoAndThree", 75, 1, "5√3", 5},
                      RadicalCase{"ScaledOnce", 50, 0.1, "0.5√2", 5},
                      RadicalCase{"ScaledTwentyFive", 1250, 0.1, "2.5√2", 25},
                      RadicalCase{"LargeSingleSquare", 16785404, 1, "2√4196351", 2},
                      // (5 × 3167² + 1) ÷ 3167² is within 1e-7 of 5 without
                      // being 5: the square 3167² must not come out of it.
                      RadicalCase{"NearMultipleOfALargeSquare", 5 * 3167 * 3167 + 1, 1, "√50149446", 1},
                      RadicalCase{"LargeSquareFactor", 5 * 4001 * 4001, 1, "4001√5", 4001},
                      RadicalCase{"TwoLargePrimes", 46337 * 46327, 1, "√2146654199", 1}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(ExactRadical, TextBetweenMarkers) {
  EXPECT_EQ(TextBetween("+2√3", "+", "√"), "2");
  EXPECT_EQ(TextBetween("+12√3", "+", "√"), "12");
  EXPECT_EQ(TextBetween("+0.5√2", "+", "√"), "0.5");
  EXPECT_EQ(TextBetween("+√5", "+", "√"), "");
  EXPECT_EQ(TextBetween("aXbYc", "x", "y"), "b");  // markers found regardless of case
  // A missing marker gives whatever part of the text exists, never a read outside it.
  EXPECT_EQ(TextBetween("abc", "+", "√"), "");
  // With the first marker present but the second missing, the result is empty rather than the rest
  // of the text.
  EXPECT_EQ(TextBetween("+abc", "+", "√"), "");
  EXPECT_EQ(TextBetween("", "", ""), "");
}

// The second argument sets the sign, so (3, -2) gives -1 and (-3, 2) gives 1; when it is 0 the
// first argument comes back, as in (7, 0). INT32_MIN with -1 is listed because that division
// overflows an int, and INT32_MIN with itself because its magnitude has no positive int.
TEST(ExactRadical, GreatestCommonDivisorTakesTheDivisorsSign) {
  const struct {
    int x, y, gcd;
  } cases[] = {{4, 6, 2},
               {2, 2, 2},
               {6, 2, 2},
               {3, 2, 1},
               {0, 3, 3},
               {7, 0, 7},
               {0, -3, -3},
               {0, 0, 0},
               {-3, 2, 1},
               {3, -2, -1},
               {-4, -6, -2},
               {INT32_MIN, -1, -1},
               {INT32_MIN, INT32_MIN, INT32_MIN},
               {INT32_MAX, 2, 1}};
  for (const auto& c : cases) EXPECT_EQ(GreatestCommonDivisor(c.x, c.y), c.gcd) << c.x << ", " << c.y;
}

}  // namespace
