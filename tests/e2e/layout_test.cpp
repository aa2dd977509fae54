// The layout of every window on real controls: each window and page is opened
// through the Windows test driver, in skin 24 as the program shows it and in
// the plain look, and every control that shows text has its text drawn
// again, off screen, with the control's own font and wrap mode: labels,
// buttons, check-box and radio captions, tab captions, list entries and what
// edit boxes hold, the texts a pupil types into the small boxes and the
// longest texts the program writes into its result boxes among them. Ink that
// falls outside what the user can see of the control (its client area within
// its parents), or under a sibling lying over it, a text with characters but
// no ink, and an edit box that scrolls its beginning out of view fail the
// check. Every measurement goes to layout-report.tsv and every window to a
// picture in the screenshot folder (layout-NAME.png in skin 24,
// layout-plain-NAME.png in the plain look).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lunar/lunar_calendar.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/ui_core.h"
#include "platform/win32/windows_api.h"
#include "calendar/calendar_windows.h"
#include "fun/fun_windows.h"
#include "shell/shell_windows.h"
#include "shell/skins.h"
#include "solvers/solvers_windows.h"
#include "tools/tools_windows.h"

namespace {

// The one thing the check lets pass: a rule drawn of dashes may run on past
// its label's edge, where what is cut carries nothing.
const char* const kRuleReason =
    "a rule of dashes longer than its label: the form draws the line to the label's edge, and what lies "
    "beyond it carries nothing";

bool IsRule(const std::wstring& text) {
  return !text.empty() && text.find_first_not_of(L"—_-") == std::wstring::npos;
}

const char* ExceptionFor(const std::wstring& text, const std::string& verdict) {
  return verdict == "cut" && IsRule(text) ? kRuleReason : nullptr;
}

// The two looks a pupil meets: the program applies skin 24 at start; the
// plain look is the system's own, with no skin in force.
struct Look {
  const char* name;     // in the report
  const char* picture;  // picture name prefix
  int skin;             // for ApplySkin; 0 takes the skin away
};
constexpr Look kLooks[] = {{"skin 24", "layout-", 24}, {"plain", "layout-plain-", 0}};

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n =
      ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring WideOf(const Text& t) {
  const int n = ::MultiByteToWideChar(936, 0, t.data(), static_cast<int>(t.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(std::max(n, 0)), L'\0');
  if (n > 0) ::MultiByteToWideChar(936, 0, t.data(), static_cast<int>(t.size()), w.data(), n);
  return w;
}

std::string Utf8(const Text& t) {
  return Utf8(WideOf(t));
}

std::wstring WindowTextOf(HWND h) {
  const int n = ::GetWindowTextLengthW(h);
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  ::GetWindowTextW(h, s.data(), n + 1);
  s.resize(static_cast<size_t>(std::max(0, n)));
  return s;
}

std::wstring ClassOf(HWND h) {
  wchar_t name[64] = {};
  ::GetClassNameW(h, name, 64);
  return name;
}

// One text as a control draws it: the rectangle it is laid out in and the
// part of the control the user can see it in, in the control's client
// coordinates.
struct TextJob {
  std::wstring text;
  HFONT font;
  UINT format;
  RECT layout;
  bool centreVertically;  // a wrapped caption centred in its height
  std::optional<RECT> room{};  // where it may be seen, when not the control's own
};

// The ink of one drawn text, counted against what can be seen of it.
struct InkCount {
  RECT box{0, 0, 0, 0};  // the ink's bounds, client coordinates
  bool any = false;
  int outsideRight = 0, outsideLeft = 0, outsideBelow = 0, outsideAbove = 0;
  std::vector<int> underCover;  // per cover rectangle
};

constexpr int kPad = 400;

InkCount DrawAndCount(const TextJob& job, const RECT& room, const std::vector<RECT>& covers) {
  InkCount out;
  out.underCover.assign(covers.size(), 0);
  const int width = (job.layout.right - job.layout.left) + 2 * kPad;
  const int height = (job.layout.bottom - job.layout.top) + 2 * kPad;
  if (width <= 0 || height <= 0) return out;
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
  HGDIOBJ oldFont = ::SelectObject(dc, job.font);
  RECT all{0, 0, width, height};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(0, 0, 0));
  // The surface's origin lies kPad left of and above the layout rectangle.
  const int dx = kPad - job.layout.left, dy = kPad - job.layout.top;
  RECT r{job.layout.left + dx, job.layout.top + dy, job.layout.right + dx, job.layout.bottom + dy};
  if (job.centreVertically) {
    RECT measure = r;
    ::DrawTextW(dc, job.text.c_str(), static_cast<int>(job.text.size()), &measure, job.format | DT_CALCRECT);
    const int textHeight = measure.bottom - measure.top;
    r.top += ((r.bottom - r.top) - textHeight) / 2;
    r.bottom = r.top + textHeight;
  }
  ::DrawTextW(dc, job.text.c_str(), static_cast<int>(job.text.size()), &r, job.format | DT_NOCLIP);
  ::GdiFlush();
  const auto* px = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if ((px[y * width + x] & 0xFFFFFF) == 0xFFFFFF) continue;
      const int cx = x - dx, cy = y - dy;
      if (!out.any) out.box = {cx, cy, cx + 1, cy + 1};
      out.any = true;
      out.box.left = std::min<LONG>(out.box.left, cx);
      out.box.top = std::min<LONG>(out.box.top, cy);
      out.box.right = std::max<LONG>(out.box.right, cx + 1);
      out.box.bottom = std::max<LONG>(out.box.bottom, cy + 1);
      if (cx >= room.right) ++out.outsideRight;
      if (cx < room.left) ++out.outsideLeft;
      if (cy >= room.bottom) ++out.outsideBelow;
      if (cy < room.top) ++out.outsideAbove;
      for (size_t i = 0; i < covers.size(); ++i) {
        const POINT p{cx, cy};
        if (::PtInRect(&covers[i], p)) ++out.underCover[i];
      }
    }
  ::SelectObject(dc, oldFont);
  ::SelectObject(dc, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  return out;
}

HFONT FontOfWindow(HWND h) {
  HFONT f = reinterpret_cast<HFONT>(::SendMessageW(h, WM_GETFONT, 0, 0));
  return f ? f : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

int LineHeight(HFONT font) {
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(screen, font);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(screen, &tm);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  return tm.tmHeight;
}

RECT ClientOf(HWND h) {
  RECT r{};
  ::GetClientRect(h, &r);
  return r;
}

// What of the control's client area is not cut away by its parents, in its
// own client coordinates.
RECT VisibleRoom(HWND h, RECT room) {
  for (HWND p = ::GetParent(h); p; p = ::GetParent(p)) {
    RECT parent = ClientOf(p);
    ::MapWindowPoints(p, h, reinterpret_cast<POINT*>(&parent), 2);
    ::IntersectRect(&room, &room, &parent);
    if (!(::GetWindowLongPtrW(p, GWL_STYLE) & WS_CHILD)) break;
  }
  return room;
}

// The visible siblings above the control that are not see-through, each with
// its rectangle in the control's client coordinates.
std::vector<std::pair<HWND, RECT>> CoversOf(HWND h) {
  std::vector<std::pair<HWND, RECT>> out;
  for (HWND s = ::GetWindow(h, GW_HWNDPREV); s; s = ::GetWindow(s, GW_HWNDPREV)) {
    if (!::IsWindowVisible(s)) continue;
    if (::GetWindowLongPtrW(s, GWL_EXSTYLE) & WS_EX_TRANSPARENT) continue;
    RECT r{};
    ::GetWindowRect(s, &r);
    ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
    out.push_back({s, r});
  }
  return out;
}

std::wstring TrimEnd(std::wstring s) {
  while (!s.empty() && (s.back() == L' ' || s.back() == L'\r' || s.back() == L'\n')) s.pop_back();
  return s;
}

// The texts a control shows, as it lays them out.
std::vector<TextJob> JobsOf(const runtime::ControlState& c, HWND h) {
  std::vector<TextJob> jobs;
  const RECT client = ClientOf(h);
  const HFONT font = FontOfWindow(h);
  const LONG_PTR style = ::GetWindowLongPtrW(h, GWL_STYLE);
  auto add = [&](std::wstring text, UINT format, RECT layout, bool centre = false) {
    text = TrimEnd(std::move(text));
    if (!text.empty()) jobs.push_back({std::move(text), font, format | DT_NOPREFIX, layout, centre});
  };
  switch (c.kind) {
    case ControlKind::Label:
    case ControlKind::TransparentLabel:
    case ControlKind::Hyperlink: {
      const LONG_PTR type = style & SS_TYPEMASK;
      UINT format = DT_EXPANDTABS;
      if (type == SS_CENTER)
        format |= DT_CENTER | DT_WORDBREAK;
      else if (type == SS_RIGHT)
        format |= DT_RIGHT | DT_WORDBREAK;
      else if (type == SS_LEFT)
        format |= DT_WORDBREAK;
      else if (type != SS_LEFTNOWORDWRAP)
        break;
      // One line laid at the label's vertical centre.
      if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
      add(WindowTextOf(h), format, client);
      break;
    }
    case ControlKind::Tab: {
      // Each caption centred in its tab; what the strip shows ends at the
      // scroll arrows, when the tab control shows them.
      RECT strip = client;
      if (HWND arrows = ::FindWindowExW(h, nullptr, UPDOWN_CLASSW, nullptr); arrows && ::IsWindowVisible(arrows)) {
        RECT r{};
        ::GetWindowRect(arrows, &r);
        ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
        strip.right = std::min(strip.right, r.left);
      }
      const LRESULT n = ::SendMessageW(h, TCM_GETITEMCOUNT, 0, 0);
      for (LRESULT i = 0; i < n; ++i) {
        wchar_t caption[256] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        item.cchTextMax = 255;
        RECT r{};
        if (!::SendMessageW(h, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item)) ||
            !::SendMessageW(h, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)))
          continue;
        RECT room{};
        ::IntersectRect(&room, &r, &strip);
        const std::wstring text = TrimEnd(caption);
        if (!text.empty())
          jobs.push_back({text, font, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, r, false, room});
      }
      break;
    }
    case ControlKind::Button: {
      RECT inside = client;
      ::InflateRect(&inside, -2, -2);
      const bool wraps = (style & BS_MULTILINE) != 0;
      add(WindowTextOf(h), DT_CENTER | (wraps ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER), inside, wraps);
      break;
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
      RECT inside = client;
      inside.left += 16;  // the box and its gap
      add(WindowTextOf(h), DT_SINGLELINE | DT_VCENTER, inside);
      break;
    }
    case ControlKind::GroupBox: {
      // The frame is the container's first child; its caption sits on the top edge.
      HWND frame = ::FindWindowExW(h, nullptr, L"BUTTON", nullptr);
      if (!frame) break;
      RECT caption = ClientOf(frame);
      caption.left += 8;
      caption.right -= 2;
      caption.bottom = caption.top + LineHeight(FontOfWindow(frame));
      jobs.clear();
      const std::wstring text = TrimEnd(WindowTextOf(frame));
      if (!text.empty())
        jobs.push_back({text, FontOfWindow(frame), DT_SINGLELINE | DT_NOPREFIX, caption, false});
      break;
    }
    case ControlKind::Edit: {
      if (style & ES_MULTILINE) break;  // wraps and scrolls; its first line is checked apart
      const LRESULT margins = ::SendMessageW(h, EM_GETMARGINS, 0, 0);
      RECT inside = client;
      inside.left += LOWORD(margins);
      inside.right -= HIWORD(margins);
      const UINT align = (style & ES_CENTER) ? DT_CENTER : (style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
      if (!(style & ES_PASSWORD)) add(WindowTextOf(h), align | DT_SINGLELINE | DT_VCENTER, inside);
      break;
    }
    case ControlKind::ComboBox: {
      const LRESULT at = ::SendMessageW(h, CB_GETCURSEL, 0, 0);
      if (at < 0) break;
      const LRESULT n = ::SendMessageW(h, CB_GETLBTEXTLEN, at, 0);
      std::wstring text(static_cast<size_t>(std::max<LRESULT>(n, 0)) + 1, L'\0');
      ::SendMessageW(h, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<size_t>(std::max<LRESULT>(n, 0)));
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      RECT inside = client;
      if (::GetComboBoxInfo(h, &info)) inside = info.rcItem;
      add(text, DT_SINGLELINE | DT_VCENTER, inside);
      break;
    }
    case ControlKind::CheckListBox: {
      const int item = static_cast<int>(::SendMessageW(h, LB_GETITEMHEIGHT, 0, 0));
      const LRESULT n = ::SendMessageW(h, LB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < n; ++i) {
        const LRESULT len = ::SendMessageW(h, LB_GETTEXTLEN, i, 0);
        std::wstring text(static_cast<size_t>(std::max<LRESULT>(len, 0)) + 1, L'\0');
        ::SendMessageW(h, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(std::max<LRESULT>(len, 0)));
        // As the list draws an entry: its check box, then the words beside it.
        RECT row{client.left + 2 + std::max(1, item - 4) + 4, 0, client.right, item};
        add(text, DT_SINGLELINE | DT_VCENTER, row);
      }
      break;
    }
    case ControlKind::DateBox: {
      RECT inside = client;
      inside.left += 2;
      inside.right -= ::GetSystemMetrics(SM_CXVSCROLL) + 2;
      add(WindowTextOf(h), DT_SINGLELINE | DT_VCENTER, inside);
      break;
    }
    default:
      break;
  }
  return jobs;
}

struct Finding {
  std::string look, window, control, text;
  int needW, needH, roomW, roomH;
  std::string verdict;
  bool fails;
};

class LayoutCheck {
 public:
  LayoutCheck(UiDriver& driver, const Look& look) : driver_(driver), look_(look) {}

