// Owners of the Windows, GDI and GDI+ handles that the toolkit makes: one
// move-only type per way of releasing a handle, so that no paint or drawing
// step has to remember what to free on which way out.
#pragma once

#include <utility>

#include "pngwindow/gdiplus_api.h"

// A handle released by calling Release(handle) once, unless it is null.
template <typename T, auto Release>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(T value) : value_(value) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : value_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  T get() const { return value_; }
  explicit operator bool() const { return value_ != T{}; }
  T release() { return std::exchange(value_, T{}); }
  void reset(T value = T{}) {
    T old = std::exchange(value_, value);
    if (old != T{} && old != value) Release(old);
  }
  // For functions that hand a new handle back through a pointer.
  T* put() {
    reset();
    return &value_;
  }

 private:
  T value_{};
};

namespace handle_release {
inline void DeleteDc(HDC dc) {
  DeleteDC(dc);
}
inline void DeleteGdiObject(HBITMAP bitmap) {
  DeleteObject(bitmap);
}
inline void DeleteGraphics(Gdiplus::GpGraphics* g) {
  Gdiplus::DllExports::GdipDeleteGraphics(g);
}
inline void DeletePen(Gdiplus::GpPen* pen) {
  Gdiplus::DllExports::GdipDeletePen(pen);
}
inline void DeleteBrush(Gdiplus::GpSolidFill* brush) {
  Gdiplus::DllExports::GdipDeleteBrush(brush);
}
inline void ReleaseStream(IStream* stream) {
  stream->Release();
}
inline void CloseKernelHandle(HANDLE handle) {
  CloseHandle(handle);
}
}  // namespace handle_release

using MemoryDc = UniqueHandle<HDC, &handle_release::DeleteDc>;
using DibSection = UniqueHandle<HBITMAP, &handle_release::DeleteGdiObject>;
using GraphicsHandle = UniqueHandle<Gdiplus::GpGraphics*, &handle_release::DeleteGraphics>;
using PenHandle = UniqueHandle<Gdiplus::GpPen*, &handle_release::DeletePen>;
using SolidBrushHandle = UniqueHandle<Gdiplus::GpSolidFill*, &handle_release::DeleteBrush>;
// A COM stream reference of our own, given back with Release.
using StreamReference = UniqueHandle<IStream*, &handle_release::ReleaseStream>;
using KernelHandle = UniqueHandle<HANDLE, &handle_release::CloseKernelHandle>;

// A window's device context, given back with ReleaseDC to the same window.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a DC; the one it displaced is put back on the way out.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
  ~SelectedObject() {
    if (previous_) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};
