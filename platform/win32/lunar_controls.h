// The two lunar-calendar controls on Win32, windows of our own: the lunar
// month calendar draws its month grid itself (no common control shows lunar
// dates), and the lunar date box picks a day by its lunar year, month and day
// from three drop-down lists. What they show comes from
// platform/lunar_controls.h; the day they hold is the stored DateValueProperty,
// written there when the user picks one, with the Changed event.
#pragma once

#include "platform/win32/native.h"

namespace win32 {

// Their window classes, registered at first use.
const wchar_t* LunarCalendarClass();
const wchar_t* LunarDateBoxClass();

// After the stored day or the view changed: the control shows it.
void PutLunarDay(NativeControl& c);

// Where the lunar month calendar draws day `index` (0 to 41, by rows of a
// week) of its grid, in its client coordinates.
RECT LunarCalendarCell(HWND calendar, int index);

}  // namespace win32