  // Checks and pictures every open window, under `step` when a window is
  // shown in several states; `prepare` runs first, in the same turn of the
  // GUI thread, so that no timer rewrites what it wrote before the check.
  void CheckOpenWindows(const std::string& step = "", const std::function<void()>& prepare = {}) {
    driver_.Run([&] {
      if (prepare) prepare();
      for (auto& w : runtime::Instances()) {
        if (!w->open || !w->native || !w->form) continue;
        const std::string name = std::string(w->form->name) + (step.empty() ? "" : "-" + step);
        if (!seen_.insert(name).second) continue;
        windows_.push_back(name);
        CheckWindow(*w, name);
      }
    });
  }

  const std::vector<Finding>& Findings() const { return findings_; }
  const std::vector<std::string>& Windows() const { return windows_; }

 private:
  void CheckWindow(runtime::WindowInstance& w, const std::string& name) {
    std::filesystem::create_directories(SCREENSHOT_DIR);
    SaveWindowPicture(*w.form, std::string(SCREENSHOT_DIR) + "/" + look_.picture + name + ".png");
    const size_t before = findings_.size();
    for (auto& c : w.controls) {
      HWND h = reinterpret_cast<HWND>(c->native);
      if (!h || !::IsWindow(h) || !::IsWindowVisible(h)) continue;
      const Text& control = c->name;
      if (c->kind == ControlKind::Edit) CheckEditScroll(name, control, h);
      if (c->kind == ControlKind::MonthCalendar) CheckCalendarArrows(name, control, h);
      for (const TextJob& job : JobsOf(*c, h)) Measure(name, control, h, job);
    }
    // A window without any text still has its line, so the report lists every window.
    if (findings_.size() == before) findings_.push_back({look_.name, name, "", "", 0, 0, 0, 0, "no text", false});
  }

