// The four-operation calculator: four fixed rows, each with its own button
// that computes that row alone.
#include "shell/windows.h"

namespace {

enum class Operation { Add, Multiply, Divide, Subtract };

struct Row {
  const char* left;
  const char* right;
  const char* result;
};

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
  return 0;
}

void ComputeRow(const Row& row, Operation op) {
  const double left = TextToNumber(ReadText(CalculatorWindow(), row.left));
  const double right = TextToNumber(ReadText(CalculatorWindow(), row.right));
  WriteText(CalculatorWindow(), row.result, NumberToText(Apply(op, left, right)));
}

void CalculatorWindow_OnCreated() {}
void CalculatorWindow_AddButton_OnClicked() {
  ComputeRow({"编辑框1", "编辑框2", "编辑框3"}, Operation::Add);
}
void CalculatorWindow_MultiplyButton_OnClicked() {
  ComputeRow({"编辑框6", "编辑框5", "编辑框4"}, Operation::Multiply);
}
void CalculatorWindow_DivideButton_OnClicked() {
  ComputeRow({"编辑框9", "编辑框8", "编辑框7"}, Operation::Divide);
}
void CalculatorWindow_SubtractButton_OnClicked() {
  ComputeRow({"编辑框10", "编辑框11", "编辑框12"}, Operation::Subtract);
}

// Five rules of dashes between the rows.
constexpr const char* kRule = "——————————————————————————————————————————————";

ControlSpec Box(const char* name, int left, int top) {
  return {ControlKind::Edit, name, "", left, top, 72, 24};
}
ControlSpec Button(const char* name, int top, Handler onClicked) {
  return {ControlKind::Button, name, "", 376, top, 88, 24, "计算", onClicked};
}
ControlSpec Caption(const char* name, int top, const char* text) {
  return {ControlKind::TransparentLabel, name, "", 0, top, 56, 32, text};
}
ControlSpec Sign(const char* name, int top, const char* text) {
  return {ControlKind::Label, name, "", 112, top, 24, 24, text};
}
ControlSpec Equals(const char* name, int left, int top, int size) {
  return {ControlKind::Label, name, "", left, top, size, size, "="};
}
ControlSpec Rule(const char* name, int top) {
  return {ControlKind::Label, name, "", 0, top, 488, 8, kRule};
}

std::vector<ControlSpec> CalculatorControls() {
  return {
      Rule("标签9", 8),
      Rule("标签10", 64),
      Rule("标签11", 128),
      Rule("标签12", 200),
      Rule("标签13", 256),
      // Addition.
      Caption("透明标签1", 8, "加法："),
      Box("编辑框1", 24, 40),
      Sign("标签1", 40, "+"),
      Box("编辑框2", 152, 40),
      Equals("标签2", 232, 48, 16),
      Box("编辑框3", 272, 40),
      Button("按钮1", 40, &CalculatorWindow_AddButton_OnClicked),
      // Multiplication.
      Caption("透明标签4", 64, "乘法："),
      Box("编辑框6", 24, 104),
      Sign("标签4", 104, "×"),
      Box("编辑框5", 152, 104),
      Equals("标签3", 232, 104, 24),
      Box("编辑框4", 272, 104),
      Button("按钮2", 104, &CalculatorWindow_MultiplyButton_OnClicked),
      // Division.
      Caption("透明标签3", 136, "除法："),
      Box("编辑框9", 24, 176),
      Sign("标签5", 176, "÷"),
      Box("编辑框8", 152, 176),
      Equals("标签6", 232, 176, 24),
      Box("编辑框7", 272, 176),
      Button("按钮3", 176, &CalculatorWindow_DivideButton_OnClicked),
      // Subtraction.
      Caption("透明标签2", 200, "减法："),
      Box("编辑框10", 24, 232),
      Sign("标签7", 232, "-"),
      Box("编辑框11", 152, 232),
      Equals("标签8", 240, 232, 16),
      Box("编辑框12", 272, 232),
      Button("按钮4", 232, &CalculatorWindow_SubtractButton_OnClicked),
      {ControlKind::Label, "标签14", "", 8, 272, 456, 32,
       "作者认为这个计算器操作起来很麻烦，不过好处是可以计算多种方法"},
  };
}

}  // namespace

const Form& CalculatorWindow() {
  static const Form form{"CalculatorWindow",         "简单的计算器", 50, 50, 489, 337, CalculatorControls(),
                         &CalculatorWindow_OnCreated};
  return form;
}
