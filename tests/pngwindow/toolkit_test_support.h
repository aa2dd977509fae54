// What the toolkit tests share: GDI+ started once for the whole run, plain
// Win32 test windows with typed children, and images made and read pixel by
// pixel in-process (Wine does not composite per-pixel alpha on the screen, so
// the composed images are checked, not screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pngwindow/gdiplus_api.h"
#include "pngwindow/images.h"

using Argb = std::uint32_t;

// A top-level popup window without border or caption, so that its client
// coordinates are the coordinates of its window image. Destroyed with its
// background image.
class TestWindow {
 public:
  TestWindow(int width, int height, DWORD style = WS_POPUP);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND get() const { return window_; }
  // A child of a system class at (x, y) in the window's client area.
  HWND AddChild(const wchar_t* className, int x, int y, int width, int height, int type,
                const wchar_t* text = L"", DWORD style = 0);

 private:
  HWND window_;
};

void SetChildProperty(HWND child, const char* name, std::uintptr_t value);
void SetChildImage(HWND child, const char* name, Gdiplus::GpImage* image);

// A bitmap of one colour; `inner`, when given, paints the rectangle
// (x, y, w, h) in a second colour.
ImageHandle SolidImage(int width, int height, Argb colour);
ImageHandle TwoColourImage(int width, int height, Argb outer, RECT inner, Argb innerColour);

struct Pixels {
  int width = 0, height = 0;
  std::vector<Argb> argb;  // rows top to bottom, straight (not premultiplied) alpha
  Argb at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
  int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
  bool AllTransparent() const;
  // Every pixel of the rectangle [left, right) x [top, bottom) is `colour`.
  bool RectIs(int left, int top, int right, int bottom, Argb colour) const;
};
Pixels ReadPixels(Gdiplus::GpImage* image);
// The composed image of the window, handed back rather than painted.
Pixels ComposedPixels(HWND window);
// What the screen shows where the window is, every pixel opaque.
Pixels ScreenPixels(HWND window);

bool SaveImageAsPng(Gdiplus::GpImage* image, const std::string& utf8Path);
std::string ShotPath(const std::string& name);  // under the build's screenshots folder

// How many references to the stream there are besides the caller's own.
ULONG OtherReferences(IStream* stream);

// While it lives, keeps a reference of its own to every stream that a
// MemoryStreamObject opens, so that a test can see who else still holds
// each one: an image decoded from it, its owner. One at a time.
class StreamWatch {
 public:
  StreamWatch();
  ~StreamWatch();
  StreamWatch(const StreamWatch&) = delete;
  StreamWatch& operator=(const StreamWatch&) = delete;
  std::size_t size() const { return streams_.size(); }
  // References to the n-th stream opened besides the watch's.
  ULONG OthersHolding(std::size_t n) const { return OtherReferences(streams_.at(n)); }
  void Add(IStream* stream);

 private:
  std::vector<IStream*> streams_;
};

// Lets posted and timer messages of this thread run for `ms` milliseconds.
void PumpMessages(int ms);