  // A month calendar's arrow buttons turn its month: every point of them is
  // the calendar's to draw and to be clicked, whatever lies over its title.
  void CheckCalendarArrows(const std::string& window, const Text& control, HWND h) {
    RECT client = ClientOf(h);
    // A calendar under a window laid over all of it is not in view.
    RECT whole{};
    ::GetWindowRect(h, &whole);
    for (const auto& [cover, r] : CoversOf(h)) {
      RECT at = r, both{};
      ::MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&at), 2);
      if (::IntersectRect(&both, &at, &whole) && ::EqualRect(&both, &whole)) return;
    }
    RECT arrows[2] = {};
    for (int y = 0; y < client.bottom / 2; ++y)
      for (int x = 0; x < client.right; ++x) {
        MCHITTESTINFO info{};
        info.cbSize = MCHITTESTINFO_V1_SIZE;
        info.pt = POINT{x, y};
        ::SendMessageW(h, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        const int which = info.uHit == MCHT_TITLEBTNPREV ? 0 : info.uHit == MCHT_TITLEBTNNEXT ? 1 : -1;
        const RECT point{x, y, x + 1, y + 1};
        if (which >= 0) ::UnionRect(&arrows[which], &arrows[which], &point);
      }
    const wchar_t* names[] = {L"◀", L"▶"};
    for (int i = 0; i < 2; ++i) {
      std::set<HWND> over;
      for (int y = arrows[i].top; y < arrows[i].bottom; ++y)
        for (int x = arrows[i].left; x < arrows[i].right; ++x) {
          POINT p{x, y};
          ::ClientToScreen(h, &p);
          if (HWND at = ::WindowFromPoint(p); at != h) over.insert(at);
        }
      std::string verdict = ::IsRectEmpty(&arrows[i]) ? "no arrow" : "";
      for (HWND o : over) verdict += (verdict.empty() ? "arrow covered by " : "+") + NameOf(o);
      Record(window, control, names[i], arrows[i], client, verdict.empty() ? "ok" : verdict, !verdict.empty());
    }
  }

