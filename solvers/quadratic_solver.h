// The quadratic solver on the main window's tab page.
#pragma once

#include <vector>

#include "platform/ui.h"

// The solver's controls, placed on the tab page named `page`.
std::vector<ControlSpec> QuadraticSolverControls(const char* page);
void SolveQuadraticEquation();
