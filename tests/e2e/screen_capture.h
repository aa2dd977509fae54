// Pictures of another process's windows, taken from the screen.
#pragma once

#include <windows.h>

#include <string>

// Saves the window's on-screen rectangle as a PNG file (UTF-8 path).
bool SaveScreenRectangle(HWND window, const std::string& utf8Path);