  // A box of several lines opens at its first line; a box of one line shows
  // its first character, also when the caret stands after its last, as it
  // does after typing.
  void CheckEditScroll(const std::string& window, const Text& control, HWND h) {
    if (::GetWindowTextLengthW(h) == 0) return;
    if (::GetWindowLongPtrW(h, GWL_STYLE) & ES_MULTILINE) {
      const LRESULT first = ::SendMessageW(h, EM_GETFIRSTVISIBLELINE, 0, 0);
      if (first != 0)
        Record(window, control, WindowTextOf(h), {0, 0, 0, 0}, ClientOf(h),
               "opens scrolled to line " + std::to_string(first), true);
      return;
    }
    const LRESULT at = ::SendMessageW(h, EM_POSFROMCHAR, 0, 0);
    const int firstLeft = static_cast<short>(LOWORD(at));
    const int margin = LOWORD(::SendMessageW(h, EM_GETMARGINS, 0, 0));
    if (at != -1 && firstLeft < margin)
      Record(window, control, WindowTextOf(h), {0, 0, 0, 0}, ClientOf(h),
             "scrolled: its first character starts at x = " + std::to_string(firstLeft), true);
  }

  void Measure(const std::string& window, const Text& control, HWND h, const TextJob& job) {
    RECT room = job.room.value_or(job.layout);
    if ((job.format & DT_SINGLELINE) && !job.room) {
      // A single line may use the control's whole height.
      const RECT client = ClientOf(h);
      room.top = client.top;
      room.bottom = client.bottom;
    }
    room = VisibleRoom(h, room);
    const auto covers = CoversOf(h);
    std::vector<RECT> rects;
    for (const auto& c : covers) rects.push_back(c.second);
    const InkCount ink = DrawAndCount(job, room, rects);
    std::string verdict;
    // Characters that draw nothing say nothing, wherever they stand.
    if (!ink.any && job.text.find_first_not_of(L" \t\r\n\u3000") != std::wstring::npos) verdict = "no ink";
    if (ink.outsideRight || ink.outsideLeft) verdict = "cut";
    if (ink.outsideBelow) verdict += verdict.empty() ? "below" : "+below";
    if (ink.outsideAbove) verdict += verdict.empty() ? "above" : "+above";
    for (size_t i = 0; i < covers.size(); ++i)
      if (ink.underCover[i])
        verdict += (verdict.empty() ? "covered by " : "+covered by ") + NameOf(covers[i].first);
    Record(window, control, job.text, ink.box, room, verdict.empty() ? "ok" : verdict, !verdict.empty());
  }

