// The linear-system solver: A1·x + B1·y = C1 and A2·x + B2·y = C2 by
// elimination, the steps written on the window's canvas.
#pragma once

// The six coefficients, process-wide, zero at start; every click reads them
// afresh from the boxes.
extern double LinearSystemA1, LinearSystemB1, LinearSystemC1;
extern double LinearSystemA2, LinearSystemB2, LinearSystemC2;

void ReadLinearSystemCoefficients();
void SolveLinearSystem();
