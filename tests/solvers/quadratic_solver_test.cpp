// The quadratic solver on the main window: every case with its exact texts,
// the cases the surd form cannot carry, and bad input.
#include "solvers/quadratic_solver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "root_text.h"
#include "solver_session.h"
#include "solvers/exact_radical.h"

namespace {

struct QuadraticCase {
  const char* description;
  const char* a;
  const char* b;
  const char* c;
  const char* result;
  std::string x1;
  std::string x2;
  const char* radical = nullptr;  // the radical label, where the case sets it
  int K = -1;                     // RadicalCoefficientValue, where the case sets it
  bool messageBox = false;
  const char* stepsExact = nullptr;
  const char* stepsBegin = nullptr;
  const char* stepsContain = nullptr;
  std::string stepsEnd = {};
};

std::string Frac(const char* numerator, const char* denominator) {
  return std::string(numerator) + kBar + denominator;
}

const char* const kTwoRoots = "此方程有两个根";
const char* const kComplex = "此方程有两个虚根";
const char* const kComplexSteps = "＜0\r\n∴此方程的结果是虚根,本人不会算";

// x² − 2x − 2 = 0 in full, as the steps box shows it.
const char* const kFullSteps =
    "∵△=b^2-4ac=-2^2-4×1×-2≥0\r\n∴此方程有两个实根"
    "\r\n∴由公式 -b±√(b^2-4ac)\r\n         --------------\r\n             2a"
    "\r\n即x1= --2+√(-2^2-4×1×-2)\r\n          --------------\r\n              2×1"
    "\r\n即x2= --2-√(-2^2-4×1×-2)\r\n          --------------\r\n              2×1"
    "\r\nX1=\r\n1+√3\r\nX2=\r\n1-√3";

const QuadraticCase kCases[] = {
    // Exact surd roots: the plain form.
    {"PlainSurd", "1", "-2", "-2", kTwoRoots, "1+√3", "1-√3", "2√3", 2, false, kFullSteps,
     "∵△=b^2-4ac=-2^2-4×1×-2≥0\r\n∴此方程有两个实根\r\n∴由公式 -b±√(b^2-4ac)", "\r\n即x1= --2+√(-2^2-4×1×-2)",
     "\r\nX1=\r\n1+√3\r\nX2=\r\n1-√3"},
    {"PlainSurdTwoRootFive", "1", "-6", "4", kTwoRoots, "3+√5", "3-√5", "2√5", 2},
    {"PlainSurdWithoutPrefix", "1", "0", "-2", kTwoRoots, "+√2", "-√2", "2√2", 2},
    // The fraction form.
    {"FractionSurd", "1", "-1", "-11", kTwoRoots, Frac("1+3√5", "2"), Frac("1- 3√5", "2"), "3√5", 3},
    {"FractionSurdNoCoefficient", "1", "-3", "1", kTwoRoots, Frac("3+√5", "2"), Frac("3- √5", "2"), "√5", 0},
    {"FractionSurdSinglePrecisionDiscriminant", "1", "-4097", "1", kTwoRoots, Frac("4097+2√4196351", "2"),
     Frac("4097- 2√4196351", "2"), "2√4196351", 2},
    // The remainder takes the divisor's sign: G = 1 and the prefix is −b.
    {"FractionSurdNegativeMinusB", "1", "3", "1", kTwoRoots, Frac("-3+√5", "2"), Frac("-3- √5", "2"), "√5",
     0},
    // a < 0: the divisor G comes out negative and takes the minus signs off
    // −b and 2a, in the fraction form (G = −1) and in the plain one (K = −G).
    {"FractionSurdNegativeA", "-1", "1", "1", kTwoRoots, Frac("1+√5", "2"), Frac("1- √5", "2"), "√5", 0},
    {"PlainSurdNegativeA", "-1", "2", "2", kTwoRoots, "1+√3", "1-√3", "2√3", 2},
    // Neither form: the fraction of (−b ± L) ÷ 2a before cancelling.
    {"UncancelledDivisorNotOne", "2", "0", "-3", kTwoRoots, Frac("+2√6", "4"), Frac("- 2√6", "4"), "2√6", 2},
    {"UncancelledCoefficientNotDivisor", "1", "-4", "-14", kTwoRoots, Frac("4+6√2", "2"), Frac("4- 6√2", "2"),
     "6√2", 6},
    {"UncancelledNoCoefficientDenominatorOne", "0.5", "1", "-1", kTwoRoots, Frac("-1+√3", "1"),
     Frac("-1- √3", "1"), "√3", 0},
    {"UncancelledZeroDivisor", "0.25", "0.5", "-1", kTwoRoots, Frac("-0.5+0.5√5", "0.5"),
     Frac("-0.5- 0.5√5", "0.5"), "0.5√5", 0},
    // Scaled once: a discriminant of 0.5; DWhole is 0, so the short ending.
    {"ScaledSurd", "1", "-1.5", "0.4375", kTwoRoots, Frac("1.5+0.5√2", "2"), Frac("1.5- 0.5√2", "2"), "0.5√2",
     0, false, nullptr, nullptr, nullptr, "\r\n" + Frac("1.5+0.5√2", "2") + "\r\n" + Frac("1.5- 0.5√2", "2")},
    // Discriminant 0 or 1, and a square one: decimal roots.
    {"DiscriminantZero", "1", "2", "1", kTwoRoots, "X1=-1", "X2=-1", nullptr, -1, false, nullptr, nullptr,
     nullptr, "\r\nX1=-1\r\nX2=-1"},
    {"DiscriminantOne", "1", "-3", "2", kTwoRoots, "X1=2", "X2=1", nullptr, -1, false, nullptr, nullptr,
     nullptr, "\r\nX1=\r\nX1=2\r\nX2=\r\nX2=1"},
    {"DiscriminantOneUnrounded", "3", "-5", "2", kTwoRoots, "X1=1", "X2=0.666666666666667"},
    {"DiscriminantZeroScaledA", "2", "4", "2", kTwoRoots, "X1=-1", "X2=-1"},
    {"PerfectSquareDiscriminant", "1", "-4", "3", kTwoRoots, "X1=3", "X2=1", nullptr, -1, false, nullptr,
     "∵△=b^2-4ac=-4^2-4×1×3≥0\r\n∴此方程有两个实根", nullptr, "\r\nX1=\r\nX1=3\r\nX2=\r\nX2=1"},
    {"PerfectSquareScaledDiscriminant", "1", "-0.5", "-1.5", kTwoRoots, "X1=1.5", "X2=-1"},
    // No real root: a message box first, then the rounded complex roots.
    {"ComplexRoots", "1", "1", "1", kComplex, "X1=-0.5+i0.87", "X2=-0.5-i0.87", nullptr, -1, true,
     "∵△=b^2-4ac=1^2-4×1×1＜0\r\n∴此方程的结果是虚根,本人不会算"},
    {"ComplexRootsNegativeA", "-1", "1", "-1", kComplex, "X1=0.5+i-0.87", "X2=0.5-i-0.87", nullptr, -1, true,
     nullptr, nullptr, nullptr, kComplexSteps},
    {"ComplexRootsSmallNegativeDiscriminant", "1", "1", "0.3", kComplex, "X1=-0.5+i0.22", "X2=-0.5-i0.22",
     nullptr, -1, true, nullptr, nullptr, nullptr, kComplexSteps},
    // Roots rounded to two places that already have them stay as they are.
    {"LinearLargeRoot", "0", "3", "-10000000", "此方程只有一个根", "X1=3333333.33", ""},
    {"ZeroConstantLargeRoot", "1", "-6000000", "0", "此方程有两个根，其中一个根为0", "X1=0", "X2=6000000"},
    // Linear and degenerate equations.
    {"Linear", "0", "2", "-4", "此方程只有一个根", "X1=2", "", nullptr, -1, false,
     "∵a=0\r\n∴方程只有一个根\r\n方程由2X+-4=0变形为：\r\n2X=--4\r\n∴x= --4÷2\r\n即：X1=2"},
    {"LinearSinglePrecisionTexts", "0", "0.1", "1", "此方程只有一个根", "X1=-10", "", nullptr, -1, false,
     "∵a=0\r\n∴方程只有一个根\r\n方程由0.1X+1=0变形为：\r\n0.1X=-1\r\n∴x= -1÷0.1\r\n即：X1=-10"},
    {"Degenerate", "0", "0", "5", "此方程退化，没有根", "", "", nullptr, -1, false,
     "∵a=0 b=0\r\n∴方程没有根"},
    // c = 0: one root is 0, and the closing steps follow as for D = 0.
    {"ZeroConstant", "1", "3", "0", "此方程有两个根，其中一个根为0", "X1=0", "X2=-3", nullptr, -1, false,
     nullptr,
     "∵c=0 "
     "\r\n∴方程有两个根,其中一个为0\r\n方程变形为：1a^2=-3\r\n∴x2=√(-3÷1)\r\n即：X2=-"
     "3≥0\r\n∴此方程有两个实根",
     "\r\n即x1= -3+√(3^2-4×1×0)", "\r\nX1=0\r\nX2=-3"},
};

void PrintTo(const QuadraticCase& c, std::ostream* os) {
  *os << c.description;
}

class QuadraticCases : public MainWindowSession, public ::testing::WithParamInterface<QuadraticCase> {};

TEST_P(QuadraticCases, WritesTheTexts) {
  const QuadraticCase& c = GetParam();
  RadicalCoefficientValue = -1;
  const QuadraticAnswer got = Solve(c.a, c.b, c.c);
  EXPECT_EQ(U8(got.result), U8(c.result));
  EXPECT_EQ(U8(got.x1), U8(c.x1));
  EXPECT_EQ(U8(got.x2), U8(c.x2));
  if (c.radical) {
    EXPECT_EQ(U8(got.radical), U8(c.radical));
  }
  EXPECT_EQ(RadicalCoefficientValue, c.K);
  ASSERT_EQ(got.box.has_value(), c.messageBox);
  if (c.messageBox) {
    EXPECT_EQ(U8(got.box->text), U8("这个方程无解"));
    EXPECT_EQ(got.box->style, MessageBoxOkStyle);
    EXPECT_EQ(got.box->title, "Quillora");
  }
  if (c.stepsExact) {
    EXPECT_EQ(U8(got.steps), U8(c.stepsExact));
  }
  if (c.stepsBegin) {
    EXPECT_TRUE(StartsWith(got.steps, c.stepsBegin)) << U8(got.steps);
  }
  if (c.stepsContain) {
    EXPECT_NE(got.steps.find(c.stepsContain), Text::npos) << U8(got.steps);
  }
  if (!c.stepsEnd.empty()) {
    EXPECT_TRUE(EndsWith(got.steps, c.stepsEnd)) << U8(got.steps);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, QuadraticCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.description); });

