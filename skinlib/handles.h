// The skin library's owners: the shared ones (handles/owners.h, header-only,
// so the library stays a file of its own), and the hook, paint, saved-state,
// lock and off-screen-surface owners that only the library needs.
#pragma once

#include "handles/owners.h"

namespace skinlib {

using namespace handles;

inline void FreeHook(HHOOK h) {
  ::UnhookWindowsHookEx(h);
}

using UniqueHook = UniqueOwner<HHOOK, &FreeHook>;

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
