// The window runtime's owners of Windows, GDI, GDI+ and COM handles: the
// shared ones (handles/owners.h), and those of windows, menus, HTTP, global
// memory and GDI+ bitmaps that only the runtime makes.
#pragma once

#include "handles/owners.h"
#include "platform/win32/windows_api.h"

namespace win32 {

using namespace handles;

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
using UniqueInternet = UniqueOwner<HINTERNET, &FreeWinHttp>;
using UniqueGlobal = UniqueOwner<HGLOBAL, &FreeGlobal>;
using UniqueGdiplusBitmap = UniqueOwner<Gdiplus::GpBitmap*, &FreeGdiplusImage>;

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
