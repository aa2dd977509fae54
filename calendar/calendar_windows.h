// The two clock windows: the lunar calendar clock tool and the simple clock.
#pragma once

#include "platform/ui.h"

const Form& LunarClockWindow();
const Form& ClockWindow();
