/*
 * Turns the messages of button and text children into a new look in the parent's image. A button
 * stores its next state in prop::DrawState, which the drawing code reads back to choose a picture,
 * and composes before the previous procedure runs. A text child runs the previous procedure first
 * and composes afterwards; it also sets the caret globals that the caret timer uses.
 */
#include "pngwindow/child_procedures.h"

#include <optional>

#include "pngwindow/child_drawing.h"
#include "pngwindow/composition.h"
#include "pngwindow/window_properties.h"

namespace {

LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The procedure to go on to is kept on the child itself, so children with different original
  // procedures can share this code.
  const auto previous = reinterpret_cast<WNDPROC>(ReadProperty(window, prop::ChildWndProc));
  if (!previous) return DefWindowProcW(window, message, wParam, lParam);
  return CallWindowProcW(previous, window, message, wParam, lParam);
}

void ComposeParent(HWND child) {
  ComposeWindowImage(GetParent(child), Composition::Paint);
}

// Asks for WM_MOUSELEAVE once the mouse has left the button.
void TrackLeaving(HWND button) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = button;
  track.dwHoverTime = 0;
  TrackMouseEvent(&track);
}

// The state a message moves the button to; none for a message that leaves it.
std::optional<int> NextButtonState(HWND button, UINT message, WPARAM wParam) {
  const int state = GetDrawState(button);
  switch (message) {
    case WM_MOUSEMOVE:
      // Mouse moves arrive in a stream; stopping here avoids composing the parent for each one and
      // asking for the leave message again.
      if (state == MouseOverState || state == PressedState) return std::nullopt;
      // Windows drops the request once it has sent WM_MOUSELEAVE, so it is renewed on each entry;
      // without it the button would keep its mouse-over picture.
      TrackLeaving(button);
      return MouseOverState;
    case WM_MOUSELEAVE:
      return NormalState;
    case WM_LBUTTONDOWN:
      return PressedState;
    case WM_LBUTTONUP:
      // A release without a press held on this button, such as after the mouse left and came back,
      // gives the normal state.
      return state == PressedState ? MouseOverState : NormalState;
    case WM_ENABLE:
      return wParam ? NormalState : DisabledState;
    default:
      return std::nullopt;
  }
}

bool RecomposesAfter(UINT message) {
  switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
    case WM_SETTEXT:
    case WM_CUT:
    case WM_PASTE:
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT ButtonChildWndProcBody(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<int> state = NextButtonState(window, message, wParam)) {
    // The state must be stored before composing, because the drawing reads it from the property.
    WriteProperty(window, prop::DrawState, static_cast<std::uintptr_t>(*state));
    ComposeParent(window);
  }
  return CallPrevious(window, message, wParam, lParam);
}

LRESULT CALLBACK ButtonChildWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ButtonChildWndProcBody(window, message, wParam, lParam);
}

// The caret globals are set before the parent is composed, so that its new
// image is the one the caret timer repaints; the caret starts hidden.
LRESULT TextChildWndProcBody(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS) {
    CaretVisible = 0;
    CaretWindow = GetParent(window);
    CaretChild = window;
  } else if (message == WM_KILLFOCUS) {
    CaretChild = nullptr;
    CaretWindow = nullptr;
  }
  // The previous procedure changes the text first; composing earlier would draw the text without
  // the character just typed.
  const LRESULT result = CallPrevious(window, message, wParam, lParam);
  if (RecomposesAfter(message)) ComposeParent(window);
  return result;
}

LRESULT CALLBACK TextChildWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return TextChildWndProcBody(window, message, wParam, lParam);
}
