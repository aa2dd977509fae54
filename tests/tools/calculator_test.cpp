// The calculator's four rows on the headless back end.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "tools/tools_windows.h"

namespace {

// Exercises the calculator window, whose four rows each have two operand boxes, a button and a
// result box. The row constants map each operation to its control names, and all tests reach the
// controls through them. The parameterized test runs one calculation per fresh window and checks
// that the other rows stay untouched. The remaining tests use all four rows in one window and feed
// in very long operands.
struct CalculatorRow {
  const char* button;
  const char* left;
  const char* right;
  const char* result;
};
constexpr CalculatorRow kAdd{"按钮1", "编辑框1", "编辑框2", "编辑框3"};
constexpr CalculatorRow kMultiply{"按钮2", "编辑框6", "编辑框5", "编辑框4"};
constexpr CalculatorRow kDivide{"按钮3", "编辑框9", "编辑框8", "编辑框7"};
constexpr CalculatorRow kSubtract{"按钮4", "编辑框10", "编辑框11", "编辑框12"};
constexpr CalculatorRow kRows[] = {kAdd, kMultiply, kDivide, kSubtract};

struct CalculationCase {
  // Also becomes the test's name, so it must be unique and hold only letters and digits.
  const char* description;
  CalculatorRow row;
  const char* left;
  const char* right;
  const char* expected;
};

// Expected texts show the rounding to 15 significant digits: 0.1 + 0.2 is 0.30000000000000004 as a
// double but reads "0.3". In Huge the added 1 is lost, because neighbouring doubles near 1e20 lie
// 16384 apart. The word "inf" counts as 0, giving 0 × 5 = 0, while the number 1e999 overflows to a
// real infinity.
const CalculationCase kCalculations[] = {
    // The usual sums, whole results without a point.
    {"AddWhole", kAdd, "3", "4", "7"},
    {"MultiplyWhole", kMultiply, "3", "4", "12"},
    {"DivideToHalf", kDivide, "7", "2", "3.5"},
    {"SubtractToNegative", kSubtract, "2", "5", "-3"},
    {"AddFractions", kAdd, "0.1", "0.2", "0.3"},
    {"DivideRepeating", kDivide, "2", "3", "0.666666666666667"},
    // Division by zero: the text of the quotient, no message.
    {"PositiveOverZero", kDivide, "1", "0", "∞"},
    {"NegativeOverZero", kDivide, "-1", "0", "-∞"},
    {"ZeroOverZero", kDivide, "0", "0", "NaN"},
    {"EmptyDivisor", kDivide, "5", "", "∞"},
    // Empty boxes, garbage and words that look like numbers count as 0.
    {"BothEmpty", kAdd, "", "", "0"},
    {"Garbage", kAdd, "abc", "2", "2"},
    {"NumberThenGarbage", kMultiply, "3元", "2", "6"},
    {"NanWord", kSubtract, "nan", "1", "-1"},
    {"InfinityWord", kMultiply, "inf", "5", "0"},
    // Beyond the range of a double, and below its smallest value.
    {"OverflowingProduct", kMultiply, "1e308", "10", "∞"},
    {"OverflowingText", kAdd, "1e999", "1", "∞"},
    {"NegativeOverflow", kSubtract, "-1e308", "1e308", "-∞"},
    {"InfinityMinusInfinity", kSubtract, "1e999", "1e999", "NaN"},
    {"Underflow", kMultiply, "1e-200", "1e-200", "0"},
    {"Tiny", kAdd, "1e-300", "0", "1e-300"},
    {"Huge", kAdd, "1e20", "1", "100000000000000000000"},
};

// GoogleTest finds this by argument-dependent lookup and prints the description instead of the raw
// bytes of the struct.
void PrintTo(const CalculationCase& c, std::ostream* out) {
  *out << c.description;
}

class Calculation : public ::testing::TestWithParam<CalculationCase> {};

TEST_P(Calculation, WritesOnlyItsOwnResultBox) {
  const CalculationCase& c = GetParam();
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(CalculatorWindow(), Modeless); });
  // Marks all four result boxes, so a write to the wrong row shows up as a lost marker and a
  // missing write as a marker left in place.
  for (const CalculatorRow& row : kRows) driver->Type(CalculatorWindow(), row.result, "旧");
  driver->Type(CalculatorWindow(), c.row.left, c.left);
  driver->Type(CalculatorWindow(), c.row.right, c.right);
  driver->Click(CalculatorWindow(), c.row.button);

  EXPECT_FALSE(driver->PendingMessageBox().has_value());
  EXPECT_EQ(TextToUtf8(driver->ReadText(CalculatorWindow(), c.row.result)), TextToUtf8(c.expected));
  EXPECT_EQ(driver->ReadText(CalculatorWindow(), c.row.left), c.left);
  EXPECT_EQ(driver->ReadText(CalculatorWindow(), c.row.right), c.right);
  // Has to come before the second sum below, which overwrites the add row.
  for (const CalculatorRow& row : kRows) {
    // Compares the characters through string_view, since comparing two const char* would only
    // compare addresses.
    if (std::string_view(row.result) == c.row.result) continue;
    EXPECT_EQ(driver->ReadText(CalculatorWindow(), row.result), "旧") << row.result;
  }

  // The window goes on working after whatever the row gave.
  driver->Type(CalculatorWindow(), kAdd.left, "40");
  driver->Type(CalculatorWindow(), kAdd.right, "2");
  driver->Click(CalculatorWindow(), kAdd.button);
  EXPECT_EQ(driver->ReadText(CalculatorWindow(), kAdd.result), "42");
  driver->Stop();
}

