// The quadratic solver, on a tab page of the window that hosts it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui.h"

// The radical's coefficient K as the last surd solution read it back from the
// radical label. Process-wide, zero at start.
extern std::int32_t RadicalCoefficientValue;

// The solver lives in a window of another subsystem, its host: its controls
// sit on one of the host's tab pages, and it writes the worked steps and
// works out the radical in two controls of the host's own, which the host's
// form names so.
inline constexpr const char* QuadraticStepsEdit = "编辑框1";
inline constexpr const char* QuadraticRadicalLabel = "标签7";

// The solver's controls, placed on the tab page named `page`; its solve
// button calls `onSolve`, the host's handler that hands its window to
// SolveQuadraticEquation.
std::vector<ControlRow> QuadraticSolverControls(const char* page, Handler onSolve);
// Solves the equation typed into the solver's boxes on `host`.
void SolveQuadraticEquation(Window host);