  std::string NameOf(HWND h) {
    for (auto& w : runtime::Instances())
      for (auto& c : w->controls)
        if (reinterpret_cast<HWND>(c->native) == h) return Utf8(c->name);
    return Utf8(ClassOf(h));
  }

  void Record(const std::string& window, const Text& control, const std::wstring& text, RECT ink, RECT room,
              std::string verdict, bool bad) {
    const char* reason = bad ? ExceptionFor(text, verdict) : nullptr;
    if (reason) verdict += " (excepted: " + Utf8(Text(reason)) + ")";
    findings_.push_back({look_.name, window, Utf8(control), Utf8(text), static_cast<int>(ink.right),
                         static_cast<int>(ink.bottom), static_cast<int>(room.right),
                         static_cast<int>(room.bottom), verdict, bad && !reason});
  }

  UiDriver& driver_;
  const Look& look_;
  std::set<std::string> seen_;
  std::vector<std::string> windows_;
  std::vector<Finding> findings_;
};

std::string OneLine(std::string s) {
  for (char& ch : s)
    if (ch == '\r' || ch == '\n' || ch == '\t') ch = ' ';
  return s;
}

void WriteReport(const std::vector<Finding>& findings) {
  std::ofstream out(std::string(REPORT_DIR) + "/layout-report.tsv", std::ios::binary);
  out << "look\twindow\tcontrol\ttext\tneeded w x h\troom w x h\tverdict\n";
  for (const Finding& f : findings)
    out << f.look << '\t' << f.window << '\t' << f.control << '\t' << OneLine(f.text) << '\t' << f.needW << " x " << f.needH
        << '\t' << f.roomW << " x " << f.roomH << '\t' << f.verdict << '\n';
}

