/*
 * Reads back what windows show through GDI, and works out the background colour a skin should give
 * at a row, so that tests can compare the two. The window readers copy from a device context into
 * a bitmap of their own, then hand the pixels back in memory or write them as a PNG. GDI objects
 * are released in reverse order: the old bitmap is selected back before the new one is deleted,
 * and the window's context goes last.
 */
#include "tests/skinlib/window_pixels.h"

// WIN32_LEAN_AND_MEAN leaves out the COM types that GDI+ needs.
// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <filesystem>

Picture CaptureClient(HWND h) {
  RECT r;
  ::GetClientRect(h, &r);
  Picture p;
  p.width = r.right;
  p.height = r.bottom;
  // An empty client area gives a Picture of size 0 without pixels, on which At must not be called.
  if (p.width <= 0 || p.height <= 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = p.width;
  info.bmiHeader.biHeight = -p.height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC window = ::GetDC(h);
  HDC memory = ::CreateCompatibleDC(window);
  HBITMAP bitmap = ::CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, p.width, p.height, window, 0, 0, SRCCOPY);
  ::GdiFlush();
  // The pixels belong to the bitmap, so they are copied before DeleteObject, and after GdiFlush
  // has finished the batched blit. Rows of 32-bit pixels have no padding, so width × height values
  // cover the image.
  p.pixels.assign(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + p.width * p.height);
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(h, window);
  return p;
}

COLORREF SkinBackground(const skinfile::Skin& s, int y) {
  if (!s.gradient) return s.palette.window;
  const int percent = y >= 480 ? 100 : y * 100 / 480;
  auto channel = [&](int shift) {
    const int a = (s.gradient->windowTop >> shift) & 0xFF, b = (s.gradient->windowBottom >> shift) & 0xFF;
    // Signed arithmetic lets a channel fall as well as rise: from 200 to 100 at row 240, percent
    // is 50 and the result is 200 + (−100 × 50) / 100 = 150.
    return static_cast<COLORREF>(a + (b - a) * percent / 100) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

bool SaveWholeWindow(HWND h, const std::string& path) {
  RECT r;
  if (!::GetWindowRect(h, &r) || r.right <= r.left || r.bottom <= r.top) return false;
  const int w = r.right - r.left, ht = r.bottom - r.top;
  std::wstring wide(path.begin(), path.end());
  if (!wide.empty() && wide[0] == L'/') wide = L"Z:" + wide;  // a host path, seen through Wine's drive Z:
  std::filesystem::create_directories(std::filesystem::path(wide).parent_path());
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
  HDC window = ::GetWindowDC(h);
  HDC memory = ::CreateCompatibleDC(window);
  HBITMAP bitmap = ::CreateCompatibleBitmap(window, w, ht);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, w, ht, window, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  bool saved = false;
  {
    static const CLSID kPng = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    // GDI+ needs a bitmap that is not selected into a device context, hence the SelectObject
    // above. The inner block destroys this object before the bitmap is deleted and GDI+ shuts
    // down.
    Gdiplus::Bitmap picture(bitmap, nullptr);
    saved = picture.Save(wide.c_str(), &kPng, nullptr) == Gdiplus::Ok;
  }
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(h, window);
  Gdiplus::GdiplusShutdown(token);
  return saved;
}

COLORREF ScreenPixel(POINT at) {
  HDC screen = ::GetDC(nullptr);
  const COLORREF c = ::GetPixel(screen, at.x, at.y);
  ::ReleaseDC(nullptr, screen);
  return c;
}