using QuadraticSolver = MainWindowSession;

// While the message box waits, the steps show the discriminant line, the root
// boxes are empty and the verdict is still the previous one; after OK the new
// verdict replaces it, and the next solve replaces that one again.
TEST_F(QuadraticSolver, MessageBoxInTheMiddleOfTheSolve) {
  Solve("1", "-2", "-2");
  driver->Run([] {
    WriteText(MainWindow(), "a值编辑框", "1");
    WriteText(MainWindow(), "b值编辑框", "1");
    WriteText(MainWindow(), "c值编辑框", "1");
  });
  driver->Click(MainWindow(), "计算图形按钮");
  ASSERT_TRUE(driver->PendingMessageBox().has_value());
  EXPECT_EQ(U8(driver->ReadText(MainWindow(), "编辑框1")), U8("∵△=b^2-4ac=1^2-4×1×1"));
  EXPECT_EQ(driver->ReadText(MainWindow(), "X1编辑框"), "");
  EXPECT_EQ(driver->ReadText(MainWindow(), "X2编辑框"), "");
  EXPECT_EQ(U8(driver->ReadText(MainWindow(), "显示结果标签")), U8(kTwoRoots));
  driver->AnswerMessageBox(OkButtonResult);
  EXPECT_EQ(U8(driver->ReadText(MainWindow(), "显示结果标签")), U8(kComplex));
  EXPECT_EQ(U8(Solve("1", "-2", "-2").result), U8(kTwoRoots));
}