// As a click on a page's caption does: the tab control changes its page and
// tells its parent.
void SelectPage(UiDriver& driver, Window window, const char* tabName, int page) {
  driver.Run([&] {
    runtime::WindowInstance* w = runtime::FindInstance(window);
    runtime::ControlState* c = w ? w->Find(tabName) : nullptr;
    HWND tab = c ? reinterpret_cast<HWND>(c->native) : nullptr;
    ASSERT_NE(tab, nullptr);
    ::SendMessageW(tab, TCM_SETCURSEL, page, 0);
    NMHDR header{tab, static_cast<UINT_PTR>(::GetDlgCtrlID(tab)), static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageW(::GetParent(tab), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  });
}

// The widest texts that the program writes from the clock, whatever the
// moment: a date and time whose every part has two digits (8s, the widest
// digit of a proportional face), the longest lunar month and day names, the
// highest hours, minutes and seconds. The checks write them in, so that the
// verdict never rests on the moment the test runs at.
const char* const kWidestDateTime = "2028年12月28日18时58分58秒";
const DateTime kWidestDate = MakeDateTime(2028, 12, 28);
const std::string kWidestWorldClock = std::string(kWidestDateTime) + " 星期三";

struct WidestText {
  const char* control;
  const char* text;  // nullptr: the date kWidestDate, in a date box
};

void WriteWidest(Window window, const std::vector<WidestText>& rows) {
  for (const WidestText& row : rows) {
    if (row.text)
      WriteControlProperty(window, row.control, TextProperty, Text(row.text));
    else
      WriteControlProperty(window, row.control, DateValueProperty, kWidestDate);
  }
}

const std::vector<WidestText> kWidestTasksPage = {{"编辑框2", kWidestDateTime},
                                                  {"编辑框4", kWidestDateTime},
                                                  {"编辑框6", kWidestDateTime},
                                                  {"编辑框7", kWidestDateTime}};
const std::vector<WidestText> kWidestTimePage = {{"标签5", kWidestWorldClock.c_str()},
                                                 {"标签6", kWidestWorldClock.c_str()},
                                                 {"标签7", kWidestWorldClock.c_str()},
                                                 {"标签10", kWidestWorldClock.c_str()},
                                                 {"公历时编辑框1", "23"},
                                                 {"公历分编辑框1", "59"},
                                                 {"公历秒编辑框1", "59"},
                                                 {"公历日期框1", nullptr}};
const std::vector<WidestText> kWidestSolarPage = {
    {"公历时编辑框", "23"}, {"公历分编辑框", "59"}, {"公历秒编辑框", "59"}, {"公历时1", "23"},
    {"公历分1", "59"},      {"公历秒1", "59"},      {"公历日期框", nullptr}};
const std::vector<WidestText> kWidestCardPage = {
    {"透明标签1", "2028年12月"}, {"透明标签2", "28"}, {"透明标签5", "农历:二零二八年十一月廿八"}};

// The solar terms' list with every term at the widest moment of a year.
void WriteWidestTerms() {
  Text items;
  for (int term = 1; term <= kSolarTermCount; ++term)
    items += (term > 1 ? Text("\r\n") : Text()) + SolarTermName(term) + ":12月28日18时58分58秒";
  WriteControlProperty(LunarClockWindow(), "选择列表框1", ListItemsProperty, items);
}

const std::vector<const Form& (*)()>& PlainWindows() {
  static const std::vector<const Form& (*)()> windows = {
      &SplashWindow,         &MainWindow,         &SkinPickerWindow,       &AboutWindow,
      &VersionWindow,        &UpdateNotesWindow,  &LinearSystemWindow,     &InverseGraphWindow,
      &CalculatorWindow,     &AtomicMassWindow,   &ClockWindow,            &RelationshipTestWindow,
      &CharacterScoreWindow, &QqChatWindow,       &QqOnlineChatWindow};
  return windows;
}

// The widest text of two characters a pupil types without an input method,
// in the box's own font; of equally wide ones a digit first.
std::wstring WidestTwoCharacters(HWND box) {
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(screen, FontOfWindow(box));
  std::wstring keys = L"0123456789-";
  for (wchar_t ch = 0x21; ch < 0x7F; ++ch) keys += ch;
  wchar_t widest = L'0';
  int most = -1;
  for (wchar_t ch : keys) {
    SIZE size{};
    if (::GetTextExtentPoint32W(screen, &ch, 1, &size) && size.cx > most) most = size.cx, widest = ch;
  }
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  return std::wstring(2, widest);
}

// What a pupil types into a window, and the button pressed then: the texts
// typed, and the answers the program writes, are checked as the window
// shows them afterwards. A null text is the widest two-character input.
struct Typing {
  const char* step;
  const Form& (*window)();
  std::vector<std::pair<const char*, const char*>> typed;  // box, text
  const char* button = nullptr;
};

std::vector<std::pair<const char*, const char*>> InEveryLinearBox(const char* text) {
  std::vector<std::pair<const char*, const char*>> out;
  for (const char* box : {"编辑框1", "编辑框3", "编辑框6", "编辑框2", "编辑框4", "编辑框5"}) out.push_back({box, text});
  return out;
}

const std::vector<Typing>& Typings() {
  static const std::vector<Typing> rows = {
      // The linear system's 16 × 16 boxes: a sign and a digit, two digits.
      {"typed-minus1", &LinearSystemWindow, InEveryLinearBox("-1")},
      {"typed-10", &LinearSystemWindow, InEveryLinearBox("10")},
      {"typed-minus9", &LinearSystemWindow, InEveryLinearBox("-9")},
      {"typed-widest", &LinearSystemWindow, InEveryLinearBox(nullptr)},
      // The longest mass the lookup writes: copper's and chlorine's.
      {"answer-copper", &AtomicMassWindow, {{"编辑框1", "铜"}}, "按钮1"},
      {"answer-chlorine", &AtomicMassWindow, {{"编辑框1", "Cl"}}, "按钮1"},
  };
  return rows;
}

// Types the row's texts as a pupil would.
void TypeRow(UiDriver& driver, const Typing& row) {
  for (const auto& [box, text] : row.typed) {
    Text typed = text ? Text(text) : Text();
    if (!text) {
      driver.Run([&] {
        runtime::ControlState* c = runtime::FindInstance(row.window())->Find(box);
        for (wchar_t ch : WidestTwoCharacters(reinterpret_cast<HWND>(c->native)))
          typed += static_cast<char>(ch);  // printable ASCII
      });
    }
    EXPECT_TRUE(driver.Type(row.window(), box, typed)) << row.step << " " << box;
  }
  if (row.button) {
    EXPECT_TRUE(driver.Click(row.window(), row.button)) << row.step;
  }
}

// A driver of its own for each window, in the look: the skin is applied
// before the window opens, and once more after, since the main window applies
// the program's own skin when it is created.
std::unique_ptr<UiDriver> StartIn(const Look& look) {
  auto driver = MakeUiDriver();
  driver->Start([] {});
  driver->Run([&] { ApplySkin(look.skin); });
  return driver;
}

// The library file a run before left is used as it stands: the embedded
// copy is written afresh, as on a pupil's first start.
void RemoveSkinLibraryFile() {
  const std::wstring path = WideOf(RunDirectory() + "\\SkinH_EL.dll");
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::DeleteFileW(path.c_str());
}

void Restyle(UiDriver& driver, const Look& look) {
  driver.Run([&] { ApplySkin(look.skin); });
}

// Every window and page of the program in one look.
void CheckEveryWindow(const Look& look, std::vector<Finding>& all, std::vector<std::string>& windows) {
  auto collect = [&](LayoutCheck& check) {
    all.insert(all.end(), check.Findings().begin(), check.Findings().end());
    windows.insert(windows.end(), check.Windows().begin(), check.Windows().end());
  };

  // The windows that open on their own, each after its timers had a tick,
  // then as they show what a pupil types and what the program answers.
  for (auto window : PlainWindows()) {
    auto driver = StartIn(look);
    driver->Run([&] { OpenWindow(window(), Modeless); });
    // The splash opens the main window at its first tick: it is seen before.
    driver->AdvanceClock(window == &SplashWindow ? 100 : 1200);
    while (auto box = driver->PendingMessageBox()) driver->AnswerMessageBox(OkButtonResult);
    Restyle(*driver, look);
    driver->AdvanceClock(100);
    LayoutCheck check(*driver, look);
    check.CheckOpenWindows();
    for (const Typing& row : Typings()) {
      if (row.window != window) continue;
      TypeRow(*driver, row);
      driver->AdvanceClock(100);
      check.CheckOpenWindows(row.step);
    }
    if (window == &ClockWindow)
      check.CheckOpenWindows("widest", [] { WriteWidest(ClockWindow(), {{"标签1", kWidestDateTime}}); });
    collect(check);
    driver->Stop();
  }
  // The lunar clock's five pages, and the panels its buttons lay over them.
  {
    auto driver = StartIn(look);
    driver->Run([] { OpenWindow(LunarClockWindow(), Modeless); });
    LayoutCheck check(*driver, look);
    const char* pages[] = {"lunar", "solar", "card", "time", "tasks"};
    const std::vector<WidestText>* widest[] = {nullptr, &kWidestSolarPage, &kWidestCardPage,
                                               &kWidestTimePage, &kWidestTasksPage};
    for (int page = 0; page < 5; ++page) {
      SelectPage(*driver, LunarClockWindow(), "选择夹1", page);
      driver->AdvanceClock(1200);
      check.CheckOpenWindows(pages[page]);
      if (widest[page])
        check.CheckOpenWindows(std::string(pages[page]) + "-widest",
                               [&] { WriteWidest(LunarClockWindow(), *widest[page]); });
    }
    SelectPage(*driver, LunarClockWindow(), "选择夹1", 0);
    driver->Click(LunarClockWindow(), "按钮公历说明");
    driver->AdvanceClock(300);
    check.CheckOpenWindows("lunar-essay");
    SelectPage(*driver, LunarClockWindow(), "选择夹1", 1);
    driver->Click(LunarClockWindow(), "按钮4");
    driver->AdvanceClock(300);
    check.CheckOpenWindows("solar-essay");
    check.CheckOpenWindows("solar-essay-widest",
                           [] { WriteWidest(LunarClockWindow(), {{"透明标签1", "公元2028年12月"}}); });
    SelectPage(*driver, LunarClockWindow(), "选择夹1", 2);
    driver->Click(LunarClockWindow(), "按钮8");
    driver->AdvanceClock(300);
    check.CheckOpenWindows("card-pillars");
    driver->Click(LunarClockWindow(), "按钮7");
    driver->AdvanceClock(300);
    check.CheckOpenWindows("card-terms");
    check.CheckOpenWindows("card-terms-widest", &WriteWidestTerms);
    collect(check);
    driver->Stop();
  }

  // The help hub, each how-to page it opens and each page of pictures.
  {
    auto driver = StartIn(look);
    driver->Run([] { OpenWindow(HelpHubWindow(), Modeless); });
    LayoutCheck check(*driver, look);
    check.CheckOpenWindows();
    for (const char* button : {"按钮3", "按钮2", "按钮4", "按钮6", "按钮5", "按钮1", "按钮8"}) {
      driver->Click(HelpHubWindow(), button);
      driver->AdvanceClock(300);
      check.CheckOpenWindows();
      // The how-to page's button opens its pictures.
      const Form* howTo = nullptr;
      driver->Run([&] {
        for (auto& w : runtime::Instances())
          if (w->open && w->form != &HelpHubWindow()) howTo = w->form;
      });
      ASSERT_NE(howTo, nullptr) << button;
      driver->Click(*howTo, "按钮1");
      driver->AdvanceClock(300);
      check.CheckOpenWindows();
      std::vector<const Form*> open;
      driver->Run([&] {
        for (auto& w : runtime::Instances())
          if (w->open && w->form != &HelpHubWindow()) open.push_back(w->form);
      });
      for (auto it = open.rbegin(); it != open.rend(); ++it) driver->CloseWindow(**it);
    }
    collect(check);
    driver->Stop();
  }
}

// Every window and page of the program in both looks, so that the report
// covers them all.
TEST(Layout, EveryWindowShowsItsTextsWhole) {
  std::vector<Finding> all;
  std::vector<std::string> expected;
  for (auto window : PlainWindows()) expected.push_back(window().name);
  for (const Typing& row : Typings()) expected.push_back(std::string(row.window().name) + "-" + row.step);
  expected.push_back("ClockWindow-widest");
  for (const char* page : {"lunar", "solar", "card", "time", "tasks", "lunar-essay", "solar-essay",
                           "card-pillars", "card-terms", "solar-widest", "card-widest", "time-widest",
                           "tasks-widest", "card-terms-widest", "solar-essay-widest"})
    expected.push_back(std::string("LunarClockWindow-") + page);
  expected.push_back("HelpHubWindow");
  for (const char* tool :
       {"Quadratic", "LinearSystem", "AtomicMass", "Relationship", "QqChat", "QqOnline", "CharacterScore"}) {
    expected.push_back(std::string(tool) + "HowToWindow");
    expected.push_back(std::string(tool) + "HowToPictureWindow");
  }
  RemoveSkinLibraryFile();
  for (const Look& look : kLooks) {
    if (look.skin) {
      auto driver = StartIn(look);
      ASSERT_NE(::GetModuleHandleW(L"SkinH_EL.dll"), nullptr) << "the skin library did not load";
      driver->Stop();
    }
    std::vector<std::string> windows;
    CheckEveryWindow(look, all, windows);
    // The report covers every window and page.
    for (const std::string& name : expected)
      EXPECT_NE(std::find(windows.begin(), windows.end(), name), windows.end()) << look.name << ": " << name;
  }
  WriteReport(all);
  for (const Finding& f : all)
    EXPECT_FALSE(f.fails) << f.look << ": " << f.window << " " << f.control << " \"" << f.text << "\" needs " << f.needW << "x"
                          << f.needH << " in " << f.roomW << "x" << f.roomH << ": " << f.verdict;
}

}  // namespace
