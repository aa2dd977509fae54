// The quadratic solver on the main window's tab page.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui.h"

// The radical's coefficient K as the last surd solution read it back from the
// radical label. Process-wide, zero at start.
extern std::int32_t RadicalCoefficientValue;

// The solver's controls, placed on the tab page named `page`.
std::vector<ControlSpec> QuadraticSolverControls(const char* page);
void SolveQuadraticEquation();
