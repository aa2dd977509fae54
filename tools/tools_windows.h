// The windows of the maths and chemistry tools.
#pragma once

#include "platform/ui.h"

const Form& InverseGraphWindow();
const Form& CalculatorWindow();
const Form& AtomicMassWindow();
