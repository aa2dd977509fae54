// The four-operation calculator: four fixed rows, each with its own button
// that computes that row alone.
#include <array>

#include "tools/tools_windows.h"

namespace {

// Drives a four-function calculator from one table, kRows, which supplies both the layout and the
// arithmetic. CalculatorControls turns each row into controls, and ComputeRow later finds the
// boxes by the same names. A click handler passes its fixed row to ComputeRow, which reads two
// texts, runs Apply and writes the result. No operand or result is kept in variables between
// clicks.
enum class Operation { Add, Multiply, Divide, Subtract };

// One row: caption, left box, sign, right box, "=", result box and button.
struct CalculatorRow {
  Operation op;
  const char *caption, *captionText;
  int captionTop;
  // The numbers in the box names don't follow screen order: the multiply row has 编辑框6 on the left
  // and 编辑框5 on the right. Swapping the two names would reverse a division or subtraction.
  const char *leftBox, *sign, *signText, *rightBox;
  const char* equals;
  int equalsLeft, equalsTop, equalsSize;
  const char *resultBox, *button;
  int top;  // of the boxes, the sign and the button
};

// clang-format off
constexpr std::array<CalculatorRow, 4> kRows{{
    {Operation::Add, "透明标签1", "加法：", 8, "编辑框1", "标签1", "+", "编辑框2", "标签2", 232, 48, 16,
     "编辑框3", "按钮1", 40},
    {Operation::Multiply, "透明标签4", "乘法：", 64, "编辑框6", "标签4", "×", "编辑框5", "标签3", 232, 104, 24,
     "编辑框4", "按钮2", 104},
    {Operation::Divide, "透明标签3", "除法：", 136, "编辑框9", "标签5", "÷", "编辑框8", "标签6", 232, 176, 24,
     "编辑框7", "按钮3", 176},
    {Operation::Subtract, "透明标签2", "减法：", 200, "编辑框10", "标签7", "-", "编辑框11", "标签8", 240, 232, 16,
     "编辑框12", "按钮4", 232},
}};
// clang-format on

double Apply(Operation op, double left, double right) {
  switch (op) {
    case Operation::Add:
      return left + right;
    case Operation::Multiply:
      return left * right;
    case Operation::Divide:
      return left / right;  // a zero divisor gives an infinity or NaN, shown as such
    case Operation::Subtract:
      return left - right;
  }
  // Reached only if op holds none of the four enumerators.
  return 0;
}

// Both boxes are read again on each click, so the result reflects their current text. With 6 and 4
// in the divide row, Apply returns 1.5.
void ComputeRow(const CalculatorRow& row) {
  const double left = TextToNumber(ReadText(CalculatorWindow(), row.leftBox));
  const double right = TextToNumber(ReadText(CalculatorWindow(), row.rightBox));
  WriteText(CalculatorWindow(), row.resultBox, NumberToText(Apply(row.op, left, right)));
}

void CalculatorWindow_OnCreated() {}
void CalculatorWindow_AddButton_OnClicked() {
  ComputeRow(kRows[0]);
}
void CalculatorWindow_MultiplyButton_OnClicked() {
  ComputeRow(kRows[1]);
}
void CalculatorWindow_DivideButton_OnClicked() {
  ComputeRow(kRows[2]);
}
void CalculatorWindow_SubtractButton_OnClicked() {
  ComputeRow(kRows[3]);
}

// Paired with kRows by index, so both must keep the order add, multiply, divide, subtract;
// otherwise a button would compute another row.
constexpr Handler kRowHandlers[] = {
    &CalculatorWindow_AddButton_OnClicked, &CalculatorWindow_MultiplyButton_OnClicked,
    &CalculatorWindow_DivideButton_OnClicked, &CalculatorWindow_SubtractButton_OnClicked};

// The rules between the rows: labels filled with dashes.
constexpr const char* kRule = "——————————————————————————————————————————————";
constexpr const char* kRuleNames[] = {"标签9", "标签10", "标签11", "标签12", "标签13"};
// Must have an entry for each name in kRuleNames, whose size alone bounds the loop.
constexpr int kRuleTops[] = {8, 64, 128, 200, 256};

std::vector<ControlRow> CalculatorControls() {
  std::vector<ControlRow> c;
  for (size_t i = 0; i < kRows.size(); ++i) {
    const CalculatorRow& r = kRows[i];
    c.push_back({ControlKind::TransparentLabel, r.caption, "", 0, r.captionTop, 56, 32, r.captionText});
    c.push_back({ControlKind::Edit, r.leftBox, "", 24, r.top, 72, 24});
    c.push_back({ControlKind::Label, r.sign, "", 112, r.top, 24, 24, r.signText});
    c.push_back({ControlKind::Edit, r.rightBox, "", 152, r.top, 72, 24});
    c.push_back(
        {ControlKind::Label, r.equals, "", r.equalsLeft, r.equalsTop, r.equalsSize, r.equalsSize, "="});
    c.push_back({ControlKind::Edit, r.resultBox, "", 272, r.top, 72, 24});
    c.push_back({ControlKind::Button, r.button, "", 376, r.top, 88, 24, "计算", kRowHandlers[i]});
  }
  for (size_t i = 0; i < std::size(kRuleNames); ++i)
    c.push_back({ControlKind::Label, kRuleNames[i], "", 0, kRuleTops[i], 488, 8, kRule});
  c.push_back({ControlKind::Label, "标签14", "", 8, 272, 456, 32,
               "作者认为这个计算器操作起来很麻烦，不过好处是可以计算多种方法"});
  return c;
}

}  // namespace

const Form& CalculatorWindow() {
  // Built on the first call only; later calls, including those from ComputeRow, return the same
  // form.
  static const Form form{"CalculatorWindow",         "简单的计算器", 50, 50, 489, 337, CalculatorControls(),
                         &CalculatorWindow_OnCreated};
  return form;
}
