// Painting in a skin's colours: backgrounds, push buttons, tab controls, and
// the colours a parent hands its controls. Everything paints off screen first
// and is copied in one go, so a repaint never flickers through the system's
// own look.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <string>

#include "skinlib/skin_library.h"

namespace skinlib {

namespace {

// A colour no window paints by chance: the probes' "nothing drawn here".
constexpr COLORREF kSentinel = RGB(1, 2, 3);
// Bounds the memory of one probe: 4096 by 4096 pixels of 4 bytes are 64 MiB.
constexpr int kMaxProbeSide = 4096;
constexpr int kMaxCaption = 1024;

bool SameClass(HWND h, const wchar_t* name) {
  // Zeroed, so a failed GetClassNameW leaves an empty name that matches none of the classes asked
  // for.
  wchar_t cls[64] = {};
  ::GetClassNameW(h, cls, 64);
  return ::lstrcmpiW(cls, name) == 0;
}

bool IsSystemColour(COLORREF c) {
  // Asked anew on each call, so a change of the system colours takes effect at once.
  return c == ::GetSysColor(COLOR_BTNFACE) || c == ::GetSysColor(COLOR_WINDOW);
}

// The system's brushes, and brushes of a program's own in exactly the
// system's face or window colour: what a parent hands out when it has no
// colour in mind.
bool IsSystemBrush(HBRUSH b) {
  if (b == ::GetSysColorBrush(COLOR_BTNFACE) || b == ::GetSysColorBrush(COLOR_WINDOW)) return true;
  LOGBRUSH lb{};
  // GetObjectW returns 0 for a handle it cannot describe, which makes the answer false; pattern
  // and hatched brushes fail the BS_SOLID test.
  return ::GetObjectW(b, sizeof lb, &lb) == sizeof lb && lb.lbStyle == BS_SOLID && IsSystemColour(lb.lbColor);
}

bool IsDefaultText(COLORREF c) {
  return c == ::GetSysColor(COLOR_WINDOWTEXT) || c == ::GetSysColor(COLOR_BTNTEXT);
}

// Boxes whose text the control draws on an opaque background of its own.
bool IsBox(HWND h) {
  return SameClass(h, L"Edit") || SameClass(h, L"ListBox") || SameClass(h, L"ComboBox");
}

// Where the window's client area starts in its top-level window's client
// area, so that the gradient runs on across child windows.
POINT OffsetInRoot(HWND h) {
  POINT p{0, 0};
  HWND root = ::GetAncestor(h, GA_ROOT);
  if (root && root != h) ::MapWindowPoints(h, root, &p, 1);
  return p;
}

// Shifts the brush origin so that the pattern starts at the top of the root window's client area.
// The DC keeps the new origin: PaintBackground undoes it, while ColourControl leaves it for the
// control's own fill.
void AlignPattern(HWND h, HDC dc, const ActiveSkin& skin) {
  if (!skin.gradient) return;
  // The remainder of a negative number is negative in C++, hence the second addition and
  // remainder. A child 100 pixels down gives -100, then 1948; its row 0 then shows pattern row
  // 100.
  const int y = ((-OffsetInRoot(h).y) % kPatternHeight + kPatternHeight) % kPatternHeight;
  ::SetBrushOrgEx(dc, 0, y, nullptr);
}

void FillSolid(HDC dc, const RECT& r, COLORREF c) {
  ::SetDCBrushColor(dc, c);
  ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

// One solid line per row, the first exactly `top` and the last exactly `bottom`: with 21 rows, row
// 10 is mixed at 50 percent. A single row takes `top`, which also avoids dividing by zero.
void FillVertical(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
  const int h = r.bottom - r.top;
  for (int y = 0; y < h; ++y) {
    const RECT line{r.left, r.top + y, r.right, r.top + y + 1};
    FillSolid(dc, line, Mix(top, bottom, h > 1 ? y * 100 / (h - 1) : 0));
  }
}

void Outline(HDC dc, const RECT& r, COLORREF c, int width, int radius) {
  // PS_INSIDEFRAME keeps a border of 2 pixels within r. The pen is declared before usePen so that
  // it is destroyed after it, since GDI should not delete a pen that is still selected.
  UniquePen pen(::CreatePen(PS_INSIDEFRAME, width, c));
  SelectedObject usePen(dc, pen.get());
  SelectedObject noFill(dc, ::GetStockObject(NULL_BRUSH));
  if (radius > 0) {
    ::RoundRect(dc, r.left, r.top, r.right, r.bottom, 2 * radius, 2 * radius);
  } else {
    ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
  }
}

// LineTo leaves out the end point, so (x1, y1) itself stays unpainted; callers choose their ends
// accordingly.
void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF c) {
  ::SetDCPenColor(dc, c);
  SelectedObject pen(dc, ::GetStockObject(DC_PEN));
  ::MoveToEx(dc, x0, y0, nullptr);
  ::LineTo(dc, x1, y1);
}

std::wstring WindowText(HWND h) {
  // One character more than the clamped length, for the terminator; the resize below then cuts the
  // string to what was really copied. A longer text is truncated.
  std::wstring text(static_cast<size_t>(std::clamp(::GetWindowTextLengthW(h), 0, kMaxCaption)) + 1, L'\0');
  text.resize(static_cast<size_t>(::GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A control without a font of its own answers null and gets the stock GUI font. Either way the
// handle is borrowed and must not be deleted here.
HFONT FontOf(HWND h) {
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(h, WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// Copies the surface onto `dc`, leaving out the visible child windows,
// which paint themselves.
void CopyOut(HWND h, HDC dc, const Surface& surface) {
  // The exclusions below apply to this copy only; the caller's clipping comes back on return.
  SavedDC saved(dc);
  for (HWND child = ::GetWindow(h, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(child)) continue;
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
    ::ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  ::BitBlt(dc, 0, 0, surface.width(), surface.height(), surface.dc(), 0, 0, SRCCOPY);
}

// What the button shows now, from the button itself.
struct ButtonLook {
  // top and bottom are the two ends of the face's vertical blend; they are equal for a skin
  // without a gradient.
  COLORREF top, bottom, border, text;
  bool pressed, focused, hideAccel;
};

// Queries the button on every paint, so nothing has to be kept in step with it; only `hot` comes
// from the caller. Disabled wins over pressed, and pressed over hot.
ButtonLook LookOf(HWND h, const ActiveSkin& skin, bool hot) {
  const skinfile::Palette& p = skin.palette();
  const LRESULT state = ::SendMessageW(h, BM_GETSTATE, 0, 0);
  const LRESULT ui = ::SendMessageW(h, WM_QUERYUISTATE, 0, 0);
  const LONG style = ::GetWindowLongW(h, GWL_STYLE);
  ButtonLook look{};
  look.top = skin.file.gradient ? skin.file.gradient->buttonTop : p.face;
  look.bottom = skin.file.gradient ? skin.file.gradient->buttonBottom : p.face;
  look.border = p.shadow;
  look.text = p.buttonText;
  look.pressed = (state & BST_PUSHED) != 0;
  // GetFocus covers a button that has the focus but does not report it in its state. The UI state
  // may still hide the frame, as it does until the keyboard is used.
  look.focused = ((state & BST_FOCUS) || ::GetFocus() == h) && !(ui & UISF_HIDEFOCUS);
  look.hideAccel = (ui & UISF_HIDEACCEL) != 0;
  if (!::IsWindowEnabled(h)) {
    look.top = Mix(look.top, p.window, 50);
    look.bottom = Mix(look.bottom, p.window, 50);
    look.border = Mix(p.shadow, p.window, 40);
    // Uses the face colour already faded above, so the caption fades toward what really lies
    // behind it.
    look.text = Mix(p.buttonText, look.top, 55);
  } else if (look.pressed) {
    // The order matters: the new bottom is derived from the new top. With a flat face channel of
    // 200 and a shadow of 100, top becomes 170 and bottom 163.
    look.top = Mix(look.bottom, p.shadow, 30);
    look.bottom = Mix(look.top, p.shadow, 10);
  } else if (hot) {
    look.top = Mix(look.top, p.light, 45);
    look.bottom = Mix(look.bottom, p.light, 30);
    look.border = Mix(p.shadow, p.accent, 50);
  }
  // Comes after the state colours so that the accent replaces whichever border they chose.
  if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON || look.focused) look.border = p.accent;
  return look;
}

// `area` is a copy, so the shift for a pressed button and the vertical centring stay in here.
void DrawCaption(HWND h, HDC dc, RECT area, const ButtonLook& look) {
  const std::wstring caption = WindowText(h);
  if (caption.empty()) return;
  const LONG style = ::GetWindowLongW(h, GWL_STYLE);
  UINT format = DT_NOCLIP | (look.hideAccel ? DT_HIDEPREFIX : 0);
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so the default case takes both "both bits" and
  // "neither".
  switch (style & (BS_LEFT | BS_RIGHT | BS_CENTER)) {
    case BS_LEFT:
      format |= DT_LEFT;
      break;
    case BS_RIGHT:
      format |= DT_RIGHT;
      break;
    default:
      format |= DT_CENTER;
      break;
  }
  SelectedObject font(dc, FontOf(h));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, look.text);
  if (look.pressed) ::OffsetRect(&area, 1, 1);
  if (style & BS_MULTILINE) {
    // DrawText centres single lines only: measure, then place the block.
    RECT measured = area;
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured,
                format | DT_WORDBREAK | DT_CALCRECT);
    const int h0 = measured.bottom - measured.top;
    // A block taller than the button starts at the top edge instead of above it. A text of 26
    // pixels in an area of 40 moves down by 7.
    area.top += std::max(0L, (area.bottom - area.top - h0) / 2);
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area, format | DT_WORDBREAK);
  } else {
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
                format | DT_SINGLELINE | DT_VCENTER);
  }
}

}  // namespace

// Each channel is mixed on its own in signed arithmetic, because b may be darker than a: from 200
// toward 100 at 45 percent gives 155. Division truncates, but 0 and 100 percent give exactly a and
// b.
COLORREF Mix(COLORREF a, COLORREF b, int percent) {
  percent = std::clamp(percent, 0, 100);
  auto channel = [&](int shift) {
    const int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    return static_cast<COLORREF>(x + (y - x) * percent / 100) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

// An off-screen 32-bit bitmap with its own DC. Sides are raised to at least 1, so an empty client
// area still gives a valid bitmap. bits_ is set last, once the DC, the bitmap and its pixels all
// exist; callers test the surface before they use it.
Surface::Surface(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dc_.reset(::CreateCompatibleDC(nullptr));
  bitmap_.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dc_ || !bitmap_ || !bits) return;
  // Keeps the bitmap the DC came with: a bitmap should be out of its DC before it is deleted.
  previous_ = ::SelectObject(dc_.get(), bitmap_.get());
  bits_ = static_cast<DWORD*>(bits);
}

// The bitmap holds red in the high colour byte, COLORREF in the low one, so the two swap places:
// stored 0x010203 is RGB(1, 2, 3), or 0x030201. The coordinates are not checked, and after GDI
// drawing the caller must call GdiFlush first.
COLORREF Surface::Pixel(int x, int y) const {
  const DWORD v = bits_[static_cast<size_t>(y) * width_ + x];
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

void Surface::Fill(COLORREF c) {
  ::GdiFlush();
  // GDI batches its drawing, so the flush above keeps earlier calls from landing on top of these
  // direct writes.
  const DWORD v = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  std::fill(bits_, bits_ + static_cast<size_t>(width_) * height_, v);
}

bool Surface::Uniform() const {
  ::GdiFlush();
  const size_t n = static_cast<size_t>(width_) * height_;
  // The top byte carries no colour in this format and GDI may leave anything there, so it is
  // masked out. Sides of at least 1 guarantee that this first pixel exists.
  const DWORD first = bits_[0] & 0xFFFFFF;
  for (size_t i = 1; i < n; ++i)
    if ((bits_[i] & 0xFFFFFF) != first) return false;
  return true;
}

// All or nothing: when a needed GDI object is refused, the result is null and the objects made so
// far go with the half-built skin. SkinH_AttachRes then installs no skin and returns 0.
std::shared_ptr<const ActiveSkin> ActiveSkin::Make(const skinfile::Skin& file) {
  auto skin = std::make_shared<ActiveSkin>();
  skin->file = file;
  skin->window.reset(::CreateSolidBrush(file.palette.window));
  skin->edit.reset(::CreateSolidBrush(file.palette.edit));
  if (!skin->window || !skin->edit) return nullptr;
  if (file.gradient) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = -kPatternHeight;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    skin->gradientBitmap.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!skin->gradientBitmap || !bits) return nullptr;
    // One pixel of 4 bytes per row needs no padding, so row y is simply element y.
    DWORD* row = static_cast<DWORD*>(bits);
    for (int y = 0; y < kPatternHeight; ++y) {
      // Row 240 is mixed at 50 percent, and from row 480 down the colour stays windowBottom.
      const COLORREF c = Mix(file.gradient->windowTop, file.gradient->windowBottom,
                             y >= kGradientSpan ? 100 : y * 100 / kGradientSpan);
      row[y] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    skin->gradient.reset(::CreatePatternBrush(skin->gradientBitmap.get()));
    if (!skin->gradient) return nullptr;
  }
  return skin;
}

void PaintBackground(HWND h, HDC dc, const RECT& area, const ActiveSkin& skin) {
  // Puts back the brush origin that AlignPattern moves.
  SavedDC saved(dc);
  AlignPattern(h, dc, skin);
  ::FillRect(dc, &area, skin.Background());
}

bool IsSkinnablePushButton(HWND h) {
  if (!SameClass(h, L"Button")) return false;
  const LONG style = ::GetWindowLongW(h, GWL_STYLE);
  // The type is one value in the low bits, not a set of flags, so it is compared whole; check
  // boxes, radio buttons, group boxes and owner-drawn buttons drop out here. The window procedure
  // asks again for each message, because BM_SETSTYLE can change the answer.
  const LONG type = style & BS_TYPEMASK;
  return (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) && !(style & (BS_BITMAP | BS_ICON));
}

// Builds the button from back to front: background, clipped face, border, focus frame, caption.
// Only the finished picture reaches `dc`, which may be a paint DC, a print DC or one taken between
// paints.
void PaintPushButton(HWND h, HDC dc, const ActiveSkin& skin, bool hot) {
  RECT client;
  ::GetClientRect(h, &client);
  Surface surface(client.right, client.bottom);
  if (!surface) return;
  HDC s = surface.dc();
  const ButtonLook look = LookOf(h, skin, hot);
  // Keeps the corners within half of each side: a button of 20 by 10 with a skin radius of 12 gets
  // 5.
  const int radius = std::min<int>({skin.file.cornerRadius, client.right / 2, client.bottom / 2});

  PaintBackground(h, s, client, skin);  // shows at the rounded corners
  {
    // A region leaves out its right and bottom edge, hence the added 1. Should it fail, the face
    // is simply painted square.
    UniqueRegion face(
        ::CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, 2 * radius, 2 * radius));
    // Ends with this block, so the border below is drawn unclipped.
    SavedDC clip(s);
    if (face) ::SelectClipRgn(s, face.get());
    FillVertical(s, client, look.top, look.bottom);
    // The highlight runs between the rounded corners; a pressed button goes without it and so
    // looks sunken.
    if (!look.pressed)
      Line(s, radius + 1, 1, client.right - radius - 1, 1, Mix(look.top, skin.palette().light, 60));
  }
  Outline(s, client, look.border, skin.file.borderWidth, radius);
  if (look.focused) {
    RECT inner = client;
    ::InflateRect(&inner, -(skin.file.borderWidth + 1), -(skin.file.borderWidth + 1));
    // Too small a button has no room for the inner frame; its focus still shows in the accent
    // border.
    if (inner.right - inner.left > 4 && inner.bottom - inner.top > 4)
      Outline(s, inner, Mix(skin.palette().accent, look.top, 35), 1, std::max(0, radius - 2));
  }
  RECT text = client;
  ::InflateRect(&text, -3, -1);
  DrawCaption(h, s, text, look);
  CopyOut(h, dc, surface);
}

bool IsSkinnableTab(HWND h) {
  if (!SameClass(h, WC_TABCONTROLW)) return false;
  const LONG style = ::GetWindowLongW(h, GWL_STYLE);
  // PaintTab knows only tabs in rows along the top with the page below; the other layouts, and
  // owner-drawn tabs, stay with the control.
  return !(style & (TCS_BUTTONS | TCS_VERTICAL | TCS_BOTTOM | TCS_OWNERDRAWFIXED));
}

void PaintTab(HWND h, HDC dc, const ActiveSkin& skin) {
  RECT client;
  ::GetClientRect(h, &client);
  Surface surface(client.right, client.bottom);
  if (!surface) return;
  HDC s = surface.dc();
  const skinfile::Palette& p = skin.palette();
  PaintBackground(h, s, client, skin);

  const int count = static_cast<int>(::SendMessageW(h, TCM_GETITEMCOUNT, 0, 0));
  const int current = static_cast<int>(::SendMessageW(h, TCM_GETCURSEL, 0, 0));
  // The lowest edge of all tabs, so several rows are covered as well. Without tabs it stays 0 and
  // the frame takes the whole client area.
  LONG rowBottom = 0;
  for (int i = 0; i < count; ++i) {
    RECT r{};
    if (::SendMessageW(h, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)))
      rowBottom = std::max(rowBottom, r.bottom);
  }
  // The page frame below the row of tabs; the pages cover its inside.
  const RECT body{0, rowBottom, client.right, client.bottom};
  PaintBackground(h, s, body, skin);
  Outline(s, body, p.shadow, 1, 0);

