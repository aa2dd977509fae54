// Owners of Windows, GDI, GDI+ and COM handles: one owner per handle, named
// by how it is freed, move-only. Each owner's interface is get, reset,
// release and an out-parameter for the functions that hand back a handle.
#pragma once

#include <utility>

#include "platform/win32/windows_api.h"

namespace win32 {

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
inline void FreeWinHttp(HINTERNET h) {
  ::WinHttpCloseHandle(h);
}
inline void FreeGlobal(HGLOBAL h) {
  ::GlobalFree(h);
}
inline void FreeGdiplusImage(Gdiplus::GpImage* image) {
  Gdiplus::DllExports::GdipDisposeImage(image);
}

using UniqueWindow = UniqueOwner<HWND, &::DestroyWindow>;
using UniqueMenu = UniqueOwner<HMENU, &::DestroyMenu>;
using UniqueFont = UniqueOwner<HFONT, &FreeGdiObject>;
using UniqueBrush = UniqueOwner<HBRUSH, &FreeGdiObject>;
using UniquePen = UniqueOwner<HPEN, &FreeGdiObject>;
using UniqueBitmap = UniqueOwner<HBITMAP, &FreeGdiObject>;
using UniqueMemoryDC = UniqueOwner<HDC, &::DeleteDC>;
// Files, threads and events; CreateFileW's INVALID_HANDLE_VALUE is stored as null.
using UniqueHandle = UniqueOwner<HANDLE, &FreeKernelHandle>;
using UniqueInternet = UniqueOwner<HINTERNET, &FreeWinHttp>;
using UniqueGlobal = UniqueOwner<HGLOBAL, &FreeGlobal>;
using UniqueGdiplusBitmap = UniqueOwner<Gdiplus::GpBitmap*, &FreeGdiplusImage>;

// A DC from GetDC / GetWindowDC, given back with ReleaseDC.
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

// An object selected into a DC; the previous one goes back on destruction.
class SelectedObject {
 public:
  SelectedObject() = default;
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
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

// A COM interface pointer, released once.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() { reset(); }
  T* get() const { return p_; }
  T** put() {
    reset();
    return &p_;
  }
  void reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// A lock on a movable global block, undone on destruction.
class LockedGlobal {
 public:
  explicit LockedGlobal(HGLOBAL block) : block_(block), data_(::GlobalLock(block)) {}
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;
  ~LockedGlobal() {
    if (data_) ::GlobalUnlock(block_);
  }
  void* get() const { return data_; }

 private:
  HGLOBAL block_;
  void* data_;
};

}  // namespace win32
