// Placeholders until the solvers land; removed with them.
#include "shell/windows.h"
#include "solvers/quadratic_solver.h"

std::vector<ControlSpec> QuadraticSolverControls(const char*) { return {}; }
void SolveQuadraticEquation() {}
const Form& LinearSystemWindow() {
  static const Form form{"LinearSystemWindow", "解二元一次方程组（等式的） 显示步骤", 50, 50, 284, 504, {}};
  return form;
}