  SelectedObject font(s, FontOf(h));
  ::SetBkMode(s, TRANSPARENT);
  for (int i = 0; i < count; ++i) {
    RECT r{};
    if (!::SendMessageW(h, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r))) continue;
    // With nothing selected, current is -1 and matches no tab.
    const bool selected = i == current;
    if (selected) {
      r.left -= 2;
      r.right += 2;
      r.top -= 2;
      // With the tabs ending at 22, the frame's top line lies in row 22; a bottom of 23 lets the
      // face cover that line, opening the selected tab to its page.
      r.bottom += 1;  // joins the frame
    }
    const RECT face{r.left + 1, r.top + 1, r.right - 1, r.bottom};
    if (selected) {
      PaintBackground(h, s, face, skin);
    } else {
      FillVertical(s, face, Mix(p.face, p.light, 30), p.face);
    }
    // The three sides rely on Line leaving out its end point: each stops where the next begins,
    // and none is drawn along the bottom.
    Line(s, r.left, r.bottom - 1, r.left, r.top, p.shadow);
    Line(s, r.left, r.top, r.right - 1, r.top, p.shadow);
    Line(s, r.right - 1, r.top, r.right - 1, r.bottom, p.shadow);
    if (selected) {
      const RECT stripe{r.left + 1, r.top + 1, r.right - 1, r.top + 3};
      FillSolid(s, stripe, p.accent);
    }
    wchar_t caption[256] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    // One less than the buffer, whose last character therefore stays zero and ends the text.
    item.cchTextMax = 255;
    ::SendMessageW(h, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    RECT text = face;
    ::SetTextColor(s, selected ? p.text : p.buttonText);
    ::DrawTextW(s, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  CopyOut(h, dc, surface);
}

// Runs after the parent has answered, so `dc` already carries the text colour the parent chose and
// `original` its brush. The returned brushes belong to the skin, which outlives this call as the
// current or a retired one; the control must not delete them.
LRESULT ColourControl(UINT msg, HDC dc, HWND child, LRESULT original, const ActiveSkin& skin) {
  if (msg == WM_CTLCOLORSCROLLBAR || msg == WM_CTLCOLORMSGBOX) return original;
  const skinfile::Palette& p = skin.palette();
  const HBRUSH brush = reinterpret_cast<HBRUSH>(original);
  const bool typedBox = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  // Done before the brush is looked at, so default text takes the skin's colour on a parent's own
  // brush too.
  if (IsDefaultText(::GetTextColor(dc))) ::SetTextColor(dc, typedBox ? p.editText : p.text);
  // A null answer counts as no choice and gets the skin's brush.
  if (brush && !IsSystemBrush(brush)) return original;  // the parent's own colour

  if (typedBox) {
    ::SetBkColor(dc, p.edit);
    return reinterpret_cast<LRESULT>(skin.edit.get());
  }
  ::SetBkColor(dc, p.window);
  // These draw text on an opaque background, which would stand out as blocks on a gradient; the
  // solid brush matches the background colour just set.
  if (child && IsBox(child))
    return reinterpret_cast<LRESULT>(skin.window.get());  // read-only and disabled boxes
  if (skin.gradient) {
    // Text goes straight onto the gradient the control fills itself with.
    ::SetBkMode(dc, TRANSPARENT);
    // The control fills itself after this returns, so the origin has to stay set on its DC.
    AlignPattern(child, dc, skin);
  }
  return reinterpret_cast<LRESULT>(skin.Background());
}

// Lets the window's own procedure erase a single off-screen pixel and looks at the result. A
// procedure that erases nothing leaves the sentinel, which normally is no system colour, so the
// window keeps its own handling.
bool ErasesInSystemColour(HWND h, WNDPROC procedure) {
  Surface probe(1, 1);
  if (!probe) return false;
  probe.Fill(kSentinel);
  ::CallWindowProcW(procedure, h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(probe.dc()), 0);
  ::GdiFlush();
  return IsSystemColour(probe.Pixel(0, 0));
}

bool PaintsInSystemColour(HWND h, WNDPROC procedure) {
  RECT client;
  ::GetClientRect(h, &client);
  // An empty client area proves nothing, and Surface would round it up to one pixel; a huge one
  // would cost too much memory for a probe. Both count as "no".
  if (client.right <= 0 || client.bottom <= 0 || client.right > kMaxProbeSide ||
      client.bottom > kMaxProbeSide)
    return false;
  Surface probe(client.right, client.bottom);
  if (!probe) return false;
  probe.Fill(kSentinel);
  ::CallWindowProcW(procedure, h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(probe.dc()), PRF_CLIENT);
  ::GdiFlush();
  // One differing pixel, be it text, a line or a spot still showing the sentinel, makes this
  // false, and the window then paints itself as usual.
  return IsSystemColour(probe.Pixel(0, 0)) && probe.Uniform();
}

}  // namespace skinlib
