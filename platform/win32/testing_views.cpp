// The views of win32_testing.h, read straight from the native controls.
#include "platform/win32/native.h"
#include "platform/win32/win32_testing.h"

using namespace runtime;
using namespace win32;

namespace {

NativeControl* Locate(Window window, std::string_view control) {
  CheckControlName(window, control);
  WindowInstance* w = FindInstance(window);
  ControlState* c = w ? w->Find(control) : nullptr;
  return c ? reinterpret_cast<NativeControl*>(c->nativeExtra) : nullptr;
}

// The flag by decides whether item is a command id or a position. Text beyond 255 characters is
// cut; a failed lookup gives an empty string.
std::wstring MenuText(HMENU menu, UINT item, UINT by) {
  wchar_t text[256] = {};
  const int n = ::GetMenuStringW(menu, item, text, 256, by);
  return std::wstring(text, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace

std::uintptr_t NativeControlHandle(Window window, std::string_view control) {
  NativeControl* c = Locate(window, control);
  return c ? reinterpret_cast<std::uintptr_t>(c->hwnd) : 0;
}

std::wstring NativeControlText(Window window, std::string_view control) {
  if (control.empty()) {
    WindowInstance* w = FindInstance(window);
    return w && w->native ? WindowText(reinterpret_cast<HWND>(w->native)) : std::wstring();
  }
  NativeControl* c = Locate(window, control);
  if (!c) return {};
  switch (c->kind) {
    case ControlKind::MenuItem:
      return c->menu ? MenuText(c->menu, c->id, MF_BYCOMMAND) : std::wstring();
    case ControlKind::Menu: {
      NativeControl* parent = c->Parent();
      // A submenu has no command id to ask by, so its entry is found by comparing handles in the
      // menu that holds it: the parent's, or the window's bar at top level.
      HMENU holder = parent ? parent->menu : c->owner->bar;
      for (int i = 0; holder && i < ::GetMenuItemCount(holder); ++i)
        if (::GetSubMenu(holder, i) == c->menu) return MenuText(holder, static_cast<UINT>(i), MF_BYPOSITION);
      return {};
    }
    case ControlKind::TabPage: {
      NativeControl* tab = c->Parent();
      if (!tab || !tab->hwnd || c->pageIndex < 0) return {};
      wchar_t text[256] = {};
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = 256;
      ::SendMessageW(tab->hwnd, TCM_GETITEMW, c->pageIndex, reinterpret_cast<LPARAM>(&item));
      return text;
    }
    default:
      // The frame comes first, since a control that has one shows its text there and not in its
      // own window.
      return c->frame ? WindowText(c->frame) : c->hwnd ? WindowText(c->hwnd) : std::wstring();
  }
}

long long CanvasPixel(Window window, std::string_view canvas, int x, int y) {
  NativeControl* c = Locate(window, canvas);
  if (!c || !c->canvas || x < 0 || y < 0 || x >= c->canvas->width || y >= c->canvas->height) return -1;
  ::GdiFlush();
  // GDI may batch drawing, so the flush above must precede this direct read. Rows lie without
  // gaps: at width 100, x 5 and y 2 give index 205.
  const std::uint32_t bgra = c->canvas->bits[static_cast<size_t>(y) * c->canvas->width + x];
  // The bitmap holds red in the high byte and COLORREF in the low one: 0xFF8000 becomes 0x0080FF.
  return static_cast<long long>(RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF));
}
