// Placeholders until the math and chemistry tools land; removed with them.
#include "shell/windows.h"

const Form& InverseGraphWindow() {
  static const Form form{"InverseGraphWindow", "反比例函数图像", 50, 50, 400, 300, {}};
  return form;
}
const Form& CalculatorWindow() {
  static const Form form{"CalculatorWindow", "计算器", 50, 50, 400, 300, {}};
  return form;
}
const Form& AtomicMassWindow() {
  static const Form form{"AtomicMassWindow", "相对原子质量", 50, 50, 400, 300, {}};
  return form;
}
