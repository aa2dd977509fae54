// The inverse-proportion plotter: y = k/x drawn on a grid, curve after curve.
#pragma once

#include <cstdint>

#include "services/number.h"

// The custom-colour option; outlives the window, so a reopened window keeps it.
extern int UseCustomColor;

void DrawGraphGrid();
void DrawHyperbola(std::int32_t K);
ColorValue PickUnusedRandomColor();
