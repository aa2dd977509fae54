// Headless-only controls for tests: the virtual clock and the focus record.
// What the program asked of the system is in platform/system_record.h.
#pragma once

#include "services/datetime.h"
#include "platform/system_record.h"
#include "platform/ui.h"

// The virtual clock, in milliseconds since 1899-12-30 00:00. Setting it, here
// or through SetSystemDateTime, leaves the timers' pace alone.
void SetVirtualClock(DateTime moment);
long long VirtualClockMs();

// The control that last got the focus through SetControlFocus.
Text HeadlessFocusedControl(Window window);