TEST_F(QuadraticSolver, CoefficientBoxesTakeOnlyWholeNumbers) {
  for (const char* box : {"a值编辑框", "b值编辑框", "c值编辑框"})
    EXPECT_EQ(driver->Read(MainWindow(), box, InputModeProperty).Integer(), IntegerTextInput) << box;
  for (const char* box : {"X1编辑框", "X2编辑框"})
    EXPECT_EQ(driver->Read(MainWindow(), box, InputModeProperty).Integer(), ReadOnlyInput) << box;
  driver->Type(MainWindow(), "a值编辑框", "1");
  driver->Type(MainWindow(), "b值编辑框", "-2");
  driver->Type(MainWindow(), "c值编辑框", "-2.5x");
  EXPECT_EQ(driver->ReadText(MainWindow(), "c值编辑框"), "-25");
  driver->Type(MainWindow(), "c值编辑框", "-2");
  driver->Click(MainWindow(), "计算图形按钮");
  EXPECT_EQ(U8(driver->ReadText(MainWindow(), "X1编辑框")), U8("1+√3"));
  // The root boxes are the solver's alone.
  driver->Type(MainWindow(), "X1编辑框", "9");
  EXPECT_EQ(U8(driver->ReadText(MainWindow(), "X1编辑框")), U8("1+√3"));
}

