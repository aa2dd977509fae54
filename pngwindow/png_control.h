// The PngControl object: it turns one top-level window into a per-pixel-alpha
// layered window whose whole look is the image the toolkit composes. The
// object holds nothing but the window handle; what the toolkit knows about
// the window lives in the window's properties (window_properties.h).
#pragma once

#include <optional>

#include "services/text.h"
#include "pngwindow/gdiplus_api.h"
#include "pngwindow/toolkit.h"

// Its operations are virtual, in the order of the class's table of
// operations after destroy: SetBackImageFromBytes reaches the object's own
// SetBackImage through that table. Copying copies the handle, so two objects
// may drive one window.
class PngControl {
 public:
  PngControl() = default;
  // Leaves the window, its properties, timer and images as they are.
  virtual ~PngControl() = default;
  PngControl(const PngControl&) = default;
  PngControl& operator=(const PngControl&) = default;

  virtual bool Attach(HWND window);
  // The image belongs to the window from then on.
  virtual bool SetBackImage(Gdiplus::GpImage* image);
  virtual bool SetBackImageFromBytes(const Bytes& bytes);
  virtual void SubclassChildren();
  virtual void Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                    std::optional<int> height, std::optional<bool> noRedraw);
  virtual HWND GetHandle() const { return window_; }
  virtual bool IsValid() const;
  virtual LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND window_ = nullptr;
};

int PngControl_SetBackImage(PngControl* control, Gdiplus::GpImage* image);
void PngControl_Move(PngControl* control, std::optional<int> left, std::optional<int> top,
                     std::optional<int> width, std::optional<int> height, std::optional<bool> noRedraw);
HWND PngControl_GetHandle(const PngControl* control);
int PngControl_IsValid(const PngControl* control);
LRESULT PngControl_SendMessage(PngControl* control, UINT message, WPARAM wParam, LPARAM lParam);
