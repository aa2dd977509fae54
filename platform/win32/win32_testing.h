// Win32-only views for tests: what the real controls hold, as the system
// holds it. Call them on the GUI thread (inside UiDriver::Run).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui.h"

// The control's window handle; 0 for menus, timers and unknown names.
std::uintptr_t NativeControlHandle(Window window, std::string_view control);
// The text the real control shows: window text, a group box's frame, a menu
// entry's string, a tab page's caption; "" the window's own title.
std::wstring NativeControlText(Window window, std::string_view control);
// A pixel the canvas keeps in its memory bitmap, 0x00BBGGRR; -1 outside it.
long long CanvasPixel(Window window, std::string_view canvas, int x, int y);

// Setting the system clock goes through SetLocalTime; a test puts its own
// function in its place so that the real clock is never touched, and nullptr
// puts SetLocalTime back.
struct _SYSTEMTIME;
using LocalClockSetter = int(__stdcall*)(const _SYSTEMTIME*);
void SetLocalClockSetterForTest(LocalClockSetter setter);