TEST_F(QuadraticSolver, SolveButtonShowsItsTwoPictures) {
  const Bytes normal = driver->Read(MainWindow(), "计算图形按钮", PictureProperty).AsBytes();
  const Bytes pressed = driver->Read(MainWindow(), "计算图形按钮", PressedPictureProperty).AsBytes();
  ASSERT_GT(normal.size(), 2u);
  ASSERT_GT(pressed.size(), 2u);
  EXPECT_EQ(normal[0], 'B');  // bitmaps
  EXPECT_EQ(normal[1], 'M');
  EXPECT_NE(normal, pressed);
  EXPECT_EQ(driver->ReadText(MainWindow(), "计算图形按钮"), "");
}

// Discriminants that no 32-bit whole number carries, or whose whole value is
// a square: the roots in decimals, from the discriminant in double precision
// without cancellation.
TEST_F(QuadraticSolver, DecimalRootsWhereScalingStops) {
  const struct {
    const char* description;
    const char* a;
    const char* b;
    const char* c;
  } cases[] = {
      {"whole discriminant above 32 bits", "1", "50000", "1"},
      {"long binary fraction", "1", "0.4", "0.01"},
      {"discriminant beyond single precision", "1", "1e30", "1"},
      {"negative b, large a", "1e15", "-3e15", "-1e15"},
      // Single-precision discriminants that are perfect squares: 10000² and
      // 8196², though b² − 4 is neither.
      {"square single-precision discriminant", "1", "10000", "1"},
      {"square single-precision discriminant, b not a round number", "1", "8196", "1"},
      {"square single-precision discriminant, negative b", "1", "-10000", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const QuadraticAnswer got = Solve(c.a, c.b, c.c);
    EXPECT_EQ(U8(got.result), U8(kTwoRoots));
    ASSERT_TRUE(StartsWith(got.x1, "X1=")) << U8(got.x1);
    ASSERT_TRUE(StartsWith(got.x2, "X2=")) << U8(got.x2);
    // The true roots of the single-precision coefficients, in long double.
    const long double a = static_cast<float>(std::strtod(c.a, nullptr));
    const long double b = static_cast<float>(std::strtod(c.b, nullptr));
    const long double cc = static_cast<float>(std::strtod(c.c, nullptr));
    const long double root = std::sqrt(b * b - 4 * a * cc);
    const long double q = -(b + (b < 0 ? -root : root)) / 2;
    const long double plus = b < 0 ? q / a : cc / q;
    const long double minus = b < 0 ? cc / q : q / a;
    EXPECT_NEAR(Evaluate(got.x1) / plus, 1.0, 1e-12) << U8(got.x1);
    EXPECT_NEAR(Evaluate(got.x2) / minus, 1.0, 1e-12) << U8(got.x2);
    EXPECT_TRUE(EndsWith(got.steps, got.x2)) << U8(got.steps);
  }
  // The examples the naive form gets wrong: X1 is no zero but about −1/b.
  EXPECT_NEAR(Evaluate(Solve("1", "50000", "1").x1), -2.0000000008e-05, 1e-16);
  EXPECT_NEAR(Evaluate(Solve("1", "10000", "1").x1), -1.000000010000000e-04, 1e-16);
}

// Any box text: every path writes a verdict and steps, and returns.
const char* const ResultLabelName = "显示结果标签";
const Text kVerdicts[] = {"此方程退化，没有根", "此方程只有一个根", "此方程有两个根，其中一个根为0", kComplex,
                          kTwoRoots};

TEST_F(QuadraticSolver, BadInputNeverBreaksTheSolver) {
  const std::string longDigits(100000, '9');
  const std::string longGarbage(100000, 'x');
  const std::string values[] = {"",         "abc",       "1e30",  "-1e30",     "1e300",  "-1e300",
                                "1e-300",   "NaN",       "inf",   "1e400",     "-1e400", "1e-45",
                                longDigits, longGarbage, "   7 ", "0.0000001", "３",     "1,5"};
  for (const std::string& v : values) {
    for (int which = 0; which < 4; ++which) {
      const std::string a = (which == 0 || which == 3) ? v : "1";
      const std::string b = (which == 1 || which == 3) ? v : "3";
      const std::string c = (which == 2 || which == 3) ? v : "1";
      SCOPED_TRACE(U8(v.substr(0, 20)) + " in box " + std::to_string(which));
      // Emptied first, so that what is read back is this solve's own.
      driver->Run([] {
        WriteText(MainWindow(), ResultLabelName, "");
        WriteText(MainWindow(), "编辑框1", "");
      });
      const QuadraticAnswer got = Solve(a, b, c);
      EXPECT_NE(std::find(std::begin(kVerdicts), std::end(kVerdicts), got.result), std::end(kVerdicts))
          << U8(got.result);
      EXPECT_FALSE(got.steps.empty());
    }
  }
}

}  // namespace
