// The window procedures: our top-level windows and our panels (group-box
// containers, tab pages, picture boxes, canvases). Messages are decoded here
// once; controls.cpp gets the control and the named notification.
#include <vector>

#include "platform/win32/native.h"

using namespace runtime;

namespace win32 {

const wchar_t kWindowClass[] = L"QuilloraWindow";
const wchar_t kPanelClass[] = L"QuilloraPanel";

namespace {

// What a parent hears from its children, for any window of ours that holds
// controls. True when the message was ours to answer.
bool HandleChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      HWND from = reinterpret_cast<HWND>(lp);
      // Menus and accelerators send no window: their command is the id.
      NativeControl* c = from ? ControlByHandle(from) : ControlById(LOWORD(wp));
      if (!c) return false;
      OnCommand(*c, HIWORD(wp));
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      const NMHDR& header = *reinterpret_cast<const NMHDR*>(lp);
      NativeControl* c = ControlByHandle(header.hwndFrom);
      if (!c) return false;
      result = OnNotify(*c, header);
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN: {
      NativeControl* c = ControlByHandle(reinterpret_cast<HWND>(lp));
      if (!c) return false;
      HBRUSH brush = OnControlColor(*c, reinterpret_cast<HDC>(wp));
      if (!brush) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      NativeControl* c = ControlByHandle(item.hwndItem);
      if (!c) return false;
      OnDrawItem(*c, item);
      result = TRUE;
      return true;
    }
    case WM_MEASUREITEM: {
      // Sent while the list is being created, before its handle is known.
      MEASUREITEMSTRUCT& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      NativeControl* c = ControlById(item.CtlID);
      if (!c) return false;
      OnMeasureItem(*c, item);
      result = TRUE;
      return true;
    }
    case kChooseColorMessage: {
      NativeControl* c = ControlById(static_cast<UINT>(wp));
      if (!c || c->kind != ControlKind::ColorPicker) return false;
      OnChooseCustomColor(*c);
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

bool TakesFocus(HWND h) {
  return h && ::IsWindowVisible(h) && ::IsWindowEnabled(h) && (::GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP);
}

// The focus moves in the form's order: later controls lie on top of earlier
// ones, so the z-order the dialog manager walks runs the other way.
HWND NextTabStop(NativeWindow& w, HWND from, bool backwards) {
  std::vector<HWND> stops;
  for (auto& c : w.controls)
    if (TakesFocus(c->hwnd)) stops.push_back(c->hwnd);
  if (stops.empty()) return nullptr;
  size_t at = stops.size();
  for (size_t i = 0; i < stops.size() && from; ++i)
    if (stops[i] == from || ::IsChild(stops[i], from)) at = i;
  if (at == stops.size()) return backwards ? stops.back() : stops.front();
  return stops[(at + (backwards ? stops.size() - 1 : 1)) % stops.size()];
}

// As a dialog does: the focus goes back where it was, or to the first control.
void OnActivate(NativeWindow& w, bool active) {
  HWND h = w.hwnd.get();
  if (!active) {
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(h, focus)) w.lastFocus = focus;
    return;
  }
  if (::IsIconic(h)) return;
  HWND target = (w.lastFocus && ::IsWindow(w.lastFocus) && ::IsChild(h, w.lastFocus)) ? w.lastFocus : nullptr;
  if (!target) target = NextTabStop(w, nullptr, false);
  ::SetFocus(target ? target : h);
}

LRESULT CALLBACK WindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (HandleChildMessage(msg, wp, lp, result)) return result;
  NativeWindow* w = WindowByHandle(h);
  if (w) {
    switch (msg) {
      case WM_CLOSE:
        // The close box asks the window's handler; DefWindowProc would just destroy it.
        RequestClose(*w->instance);
        return 0;
      case WM_TIMER: {
        NativeControl* c = ControlById(static_cast<UINT>(wp));
        if (c && c->kind == ControlKind::Timer && c->owner == w) {
          OnTimer(*c);
          return 0;
        }
        break;
      }
      case WM_ERASEBKGND: {
        RECT client;
        ::GetClientRect(h, &client);
        ::FillRect(reinterpret_cast<HDC>(wp), &client, WindowBrush(*w));
        return 1;
      }
      case WM_ACTIVATE:
        OnActivate(*w, LOWORD(wp) != WA_INACTIVE);
        return 0;
      default:
        break;
    }
  }
  return ::DefWindowProcW(h, msg, wp, lp);
}

LRESULT CALLBACK PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (HandleChildMessage(msg, wp, lp, result)) return result;
  NativeControl* c = ControlByHandle(h);
  if (c) {
    switch (msg) {
      case WM_ERASEBKGND:
        return 1;  // WM_PAINT covers every pixel
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(h, &ps);
        RECT client;
        ::GetClientRect(h, &client);
        PaintPanel(*c, dc, client);
        ::EndPaint(h, &ps);
        return 0;
      }
      case WM_PRINTCLIENT: {
        RECT client;
        ::GetClientRect(h, &client);
        PaintPanel(*c, reinterpret_cast<HDC>(wp), client);
        return 0;
      }
      case WM_LBUTTONDOWN:
        if (c->kind == ControlKind::PictureBox || c->kind == ControlKind::Canvas) {
          DispatchEvent(*c->owner->instance, *c->state, EventKind::MouseDown);
          return 0;
        }
        break;
      default:
        break;
    }
  }
  return ::DefWindowProcW(h, msg, wp, lp);
}

}  // namespace

bool HandleTabKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || ::GetKeyState(VK_CONTROL) < 0) return false;
  NativeWindow* w = WindowByHandle(::GetAncestor(msg.hwnd, GA_ROOT));
  if (!w) return false;
  const LRESULT wants = ::SendMessageW(msg.hwnd, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&msg));
  if (wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
  HWND next = NextTabStop(*w, msg.hwnd, ::GetKeyState(VK_SHIFT) < 0);
  if (!next) return false;
  ::SetFocus(next);
  if (::SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessageW(next, EM_SETSEL, 0, -1);
  return true;
}

void RegisterWindowClasses() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hInstance = ModuleInstance();
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = ::LoadIconW(ModuleInstance(), MAKEINTRESOURCEW(1));
  if (!wc.hIcon) wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
  wc.lpfnWndProc = &WindowProc;
  wc.lpszClassName = kWindowClass;
  ::RegisterClassExW(&wc);

  wc.hIcon = nullptr;
  wc.lpfnWndProc = &PanelProc;
  wc.lpszClassName = kPanelClass;
  ::RegisterClassExW(&wc);
}

}  // namespace win32
