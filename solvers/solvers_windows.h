// The solvers' own window. The quadratic solver has none: its controls sit on
// a tab page of the window that hosts it (solvers/quadratic_solver.h).
#pragma once

#include "platform/ui.h"

const Form& LinearSystemWindow();
