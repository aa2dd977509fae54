// Over many random whole coefficients in −50..50: every root text the solver
// writes denotes a root of the equation, and nothing goes wrong on the way.
#include <cmath>
#include <random>
#include <string>

#include "root_text.h"
#include "solver_session.h"

namespace {

using QuadraticProperty = MainWindowSession;

// Both texts denote the two roots, in either order, within `tolerance`
// relative (or absolute, for roots near zero).
testing::AssertionResult DenoteRoots(const Text& x1, const Text& x2, double r1, double r2, double tolerance) {
  const double v1 = Evaluate(x1), v2 = Evaluate(x2);
  auto near = [tolerance](double v, double r) {
    return std::fabs(v - r) <= tolerance * std::max(1.0, std::fabs(r));
  };
  if ((near(v1, r1) && near(v2, r2)) || (near(v1, r2) && near(v2, r1))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << U8(x1) << " = " << v1 << ", " << U8(x2) << " = " << v2 << "; roots "
                                     << r1 << ", " << r2;
}

TEST_F(QuadraticProperty, RootTextsAreRoots) {
  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> coefficient(-50, 50);
  const double rounding = 0.005 + 1e-9;  // texts rounded to 2 decimals
  for (int i = 0; i < 4000; ++i) {
    const int a = coefficient(random), b = coefficient(random), c = coefficient(random);
    SCOPED_TRACE(std::to_string(a) + "x² + " + std::to_string(b) + "x + " + std::to_string(c));
    const QuadraticAnswer got = Solve(std::to_string(a), std::to_string(b), std::to_string(c));
    const long long D = 1LL * b * b - 4LL * a * c;
    ASSERT_EQ(got.box.has_value(), a != 0 && c != 0 && D < 0);
    if (a == 0 && b == 0) {
      EXPECT_EQ(got.x1 + got.x2, "");
    } else if (a == 0) {
      EXPECT_NEAR(Evaluate(got.x1), -static_cast<double>(c) / b, rounding) << U8(got.x1);
      EXPECT_EQ(got.x2, "");
    } else if (c == 0) {
      EXPECT_EQ(got.x1, "X1=0");
      EXPECT_NEAR(Evaluate(got.x2), -static_cast<double>(b) / a, rounding) << U8(got.x2);
    } else if (D < 0) {
      double re1 = 0, im1 = 0, re2 = 0, im2 = 0;
      ASSERT_TRUE(ParseComplex(got.x1, re1, im1)) << U8(got.x1);
      ASSERT_TRUE(ParseComplex(got.x2, re2, im2)) << U8(got.x2);
      const double re = -b / (2.0 * a), im = std::sqrt(static_cast<double>(-D)) / (2.0 * a);
      EXPECT_NEAR(re1, re, rounding);
      EXPECT_NEAR(re2, re, rounding);
      EXPECT_NEAR(im1, im, rounding);
      EXPECT_NEAR(im2, -im, rounding);
    } else {
      const double root = std::sqrt(static_cast<double>(D));
      EXPECT_TRUE(DenoteRoots(got.x1, got.x2, (-b + root) / (2.0 * a), (-b - root) / (2.0 * a), 1e-4));
      EXPECT_TRUE(EndsWith(got.steps, got.x2)) << U8(got.steps);
    }
    if (HasFailure()) break;  // one equation's report is enough
  }
}

}  // namespace
