// Owners of the library's GDI and kernel handles: one owner per handle,
// named by how it is freed, move-only. The library stands alone, so it has
// its own small set rather than the program's.
#pragma once

#include <windows.h>

#include <utility>

namespace skinlib {

template <typename H, auto Free>
class UniqueOwner {
 public:
  UniqueOwner() = default;
  explicit UniqueOwner(H h) : h_(h) {}
  UniqueOwner(UniqueOwner&& other) noexcept : h_(other.release()) {}
  UniqueOwner& operator=(UniqueOwner&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueOwner(const UniqueOwner&) = delete;
  UniqueOwner& operator=(const UniqueOwner&) = delete;
  ~UniqueOwner() { reset(); }

  H get() const { return h_; }
  explicit operator bool() const { return h_ != H{}; }
  void reset(H h = H{}) {
    if (h_ != H{}) Free(h_);
    h_ = h;
  }
  H release() { return std::exchange(h_, H{}); }

 private:
  H h_{};
};

inline void FreeGdiObject(HGDIOBJ h) {
  ::DeleteObject(h);
}
inline void FreeKernelHandle(HANDLE h) {
  ::CloseHandle(h);
}
inline void FreeHook(HHOOK h) {
  ::UnhookWindowsHookEx(h);
}

using UniqueBrush = UniqueOwner<HBRUSH, &FreeGdiObject>;
using UniquePen = UniqueOwner<HPEN, &FreeGdiObject>;
using UniqueBitmap = UniqueOwner<HBITMAP, &FreeGdiObject>;
using UniqueRegion = UniqueOwner<HRGN, &FreeGdiObject>;
using UniqueMemoryDC = UniqueOwner<HDC, &::DeleteDC>;
using UniqueHandle = UniqueOwner<HANDLE, &FreeKernelHandle>;
using UniqueHook = UniqueOwner<HHOOK, &FreeHook>;

// A DC from GetDC / GetDCEx, given back with ReleaseDC.
class ReleasedDC {
 public:
  ReleasedDC(HWND window, HDC dc) : window_(window), dc_(dc) {}
  ReleasedDC(const ReleasedDC&) = delete;
  ReleasedDC& operator=(const ReleasedDC&) = delete;
  ~ReleasedDC() {
    if (dc_) ::ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint's DC, ended with EndPaint.
class PaintedDC {
 public:
  explicit PaintedDC(HWND window) : window_(window), dc_(::BeginPaint(window, &ps_)) {}
  PaintedDC(const PaintedDC&) = delete;
  PaintedDC& operator=(const PaintedDC&) = delete;
  ~PaintedDC() { ::EndPaint(window_, &ps_); }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// An object selected into a DC; the previous one goes back on destruction.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_) ::SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A DC's whole drawing state, put back on destruction.
class SavedDC {
 public:
  explicit SavedDC(HDC dc) : dc_(dc), saved_(::SaveDC(dc)) {}
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;
  ~SavedDC() {
    if (saved_) ::RestoreDC(dc_, saved_);
  }

 private:
  HDC dc_;
  int saved_;
};

// A process-wide lock, held for the life of a Locked.
class CriticalSection {
 public:
  CriticalSection() { ::InitializeCriticalSection(&cs_); }
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;
  ~CriticalSection() { ::DeleteCriticalSection(&cs_); }
  void Enter() { ::EnterCriticalSection(&cs_); }
  void Leave() { ::LeaveCriticalSection(&cs_); }

 private:
  CRITICAL_SECTION cs_;
};

class Locked {
 public:
  explicit Locked(CriticalSection& cs) : cs_(cs) { cs_.Enter(); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  ~Locked() { cs_.Leave(); }

 private:
  CriticalSection& cs_;
};

// A 32-bit top-down DIB section selected into its own memory DC: the
// off-screen surface for double-buffered painting and for probes.
class Surface {
 public:
  Surface(int width, int height);
  ~Surface() {
    if (previous_) ::SelectObject(dc_.get(), previous_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  explicit operator bool() const { return bits_ != nullptr; }
  HDC dc() const { return dc_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel at (x, y) as a COLORREF.
  COLORREF Pixel(int x, int y) const;
  void Fill(COLORREF color);
  // True when every pixel holds the same colour.
  bool Uniform() const;

 private:
  int width_, height_;
  UniqueMemoryDC dc_;
  UniqueBitmap bitmap_;
  HGDIOBJ previous_ = nullptr;
  DWORD* bits_ = nullptr;
};

}  // namespace skinlib
