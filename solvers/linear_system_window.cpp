// The linear-system window: six small boxes laid out as the two equations ①
// and ② under a brace, a button, and a canvas that receives the elimination
// steps as eight lines of text.
#include "services/number.h"
#include "solvers/solvers_windows.h"
#include "solvers/linear_system.h"

double LinearSystemA1 = 0, LinearSystemB1 = 0, LinearSystemC1 = 0;
double LinearSystemA2 = 0, LinearSystemB2 = 0, LinearSystemC2 = 0;

namespace {

const char* const SolutionCanvas = "画板1";

double ReadNumber(const char* box) {
  return TextToNumber(ReadText(LinearSystemWindow(), box));
}

void LinearSystemWindow_OnCreated() {}
void LinearSystemWindow_SolveButton_OnClicked() {
  SolveLinearSystem();
}

void WriteLine(std::string_view text) {
  WriteCanvasLine(LinearSystemWindow(), SolutionCanvas, text);
}

// A box of the equations: 16 × 16, empty.
ControlRow Box(const char* name, int left, int top) {
  return {ControlKind::Edit, name, "", left, top, 16, 16};
}
ControlRow Sign(const char* name, const char* parent, int left, int top, const char* text, int width = 18,
                 int height = 24) {
  return {ControlKind::TransparentLabel, name, parent, left, top, width, height, text};
}
// The braces in front of the equations and of the answer: one tall character.
ControlRow Brace(const char* name, const char* parent, int left, int top) {
  return {ControlKind::TransparentLabel,
          name,
          parent,
          left,
          top,
          64,
          104,
          "{",
          nullptr,
          NoStyle,
          {nullptr, 96, 400}};
}

std::vector<ControlRow> LinearSystemControls() {
  return {
      Brace("透明标签1", "", 13, -1),
      // ①: A1 x + B1 y = C1
      Box("编辑框1", 69, 23),
      Sign("透明标签2", "", 91, 16, "x"),
      Sign("透明标签4", "", 109, 19, "+"),
      Box("编辑框3", 128, 23),
      Sign("透明标签6", "", 149, 12, "y =", 18, 31),
      Sign("透明标签8", "", 171, 19, "="),
      Box("编辑框6", 191, 22),
      Sign("透明标签10", "", 216, 21, "①", 24, 24),
      // ②: A2 x + B2 y = C2
      Box("编辑框2", 69, 64),
      Sign("透明标签3", "", 92, 56, "x"),
      Sign("透明标签5", "", 109, 59, "+"),
      Box("编辑框4", 128, 63),
      Sign("透明标签7", "", 148, 54, "y =", 18, 31),
      Sign("透明标签9", "", 171, 59, "="),
      Box("编辑框5", 191, 62),
      Sign("透明标签11", "", 217, 60, "②", 24, 24),
      {ControlKind::Button, "按钮1", "", 96, 98, 80, 25, "计算结果",
       &LinearSystemWindow_SolveButton_OnClicked},
      {ControlKind::Canvas, SolutionCanvas, "", 8, 129, 264, 279},
      // The answer's frame in the canvas's lower left part.
      Brace("透明标签12", SolutionCanvas, 0, 168),
      Sign("透明标签13", SolutionCanvas, 48, 184, "x"),
      Sign("透明标签16", SolutionCanvas, 72, 184, "="),
      Sign("透明标签14", SolutionCanvas, 48, 224, "y =", 18, 31),
      Sign("透明标签15", SolutionCanvas, 72, 232, "="),
  };
}

}  // namespace

void ReadLinearSystemCoefficients() {
  LinearSystemA1 = ReadNumber("编辑框1");
  LinearSystemA2 = ReadNumber("编辑框2");
  LinearSystemB1 = ReadNumber("编辑框3");
  LinearSystemB2 = ReadNumber("编辑框4");
  LinearSystemC1 = ReadNumber("编辑框6");
  LinearSystemC2 = ReadNumber("编辑框5");
}

void SolveLinearSystem() {
  ClearCanvas(LinearSystemWindow(), SolutionCanvas);
  ReadLinearSystemCoefficients();
  // Each product is a double of its own before the difference (Cramer's rule).
  const double b2c1 = LinearSystemB2 * LinearSystemC1, b1c2 = LinearSystemB1 * LinearSystemC2;
  const double a1b2 = LinearSystemA1 * LinearSystemB2, a2b1 = LinearSystemA2 * LinearSystemB1;
  const double a1c2 = LinearSystemA1 * LinearSystemC2, a2c1 = LinearSystemA2 * LinearSystemC1;
  const double xn = b2c1 - b1c2;
  const double det = a1b2 - a2b1;
  const double yn = a1c2 - a2c1;
  WriteFontMember(LinearSystemWindow(), SolutionCanvas, FontMember::Size, 16);
  // Parallel or identical lines: no single solution.
  if (AbsoluteValue(det) <= ZeroTolerance) {
    WriteLine("暂时解决不了");
    return;
  }
  const Text x = NumberToText(xn / det);
  const Text y = NumberToText(yn / det);
  const Text lines[] = {
      JoinTexts({"①×", NumberToText(LinearSystemB2), "－②×", NumberToText(LinearSystemB1), "\r\n    得：",
                 NumberToText(det), "x=", NumberToText(xn), "   ③"}),
      JoinTexts({"解③：x=", x}),
      JoinTexts({"②×", NumberToText(LinearSystemA1), "－①×", NumberToText(LinearSystemA2), "\r\n    得：",
                 NumberToText(det), "y=", NumberToText(yn), "   ④"}),
      JoinTexts({"解④：y=", y}),
      JoinTexts({"解⑤：y=", y, "\r\nx=", x}),
  };
  for (const Text& line : lines) WriteLine(line);
}

const Form& LinearSystemWindow() {
  static const Form form{"LinearSystemWindow",   "解二元一次方程组（等式的） 显示步骤", 50, 50, 284, 504,
                         LinearSystemControls(), &LinearSystemWindow_OnCreated};
  return form;
}
