// Reading back what a window shows, for the Windows tests of the skins.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "skinlib/skin_format.h"

// The client area of a window as it stands, read back from the window.
struct Picture {
  int width = 0, height = 0;
  std::vector<DWORD> pixels;
  COLORREF At(int x, int y) const {
    const DWORD v = pixels[static_cast<size_t>(y) * width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
};

Picture CaptureClient(HWND window);

// The skin's background at client row y of a top-level window: its window
// colour, or its gradient, which runs over 480 rows and keeps its bottom
// colour below.
COLORREF SkinBackground(const skinfile::Skin& skin, int y);

// The window, frame and all, as a PNG file (a host or Windows path).
bool SaveWholeWindow(HWND window, const std::string& path);

// A pixel of the screen, for windows of another process: their pixels are
// seen only on the screen.
COLORREF ScreenPixel(POINT at);
