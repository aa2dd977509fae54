// Owners of Windows handles: one owner per handle, named by how it is freed,
// move-only, so that no step has to remember what to free on which way out.
// Header-only and needing nothing but <windows.h>, so that the window runtime,
// the PNG window toolkit and the skin library (a DLL of its own) share it.
// Each of them adds the owners that only it needs.
#pragma once

#include <windows.h>

#include <utility>

namespace handles {

// A handle freed by calling Free(handle) once, unless it is null.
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
  // Taking over the handle already held keeps it: it is not freed under us.
  void reset(H h = H{}) {
    H old = std::exchange(h_, h);
    if (old != H{} && old != h) Free(old);
  }
  H release() { return std::exchange(h_, H{}); }
  // For functions that write a new handle through a pointer.
  H* put() {
    reset();
    return &h_;
  }

 private:
  H h_{};
};

inline void FreeGdiObject(HGDIOBJ h) {
  ::DeleteObject(h);
}
inline void FreeKernelHandle(HANDLE h) {
  ::CloseHandle(h);
}

using UniqueFont = UniqueOwner<HFONT, &FreeGdiObject>;
using UniqueBrush = UniqueOwner<HBRUSH, &FreeGdiObject>;
using UniquePen = UniqueOwner<HPEN, &FreeGdiObject>;
using UniqueBitmap = UniqueOwner<HBITMAP, &FreeGdiObject>;
using UniqueRegion = UniqueOwner<HRGN, &FreeGdiObject>;
using UniqueMemoryDC = UniqueOwner<HDC, &::DeleteDC>;
// Files, threads and events; CreateFileW's INVALID_HANDLE_VALUE is stored as null.
using UniqueHandle = UniqueOwner<HANDLE, &FreeKernelHandle>;

// A DC from GetDC, GetDCEx or GetWindowDC, given back with ReleaseDC to the same window.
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

// An object selected into a DC; the one it displaced goes back on destruction.
// Nothing is selected when the DC or the object is null.
class SelectedObject {
 public:
  SelectedObject() = default;
  SelectedObject(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(dc && object ? ::SelectObject(dc, object) : nullptr) {}
  SelectedObject(SelectedObject&& other) noexcept
      : dc_(std::exchange(other.dc_, nullptr)), previous_(std::exchange(other.previous_, nullptr)) {}
  SelectedObject& operator=(SelectedObject&& other) noexcept {
    if (this != &other) {
      Restore();
      dc_ = std::exchange(other.dc_, nullptr);
      previous_ = std::exchange(other.previous_, nullptr);
    }
    return *this;
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() { Restore(); }

 private:
  void Restore() {
    if (dc_ && previous_) ::SelectObject(dc_, previous_);
    dc_ = nullptr;
    previous_ = nullptr;
  }
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace handles
