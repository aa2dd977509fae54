// Every control kind as a real Win32 control. Each kind has one creation
// function and one property table: the native call a write makes, and the
// native state a read refreshes the stored value from. Events arrive here
// decoded by the window procedures.
//
// Unusual on purpose:
// - transparent labels answer WM_CTLCOLORSTATIC with a null brush, so the
//   parent's painting shows through, and repaint the parent under them when
//   their text changes (a static does not erase what it drew before);
// - a group box is a container window holding the BS_GROUPBOX frame, so its
//   children's places count from it as the forms say;
// - a program's write to an edit box raises Changed exactly once, as one
//   typed change would, whatever the edit itself notifies.
// - decorations (a rule of dashes, the page box, a link with no caption) lie
//   under the controls they overlap, whatever the form's order, and paint
//   nowhere a sibling above them lies, see-through or not.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/system.h"
#include "platform/win32/lunar_controls.h"
#include "platform/win32/native.h"
#include "services/datetime.h"

using namespace runtime;

namespace win32 {

NativeControl* NativeControl::Parent() const {
  ControlState* p = owner->instance->Parent(*state);
  return (p && p != state) ? reinterpret_cast<NativeControl*>(p->nativeExtra) : nullptr;
}

namespace {

// A drop-down list needs room below its box for the list it drops.
constexpr int kDropHeight = 200;
// Item data of the colour picker's last entry, which opens the colour dialog.
constexpr LRESULT kCustomEntry = 0x7F000000;

struct Place {
  int left, top, width, height;
};

Place PlaceOf(const NativeControl& c) {
  const ControlState& s = *c.state;
  Place p{s.GetInt(LeftProperty), s.GetInt(TopProperty), s.GetInt(WidthProperty), s.GetInt(HeightProperty)};
  // Forms place a page's controls from the tab control's own corner, header
  // included, while the page window starts below the header.
  const NativeControl* page = c.Parent();
  const NativeControl* tab = page && page->kind == ControlKind::TabPage ? page->Parent() : nullptr;
  if (tab && tab->kind == ControlKind::Tab && tab->hwnd) {
    RECT area;
    ::GetClientRect(tab->hwnd, &area);
    ::SendMessageW(tab->hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    p.left -= area.left;
    p.top -= area.top;
  }
  return p;
}

std::wstring TextOf(const NativeControl& c) {
  return Wide(c.state->Get(TextProperty).AsText());
}
bool IsShown(const NativeControl& c) {
  return c.state->GetInt(VisibleProperty) != 0;
}
bool IsDisabled(const NativeControl& c) {
  return c.state->GetInt(DisabledProperty) != 0;
}
HWND TopWindow(const NativeControl& c) {
  return c.owner->hwnd.get();
}

// A rule drawn of dashes, the page box and a link with no caption show
// nothing a user reads, so they never lie over a control that does: each goes
// just under the first sibling in the form's order that it overlaps, and so
// under all of them. None takes the focus, so the Tab order does not change.
bool IsDecoration(const NativeControl& c) {
  if (c.kind == ControlKind::Browser) return true;
  if (c.kind == ControlKind::Hyperlink) return TextOf(c).empty();
  if (c.kind != ControlKind::Label && c.kind != ControlKind::TransparentLabel) return false;
  const std::wstring text = TextOf(c);
  return !text.empty() && text.find_first_not_of(L"\u2014_- ") == std::wstring::npos;
}

// A see-through label is not clipped out of the siblings under it; a
// decoration under one leaves its place alone, so the label's text stands on
// the window's own background, not on the decoration.
void ExcludeSiblingsAbove(HWND h, HDC dc) {
  for (HWND s = ::GetWindow(h, GW_HWNDPREV); s; s = ::GetWindow(s, GW_HWNDPREV)) {
    if (!::IsWindowVisible(s)) continue;
    RECT r{};
    ::GetWindowRect(s, &r);
    ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
    ::ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
}

void LayUnderOverlapped(NativeControl& d) {
  HWND h = d.outer;
  if (!h) return;
  const HWND parent = ::GetParent(h);
  RECT mine{};
  ::GetWindowRect(h, &mine);
  for (const auto& other : d.owner->controls) {
    const NativeControl& o = *other;
    if (&o == &d || !o.outer || ::GetParent(o.outer) != parent || IsDecoration(o)) continue;
    RECT theirs{}, both{};
    ::GetWindowRect(o.outer, &theirs);
    if (!::IntersectRect(&both, &mine, &theirs)) continue;
    ::SetWindowPos(h, o.outer, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
}

void Dispatch(NativeControl& c, EventKind kind) {
  DispatchEvent(*c.owner->instance, *c.state, kind);
}

std::vector<std::wstring> SplitItems(const Text& items) {
  std::vector<std::wstring> out;
  size_t start = 0;
  while (start < items.size()) {
    const size_t brk = items.find("\r\n", start);
    out.push_back(Wide(std::string_view(items).substr(start, brk == Text::npos ? Text::npos : brk - start)));
    if (brk == Text::npos) break;
    start = brk + 2;
  }
  return out;
}

bool ToSystemTime(DateTime value, SYSTEMTIME& st) {
  const int year = YearOf(value);
  if (year < 1601 || year > 9999) return false;
  st = SYSTEMTIME{};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(MonthOf(value));
  st.wDay = static_cast<WORD>(DayOf(value));
  st.wDayOfWeek = static_cast<WORD>(WeekdayOf(value) - 1);
  st.wHour = static_cast<WORD>(HourOf(value));
  st.wMinute = static_cast<WORD>(MinuteOf(value));
  st.wSecond = static_cast<WORD>(SecondOf(value));
  return true;
}

DateTime FromSystemTime(const SYSTEMTIME& st) {
  return MakeDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

// ---------------------------------------------------------------- fonts

// True when `font` was given one of `faces`, not a stand-in the system chose.
bool HasFace(HFONT font, std::initializer_list<const wchar_t*> faces) {
  ReleasedDC screen(nullptr, ::GetDC(nullptr));
  SelectedObject selected(screen.get(), font);
  wchar_t got[LF_FACESIZE] = {};
  ::GetTextFaceW(screen.get(), LF_FACESIZE, got);
  return std::any_of(faces.begin(), faces.end(), [&](const wchar_t* f) { return ::lstrcmpiW(got, f) == 0; });
}

// Controls whose form names no font draw in 宋体 12 px, as on Chinese Windows,
// where the forms were laid out; a Windows without the face keeps the
// system's message font.
HFONT DefaultControlFont() {
  static const UniqueFont font = [] {
    LOGFONTW f{};
    f.lfHeight = -12;
    f.lfWeight = FW_NORMAL;
    f.lfCharSet = GB2312_CHARSET;
    ::lstrcpynW(f.lfFaceName, L"宋体", LF_FACESIZE);
    UniqueFont song(::CreateFontIndirectW(&f));
    return song && HasFace(song.get(), {L"宋体", L"SimSun"}) ? std::move(song) : UniqueFont();
  }();
  return font ? font.get() : DefaultGuiFont();
}

UniqueFont MakeFont(const ControlState& s, bool underline) {
  auto member = [&](FontMember m) -> const PropertyValue* {
    auto it = s.font.find(m);
    return it == s.font.end() ? nullptr : &it->second;
  };
  const PropertyValue* face = member(FontMember::Face);
  const PropertyValue* height = member(FontMember::Height);
  const PropertyValue* size = member(FontMember::Size);
  const PropertyValue* weight = member(FontMember::Weight);
  const PropertyValue* italic = member(FontMember::Italic);
  const bool ownFace = face && !face->AsText().empty();
  const int pixels = height ? height->Integer() : 0;
  const int points = size ? size->Integer() : 0;
  const int boldness = weight ? weight->Integer() : 0;
  const bool slanted = italic && italic->Integer() != 0;
  if (!ownFace && pixels <= 0 && points <= 0 && (boldness == 0 || boldness == FW_NORMAL) && !slanted &&
      !underline)
    return UniqueFont();  // the default control font serves

  LOGFONTW f{};
  ::GetObjectW(DefaultControlFont(), sizeof f, &f);
  if (ownFace) {
    ::lstrcpynW(f.lfFaceName, Wide(face->AsText()).c_str(), LF_FACESIZE);
    f.lfCharSet = DEFAULT_CHARSET;
  }
  if (pixels > 0) {
    f.lfHeight = -pixels;
  } else if (points > 0) {
    ReleasedDC screen(nullptr, ::GetDC(nullptr));
    f.lfHeight = -::MulDiv(points, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
  }
  f.lfWidth = 0;
  if (boldness > 0) f.lfWeight = boldness;
  f.lfItalic = slanted ? TRUE : FALSE;
  f.lfUnderline = underline ? TRUE : FALSE;
  return UniqueFont(::CreateFontIndirectW(&f));
}

int FontLineHeight(HFONT font) {
  ReleasedDC screen(nullptr, ::GetDC(nullptr));
  SelectedObject selected(screen.get(), font);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(screen.get(), &tm);
  return tm.tmHeight;
}

// ---------------------------------------------------------------- colours

COLORREF TextColorOf(const NativeControl& c) {
  if (c.kind == ControlKind::Hyperlink && !c.state->props.count(TextColorProperty)) return RGB(0, 0, 255);
  return ColorOf(c.state->Get(TextColorProperty)).value_or(::GetSysColor(COLOR_WINDOWTEXT));
}

COLORREF BackgroundColorOf(const NativeControl& c) {
  for (const NativeControl* p = &c; p; p = p->Parent())
    if (auto color = ColorOf(p->state->Get(BackgroundColorProperty))) return *color;
  if (auto color = ColorOf(c.owner->instance->self.Get(BackgroundColorProperty))) return *color;
  return ::GetSysColor(COLOR_BTNFACE);
}

void Recolor(NativeControl& c) {
  const auto color = ColorOf(c.state->Get(BackgroundColorProperty));
  c.background.reset(color ? ::CreateSolidBrush(*color) : nullptr);
}

// ---------------------------------------------------------------- creation

HWND HostFor(const NativeControl& c) {
  for (NativeControl* p = c.Parent(); p; p = p->Parent()) {
    switch (p->kind) {
      case ControlKind::GroupBox:
      case ControlKind::TabPage:
      case ControlKind::PictureBox:
      case ControlKind::Canvas:
        if (p->outer) return p->outer;
        break;
      default:
        break;
    }
  }
  return TopWindow(c);
}

void PrepareFont(NativeControl& c) {
  c.font = MakeFont(*c.state, c.kind == ControlKind::Hyperlink);
}

void Subclass(NativeControl& c, HWND h) {
  ::SetWindowSubclass(h, &ControlSubclassProc, 1, reinterpret_cast<DWORD_PTR>(&c));
}

void Themed(HWND h) {
  if (h && !VisualStylesOn()) ::SetWindowTheme(h, L"", L"");
}

HWND MakeChild(NativeControl& c, HWND host, const wchar_t* windowClass, DWORD style, DWORD exStyle,
               const std::wstring& text, int extraHeight = 0) {
  const Place p = PlaceOf(c);
  style |= WS_CHILD | WS_CLIPSIBLINGS;
  if (IsShown(c)) style |= WS_VISIBLE;
  if (IsDisabled(c)) style |= WS_DISABLED;
  HWND h = ::CreateWindowExW(exStyle, windowClass, text.c_str(), style, p.left, p.top, p.width,
                             p.height + extraHeight, host,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)), ModuleInstance(), nullptr);
  if (!h) return nullptr;
  RememberHandle(h, &c);
  ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), FALSE);
  Themed(h);
  return h;
}

DWORD AlignStyle(const NativeControl& c) {
  if (c.HasStyle(Centered)) return SS_CENTER;
  if (c.HasStyle(RightAligned)) return SS_RIGHT;
  return SS_LEFT;
}

// A push button's caption keeps this much of its height clear of the frame.
constexpr int kButtonFrame = 4;

int TextWidth(HFONT font, const std::wstring& text) {
  ReleasedDC screen(nullptr, ::GetDC(nullptr));
  SelectedObject selected(screen.get(), font);
  SIZE size{};
  ::GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// A label whose top edge lies above its window's (a heading placed at y = -8,
// several lines high) would have its first line cut by that edge. When its
// text is one line that fits its width, the line is laid at the label's
// vertical centre instead, where the label's size says it was meant to be.
bool CentresItsLine(const NativeControl& c, int width, int height, int line) {
  if (PlaceOf(c).top >= 0 || height < 2 * line) return false;
  const std::wstring text = TextOf(c);
  return text.find_first_of(L"\r\n") == std::wstring::npos && TextWidth(FontOf(c), text) <= width;
}

// How a text meets a control too narrow for it, from the control's height in
// lines of its font. A left-aligned label one line high does not wrap, so its
// beginning stays in view and nothing falls below it; a push button that
// holds two lines (or a strip taller than wide down a page's edge) wraps its
// caption rather than cutting both of its ends off.
void FitTextStyle(NativeControl& c) {
  if (!c.hwnd) return;
  RECT client{};
  ::GetClientRect(c.hwnd, &client);
  const int height = client.bottom - client.top;
  const int line = FontLineHeight(FontOf(c));
  const LONG_PTR style = ::GetWindowLongPtrW(c.hwnd, GWL_STYLE);
  LONG_PTR fitted = style;
  switch (c.kind) {
    case ControlKind::Button: {
      const bool wraps = height > client.right - client.left || height - kButtonFrame >= 2 * line;
      fitted = wraps ? (style | BS_MULTILINE) : (style & ~static_cast<LONG_PTR>(BS_MULTILINE));
      break;
    }
    case ControlKind::Label:
    case ControlKind::TransparentLabel:
    case ControlKind::Hyperlink:
      if (AlignStyle(c) != SS_LEFT) return;
      fitted =
          (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | (height < 2 * line ? SS_LEFTNOWORDWRAP : SS_LEFT);
      if (CentresItsLine(c, client.right - client.left, height, line))
        fitted = (fitted & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE;
      else
        fitted &= ~static_cast<LONG_PTR>(SS_CENTERIMAGE);
      break;
    default:
      return;
  }
  if (fitted == style) return;
  ::SetWindowLongPtrW(c.hwnd, GWL_STYLE, fitted);
  ::InvalidateRect(c.hwnd, nullptr, TRUE);
}

void CreateButtonKind(NativeControl& c, HWND host, DWORD buttonStyle) {
  const std::wstring text = c.kind == ControlKind::PictureButton ? std::wstring() : TextOf(c);
  c.hwnd = c.outer = MakeChild(c, host, L"BUTTON", buttonStyle | WS_TABSTOP, 0, text);
}

void CreateButton(NativeControl& c, HWND host) {
  CreateButtonKind(c, host, BS_PUSHBUTTON);
  FitTextStyle(c);
}

void CreatePictureButton(NativeControl& c, HWND host) {
  c.picture = DecodePicture(c.state->Get(PictureProperty).AsBytes());
  c.pressedPicture = DecodePicture(c.state->Get(PressedPictureProperty).AsBytes());
  CreateButtonKind(c, host, BS_OWNERDRAW);
}

void CreateCheckBox(NativeControl& c, HWND host) {
  CreateButtonKind(c, host, BS_AUTOCHECKBOX);
  ::SendMessageW(c.hwnd, BM_SETCHECK, c.state->GetInt(CheckedProperty) ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CreateRadioButton(NativeControl& c, HWND host) {
  CreateButtonKind(c, host, BS_AUTORADIOBUTTON);
  ::SendMessageW(c.hwnd, BM_SETCHECK, c.state->GetInt(CheckedProperty) ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CreateLabel(NativeControl& c, HWND host) {
  DWORD style = SS_NOTIFY | SS_NOPREFIX | AlignStyle(c);
  if (c.HasStyle(Border)) style |= WS_BORDER;
  const DWORD ex = c.kind == ControlKind::TransparentLabel ? WS_EX_TRANSPARENT : 0;
  c.hwnd = c.outer = MakeChild(c, host, L"STATIC", style, ex, TextOf(c));
  if (c.hwnd) Subclass(c, c.hwnd);
  FitTextStyle(c);
}

void CreateHyperlink(NativeControl& c, HWND host) {
  c.hwnd = c.outer = MakeChild(c, host, L"STATIC", SS_NOTIFY | SS_NOPREFIX | AlignStyle(c), 0, TextOf(c));
  if (c.hwnd) Subclass(c, c.hwnd);
  FitTextStyle(c);
}

// The page itself is the system's: a plain white box that hands its address on.
void CreateBrowser(NativeControl& c, HWND host) {
  c.hwnd = c.outer = MakeChild(c, host, L"STATIC", SS_WHITERECT, WS_EX_CLIENTEDGE, L"");
}

void PutInputMode(NativeControl& c);

// An edit box with a range in its form gets up-down arrows at its right
// edge, inside its place, or just outside it when the box is too narrow to
// share (an 18-pixel box of two digits); they count within the range and
// write the box's text, which raises Changed as typing would.
bool HasSpinRange(const NativeControl& c) {
  return c.state->props.count(MinimumProperty) || c.state->props.count(MaximumProperty);
}

int SpinWidth(const Place& p) {
  return std::min(16, p.width / 2);
}

constexpr int kNarrowSpinBox = 40;

void PlaceSpin(NativeControl& c) {
  const Place p = PlaceOf(c);
  if (p.width < kNarrowSpinBox) {
    // No inner margins either: two digits need all of the box.
    ::SendMessageW(c.hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    ::SetWindowPos(c.hwnd, nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(c.spin, nullptr, p.left + p.width, p.top, 16, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  const int arrows = SpinWidth(p);
  ::SetWindowPos(c.hwnd, nullptr, p.left, p.top, p.width - arrows, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
  ::SetWindowPos(c.spin, nullptr, p.left + p.width - arrows, p.top, arrows, p.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// A new font gives an edit box the font's margins again, so a box that goes
// without them drops them after every font change too. A box made with the
// thin frame (the edit box draws it inside its client area, so only the
// missing sunken edge tells) goes without them.
void PutMargins(NativeControl& c) {
  if (!c.hwnd) return;
  const bool narrowSpin = c.spin && PlaceOf(c).width < kNarrowSpinBox;
  const bool thinFrame = !(::GetWindowLongW(c.hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  if (c.HasStyle(NoMargins) || narrowSpin || thinFrame)
    ::SendMessageW(c.hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void PutSpinRange(NativeControl& c) {
  if (!c.spin) return;
  ::SendMessageW(c.spin, UDM_SETRANGE32, c.state->GetInt(MinimumProperty), c.state->GetInt(MaximumProperty));
}

void MakeSpin(NativeControl& c, HWND host) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
  if (IsShown(c)) style |= WS_VISIBLE;
  if (IsDisabled(c)) style |= WS_DISABLED;
  c.spin = ::CreateWindowExW(0, UPDOWN_CLASSW, nullptr, style, 0, 0, 0, 0, host, nullptr, ModuleInstance(),
                             nullptr);
  if (!c.spin) return;
  RememberHandle(c.spin, &c);
  Themed(c.spin);
  ::SendMessageW(c.spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(c.hwnd), 0);
  PutSpinRange(c);
  PlaceSpin(c);
}

// The limit holds the user's typing only; the program may still write more.
// Without a limit of its own a box takes what the system's edit box stays
// quick with, by its kind (platform/system.h).
void PutTextLimit(NativeControl& c) {
  const int limit = TypingLimit(c.state->GetInt(TextLimitProperty), c.HasStyle(MultiLine),
                                c.state->GetInt(InputModeProperty) == IntegerTextInput);
  ::SendMessageW(c.hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
}

// A hidden multi-line box keeps the text written to it until it is shown:
// laying a long text out in a narrow box costs a visible pause under Wine
// (an essay in a box 60 pixels wide, 0.1 to 0.3 s a write), and the box is
// usually made larger before it is shown. The stored text stands meanwhile.
bool DefersText(const NativeControl& c) {
  return c.HasStyle(MultiLine) && !IsShown(c);
}

void ShowCaret(NativeControl& c);

void ShowEditText(NativeControl& c) {
  if (DefersText(c)) {
    c.textPending = true;
    return;
  }
  c.textPending = false;
  Mute mute(c);
  ::SetWindowTextW(c.hwnd, TextOf(c).c_str());
}

void ShowPendingText(NativeControl& c) {
  if (!c.textPending || DefersText(c)) return;
  ShowEditText(c);
  ShowCaret(c);
}

// The sunken edge takes two pixels a side. Inside it, with the system's inner
// margins, a 16-pixel box has no room for two characters and the caret after
// them, so the box scrolls a typed "-1" to "1". A one-line box too small for
// that gets a one-pixel frame and no inner margins instead: two of its
// font's widest number characters and the caret fit then.
constexpr int kSunkenEdge = 2;
constexpr int kCaretWidth = 1;

int WidestNumberCharacter(HFONT font) {
  ReleasedDC screen(nullptr, ::GetDC(nullptr));
  SelectedObject selected(screen.get(), font);
  int widest = 0;
  for (const wchar_t ch : std::wstring_view(L"0123456789-+.")) {
    SIZE size{};
    if (::GetTextExtentPoint32W(screen.get(), &ch, 1, &size)) widest = std::max<int>(widest, size.cx);
  }
  return widest;
}

bool HasThinFrame(const NativeControl& c) {
  if (c.kind != ControlKind::Edit || c.HasStyle(MultiLine) || HasSpinRange(c)) return false;
  return PlaceOf(c).width - 2 * kSunkenEdge < 2 * WidestNumberCharacter(FontOf(c)) + kCaretWidth;
}

void CreateEdit(NativeControl& c, HWND host) {
  DWORD style = WS_TABSTOP;
  if (c.HasStyle(MultiLine)) {
    style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (c.HasStyle(VerticalScroll)) style |= WS_VSCROLL;
    if (c.HasStyle(HorizontalScroll)) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  } else {
    style |= ES_AUTOHSCROLL;
  }
  if (c.HasStyle(Centered)) style |= ES_CENTER;
  if (c.HasStyle(RightAligned)) style |= ES_RIGHT;
  const int mode = c.state->GetInt(InputModeProperty);
  if (mode == ReadOnlyInput) style |= ES_READONLY;
  if (mode == PasswordInput) style |= ES_PASSWORD;
  const bool thin = HasThinFrame(c);
  c.hwnd = c.outer =
      MakeChild(c, host, L"EDIT", style | (thin ? WS_BORDER : 0), thin ? 0 : WS_EX_CLIENTEDGE, L"");
  if (!c.hwnd) return;
  PutTextLimit(c);
  PutMargins(c);
  ShowEditText(c);
  Subclass(c, c.hwnd);
  if (HasSpinRange(c)) MakeSpin(c, host);
}

void PutPeriod(NativeControl& c) {
  HWND top = TopWindow(c);
  ::KillTimer(top, c.id);
  const int period = c.state->GetInt(TimerPeriodProperty);
  if (period > 0) ::SetTimer(top, c.id, static_cast<UINT>(period), nullptr);
}

void CreateTimer(NativeControl& c, HWND) {
  PutPeriod(c);
}

void CreateGroupBox(NativeControl& c, HWND host) {
  c.hwnd = c.outer = MakeChild(c, host, kPanelClass, 0, WS_EX_CONTROLPARENT, L"");
  if (!c.hwnd) return;
  const Place p = PlaceOf(c);
  c.frame = ::CreateWindowExW(0, L"BUTTON", TextOf(c).c_str(), WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0,
                              p.width, p.height, c.hwnd, nullptr, ModuleInstance(), nullptr);
  RememberHandle(c.frame, &c);
  ::SendMessageW(c.frame, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), FALSE);
  Themed(c.frame);
}

void CreateTab(NativeControl& c, HWND host) {
  c.hwnd = c.outer = MakeChild(c, host, WC_TABCONTROLW, WS_CLIPCHILDREN | WS_TABSTOP, 0, L"");
}

std::vector<NativeControl*> PagesOf(const NativeControl& tab) {
  std::vector<NativeControl*> pages;
  for (auto& other : tab.owner->controls)
    if (other->kind == ControlKind::TabPage && other->Parent() == &tab && other->hwnd)
      pages.push_back(other.get());
  return pages;
}

void CreateTabPage(NativeControl& c, HWND host) {
  NativeControl* tab = c.Parent();
  if (!tab || tab->kind != ControlKind::Tab || !tab->hwnd) {
    // A page outside a tab control is a plain container.
    c.hwnd = c.outer = MakeChild(c, host, kPanelClass, 0, WS_EX_CONTROLPARENT, L"");
    return;
  }
  c.pageIndex = static_cast<int>(::SendMessageW(tab->hwnd, TCM_GETITEMCOUNT, 0, 0));
  std::wstring caption = TextOf(c);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = caption.data();
  ::SendMessageW(tab->hwnd, TCM_INSERTITEMW, c.pageIndex, reinterpret_cast<LPARAM>(&item));
  c.hwnd = c.outer = ::CreateWindowExW(
      WS_EX_CONTROLPARENT, kPanelClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, tab->hwnd,
      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)), ModuleInstance(), nullptr);
  RememberHandle(c.hwnd, &c);
  {
    Mute mute(*tab);
    ::SendMessageW(tab->hwnd, TCM_SETCURSEL, tab->state->GetInt(CurrentPageProperty), 0);
  }
  UpdateTabPages(*tab);
}

void CreatePictureBox(NativeControl& c, HWND host) {
  c.picture = DecodePicture(c.state->Get(PictureProperty).AsBytes());
  c.hwnd = c.outer =
      MakeChild(c, host, kPanelClass, c.HasStyle(Border) ? WS_BORDER : 0, WS_EX_CONTROLPARENT, L"");
}

void CreateCanvas(NativeControl& c, HWND host) {
  c.picture = DecodePicture(c.state->Get(PictureProperty).AsBytes());
  c.hwnd = c.outer = MakeChild(c, host, kPanelClass, c.HasStyle(Border) ? WS_BORDER : 0, 0, L"");
  if (c.hwnd) MakeCanvasSurface(c);
}

// ---------------------------------------------------------------- lists

void PutComboItems(NativeControl& c);
void PutComboSelection(NativeControl& c);

void CreateComboBox(NativeControl& c, HWND host) {
  c.hwnd = c.outer =
      MakeChild(c, host, WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, L"", kDropHeight);
  if (!c.hwnd) return;
  PutComboItems(c);
  if (c.state->GetInt(SelectedIndexProperty) < 0 && !c.state->Get(TextProperty).AsText().empty()) {
    Mute mute(c);
    const LRESULT found = ::SendMessageW(c.hwnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(TextOf(c).c_str()));
    if (found != CB_ERR) ::SendMessageW(c.hwnd, CB_SETCURSEL, found, 0);
  }
}

void PutComboItems(NativeControl& c) {
  Mute mute(c);
  ::SendMessageW(c.hwnd, CB_RESETCONTENT, 0, 0);
  for (const std::wstring& item : SplitItems(c.state->Get(ListItemsProperty).AsText()))
    ::SendMessageW(c.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  PutComboSelection(c);
}

void PutComboSelection(NativeControl& c) {
  Mute mute(c);
  const int index = c.state->GetInt(SelectedIndexProperty);
  const int count = static_cast<int>(::SendMessageW(c.hwnd, CB_GETCOUNT, 0, 0));
  ::SendMessageW(c.hwnd, CB_SETCURSEL, (index >= 0 && index < count) ? index : -1, 0);
}

void PutComboText(NativeControl& c) {
  Mute mute(c);
  const LRESULT found = ::SendMessageW(c.hwnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(TextOf(c).c_str()));
  ::SendMessageW(c.hwnd, CB_SETCURSEL, found == CB_ERR ? -1 : found, 0);
}

void TakeComboSelection(NativeControl& c) {
  c.state->props[SelectedIndexProperty] = static_cast<int>(::SendMessageW(c.hwnd, CB_GETCURSEL, 0, 0));
}

void TakeComboText(NativeControl& c) {
  const LRESULT index = ::SendMessageW(c.hwnd, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return;  // no item chosen: the text last written stands
  const LRESULT length = ::SendMessageW(c.hwnd, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  ::SendMessageW(c.hwnd, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  c.state->props[TextProperty] = Narrow(text);
}

// The check list: an owner-drawn list box whose item data is the tick.
void PutListItems(NativeControl& c);

void CreateCheckListBox(NativeControl& c, HWND host) {
  const DWORD style =
      LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
  c.hwnd = c.outer = MakeChild(c, host, WC_LISTBOXW, style, WS_EX_CLIENTEDGE, L"");
  if (!c.hwnd) return;
  Subclass(c, c.hwnd);
  PutListItems(c);
}

void PutCheckedItems(NativeControl& c) {
  const Text ticks = c.state->Get(CheckedItemsProperty).AsText();
  const int count = static_cast<int>(::SendMessageW(c.hwnd, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const bool ticked = i < static_cast<int>(ticks.size()) && ticks[static_cast<size_t>(i)] == '1';
    ::SendMessageW(c.hwnd, LB_SETITEMDATA, i, ticked ? 1 : 0);
  }
  ::InvalidateRect(c.hwnd, nullptr, TRUE);
}

void TakeCheckedItems(NativeControl& c) {
  const int count = static_cast<int>(::SendMessageW(c.hwnd, LB_GETCOUNT, 0, 0));
  Text ticks;
  for (int i = 0; i < count; ++i) ticks += ::SendMessageW(c.hwnd, LB_GETITEMDATA, i, 0) == 1 ? '1' : '0';
  c.state->props[CheckedItemsProperty] = ticks;
}

void PutListSelection(NativeControl& c) {
  Mute mute(c);
  ::SendMessageW(c.hwnd, LB_SETCURSEL, c.state->GetInt(SelectedIndexProperty), 0);
}

void TakeListSelection(NativeControl& c) {
  c.state->props[SelectedIndexProperty] = static_cast<int>(::SendMessageW(c.hwnd, LB_GETCURSEL, 0, 0));
}

void PutListItems(NativeControl& c) {
  Mute mute(c);
  ::SendMessageW(c.hwnd, LB_RESETCONTENT, 0, 0);
  for (const std::wstring& item : SplitItems(c.state->Get(ListItemsProperty).AsText()))
    ::SendMessageW(c.hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  PutCheckedItems(c);
  PutListSelection(c);
}

void ToggleListItem(NativeControl& c, int index) {
  const int count = static_cast<int>(::SendMessageW(c.hwnd, LB_GETCOUNT, 0, 0));
  if (index < 0 || index >= count) return;
  const bool ticked = ::SendMessageW(c.hwnd, LB_GETITEMDATA, index, 0) == 1;
  ::SendMessageW(c.hwnd, LB_SETITEMDATA, index, ticked ? 0 : 1);
  RECT r;
  if (::SendMessageW(c.hwnd, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) != LB_ERR)
    ::InvalidateRect(c.hwnd, &r, TRUE);
  TakeCheckedItems(c);
  Dispatch(c, EventKind::Changed);
}

// ---------------------------------------------------------------- colour picker

struct NamedColor {
  const char* name;
  COLORREF color;
};

// The sixteen colours of the standard palette, then the dialog entry.
constexpr std::array<NamedColor, 16> kNamedColors{{
    {"黑色", RGB(0, 0, 0)},
    {"白色", RGB(255, 255, 255)},
    {"红色", RGB(255, 0, 0)},
    {"绿色", RGB(0, 128, 0)},
    {"蓝色", RGB(0, 0, 255)},
    {"黄色", RGB(255, 255, 0)},
    {"青色", RGB(0, 255, 255)},
    {"紫红色", RGB(255, 0, 255)},
    {"灰色", RGB(128, 128, 128)},
    {"银色", RGB(192, 192, 192)},
    {"褐红色", RGB(128, 0, 0)},
    {"橄榄色", RGB(128, 128, 0)},
    {"亮绿色", RGB(0, 255, 0)},
    {"紫色", RGB(128, 0, 128)},
    {"深青色", RGB(0, 128, 128)},
    {"深蓝色", RGB(0, 0, 128)},
}};
constexpr const char* kCustomEntryName = "自定义...";
constexpr const char* kCustomColorName = "自定义颜色";

void AddColorEntry(HWND h, int at, const char* name, LRESULT data) {
  const std::wstring text = Wide(name);
  const LRESULT index = ::SendMessageW(h, CB_INSERTSTRING, at, reinterpret_cast<LPARAM>(text.c_str()));
  if (index >= 0) ::SendMessageW(h, CB_SETITEMDATA, index, data);
}

void SelectColor(NativeControl& c, COLORREF color) {
  Mute mute(c);
  const int count = static_cast<int>(::SendMessageW(c.hwnd, CB_GETCOUNT, 0, 0));
  int found = -1;
  for (int i = 0; i < count && found < 0; ++i)
    if (::SendMessageW(c.hwnd, CB_GETITEMDATA, i, 0) == static_cast<LRESULT>(color)) found = i;
  if (found < 0) {
    // Not on the palette: one entry before the dialog entry shows it.
    const int dialogEntry = count - 1;
    if (c.hasCustomColor) {
      found = dialogEntry - 1;
      ::SendMessageW(c.hwnd, CB_SETITEMDATA, found, static_cast<LPARAM>(color));
    } else {
      AddColorEntry(c.hwnd, dialogEntry, kCustomColorName, static_cast<LRESULT>(color));
      found = dialogEntry;
    }
    c.hasCustomColor = true;
    c.customColor = color;
  }
  ::SendMessageW(c.hwnd, CB_SETCURSEL, found, 0);
  c.lastColorIndex = found;
  ::InvalidateRect(c.hwnd, nullptr, TRUE);
}

COLORREF StoredColor(const NativeControl& c) {
  return ColorOf(c.state->Get(SelectedColorProperty)).value_or(RGB(0, 0, 0));
}

void CreateColorPicker(NativeControl& c, HWND host) {
  const DWORD style = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;
  c.hwnd = c.outer = MakeChild(c, host, WC_COMBOBOXW, style, 0, L"", kDropHeight);
  if (!c.hwnd) return;
  int at = 0;
  for (const NamedColor& named : kNamedColors)
    AddColorEntry(c.hwnd, at++, named.name, static_cast<LRESULT>(named.color));
  AddColorEntry(c.hwnd, at, kCustomEntryName, kCustomEntry);
  SelectColor(c, StoredColor(c));
}

void PutSelectedColor(NativeControl& c) {
  SelectColor(c, StoredColor(c));
}

void TakeSelectedColor(NativeControl& c) {
  const LRESULT index = ::SendMessageW(c.hwnd, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return;
  const LRESULT data = ::SendMessageW(c.hwnd, CB_GETITEMDATA, index, 0);
  if (data != kCustomEntry && data != CB_ERR)
    c.state->props[SelectedColorProperty] = static_cast<double>(data);
}

void OnColorChosen(NativeControl& c) {
  const LRESULT index = ::SendMessageW(c.hwnd, CB_GETCURSEL, 0, 0);
  const LRESULT data = ::SendMessageW(c.hwnd, CB_GETITEMDATA, index, 0);
  if (data == kCustomEntry) {
    // The dialog opens once the drop-down has closed.
    ::PostMessageW(::GetParent(c.hwnd), kChooseColorMessage, c.id, 0);
    return;
  }
  if (data == CB_ERR) return;
  c.lastColorIndex = static_cast<int>(index);
  c.state->props[SelectedColorProperty] = static_cast<double>(data);
  Dispatch(c, EventKind::Changed);
}

// ---------------------------------------------------------------- ranges and dates

void PutRange(NativeControl& c) {
  ::SendMessageW(c.hwnd, PBM_SETRANGE32, c.state->GetInt(MinimumProperty), c.state->GetInt(MaximumProperty));
  ::SendMessageW(c.hwnd, PBM_SETPOS, c.state->GetInt(PositionProperty), 0);
}

void PutPosition(NativeControl& c) {
  ::SendMessageW(c.hwnd, PBM_SETPOS, c.state->GetInt(PositionProperty), 0);
}

void CreateProgressBar(NativeControl& c, HWND host) {
  c.hwnd = c.outer = MakeChild(c, host, PROGRESS_CLASSW, 0, 0, L"");
  if (c.hwnd) PutRange(c);
}

void PutDate(NativeControl& c) {
  SYSTEMTIME st;
  if (!ToSystemTime(c.state->Get(DateValueProperty).Number(), st)) return;
  Mute mute(c);
  if (c.kind == ControlKind::DateBox)
    ::SendMessageW(c.hwnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  else
    ::SendMessageW(c.hwnd, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
}

void TakeDate(NativeControl& c) {
  SYSTEMTIME st{};
  const DateTime stored = c.state->Get(DateValueProperty).Number();
  if (c.kind == ControlKind::DateBox) {
    if (::SendMessageW(c.hwnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID) return;
    const DateTime shown = FromSystemTime(st);
    if (shown != stored) c.state->props[DateValueProperty] = shown;
  } else {
    if (!::SendMessageW(c.hwnd, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st))) return;
    // A month calendar holds a day: the time of day written with it stays.
    const DateTime day = MakeDateTime(st.wYear, st.wMonth, st.wDay);
    if (day != DatePartOf(stored)) c.state->props[DateValueProperty] = day;
  }
}

// The system's month calendar writes its title and the weekdays' names in
// white on, and in, a light blue (3 : 1) and the days of the months before
// and after in a grey of 2.4 : 1. A darker blue brings both to 7.4 : 1, as
// readable as small text should be (4.5 : 1 at least); the other months'
// days get a grey of 3.4 : 1, still plainly lighter than this month's black.
constexpr COLORREF kCalendarTitle = RGB(0, 84, 166);
constexpr COLORREF kCalendarOtherMonths = RGB(140, 140, 140);

void PutCalendarColours(HWND h, UINT setColour) {
  ::SendMessageW(h, setColour, MCSC_TITLEBK, kCalendarTitle);
  ::SendMessageW(h, setColour, MCSC_TITLETEXT, RGB(255, 255, 255));
  ::SendMessageW(h, setColour, MCSC_TRAILINGTEXT, kCalendarOtherMonths);
}

void CreateDateBox(NativeControl& c, HWND host) {
  c.hwnd = c.outer = MakeChild(c, host, DATETIMEPICK_CLASSW, DTS_SHORTDATECENTURYFORMAT | WS_TABSTOP, 0, L"");
  if (!c.hwnd) return;
  PutCalendarColours(c.hwnd, DTM_SETMCCOLOR);
  ::SendMessageW(c.hwnd, DTM_SETMCFONT, reinterpret_cast<WPARAM>(FontOf(c)), FALSE);
  if (c.state->props.count(DateValueProperty)) PutDate(c);
}

void CreateMonthCalendar(NativeControl& c, HWND host) {
  c.hwnd = c.outer = MakeChild(c, host, MONTHCAL_CLASSW, WS_TABSTOP, 0, L"");
  if (c.hwnd) PutCalendarColours(c.hwnd, MCM_SETCOLOR);
  if (c.hwnd && c.state->props.count(DateValueProperty)) PutDate(c);
}

// Where a month calendar draws its two arrow buttons, in screen coordinates:
// it is asked what lies under each point of the upper half of its client
// area, where its title is.
std::vector<RECT> CalendarArrows(HWND calendar) {
  RECT client{};
  ::GetClientRect(calendar, &client);
  RECT found[2] = {};
  for (int y = 0; y < client.bottom / 2; ++y)
    for (int x = 0; x < client.right; ++x) {
      MCHITTESTINFO info{};
      info.cbSize = MCHITTESTINFO_V1_SIZE;
      info.pt = POINT{x, y};
      ::SendMessageW(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
      const int which = info.uHit == MCHT_TITLEBTNPREV ? 0 : info.uHit == MCHT_TITLEBTNNEXT ? 1 : -1;
      if (which < 0) continue;
      const RECT point{x, y, x + 1, y + 1};
      ::UnionRect(&found[which], &found[which], &point);
    }
  std::vector<RECT> arrows;
  for (RECT r : found) {
    if (::IsRectEmpty(&r)) continue;
    ::MapWindowPoints(calendar, nullptr, reinterpret_cast<POINT*>(&r), 2);
    arrows.push_back(r);
  }
  return arrows;
}

// Controls a form lays over a month calendar's title (an empty year spinner,
// a month list) would hide its arrows and take their clicks. Each such window
// gets a region that leaves the arrows out, so the calendar shows them and
// answers a click on them, wherever the form's order puts it. A window laid
// over the whole calendar (an essay in its place) hides it on purpose.
void UncoverCalendarArrows(NativeWindow& w) {
  for (const auto& calendar : w.controls) {
    if (calendar->kind != ControlKind::MonthCalendar || !calendar->hwnd) continue;
    const std::vector<RECT> arrows = CalendarArrows(calendar->hwnd);
    const HWND parent = ::GetParent(calendar->hwnd);
    RECT whole{};
    ::GetWindowRect(calendar->hwnd, &whole);
    for (const auto& other : w.controls)
      for (HWND h : {other->outer, other->spin}) {
        if (!h || h == calendar->hwnd || ::GetParent(h) != parent) continue;
        RECT mine{}, both{};
        ::GetWindowRect(h, &mine);
        const bool coversAll = ::IntersectRect(&both, &mine, &whole) && ::EqualRect(&both, &whole);
        UniqueRegion region(::CreateRectRgn(0, 0, mine.right - mine.left, mine.bottom - mine.top));
        bool overlaps = false;
        for (const RECT& arrow : arrows) {
          if (coversAll || !::IntersectRect(&both, &mine, &arrow)) continue;
          overlaps = true;
          ::OffsetRect(&both, -mine.left, -mine.top);
          UniqueRegion hole(::CreateRectRgnIndirect(&both));
          ::CombineRgn(region.get(), region.get(), hole.get(), RGN_DIFF);
        }
        // A window with no region of its own that needs none keeps it so.
        if (!overlaps && ::GetWindowRgn(h, region.get()) == ERROR) continue;
        ::SetWindowRgn(h, overlaps ? region.release() : nullptr, TRUE);  // the window owns it now
      }
  }
}

// A move that may change what lies over a month calendar's arrows: of the
// calendar itself, of a control beside it that overlaps it, or of one that
// left a hole for them before.
bool MayCoverCalendar(const NativeControl& c) {
  if (c.kind == ControlKind::MonthCalendar) return true;
  if (!c.outer) return false;
  UniqueRegion held(::CreateRectRgn(0, 0, 0, 0));
  for (HWND h : {c.outer, c.spin})
    if (h && ::GetWindowRgn(h, held.get()) != ERROR) return true;
  RECT mine{};
  ::GetWindowRect(c.outer, &mine);
  for (const auto& other : c.owner->controls) {
    if (other->kind != ControlKind::MonthCalendar || !other->hwnd) continue;
    RECT theirs{}, both{};
    ::GetWindowRect(other->hwnd, &theirs);
    if (::GetParent(other->hwnd) == ::GetParent(c.outer) && ::IntersectRect(&both, &mine, &theirs)) return true;
  }
  return false;
}

// ---------------------------------------------------------------- menus

HMENU HolderOf(NativeControl& c) {
  NativeControl* parent = c.Parent();
  if (!parent) {
    NativeWindow& w = *c.owner;
    if (!w.bar) w.pendingBar.reset(::CreateMenu()), w.bar = w.pendingBar.get();
    return w.bar;
  }
  return parent->kind == ControlKind::Menu ? parent->menu : nullptr;
}

// A popup is found by its place in the menu holding it, an item by its command.
bool LocateMenuEntry(NativeControl& c, HMENU& holder, UINT& position, UINT& byFlag) {
  holder = HolderOf(c);
  if (!holder) return false;
  if (c.kind == ControlKind::MenuItem) {
    position = c.id;
    byFlag = MF_BYCOMMAND;
    return true;
  }
  const int count = ::GetMenuItemCount(holder);
  for (int i = 0; i < count; ++i) {
    if (::GetSubMenu(holder, i) == c.menu) {
      position = static_cast<UINT>(i);
      byFlag = MF_BYPOSITION;
      return true;
    }
  }
  return false;
}

void CreateMenuEntry(NativeControl& c, HWND) {
  HMENU holder = HolderOf(c);
  if (!holder) return;
  UINT flags = MF_STRING;
  if (IsDisabled(c)) flags |= MF_GRAYED;
  if (c.state->GetInt(CheckedProperty)) flags |= MF_CHECKED;
  const std::wstring text = TextOf(c);
  if (c.kind == ControlKind::Menu) {
    UniqueMenu popup(::CreatePopupMenu());
    if (::AppendMenuW(holder, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(popup.get()), text.c_str()))
      c.menu = popup.release();  // the menu holding it frees it
  } else if (::AppendMenuW(holder, flags, c.id, text.c_str())) {
    c.menu = holder;
  }
}

void RedrawMenuBar(NativeControl& c) {
  if (::GetMenu(TopWindow(c))) ::DrawMenuBar(TopWindow(c));
}

void PutMenuText(NativeControl& c) {
  HMENU holder;
  UINT position, by;
  if (!LocateMenuEntry(c, holder, position, by)) return;
  std::wstring text = TextOf(c);
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text.data();
  ::SetMenuItemInfoW(holder, position, by == MF_BYPOSITION, &info);
  RedrawMenuBar(c);
}

void PutMenuDisabled(NativeControl& c) {
  HMENU holder;
  UINT position, by;
  if (!LocateMenuEntry(c, holder, position, by)) return;
  ::EnableMenuItem(holder, position, by | (IsDisabled(c) ? MF_GRAYED : MF_ENABLED));
  RedrawMenuBar(c);
}

void PutMenuChecked(NativeControl& c) {
  HMENU holder;
  UINT position, by;
  if (!LocateMenuEntry(c, holder, position, by)) return;
  ::CheckMenuItem(holder, position, by | (c.state->GetInt(CheckedProperty) ? MF_CHECKED : MF_UNCHECKED));
}

// ---------------------------------------------------------------- common properties

void PutPlace(NativeControl& c) {
  if (!c.outer) return;
  if (c.kind == ControlKind::TabPage) {
    if (NativeControl* tab = c.Parent(); tab && tab->kind == ControlKind::Tab) {
      UpdateTabPages(*tab);
      return;
    }
  }
  Place p = PlaceOf(c);
  if (c.kind == ControlKind::ComboBox || c.kind == ControlKind::ColorPicker) p.height += kDropHeight;
  const bool transparent = c.kind == ControlKind::TransparentLabel;
  if (transparent) RepaintUnder(c);
  ::SetWindowPos(c.outer, nullptr, p.left, p.top, p.width, p.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (transparent ? SWP_NOCOPYBITS : 0));
  if (c.frame) ::SetWindowPos(c.frame, nullptr, 0, 0, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (c.kind == ControlKind::Tab) UpdateTabPages(c);
  if (c.canvas) ResizeCanvasSurface(c, p.width, p.height);
  if (c.spin) PlaceSpin(c);
  FitTextStyle(c);
  if (MayCoverCalendar(c)) UncoverCalendarArrows(*c.owner);
  if (transparent) RepaintUnder(c);
}

void PutVisible(NativeControl& c) {
  if (!c.outer) return;
  if (c.kind == ControlKind::TabPage) {
    if (NativeControl* tab = c.Parent(); tab && tab->kind == ControlKind::Tab) {
      UpdateTabPages(*tab);
      return;
    }
  }
  if (IsShown(c)) {
    ShowPendingText(c);
    // A control shown again is laid over whatever it shares its place with.
    const bool wasShown = ::IsWindowVisible(c.outer) != FALSE;
    ::SetWindowPos(c.outer, wasShown ? nullptr : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | (wasShown ? SWP_NOZORDER : 0));
    if (!wasShown && IsDecoration(c)) LayUnderOverlapped(c);
  } else {
    ::ShowWindow(c.outer, SW_HIDE);
  }
  if (c.spin) ::ShowWindow(c.spin, IsShown(c) ? SW_SHOWNA : SW_HIDE);
  if (c.kind == ControlKind::TransparentLabel) RepaintUnder(c);
}

void PutDisabled(NativeControl& c) {
  const BOOL enable = IsDisabled(c) ? FALSE : TRUE;
  for (HWND h : {c.outer, c.frame, c.spin})
    if (h) ::EnableWindow(h, enable);
}

void PutColors(NativeControl& c) {
  Recolor(c);
  if (!c.outer) return;
  if (c.kind == ControlKind::TransparentLabel) {
    RepaintUnder(c);
    return;
  }
  ::RedrawWindow(c.outer, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void PutWindowText(NativeControl& c) {
  HWND target = c.frame ? c.frame : c.hwnd;
  if (!target) return;
  ::SetWindowTextW(target, TextOf(c).c_str());
  FitTextStyle(c);  // a label's new text may or may not fit on its one line
  if (c.kind == ControlKind::TransparentLabel) RepaintUnder(c);
}

// ---------------------------------------------------------------- per-kind properties

void PutChecked(NativeControl& c) {
  const bool checked = c.state->GetInt(CheckedProperty) != 0;
  ::SendMessageW(c.hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (c.kind != ControlKind::RadioButton || !checked) return;
  // One checked radio button per container.
  NativeControl* parent = c.Parent();
  for (auto& other : c.owner->controls) {
    if (other.get() == &c || other->kind != ControlKind::RadioButton || other->Parent() != parent) continue;
    other->state->props[CheckedProperty] = 0;
    if (other->hwnd) ::SendMessageW(other->hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void TakeChecked(NativeControl& c) {
  c.state->props[CheckedProperty] = ::SendMessageW(c.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void PutPictures(NativeControl& c) {
  c.picture = DecodePicture(c.state->Get(PictureProperty).AsBytes());
  if (c.kind == ControlKind::PictureButton)
    c.pressedPicture = DecodePicture(c.state->Get(PressedPictureProperty).AsBytes());
  if (c.hwnd && c.kind != ControlKind::Canvas)
    ::RedrawWindow(c.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void PutEditText(NativeControl& c) {
  ShowEditText(c);
  Dispatch(c, EventKind::Changed);  // once, as one typed change; nothing of c is used after it
}

}  // namespace

// Only the new text, behind what the box shows: the system lays out the new
// lines alone, where a whole write lays out every line again (under Wine the
// worked steps of a long coefficient took minutes that way). The box then
// shows its first line, as after a whole write. The typing limit holds the
// user alone, so it is lifted meanwhile.
void AppendNative(NativeControl& c) {
  if (c.kind != ControlKind::Edit || !c.hwnd || !c.HasStyle(MultiLine) || c.textPending || DefersText(c))
    return WriteNative(c, TextProperty);
  const std::wstring whole = TextOf(c);
  const std::wstring shown = WindowText(c.hwnd);
  // Bytes that join into one character with the ones before them are written whole.
  if (shown.size() > whole.size() || whole.compare(0, shown.size(), shown) != 0)
    return WriteNative(c, TextProperty);
  {
    Mute mute(c);
    const LRESULT limit = ::SendMessageW(c.hwnd, EM_GETLIMITTEXT, 0, 0);
    ::SendMessageW(c.hwnd, EM_SETLIMITTEXT, 0, 0);  // 0: as much as the box can hold
    const WPARAM end = shown.size();
    ::SendMessageW(c.hwnd, EM_SETSEL, end, static_cast<LPARAM>(end));
    ::SendMessageW(c.hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(whole.c_str() + shown.size()));
    ::SendMessageW(c.hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
    ::SendMessageW(c.hwnd, EM_SETSEL, 0, 0);
    ::SendMessageW(c.hwnd, EM_SCROLLCARET, 0, 0);
  }
  Dispatch(c, EventKind::Changed);  // once, as for a whole write; nothing of c is used after it
}

namespace {

void TakeEditText(NativeControl& c) {
  if (c.textPending) return;  // the box shows nothing yet: the stored text is all there is
  const std::wstring shown = WindowText(c.hwnd);
  // The stored bytes stand while the control shows them: they come back
  // exactly, even where code page 936 has two ways to write a character.
  if (shown != TextOf(c)) c.state->props[TextProperty] = Narrow(shown);
}

void PutInputMode(NativeControl& c) {
  PutTextLimit(c);
  const int mode = c.state->GetInt(InputModeProperty);
  ::SendMessageW(c.hwnd, EM_SETREADONLY, mode == ReadOnlyInput, 0);
  ::SendMessageW(c.hwnd, EM_SETPASSWORDCHAR, mode == PasswordInput ? L'*' : 0, 0);
  ::InvalidateRect(c.hwnd, nullptr, TRUE);
}

// Carets count bytes of code page 936 in the program and UTF-16 units in the control.
void ShowCaret(NativeControl& c) {
  const int bytes = c.state->GetInt(SelectionStartProperty);
  const Text text = Narrow(WindowText(c.hwnd));
  const WPARAM units = Wide(TextLeft(text, std::max(bytes, 0))).size();
  ::SendMessageW(c.hwnd, EM_SETSEL, units, static_cast<LPARAM>(units));
  ::SendMessageW(c.hwnd, EM_SCROLLCARET, 0, 0);
}

// A box whose text waits to be shown takes its caret with the text.
void PutCaret(NativeControl& c) {
  if (!c.textPending) ShowCaret(c);
}

void TakeCaret(NativeControl& c) {
  if (c.textPending) return;
  DWORD start = 0, end = 0;
  ::SendMessageW(c.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring shown = WindowText(c.hwnd);
  c.state->props[SelectionStartProperty] = static_cast<int>(Narrow(shown.substr(0, start)).size());
}

void PutPage(NativeControl& c) {
  {
    Mute mute(c);
    ::SendMessageW(c.hwnd, TCM_SETCURSEL, c.state->GetInt(CurrentPageProperty), 0);
  }
  UpdateTabPages(c);
}

void TakePage(NativeControl& c) {
  const LRESULT page = ::SendMessageW(c.hwnd, TCM_GETCURSEL, 0, 0);
  if (page >= 0) c.state->props[CurrentPageProperty] = static_cast<int>(page);
}

void PutPageCaption(NativeControl& c) {
  NativeControl* tab = c.Parent();
  if (!tab || tab->kind != ControlKind::Tab || c.pageIndex < 0) return;
  std::wstring caption = TextOf(c);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = caption.data();
  ::SendMessageW(tab->hwnd, TCM_SETITEMW, c.pageIndex, reinterpret_cast<LPARAM>(&item));
}

// ---------------------------------------------------------------- the tables

using Step = void (*)(NativeControl&);

struct PropertyRule {
  Property property;
  Step put;   // after the stored value changed
  Step take;  // before the stored value is read
};

struct KindRules {
  ControlKind kind;
  void (*create)(NativeControl&, HWND host);
  std::vector<PropertyRule> rules;
};

const std::vector<PropertyRule>& CommonRules() {
  static const std::vector<PropertyRule> rules{
      {LeftProperty, &PutPlace, nullptr},       {TopProperty, &PutPlace, nullptr},
      {WidthProperty, &PutPlace, nullptr},      {HeightProperty, &PutPlace, nullptr},
      {VisibleProperty, &PutVisible, nullptr},  {DisabledProperty, &PutDisabled, nullptr},
      {TextColorProperty, &PutColors, nullptr}, {BackgroundColorProperty, &PutColors, nullptr},
  };
  return rules;
}

const std::vector<KindRules>& AllKinds() {
  static const std::vector<KindRules> kinds{
      {ControlKind::Menu,
       &CreateMenuEntry,
       {{TextProperty, &PutMenuText, nullptr}, {DisabledProperty, &PutMenuDisabled, nullptr}}},
      {ControlKind::MenuItem,
       &CreateMenuEntry,
       {{TextProperty, &PutMenuText, nullptr},
        {DisabledProperty, &PutMenuDisabled, nullptr},
        {CheckedProperty, &PutMenuChecked, nullptr}}},
      {ControlKind::Button, &CreateButton, {{TextProperty, &PutWindowText, nullptr}}},
      {ControlKind::PictureButton,
       &CreatePictureButton,
       {{PictureProperty, &PutPictures, nullptr}, {PressedPictureProperty, &PutPictures, nullptr}}},
      {ControlKind::Label, &CreateLabel, {{TextProperty, &PutWindowText, nullptr}}},
      {ControlKind::TransparentLabel, &CreateLabel, {{TextProperty, &PutWindowText, nullptr}}},
      {ControlKind::Edit,
       &CreateEdit,
       {{TextProperty, &PutEditText, &TakeEditText},
        {InputModeProperty, &PutInputMode, nullptr},
        {SelectionStartProperty, &PutCaret, &TakeCaret},
        {MinimumProperty, &PutSpinRange, nullptr},
        {MaximumProperty, &PutSpinRange, nullptr},
        {TextLimitProperty, &PutTextLimit, nullptr}}},
      {ControlKind::Timer, &CreateTimer, {{TimerPeriodProperty, &PutPeriod, nullptr}}},
      {ControlKind::GroupBox, &CreateGroupBox, {{TextProperty, &PutWindowText, nullptr}}},
      {ControlKind::Tab, &CreateTab, {{CurrentPageProperty, &PutPage, &TakePage}}},
      {ControlKind::TabPage, &CreateTabPage, {{TextProperty, &PutPageCaption, nullptr}}},
      {ControlKind::Canvas, &CreateCanvas, {{PictureProperty, &PutPictures, nullptr}}},
      {ControlKind::PictureBox, &CreatePictureBox, {{PictureProperty, &PutPictures, nullptr}}},
      {ControlKind::CheckBox,
       &CreateCheckBox,
       {{TextProperty, &PutWindowText, nullptr}, {CheckedProperty, &PutChecked, &TakeChecked}}},
      {ControlKind::RadioButton,
       &CreateRadioButton,
       {{TextProperty, &PutWindowText, nullptr}, {CheckedProperty, &PutChecked, &TakeChecked}}},
      {ControlKind::ComboBox,
       &CreateComboBox,
       {{ListItemsProperty, &PutComboItems, nullptr},
        {SelectedIndexProperty, &PutComboSelection, &TakeComboSelection},
        {TextProperty, &PutComboText, &TakeComboText}}},
      {ControlKind::CheckListBox,
       &CreateCheckListBox,
       {{ListItemsProperty, &PutListItems, nullptr},
        {SelectedIndexProperty, &PutListSelection, &TakeListSelection},
        {CheckedItemsProperty, &PutCheckedItems, &TakeCheckedItems}}},
      {ControlKind::ProgressBar,
       &CreateProgressBar,
       {{MaximumProperty, &PutRange, nullptr},
        {MinimumProperty, &PutRange, nullptr},
        {PositionProperty, &PutPosition, nullptr}}},
      {ControlKind::DateBox, &CreateDateBox, {{DateValueProperty, &PutDate, &TakeDate}}},
      {ControlKind::MonthCalendar, &CreateMonthCalendar, {{DateValueProperty, &PutDate, &TakeDate}}},
      {ControlKind::ColorPicker,
       &CreateColorPicker,
       {{SelectedColorProperty, &PutSelectedColor, &TakeSelectedColor}}},
      {ControlKind::Hyperlink, &CreateHyperlink, {{TextProperty, &PutWindowText, nullptr}}},
      {ControlKind::Browser, &CreateBrowser, {}},
      // The lunar controls are windows of our own (lunar_controls.cpp).
      {ControlKind::LunarMonthCalendar,
       [](NativeControl& c, HWND host) {
         c.hwnd = c.outer = MakeChild(c, host, LunarCalendarClass(), WS_TABSTOP, 0, L"");
       },
       {{DateValueProperty, &PutLunarDay, nullptr}, {CalendarViewProperty, &PutLunarDay, nullptr}}},
      {ControlKind::LunarDateBox,
       [](NativeControl& c, HWND host) {
         c.hwnd = c.outer = MakeChild(c, host, LunarDateBoxClass(), 0, WS_EX_CONTROLPARENT, L"");
         if (c.hwnd) PutLunarDay(c);
       },
       {{DateValueProperty, &PutLunarDay, nullptr}}},
  };
  return kinds;
}

const KindRules* RulesOf(ControlKind kind) {
  for (const KindRules& k : AllKinds())
    if (k.kind == kind) return &k;
  return nullptr;
}

const PropertyRule* RuleFor(ControlKind kind, Property p) {
  const KindRules* k = RulesOf(kind);
  if (!k) return nullptr;
  for (const PropertyRule& r : k->rules)
    if (r.property == p) return &r;
  if (kind == ControlKind::Menu || kind == ControlKind::MenuItem || kind == ControlKind::Timer)
    return nullptr;
  for (const PropertyRule& r : CommonRules())
    if (r.property == p) return &r;
  return nullptr;
}

void Create(NativeControl& c, std::vector<bool>& made, size_t index,
            const std::vector<NativeControl*>& order) {
  if (made[index]) return;
  made[index] = true;
  // A parent first, wherever the form lists it.
  if (NativeControl* parent = c.Parent()) {
    const auto it = std::find(order.begin(), order.end(), parent);
    if (it != order.end()) Create(*parent, made, static_cast<size_t>(it - order.begin()), order);
  }
  const KindRules* rules = RulesOf(c.kind);
  if (!rules) return;
  PrepareFont(c);
  Recolor(c);
  rules->create(c, HostFor(c));
}

}  // namespace

// ---------------------------------------------------------------- shared

HFONT FontOf(const NativeControl& c) {
  return c.font ? c.font.get() : DefaultControlFont();
}

void CreateControls(NativeWindow& w) {
  std::vector<NativeControl*> order;
  for (auto& state : w.instance->controls) {
    if (!RulesOf(state->kind)) continue;
    auto c = std::make_unique<NativeControl>();
    c->owner = &w;
    c->state = state.get();
    c->kind = state->kind;
    state->nativeExtra = reinterpret_cast<std::uintptr_t>(c.get());
    if (c->kind != ControlKind::Menu) c->id = NewControlId(c.get());
    order.push_back(c.get());
    w.controls.push_back(std::move(c));
  }
  std::vector<bool> made(order.size(), false);
  for (size_t i = 0; i < order.size(); ++i) Create(*order[i], made, i, order);
  for (NativeControl* c : order) c->state->native = reinterpret_cast<std::uintptr_t>(c->hwnd);
  // Later controls lie over earlier ones, as the form lists them; a group
  // box's frame lies under its children, and decorations under what they
  // overlap.
  for (NativeControl* c : order)
    for (HWND h : {c->outer, c->spin})
      if (h) ::SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (NativeControl* c : order)
    if (c->frame) ::SetWindowPos(c->frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (NativeControl* c : order)
    if (IsDecoration(*c)) LayUnderOverlapped(*c);
  UncoverCalendarArrows(w);
  if (w.pendingBar && ::SetMenu(w.hwnd.get(), w.pendingBar.get())) w.pendingBar.release();
}

void WriteNative(NativeControl& c, Property p) {
  if (const PropertyRule* rule = RuleFor(c.kind, p); rule && rule->put) rule->put(c);
}

void ReadNative(NativeControl& c, Property p) {
  if (!c.hwnd) return;
  if (const PropertyRule* rule = RuleFor(c.kind, p); rule && rule->take) rule->take(c);
}

void SyncAll(NativeControl& c) {
  const KindRules* k = RulesOf(c.kind);
  if (!k || !c.hwnd) return;
  for (const PropertyRule& r : k->rules)
    if (r.take) r.take(c);
}

void ApplyFont(NativeControl& c) {
  if (c.kind == ControlKind::Canvas || c.kind == ControlKind::Menu || c.kind == ControlKind::MenuItem) return;
  PrepareFont(c);
  const WPARAM font = reinterpret_cast<WPARAM>(FontOf(c));
  for (HWND h : {c.hwnd, c.frame})
    if (h) ::SendMessageW(h, WM_SETFONT, font, TRUE);
  if (c.kind == ControlKind::Edit) PutMargins(c);
  FitTextStyle(c);
  const int itemHeight = FontLineHeight(FontOf(c)) + 4;
  switch (c.kind) {
    case ControlKind::Tab:
      UpdateTabPages(c);
      break;
    case ControlKind::CheckListBox:
      ::SendMessageW(c.hwnd, LB_SETITEMHEIGHT, 0, itemHeight);
      break;
    case ControlKind::ColorPicker:
      ::SendMessageW(c.hwnd, CB_SETITEMHEIGHT, 0, itemHeight);
      break;
    case ControlKind::DateBox:
      ::SendMessageW(c.hwnd, DTM_SETMCFONT, font, TRUE);
      break;
    case ControlKind::TransparentLabel:
      RepaintUnder(c);
      break;
    default:
      break;
  }
}

// Tabs are at least the system's least tab width wide, however short their
// captions. A strip too narrow for them all would push the last ones behind
// scroll arrows, cut in half where the arrows cover them; the least width
// gives way instead, as far as it must, so every caption stays in view.
constexpr int kSelectedTabOutset = 2;  // the selected tab stands out this far

bool TabCaptionsFit(HWND tab, int count) {
  RECT client{}, last{};
  ::GetClientRect(tab, &client);
  ::SendMessageW(tab, TCM_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last));
  return last.right + kSelectedTabOutset <= client.right;
}

void FitTabCaptions(NativeControl& tab) {
  const int count = static_cast<int>(::SendMessageW(tab.hwnd, TCM_GETITEMCOUNT, 0, 0));
  if (count == 0) return;
  ::SendMessageW(tab.hwnd, TCM_SETMINTABWIDTH, 0, -1);  // the system's own
  if (TabCaptionsFit(tab.hwnd, count)) return;
  RECT first{};
  ::SendMessageW(tab.hwnd, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  for (int least = first.right - first.left - 1; least >= 0; --least) {
    ::SendMessageW(tab.hwnd, TCM_SETMINTABWIDTH, 0, least);
    if (TabCaptionsFit(tab.hwnd, count)) return;
  }
}

void UpdateTabPages(NativeControl& tab) {
  if (!tab.hwnd) return;
  FitTabCaptions(tab);
  RECT area;
  ::GetClientRect(tab.hwnd, &area);
  ::SendMessageW(tab.hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  const LRESULT current = ::SendMessageW(tab.hwnd, TCM_GETCURSEL, 0, 0);
  for (NativeControl* page : PagesOf(tab)) {
    const bool shown = page->pageIndex == current && IsShown(*page);
    ::SetWindowPos(page->hwnd, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
}

void RepaintUnder(NativeControl& c) {
  if (!c.outer) return;
  HWND parent = ::GetParent(c.outer);
  RECT r;
  ::GetWindowRect(c.outer, &r);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  ::RedrawWindow(parent, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HBRUSH BackgroundBrush(const NativeControl* c) {
  for (const NativeControl* p = c; p; p = p->Parent())
    if (p->background) return p->background.get();
  return c ? WindowBrush(*c->owner) : ::GetSysColorBrush(COLOR_BTNFACE);
}

// ---------------------------------------------------------------- events

void OnCommand(NativeControl& c, UINT code) {
  switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::PictureButton:
    case ControlKind::CheckBox:
      if (code == BN_CLICKED) Dispatch(c, EventKind::Clicked);
      break;
    case ControlKind::RadioButton:
      if (code == BN_CLICKED) {
        c.state->props[CheckedProperty] = 1;
        PutChecked(c);
        Dispatch(c, EventKind::Clicked);
      }
      break;
    case ControlKind::MenuItem:
      if (code == 0 || code == 1) Dispatch(c, EventKind::Clicked);
      break;
    case ControlKind::Edit:
      if (code == EN_CHANGE && !c.muted) Dispatch(c, EventKind::Changed);
      break;
    case ControlKind::ComboBox:
      if (code == CBN_SELCHANGE && !c.muted) {
        TakeComboSelection(c);
        TakeComboText(c);
        Dispatch(c, EventKind::Changed);
      }
      break;
    case ControlKind::ColorPicker:
      if (code == CBN_SELCHANGE && !c.muted) OnColorChosen(c);
      break;
    case ControlKind::CheckListBox:
      if (code == LBN_SELCHANGE && !c.muted) Dispatch(c, EventKind::Changed);
      break;
    default:
      break;
  }
}

LRESULT OnNotify(NativeControl& c, const NMHDR& header) {
  switch (c.kind) {
    case ControlKind::Tab:
      if (header.code == TCN_SELCHANGE) {
        UpdateTabPages(c);
        TakePage(c);
        if (!c.muted) Dispatch(c, EventKind::Changed);
      }
      break;
    case ControlKind::DateBox:
      if (header.code == DTN_DATETIMECHANGE && !c.muted) Dispatch(c, EventKind::Changed);
      break;
    case ControlKind::MonthCalendar:
      if (header.code == MCN_SELCHANGE && !c.muted) Dispatch(c, EventKind::Changed);
      break;
    default:
      break;
  }
  return 0;
}

HBRUSH OnControlColor(NativeControl& c, HDC dc) {
  switch (c.kind) {
    case ControlKind::TransparentLabel:
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, TextColorOf(c));
      return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    case ControlKind::Label: {
      // A plain label keeps its own look over a window whose colour changes:
      // its own colour, a container's, or the system's, never the window's.
      ::SetTextColor(dc, TextColorOf(c));
      for (const NativeControl* p = &c; p; p = p->Parent()) {
        if (p->background) {
          ::SetBkColor(dc, BackgroundColorOf(*p));
          return p->background.get();
        }
      }
      ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
      return ::GetSysColorBrush(COLOR_BTNFACE);
    }
    case ControlKind::Hyperlink:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox:
      ::SetTextColor(dc, TextColorOf(c));
      ::SetBkColor(dc, BackgroundColorOf(c));
      return BackgroundBrush(&c);
    case ControlKind::Edit:
      if (!::IsWindowEnabled(c.hwnd)) return nullptr;  // the system's grey says "disabled"
      ::SetTextColor(dc, TextColorOf(c));
      ::SetBkColor(dc, BackgroundColorOf(c));
      return BackgroundBrush(&c);
    default:
      return nullptr;
  }
}

void OnTimer(NativeControl& c) {
  Dispatch(c, EventKind::Timer);
}

void OnChooseCustomColor(NativeControl& c) {
  static COLORREF customColors[16] = {};
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = TopWindow(c);
  dialog.rgbResult = StoredColor(c);
  dialog.lpCustColors = customColors;
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!::ChooseColorW(&dialog)) {
    Mute mute(c);
    ::SendMessageW(c.hwnd, CB_SETCURSEL, c.lastColorIndex, 0);
    return;
  }
  SelectColor(c, dialog.rgbResult);
  c.state->props[SelectedColorProperty] = static_cast<double>(dialog.rgbResult);
  Dispatch(c, EventKind::Changed);
}

namespace {

void DrawPictureButton(NativeControl& c, const DRAWITEMSTRUCT& item) {
  RECT box = item.rcItem;
  ::FillRect(item.hDC, &box, BackgroundBrush(&c));
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const Picture& look = pressed && c.pressedPicture ? c.pressedPicture : c.picture;
  if (look) {
    DrawPicture(item.hDC, look, box, c.HasStyle(Stretch));
  } else {
    ::DrawFrameControl(item.hDC, &box, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  }
}

void DrawListEntry(NativeControl& c, const DRAWITEMSTRUCT& item, bool colorEntry) {
  if (item.itemID == static_cast<UINT>(-1)) return;
  RECT r = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  ::FillRect(item.hDC, &r, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SelectedObject font(item.hDC, FontOf(c));
  const int side = std::max<int>(1, r.bottom - r.top - 4);
  RECT mark{r.left + 2, r.top + 2, r.left + 2 + side, r.top + 2 + side};
  const LRESULT data = static_cast<LRESULT>(item.itemData);
  if (!colorEntry) {
    ::DrawFrameControl(item.hDC, &mark, DFC_BUTTON,
                       DFCS_BUTTONCHECK | DFCS_FLAT | (data == 1 ? DFCS_CHECKED : 0));
  } else if (data != kCustomEntry) {
    mark.right = mark.left + side * 2;
    UniqueBrush swatch(::CreateSolidBrush(static_cast<COLORREF>(data)));
    ::FillRect(item.hDC, &mark, swatch.get());
    ::FrameRect(item.hDC, &mark, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  }
  const bool isCombo = colorEntry;
  const UINT lenMsg = isCombo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
  const UINT textMsg = isCombo ? CB_GETLBTEXT : LB_GETTEXT;
  const LRESULT length = ::SendMessageW(c.hwnd, lenMsg, item.itemID, 0);
  if (length <= 0) return;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  ::SendMessageW(c.hwnd, textMsg, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  RECT words{mark.right + 4, r.top, r.right, r.bottom};
  if (colorEntry && data == kCustomEntry) words.left = r.left + 2;
  ::SetBkMode(item.hDC, TRANSPARENT);
  ::SetTextColor(item.hDC, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : TextColorOf(c));
  ::DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &words,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (item.itemState & ODS_FOCUS) ::DrawFocusRect(item.hDC, &r);
}

}  // namespace

void OnDrawItem(NativeControl& c, const DRAWITEMSTRUCT& item) {
  switch (c.kind) {
    case ControlKind::PictureButton:
      DrawPictureButton(c, item);
      break;
    case ControlKind::CheckListBox:
      DrawListEntry(c, item, false);
      break;
    case ControlKind::ColorPicker:
      DrawListEntry(c, item, true);
      break;
    default:
      break;
  }
}

void OnMeasureItem(NativeControl& c, MEASUREITEMSTRUCT& item) {
  item.itemHeight = static_cast<UINT>(FontLineHeight(FontOf(c)) + 4);
}

void PaintPanel(NativeControl& c, HDC dc, const RECT& client) {
  switch (c.kind) {
    case ControlKind::Canvas:
      if (c.canvas) {
        ::BitBlt(dc, 0, 0, c.canvas->width, c.canvas->height, c.canvas->dc.get(), 0, 0, SRCCOPY);
        return;
      }
      break;
    case ControlKind::PictureBox:
      ::FillRect(dc, &client, BackgroundBrush(&c));
      if (c.picture) DrawPicture(dc, c.picture, client, c.HasStyle(Stretch));
      return;
    default:
      break;
  }
  ::FillRect(dc, &client, BackgroundBrush(&c));
}

// ---------------------------------------------------------------- subclass

namespace {

// The text of a whole number as it is being typed: a leading minus, digits.
bool IsWholeNumberText(std::wstring_view text) {
  if (!text.empty() && text.front() == L'-') text.remove_prefix(1);
  return std::all_of(text.begin(), text.end(), [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; });
}

std::wstring WithSelectionReplaced(HWND edit, std::wstring_view insert) {
  DWORD start = 0, end = 0;
  ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  std::wstring text = WindowText(edit);
  start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
  end = std::clamp<DWORD>(end, start, static_cast<DWORD>(text.size()));
  return text.substr(0, start) + std::wstring(insert) + text.substr(end);
}

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!::OpenClipboard(owner)) return text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    LockedGlobal lock(data);
    if (lock.get()) text = static_cast<const wchar_t*>(lock.get());
  }
  ::CloseClipboard();
  return text;
}

// Pasting into a whole-number box keeps what may stand in a whole number:
// digits, and a minus sign only where it would lead the box's text. The text
// around the selection is read once, so a long paste costs its length.
void PasteWholeNumber(HWND edit) {
  const std::wstring around = WithSelectionReplaced(edit, L"");
  DWORD start = 0;
  ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  start = std::min<DWORD>(start, static_cast<DWORD>(around.size()));
  if (!IsWholeNumberText(around)) return;  // nothing added can make it whole again
  const bool signFollows = start < around.size() && around[start] == L'-';
  std::wstring kept;
  for (wchar_t ch : ClipboardText(edit)) {
    if (ch >= L'0' && ch <= L'9') {
      if (!signFollows) kept += ch;  // no digit stands before the sign
    } else if (ch == L'-' && start == 0 && kept.empty() && !signFollows) {
      kept += ch;
    }
  }
  if (!kept.empty()) ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kept.c_str()));
}

bool IsIntegerBox(const NativeControl& c) {
  return c.kind == ControlKind::Edit && c.state->GetInt(InputModeProperty) == IntegerTextInput;
}

}  // namespace

LRESULT CALLBACK ControlSubclassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  NativeControl& c = *reinterpret_cast<NativeControl*>(data);
  switch (msg) {
    case WM_CHAR:
    case WM_IME_CHAR:
      if (IsIntegerBox(c) && wp >= 0x20) {
        const wchar_t ch = static_cast<wchar_t>(wp);
        if (!IsWholeNumberText(WithSelectionReplaced(h, std::wstring_view(&ch, 1)))) return 0;
      }
      break;
    case WM_PASTE:
      if (IsIntegerBox(c)) {
        PasteWholeNumber(h);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      if (c.kind == ControlKind::Label || c.kind == ControlKind::TransparentLabel) {
        Dispatch(c, EventKind::MouseDown);
        return 0;
      }
      if (c.kind == ControlKind::Hyperlink) {
        Dispatch(c, EventKind::Clicked);
        return 0;
      }
      if (c.kind == ControlKind::CheckListBox) {
        const LRESULT hit = ::SendMessageW(h, LB_ITEMFROMPOINT, 0, lp);
        const LRESULT result = ::DefSubclassProc(h, msg, wp, lp);
        const int itemHeight = static_cast<int>(::SendMessageW(h, LB_GETITEMHEIGHT, 0, 0));
        if (!HIWORD(hit) && static_cast<short>(LOWORD(lp)) < itemHeight + 2) ToggleListItem(c, LOWORD(hit));
        return result;
      }
      break;
    case WM_KEYDOWN:
      if (c.kind == ControlKind::CheckListBox && wp == VK_SPACE) {
        ToggleListItem(c, static_cast<int>(::SendMessageW(h, LB_GETCARETINDEX, 0, 0)));
        return 0;
      }
      break;
    case WM_SETCURSOR:
      if (c.kind == ControlKind::Hyperlink) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_PAINT:
      if (IsDecoration(c) && !wp) {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(h, &ps);
        ExcludeSiblingsAbove(h, dc);
        ::DefSubclassProc(h, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        ::EndPaint(h, &ps);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(h, &ControlSubclassProc, 1);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(h, msg, wp, lp);
}

}  // namespace win32
