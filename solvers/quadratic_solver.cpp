// The quadratic solver: a·x² + b·x + c = 0 from the three boxes on its host
// window's tab page, sorted into its case, with the roots in exact surd form
// where the discriminant allows and the worked steps in the host's steps box.
// The coefficients and the discriminant are single-precision values, as the
// pupils' school calculators have them; intermediate sums are double.
#include "solvers/quadratic_solver.h"

#include <cmath>
#include <limits>

#include "services/assets.h"
#include "solvers/exact_radical.h"

std::int32_t RadicalCoefficientValue = 0;

namespace {

const char* const AEdit = "a值编辑框";
const char* const BEdit = "b值编辑框";
const char* const CEdit = "c值编辑框";
const char* const ResultLabel = "显示结果标签";
const char* const X1Edit = "X1编辑框";
const char* const X2Edit = "X2编辑框";
const char* const StepsEdit = QuadraticStepsEdit;
const char* const RadicalLabel = QuadraticRadicalLabel;

// The bar between numerator and denominator of a root written as a fraction.
const char* const FractionBarText = "\r\n------------\r\n     ";

struct Equation {
  float a, b, c;
  Text aText, bText, cText;  // as typed; the steps quote them
};

// A double rounded to single precision; beyond the single range it is an
// infinity, as the hardware's rounding makes it, never undefined behaviour.
float ToSingle(double v) {
  // The midpoint between the largest float and 2^128: from there on, infinity.
  static const double overflow = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
  if (std::fabs(v) >= overflow)
    return v < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// A value that is a single-precision number (a coefficient, or an exact
// multiple of one) is written from its own precision, as the boxes show it.
Text SingleText(double v) {
  const float f = ToSingle(v);
  return static_cast<double>(f) == v ? NumberToText(f) : NumberToText(v);
}

bool IsZero(double v) {
  return AbsoluteValue(v) <= ZeroTolerance;
}

// The products of single-precision values are exact in double.
double Discriminant(const Equation& e) {
  const double square = static_cast<double>(e.b) * e.b;
  const double product = 4.0 * e.a * e.c;
  return square - product;
}

Text RootFormula(const char* lead, const char* sign, const Equation& e) {
  return JoinTexts({lead, e.bText, sign, e.bText, "^2-4×", e.aText, "×", e.cText,
                    ")\r\n          --------------\r\n              2×", e.aText});
}

// One solution, written into the host window's controls: the three
// coefficient boxes, the verdict and the two root boxes on the solver's page,
// and the host's own steps box and scratch radical label.
class Solution {
 public:
  explicit Solution(Window host) : host_(host) {}
  void Solve();

 private:
  void Write(const char* control, std::string_view text) {
    WriteText(host_, control, text);
  }
  void AppendSteps(std::string_view text) {
    AppendEditText(host_, StepsEdit, text);
  }

  Equation ReadEquation() {
    Equation e{};
    e.aText = ReadText(host_, AEdit);
    e.bText = ReadText(host_, BEdit);
    e.cText = ReadText(host_, CEdit);
    e.a = ToSingle(TextToNumber(e.aText));
    e.b = ToSingle(TextToNumber(e.bText));
    e.c = ToSingle(TextToNumber(e.cText));
    return e;
  }

  void WriteDegenerate() {
    Write(StepsEdit, "∵a=0 b=0\r\n∴方程没有根");
    Write(ResultLabel, "此方程退化，没有根");
  }

  void WriteLinear(const Equation& e) {
    Write(StepsEdit, "∵a=0\r\n∴方程只有一个根");
    Write(ResultLabel, "此方程只有一个根");
    const double root = -static_cast<double>(e.c) / e.b;
    Write(X1Edit, JoinTexts({"X1=", NumberToText(RoundNumber(root, 2))}));
    const Text b = NumberToText(e.b);
    const Text c = NumberToText(e.c);
    AppendSteps(JoinTexts({"\r\n方程由", b, "X+", c, "=0变形为：\r\n", b, "X=-", c}));
    AppendSteps(JoinTexts({"\r\n∴x= -", c, "÷", b, "\r\n即：", ReadText(host_, X1Edit)}));
  }

  void WriteZeroConstant(const Equation& e) {
    Write(ResultLabel, "此方程有两个根，其中一个根为0");
    Write(StepsEdit, "∵c=0 \r\n∴方程有两个根,其中一个为0");
    Write(X1Edit, "X1=0");
    const double root = -static_cast<double>(e.b) / e.a;
    Write(X2Edit, JoinTexts({"X2=", NumberToText(RoundNumber(root, 2))}));
    AppendSteps(JoinTexts({"\r\n方程变形为：", e.aText, "a^2=-", e.bText}));
    AppendSteps(JoinTexts({"\r\n∴x2=√(-", e.bText, "÷", e.aText, ")\r\n即：", ReadText(host_, X2Edit)}));
  }

  void WriteComplexRoots(float v, float M) {
    ShowMessageBox("这个方程无解", MessageBoxOkStyle);
    Write(ResultLabel, "此方程有两个虚根");
    const Text re = NumberToText(RoundNumber(v, 2));
    const Text im = NumberToText(RoundNumber(M, 2));
    Write(X1Edit, JoinTexts({"X1=", re, "+i", im}));
    Write(X2Edit, JoinTexts({"X2=", re, "-i", im}));
  }

  void WriteRoots(double plus, double minus) {
    Write(X1Edit, JoinTexts({"X1=", NumberToText(plus)}));
    Write(X2Edit, JoinTexts({"X2=", NumberToText(minus)}));
  }

  // (−b ± √|D|) ÷ (2a) from the single-precision values, as they are.
  void WriteDecimalRoots(const Equation& e, float D) {
    const double root = SquareRoot(AbsoluteValue(D));
    const double twoA = 2.0 * e.a;
    WriteRoots((-static_cast<double>(e.b) + root) / twoA, (-static_cast<double>(e.b) - root) / twoA);
  }

  // Roots in decimals, from the discriminant in double precision and without
  // subtracting near-equal numbers: q = −(b + sign(b)·√D) ÷ 2, and the roots
  // are q ÷ a and c ÷ q. The naive (−b + √D) ÷ (2a) of x² + 50000x + 1 would
  // give 0.
  void WriteStableRoots(const Equation& e) {
    const double b = e.b;
    const double root = SquareRoot(Discriminant(e));
    const double q = -(b + (b < 0 ? -root : root)) / 2;
    const double big = q / e.a;
    const double small = e.c / q;
    if (b < 0)
      WriteRoots(big, small);
    else
      WriteRoots(small, big);
  }

  // (p + L) and (p − L) over the denominator; X2's minus has a space after it.
  void WriteFractionRoots(const Text& p, const Text& L, const Text& denominator) {
    const Text below = JoinTexts({FractionBarText, denominator});
    Write(X1Edit, JoinTexts({p, "+", L, below}));
    Write(X2Edit, JoinTexts({p, "- ", L, below}));
  }

  // The surd roots once the radical label holds √D simplified: the plain form
  // p ± √r where the divisor G cancels the coefficient and 2a, the fraction form
  // (p ± L) ÷ (2a ÷ G) where G is ±1, and otherwise the fraction as it stands
  // before any cancelling, (−b ± L) ÷ (2a), which L = √D makes right always.
  void WriteSurdTexts(const Equation& e, const Text& L, const Text& coefficientText, std::int32_t K,
                      std::int32_t G) {
    const double twoA = 2.0 * e.a;
    if (G != 0) {
      const double denominator = twoA / G;
      const std::int32_t den = TruncateToInteger(denominator);
      const Text p = IsZero(e.b) ? Text() : SingleText(-static_cast<double>(e.b) / G);
      if (den != 1 && (G == 1 || G == -1)) return WriteFractionRoots(p, L, SingleText(denominator));
      const Text kText = NumberToText(K);
      if (denominator == 1 && coefficientText == kText && (K == G || K == -G)) {
        const Text R = TextRight(L, TextLength(L) - TextLength(kText));
        Write(X1Edit, JoinTexts({p, "+", R}));
        Write(X2Edit, JoinTexts({p, "-", R}));
        return;
      }
    }
    WriteFractionRoots(IsZero(e.b) ? Text() : SingleText(-static_cast<double>(e.b)), L, SingleText(twoA));
  }

  void WriteRadicalRoots(const Equation& e, std::int32_t n) {
    Write(RadicalLabel, SimplifyRadical(n));
    const Text L = ReadText(host_, RadicalLabel);
    const Text coefficientText = TextBetween(JoinTexts({"+", L}), "+", "√");
    const std::int32_t K = ToInteger(TextToNumber(coefficientText));
    RadicalCoefficientValue = K;
    const std::int32_t minusB = ToInteger(-static_cast<double>(e.b));
    const std::int32_t twoA = ToInteger(2.0 * e.a);
    const std::int32_t G =
        GreatestCommonDivisor(GreatestCommonDivisor(K, minusB), GreatestCommonDivisor(minusB, twoA));
    WriteSurdTexts(e, L, coefficientText, K, G);
  }

  // D > 0, neither 0 nor 1: made whole by scaling, then √D in exact form.
  void WriteSurdRoots(const Equation& e, float D) {
    Write(ResultLabel, "此方程有两个根");
    RadicalCoefficient = 1.0;
    RadicalScale = 1.0;
    double P = D;
    // Two decimals a step, while P stays a 32-bit whole number; a discriminant
    // that gets no whole value in that range (huge, or a long binary fraction)
    // has its roots written in decimals.
    while (!(AbsoluteValue(P - FloorToInteger(P)) <= ZeroTolerance)) {
      if (!(P * 100 <= INT32_MAX)) return WriteStableRoots(e);
      RadicalScale *= 0.1;
      P *= 100;
    }
    const std::int32_t n = TruncateToInteger(P);
    // A square n: the roots are rational and written as decimals, without
    // cancellation too. The single-precision D of x² + 10000x + 1 is 10000²,
    // and −b + √D would make a root of 0, which no equation with c ≠ 0 has.
    if (IsPerfectSquare(n)) return WriteStableRoots(e);
    WriteRadicalRoots(e, n);
  }

  // a and c are not 0. Returns the discriminant.
  float SolveGeneral(const Equation& e) {
    const float v = ToSingle(-static_cast<double>(e.b) / (2.0 * e.a));
    const float D = ToSingle(Discriminant(e));
    Write(StepsEdit, JoinTexts({"∵△=b^2-4ac=", e.bText, "^2-4×", e.aText, "×", e.cText}));
    const float M = ToSingle(SquareRoot(AbsoluteValue(D)) / (2.0 * e.a));
    if (D < -ZeroTolerance) {
      WriteComplexRoots(v, M);
    } else if (AbsoluteValue(D - static_cast<double>(D) * D) <= ZeroTolerance) {
      // D is 0 or 1 within the tolerance. An infinite or undefined D is
      // neither: the surd form's scaling gives it up to decimal roots.
      Write(ResultLabel, "此方程有两个根");
      WriteDecimalRoots(e, D);
    } else {
      WriteSurdRoots(e, D);
    }
    return D;
  }

  void WriteClosingSteps(const Equation& e, float D) {
    if (D < -ZeroTolerance) {
      AppendSteps("＜0\r\n∴此方程的结果是虚根,本人不会算");
      return;
    }
    AppendSteps("≥0\r\n∴此方程有两个实根");
    AppendSteps("\r\n∴由公式 -b±√(b^2-4ac)\r\n         --------------\r\n             2a");
    AppendSteps(RootFormula("\r\n即x1= -", "+√(", e));
    AppendSteps(RootFormula("\r\n即x2= -", "-√(", e));
    const Text x1 = ReadText(host_, X1Edit);
    const Text x2 = ReadText(host_, X2Edit);
    if (TruncateToInteger(D) == 0)
      AppendSteps(JoinTexts({"\r\n", x1, "\r\n", x2}));
    else
      AppendSteps(JoinTexts({"\r\nX1=\r\n", x1, "\r\nX2=\r\n", x2}));
  }

  Window host_;
};

void Solution::Solve() {
  Write(StepsEdit, "");
  Write(X1Edit, "");
  Write(X2Edit, "");
  const Equation e = ReadEquation();
  if (IsZero(e.a) && IsZero(e.b)) {
    WriteDegenerate();
  } else if (IsZero(e.a)) {
    WriteLinear(e);
  } else if (IsZero(e.c)) {
    WriteZeroConstant(e);
    WriteClosingSteps(e, 0);
  } else {
    WriteClosingSteps(e, SolveGeneral(e));
  }
  ProcessPendingEvents();
}

}  // namespace

void SolveQuadraticEquation(Window host) { Solution(host).Solve(); }

std::vector<ControlRow> QuadraticSolverControls(const char* page, Handler onSolve) {
  const char* const box = "分组框1";
  const std::vector<std::pair<Property, PropertyValue>> integerText = {{InputModeProperty, IntegerTextInput}};
  const std::vector<std::pair<Property, PropertyValue>> pictures = {
      {PictureProperty, AssetBytes("solvers/solve_button_normal.bmp")},
      {PressedPictureProperty, AssetBytes("solvers/solve_button_pressed.bmp")}};
  const unsigned rootBox = MultiLine | ReadOnly;
  return {
      {ControlKind::GroupBox, box, page, 11, 47, 371, 200},
      {ControlKind::Label, "标签1", box, 11, 23, 96, 24, "一元二次方程"},
      {ControlKind::Edit, AEdit, box, 113, 23, 34, 24, "", nullptr, NoStyle, {}, integerText},
      // The exponent, raised above the line between the X and the plus,
      // overlaps "X  +": both labels let what lies under them show through.
      {ControlKind::TransparentLabel, "标签2", box, 150, 23, 31, 24, "X  +"},
      {ControlKind::TransparentLabel, "标签5", box, 161, 16, 8, 24, "2", nullptr, NoStyle, {nullptr, 10, 0}},
      {ControlKind::Edit, BEdit, box, 187, 23, 34, 24, "", nullptr, NoStyle, {}, integerText},
      {ControlKind::Label, "标签3", box, 226, 23, 16, 24, "X+"},
      {ControlKind::Edit, CEdit, box, 249, 23, 34, 24, "", nullptr, NoStyle, {}, integerText},
      {ControlKind::Label, "标签4", box, 290, 23, 69, 24, "=0的根为："},
      {ControlKind::Label, ResultLabel, box, 31, 60, 136, 45},
      {ControlKind::Edit, X1Edit, box, 183, 64, 159, 55, "", nullptr, rootBox},
      {ControlKind::Edit, X2Edit, box, 183, 135, 159, 53, "", nullptr, rootBox},
      {ControlKind::PictureButton,
       "计算图形按钮",
       box,
       78,
       161,
       91,
       26,
       "",
       onSolve,
       NoStyle,
       {},
       pictures},
  };
}