INSTANTIATE_TEST_SUITE_P(Calculator, Calculation, ::testing::ValuesIn(kCalculations),
                         [](const auto& info) { return std::string(info.param.description); });

// 12 and 4 give a different result for each operation (16, 48, 3, 8), so a button wired to the
// wrong operation cannot pass.
TEST(Calculator, OpensEmptyAndComputesAllFourRows) {
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(CalculatorWindow(), Modeless); });
  EXPECT_EQ(driver->ReadText(CalculatorWindow(), ""), "简单的计算器");
  for (const CalculatorRow& row : kRows) {
    EXPECT_EQ(driver->ReadText(CalculatorWindow(), row.left), "");
    EXPECT_EQ(driver->ReadText(CalculatorWindow(), row.result), "");
    EXPECT_EQ(driver->ReadText(CalculatorWindow(), row.button), "计算");
    driver->Type(CalculatorWindow(), row.left, "12");
    driver->Type(CalculatorWindow(), row.right, "4");
    driver->Click(CalculatorWindow(), row.button);
  }
  // Read only after all rows have run, so a later row that disturbed an earlier result is noticed
  // too.
  EXPECT_EQ(driver->ReadText(CalculatorWindow(), kAdd.result), "16");
  EXPECT_EQ(driver->ReadText(CalculatorWindow(), kMultiply.result), "48");
  EXPECT_EQ(driver->ReadText(CalculatorWindow(), kDivide.result), "3");
  EXPECT_EQ(driver->ReadText(CalculatorWindow(), kSubtract.result), "8");
  driver->Stop();
}

TEST(Calculator, VeryLongOperandsAreRead) {
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(CalculatorWindow(), Modeless); });
  // A hundred thousand digits: beyond a double, so an infinity.
  driver->Type(CalculatorWindow(), kAdd.left, std::string(100000, '9'));
  driver->Type(CalculatorWindow(), kAdd.right, "1");
  driver->Click(CalculatorWindow(), kAdd.button);
  EXPECT_EQ(driver->ReadText(CalculatorWindow(), kAdd.result), "∞");
  // Zeros after the point and garbage after a number.
  driver->Type(CalculatorWindow(), kSubtract.left, "0." + std::string(50000, '0') + "5");
  // The left operand, 5e-50001, is far below the smallest double and becomes 0. The right one
  // counts as 2 despite its tail, so the difference is 0 − 2 = -2.
  driver->Type(CalculatorWindow(), kSubtract.right, "2" + std::string(50000, 'x'));
  driver->Click(CalculatorWindow(), kSubtract.button);
  EXPECT_EQ(driver->ReadText(CalculatorWindow(), kSubtract.result), "-2");
  driver->Stop();
}

}  // namespace
