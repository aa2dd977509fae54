#include "pngwindow/png_control.h"

#include <memory>

#include "pngwindow/child_drawing.h"
#include "pngwindow/child_procedures.h"
#include "pngwindow/composition.h"
#include "pngwindow/images.h"
#include "pngwindow/window_properties.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

PngControl* SplashPngControl = nullptr;

bool PngControl::Attach(HWND window) {
  if (!IsWindow(window)) return false;
  window_ = window;
  SetWindowLongPtrW(window, GWL_EXSTYLE, WS_EX_LAYERED);
  // A system caret for the window; it is never shown, the toolkit paints its own.
  CreateCaret(window, nullptr, 1, 12);
  // The mark is on the window, not in this object, so a second object attached to the same window
  // stops here too.
  if (GetPropA(window, prop::Time)) return true;
  // Never killed: one caret timer for the life of the window, however often it is attached.
  SetTimer(window, CaretTimerId, 500, &OnCaretTimerProc);
  WriteProperty(window, prop::Time, CaretTimerId);
  return true;
}

bool PngControl::SetBackImage(GpImage* image) {
  if (!IsWindow(window_) || !image) return false;
  GpImage* replaced = ReadPointerProperty<GpImage>(window_, prop::BackImage);
  WriteProperty(window_, prop::BackImage, reinterpret_cast<std::uintptr_t>(image));
  // Disposed only after the property names the new image. Setting the same image again must not
  // dispose it, since the property still refers to it.
  if (replaced != image) DisposeImage(replaced);
  ComposeWindowImage(window_, Composition::Paint);
  return true;
}

bool PngControl::SetBackImageFromBytes(const Bytes& bytes) {
  ImageHandle image(LoadImageFromBytes(bytes));
  if (!image) return false;
  if (!SetBackImage(image.get())) return false;  // refused: the image goes at once
  // The window property owns the image now; without this the handle's destructor would dispose an
  // image still in use.
  image.release();
  return true;
}

namespace {

void SubclassChild(HWND child) {
  const std::uintptr_t type = ReadProperty(child, prop::Type);
  if (type == 0) return;
  // The stored procedure is its ANSI view (what GetWindowLongPtrA gives), so
  // it goes back with the ANSI call; with the Unicode one, an ANSI procedure
  // would be handed UTF-16 texts.
  if (const std::uintptr_t procedure = ReadProperty(child, prop::WndProc)) {
    SetWindowLongPtrA(child, GWLP_WNDPROC, static_cast<LONG_PTR>(procedure));
    RemovePropA(child, prop::WndProc);
  }
  if (GetPropA(child, prop::ChildWndProc)) return;  // subclassed already
  WNDPROC procedure = type == StateImageButtonChild ? &ButtonChildWndProc
                      : type == TextBoxChild        ? &TextChildWndProc
                                                    : nullptr;
  if (!procedure) return;
  const LONG_PTR previous = SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  WriteProperty(child, prop::ChildWndProc, static_cast<std::uintptr_t>(previous));
}

}  // namespace

void PngControl::SubclassChildren() {
  if (!IsWindow(window_)) return;
  // Visits direct children only, not their children.
  for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    SubclassChild(child);
  ComposeWindowImage(window_, Composition::Paint);
}

// An omitted argument keeps what the window has; SWP_NOMOVE and SWP_NOSIZE
// go with both of a pair omitted. The z-order never changes.
void PngControl::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                      std::optional<int> height, std::optional<bool> noRedraw) {
  // Supplies the missing half of a pair: a window at (100, 50) given only left = 120 goes to (120,
  // 50), and SWP_NOSIZE keeps its size.
  RECT r{};
  GetWindowRect(window_, &r);
  UINT flags = SWP_NOZORDER;
  if (noRedraw.value_or(false)) flags |= SWP_NOREDRAW;
  if (!left && !top) flags |= SWP_NOMOVE;
  if (!width && !height) flags |= SWP_NOSIZE;
  SetWindowPos(window_, nullptr, left.value_or(r.left), top.value_or(r.top), width.value_or(r.right - r.left),
               height.value_or(r.bottom - r.top), flags);
}

bool PngControl::IsValid() const {
  return IsWindow(window_) == TRUE;
}

// ANSI: a text that lParam points at is a Text, code page 936, and must reach
// the window as it is, not be read as UTF-16.
LRESULT PngControl::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(window_, message, wParam, lParam);
}

// The program's view of the object (toolkit.h), and the operations it never calls.

PngControl* PngControl_Create() {
  // The caller owns the object and gives it back through PngControl_Destroy.
  return std::make_unique<PngControl>().release();
}

void PngControl_Destroy(PngControl* control) {
  std::unique_ptr<PngControl> owned(control);
}

int PngControl_Attach(PngControl* control, std::uintptr_t windowHandle) {
  return control && control->Attach(reinterpret_cast<HWND>(windowHandle)) ? 1 : 0;
}

void PngControl_SubclassChildren(PngControl* control) {
  if (control) control->SubclassChildren();
}

int PngControl_SetBackImageFromBytes(PngControl* control, const Bytes& png) {
  return control && control->SetBackImageFromBytes(png) ? 1 : 0;
}

int PngControl_SetBackImage(PngControl* control, GpImage* image) {
  return control && control->SetBackImage(image) ? 1 : 0;
}

void PngControl_Move(PngControl* control, std::optional<int> left, std::optional<int> top,
                     std::optional<int> width, std::optional<int> height, std::optional<bool> noRedraw) {
  if (control) control->Move(left, top, width, height, noRedraw);
}

HWND PngControl_GetHandle(const PngControl* control) {
  return control ? control->GetHandle() : nullptr;
}

int PngControl_IsValid(const PngControl* control) {
  return control && control->IsValid() ? 1 : 0;
}

LRESULT PngControl_SendMessage(PngControl* control, UINT message, WPARAM wParam, LPARAM lParam) {
  return control ? control->Send(message, wParam, lParam) : 0;
}
