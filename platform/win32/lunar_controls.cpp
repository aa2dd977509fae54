// The lunar month calendar and the lunar date box as windows of our own.
//
// The calendar paints six weeks of seven days under a red title band with
// the month's title and two arrows; each day shows a large text (the solar
// day in the solar view, the lunar day in the lunar view) over a small note
// (a solar term, a lunar month's name on its first day, or the solar date).
// A click or the arrow keys pick a day, the arrows and Page Up / Page Down
// turn the month (a solar or a lunar one, as the view is), Home goes to
// today. The date box holds three drop-down lists, year, month (leap months
// marked 闰) and day, in the lunar calendar's own words.
#include "platform/win32/lunar_controls.h"

#include <algorithm>
#include <vector>

#include "lunar/lunar_calendar.h"
#include "lunar/lunar_names.h"
#include "platform/lunar_controls.h"

using namespace runtime;

namespace win32 {

namespace {

constexpr wchar_t kCalendarClass[] = L"QuilloraLunarCalendar";
constexpr wchar_t kDateBoxClass[] = L"QuilloraLunarDateBox";

// The three lists of the date box, by child id.
enum DateBoxPart { kYearList = 1, kMonthList = 2, kDayList = 3 };
// Added to the control's height when the lists are placed, because a combo box's window height
// includes its dropped list.
constexpr int kDropHeight = 200;

// Every text stands at least 4.5 : 1 against its background, as WCAG AA asks
// of small text; on white, and on the selected day's blue: white on the band
// 7.3, the weekend red 6.1 and 4.7, a note's grey 7.0 and 5.4, a solar term's
// green 6.4 and 4.9, a month's first day's brown 6.6 and 5.1. The days of the
// months before and after stay readable, 3.4 : 1 on white, and plainly
// lighter than any of this month's (1.8 : 1 against the red, the nearest).
constexpr COLORREF kBand = RGB(168, 30, 34);
constexpr COLORREF kBandText = RGB(255, 255, 255);
constexpr COLORREF kWeekdayRow = RGB(246, 240, 232);
constexpr COLORREF kWeekendText = RGB(200, 0, 0);
constexpr COLORREF kNoteText = RGB(89, 89, 89);
constexpr COLORREF kOtherMonthText = RGB(140, 140, 140);
constexpr COLORREF kTermText = RGB(0, 110, 50);
constexpr COLORREF kMonthStartText = RGB(150, 70, 0);
constexpr COLORREF kSelectedFill = RGB(204, 228, 255);
constexpr COLORREF kSelectedFrame = RGB(0, 102, 204);
constexpr COLORREF kTodayFrame = RGB(240, 140, 0);

DateTime StoredDay(const NativeControl& c) {
  return c.state->Get(DateValueProperty).Number();
}
// 0 is the lunar view; every other stored value counts as the solar view, 1.
int ViewOf(const NativeControl& c) {
  return c.state->GetInt(CalendarViewProperty) == 0 ? 0 : 1;
}

// ---------------------------------------------------------------- picking a day

void Say(NativeControl& c) {
  // c.muted is above zero while the program writes to the control itself, so such writes raise no
  // event. The handler may destroy the control, so callers must not touch c after this call.
  if (!c.muted) DispatchEvent(*c.owner->instance, *c.state, EventKind::Changed);
}

// The calendar keeps the time of day it was given with the day picked.
void PickCalendarDay(NativeControl& c, DateTime day) {
  // The time of day is carried over as seconds since midnight: with 14:30 stored, 52200 seconds
  // are added to midnight of the picked day. The date part of `day` is all that counts, so callers
  // may pass a value with any time in it.
  const DateTime previous = StoredDay(c);
  const double seconds = DateTimeDifference(previous, DatePartOf(previous), SecondsUnit);
  const DateTime picked = KeepLunarControlDay(AddToDateTime(DatePartOf(day), SecondsUnit, seconds), previous);
  // Picking the day already held, or a month step that could not be made, ends here without a
  // repaint or an event.
  if (picked == previous) return;
  // Stored before the repaint and the event, since both the painting and a Changed handler read
  // the day from here.
  c.state->props[DateValueProperty] = picked;
  ::InvalidateRect(c.hwnd, nullptr, FALSE);
  Say(c);  // last: the handler may close the window
}

// The same day number in the solar month `step` months away, or its last day.
DateTime SolarMonthStep(DateTime day, int step) {
  // MonthOf(day) + step may be 0 or 13. The year and month are read back from the result, so this
  // counts on MakeDateTime carrying into the neighbouring year.
  const DateTime first = MakeDateTime(YearOf(day), MonthOf(day) + step, 1);
  // Day 0 of the following month is the last day of this one. From 31 January with step 1, `first`
  // is 1 February, `last` is 28 or 29, and that becomes the day.
  const int last = DayOf(MakeDateTime(YearOf(first), MonthOf(first) + 1, 0));
  return MakeDateTime(YearOf(first), MonthOf(first), std::min(DayOf(day), last));
}

// The same lunar day in the lunar month `step` months away (leap months
// count), or that month's last day.
DateTime LunarMonthStep(DateTime day, int step) {
  const std::optional<LunarDate> lunar = SolarToLunarDate(day);
  // A day the lunar calendar cannot express comes back unchanged, which PickCalendarDay then
  // treats as no pick.
  if (!lunar) return day;
  std::vector<LunarMonth> months;
  // The months of three years in one row, so that a step from the first or last month of a year
  // lands in its neighbour, and a leap month is one entry like the others.
  for (int year = lunar->year - 1; year <= lunar->year + 1; ++year)
    for (const LunarMonth& m : LunarMonthsOf(year)) months.push_back(m);
  for (size_t i = 0; i < months.size(); ++i) {
    const LunarMonth& m = months[i];
    // The leap flag must match too, or a leap month would be taken for the ordinary month of the
    // same number.
    if (m.year != lunar->year || m.month != lunar->month || m.leap != lunar->leap) continue;
    // Signed, because stepping back from entry 0 gives -1, which would wrap around in a size_t and
    // slip past the lower check.
    const long long j = static_cast<long long>(i) + step;
    if (j < 0 || j >= static_cast<long long>(months.size())) return day;
    const LunarMonth& to = months[static_cast<size_t>(j)];
    // From day 30 into a month of 29 days, min(30, 29) - 1 adds 28 days to the first day, which is
    // the 29th.
    return AddToDateTime(to.firstDay, DaysUnit, std::min(lunar->day, to.days) - 1);
  }
  return day;
}

DateTime MonthStep(const NativeControl& c, int step) {
  return ViewOf(c) == 0 ? LunarMonthStep(StoredDay(c), step) : SolarMonthStep(StoredDay(c), step);
}

// ---------------------------------------------------------------- the calendar's layout

struct CalendarLayout {
  // Painting and mouse handling both get these rectangles from LayoutOf for the current client
  // size; nothing is kept between messages.
  RECT band, previous, next, weekdays;
  int gridTop, cellWidth, cellHeight, width;

  // Multiplying before dividing spreads the spare pixels over the columns and ends the last one
  // exactly at the right edge. At width 200, column 1 runs from 28 to 57 and column 6 from 171 to
  // 200.
  RECT Cell(int index) const {
    const int column = index % 7, row = index / 7;
    const int left = column * width / 7, right = (column + 1) * width / 7;
    return RECT{left, gridTop + row * cellHeight, right, gridTop + (row + 1) * cellHeight};
  }
};

// The lower limits on width, height and cell size keep later divisions away from zero in a tiny
// window. A height of 240 gives a band of 24, a weekday row of 17, the grid from 41 and cells of
// (240 - 41) / 6 = 33.
CalendarLayout LayoutOf(const RECT& client) {
  CalendarLayout l{};
  l.width = std::max<int>(client.right, 7);
  const int height = std::max<int>(client.bottom, 60);
  const int band = std::clamp(height / 10, 18, 28);
  const int weekdays = std::clamp(height / 14, 14, 20);
  l.band = RECT{0, 0, l.width, band};
  l.previous = RECT{0, 0, band + 8, band};
  l.next = RECT{l.width - band - 8, 0, l.width, band};
  l.weekdays = RECT{0, band, l.width, band + weekdays};
  l.gridTop = band + weekdays;
  l.cellHeight = std::max(1, (height - l.gridTop) / 6);
  l.cellWidth = std::max(1, l.width / 7);
  return l;
}

UniqueFont FontLike(HFONT base, int pixels, int weight) {
  LOGFONTW f{};
  ::GetObjectW(base, sizeof f, &f);
  // A negative height asks GDI for the character height rather than the cell height, and a width
  // of 0 lets it choose the width that suits.
  f.lfHeight = -pixels;
  f.lfWidth = 0;
  f.lfWeight = weight;
  return UniqueFont(::CreateFontIndirectW(&f));
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
  UniqueBrush brush(::CreateSolidBrush(color));
  ::FillRect(dc, &r, brush.get());
}

void Frame(HDC dc, RECT r, COLORREF color) {
  UniqueBrush brush(::CreateSolidBrush(color));
  ::FrameRect(dc, &r, brush.get());
}

void Write(HDC dc, const Text& text, RECT r, HFONT font, COLORREF color) {
  // Puts the previous font back on return, so the caller's font is no longer selected when its
  // owner deletes it.
  SelectedObject selected(dc, font);
  ::SetTextColor(dc, color);
  std::wstring wide = Wide(text);
  ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// A small triangle pointing left (-1) or right (+1) in the middle of `r`.
void Arrow(HDC dc, const RECT& r, int direction, COLORREF color) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // In a box 24 high, `half` is 4: for direction -1 the upright side lies at cx + 4 and the tip at
  // cx - 4.
  const int half = std::max(3, static_cast<int>(r.bottom - r.top) / 5);
  const POINT points[3] = {
      {cx - direction * half, cy - half}, {cx - direction * half, cy + half}, {cx + direction * half, cy}};
  UniqueBrush brush(::CreateSolidBrush(color));
  UniquePen pen(::CreatePen(PS_SOLID, 1, color));
  // Declared after the brush and pen, so destroyed before them: the DC gets its old objects back
  // first, as GDI objects should not be deleted while selected.
  SelectedObject b(dc, brush.get()), p(dc, pen.get());
  ::Polygon(dc, points, 3);
}

void PaintCell(HDC dc, const LunarGridCell& cell, const RECT& r, HFONT mainFont, HFONT noteFont, bool enabled,
               DateTime today) {
  if (cell.selected) Fill(dc, r, kSelectedFill);
  RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (cell.selected) Frame(dc, inner, kSelectedFrame);
  if (cell.day == today)
    Frame(dc, RECT{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1}, kTodayFrame);
  const int split = r.top + (r.bottom - r.top) * 3 / 5;
  COLORREF mainColor = cell.weekend ? kWeekendText : ::GetSysColor(COLOR_WINDOWTEXT);
  COLORREF noteColor = cell.solarTerm ? kTermText : kNoteText;
  if (cell.monthStart) noteColor = kMonthStartText;
  if (!cell.inMonth) mainColor = noteColor = kOtherMonthText;
  if (!enabled) mainColor = noteColor = ::GetSysColor(COLOR_GRAYTEXT);
  Write(dc, cell.main, RECT{r.left, r.top + 1, r.right, split}, mainFont, mainColor);
  Write(dc, cell.note, RECT{r.left, split, r.right, r.bottom - 2}, noteFont, noteColor);
}

void PaintCalendar(NativeControl& c, HDC dc, const RECT& client) {
  const CalendarLayout l = LayoutOf(client);
  // The grid is worked out from the stored day and view at each paint, so storing a new day and
  // invalidating the window is enough to update the display.
  const LunarMonthGrid grid = LunarMonthGridOf(StoredDay(c), ViewOf(c));
  const bool enabled = ::IsWindowEnabled(c.hwnd) != FALSE;
  HFONT base = FontOf(c);
  // Sizes follow the layout, within limits: a band of 24 gives a title of 14 pixels, and cells 33
  // high give 13 for the day and 9 for the note.
  UniqueFont titleFont = FontLike(base, std::clamp<int>(l.band.bottom - 10, 11, 16), FW_BOLD);
  UniqueFont mainFont = FontLike(base, std::clamp(l.cellHeight * 2 / 5, 10, 20), FW_BOLD);
  UniqueFont noteFont = FontLike(base, std::clamp(l.cellHeight * 3 / 10, 9, 13), FW_NORMAL);
  UniqueFont weekdayFont =
      FontLike(base, std::clamp<int>(l.weekdays.bottom - l.weekdays.top - 4, 9, 13), FW_NORMAL);
  ::SetBkMode(dc, TRANSPARENT);

  // Covers the whole client area, since WM_ERASEBKGND paints nothing and the new memory bitmap has
  // no defined content.
  Fill(dc, client, ::GetSysColor(COLOR_WINDOW));
  Fill(dc, l.band, enabled ? kBand : ::GetSysColor(COLOR_BTNSHADOW));
  Write(dc, grid.title, RECT{l.previous.right, 0, l.next.left, l.band.bottom}, titleFont.get(), kBandText);
  Arrow(dc, l.previous, -1, kBandText);
  Arrow(dc, l.next, +1, kBandText);

  Fill(dc, l.weekdays, kWeekdayRow);
  static constexpr const char* kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
  for (int d = 0; d < 7; ++d) {
    // Cells 0 to 6 are the grid's first row; their left and right edges are borrowed here so that
    // the headings line up with the columns.
    const RECT cell = l.Cell(d);
    const COLORREF color = (d == 0 || d == 6) ? kWeekendText : ::GetSysColor(COLOR_WINDOWTEXT);
    Write(dc, kWeekdays[d], RECT{cell.left, l.weekdays.top, cell.right, l.weekdays.bottom}, weekdayFont.get(),
          color);
  }

  // Cut to the date, because PaintCell compares it for equality with a cell's day.
  const DateTime today = DatePartOf(CurrentDateTime());
  for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i)
    PaintCell(dc, grid.cells[i], l.Cell(i), mainFont.get(), noteFont.get(), enabled, today);
  // DrawFocusRect inverts pixels, so a second call on the same spot would erase it. Here it is
  // drawn once on a freshly painted bitmap.
  if (::GetFocus() == c.hwnd) {
    for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i) {
      if (!grid.cells[i].selected) continue;
      RECT r = l.Cell(i);
      ::InflateRect(&r, -3, -3);
      ::DrawFocusRect(dc, &r);
    }
  }
}

}  // namespace

RECT LunarCalendarCell(HWND calendar, int index) {
  RECT client{};
  ::GetClientRect(calendar, &client);
  return LayoutOf(client).Cell(index);
}

namespace {

// The day under a point of the grid; nullopt above it.
std::optional<DateTime> DayAt(NativeControl& c, POINT at) {
  RECT client;
  ::GetClientRect(c.hwnd, &client);
  const CalendarLayout l = LayoutOf(client);
  if (at.y < l.gridTop) return std::nullopt;
  const int column = std::clamp<int>(at.x * 7 / l.width, 0, 6);
  // The clamp gives leftover pixels below the grid to the last row. With gridTop 41 and cells 33
  // high, y = 239 gives 198 / 33 = 6, which becomes row 5.
  const int row = std::clamp<int>((at.y - l.gridTop) / l.cellHeight, 0, 5);
  return LunarMonthGridOf(StoredDay(c), ViewOf(c)).cells[row * 7 + column].day;
}

void OnCalendarClick(NativeControl& c, POINT at) {
  ::SetFocus(c.hwnd);
  RECT client;
  ::GetClientRect(c.hwnd, &client);
  const CalendarLayout l = LayoutOf(client);
  // The arrows come before the grid; a click elsewhere in the band or on the weekday row finds no
  // day and changes nothing. Each branch ends with the pick, as c may be gone afterwards.
  if (::PtInRect(&l.previous, at)) return PickCalendarDay(c, MonthStep(c, -1));
  if (::PtInRect(&l.next, at)) return PickCalendarDay(c, MonthStep(c, +1));
  if (std::optional<DateTime> day = DayAt(c, at)) PickCalendarDay(c, *day);
}

// Returns true for the keys it uses, even if the day did not change, so that the window procedure
// passes on just the others. Up and Down move by 7 days, one row of the grid.
bool OnCalendarKey(NativeControl& c, WPARAM key) {
  const DateTime day = StoredDay(c);
  switch (key) {
    case VK_LEFT:
      PickCalendarDay(c, AddToDateTime(day, DaysUnit, -1));
      return true;
    case VK_RIGHT:
      PickCalendarDay(c, AddToDateTime(day, DaysUnit, 1));
      return true;
    case VK_UP:
      PickCalendarDay(c, AddToDateTime(day, DaysUnit, -7));
      return true;
    case VK_DOWN:
      PickCalendarDay(c, AddToDateTime(day, DaysUnit, 7));
      return true;
    case VK_PRIOR:
      PickCalendarDay(c, MonthStep(c, -1));
      return true;
    case VK_NEXT:
      PickCalendarDay(c, MonthStep(c, +1));
      return true;
    case VK_HOME:
      // Today's date is taken, but PickCalendarDay keeps the stored time of day, not the current
      // one.
      PickCalendarDay(c, CurrentDateTime());
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK CalendarProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // May be null when no control is known for this handle, so each use below checks it.
  NativeControl* c = ControlByHandle(h);
  switch (msg) {
    case WM_ERASEBKGND:
      // Claims the background is erased; WM_PAINT copies a complete picture over it.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Called even when there is nothing to draw: it validates the update region, without which
      // WM_PAINT would keep coming.
      HDC dc = ::BeginPaint(h, &ps);
      RECT client;
      ::GetClientRect(h, &client);
      if (c && client.right > 0 && client.bottom > 0) {
        // Drawn off screen first, so the grid never flickers.
        UniqueMemoryDC memory(::CreateCompatibleDC(dc));
        // Made from the window's DC, not the memory DC: a new memory DC holds a monochrome bitmap,
        // and one compatible with it would lose the colours.
        UniqueBitmap bitmap(::CreateCompatibleBitmap(dc, client.right, client.bottom));
        {
          SelectedObject selected(memory.get(), bitmap.get());
          PaintCalendar(*c, memory.get(), client);
          ::BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
        }
      }
      ::EndPaint(h, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as a double click; handled alike,
    // fast clicks on an arrow turn one month each.
    case WM_LBUTTONDBLCLK:
      if (c) OnCalendarClick(*c, POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
      return 0;
    case WM_KEYDOWN:
      if (c && OnCalendarKey(*c, wp)) return 0;
      break;
    case WM_GETDLGCODE:
      // Keeps dialog-style keyboard navigation from taking the arrow keys before OnCalendarKey
      // sees them.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    // Each of these changes what PaintCalendar draws: the focus rectangle, the disabled colours or
    // the base font.
    case WM_SETFONT:
      ::InvalidateRect(h, nullptr, FALSE);
      break;
    default:
      break;
  }
  return ::DefWindowProcW(h, msg, wp, lp);
}

// ---------------------------------------------------------------- the date box

HWND Part(HWND box, DateBoxPart part) {
  return ::GetDlgItem(box, part);
}

void AddItem(HWND list, const Text& item) {
  const std::wstring wide = Wide(item);
  ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

// CB_GETCURSEL gives -1 when nothing is selected, so callers bring the result into range
// themselves.
int Chosen(HWND list) {
  return static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0));
}

void FillDateBox(NativeControl& c) {
  const std::optional<LunarDate> date = SolarToLunarDate(StoredDay(c));
  if (!date) return;
  Mute mute(c);
  HWND years = Part(c.hwnd, kYearList), months = Part(c.hwnd, kMonthList), days = Part(c.hwnd, kDayList);
  if (::SendMessageW(years, CB_GETCOUNT, 0, 0) == 0)
    for (int y = kFirstLunarYear; y <= kLastLunarYear; ++y) AddItem(years, NumberToText(y));
  ::SendMessageW(years, CB_SETCURSEL, date->year - kFirstLunarYear, 0);
  ::SendMessageW(months, CB_RESETCONTENT, 0, 0);
  int monthIndex = 0, index = 0, length = 0;
  for (const LunarMonth& m : LunarMonthsOf(date->year)) {
    AddItem(months, LunarMonthText(m.month, m.leap));
    if (m.month == date->month && m.leap == date->leap) monthIndex = index, length = m.days;
    ++index;
  }
  ::SendMessageW(months, CB_SETCURSEL, monthIndex, 0);
  ::SendMessageW(days, CB_RESETCONTENT, 0, 0);
  for (int d = 1; d <= length; ++d) AddItem(days, LunarDayName(d));
  ::SendMessageW(days, CB_SETCURSEL, date->day - 1, 0);
}

// The lists as they stand now, as one lunar date: a year keeps the month
// (or its ordinary namesake) and the day as far as the month reaches.
void OnDateBoxChoice(NativeControl& c, DateBoxPart changed) {
  const std::optional<LunarDate> before = SolarToLunarDate(StoredDay(c));
  if (!before) return;
  const int year = kFirstLunarYear + std::max(0, Chosen(Part(c.hwnd, kYearList)));
  const std::vector<LunarMonth> months = LunarMonthsOf(year);
  if (months.empty()) return;
  size_t monthIndex = static_cast<size_t>(std::max(0, Chosen(Part(c.hwnd, kMonthList))));
  // The month list still shows the months of the previous year, and a leap month shifts positions,
  // so after a change of year the month is looked up by number instead of by its place in the
  // list.
  if (changed == kYearList) {
    monthIndex = months.size() - 1;
    for (size_t i = months.size(); i-- > 0;)
      if (months[i].month == before->month && (months[i].leap == before->leap || !months[i].leap))
        monthIndex = i;
  }
  const LunarMonth& month = months[std::min(monthIndex, months.size() - 1)];
  // List positions start at 0, days at 1. With the 30th chosen and a new month of 29 days, 29 + 1
  // is cut to 29; with nothing chosen, -1 + 1 is raised to 1.
  const int day = std::clamp(Chosen(Part(c.hwnd, kDayList)) + 1, 1, month.days);
  const DateTime picked = KeepLunarControlDay(AddToDateTime(month.firstDay, DaysUnit, day - 1), StoredDay(c));
  // Must come before FillDateBox, which reads the stored day to rebuild the month and day lists.
  // Its Mute has ended by the time Say runs, so the event goes out.
  c.state->props[DateValueProperty] = picked;
  FillDateBox(c);
  Say(c);  // last: the handler may close the window
}

void PlaceDateBoxParts(HWND box) {
  RECT client;
  ::GetClientRect(box, &client);
  const int width = client.right, gap = 2;
  // Room for "2012", "闰十一月" and "廿九" beside their arrows.
  const int yearWidth = (width - 2 * gap) * 30 / 100, monthWidth = (width - 2 * gap) * 38 / 100;
  // Left edges of the three lists, then the right edge of the box. At width 206 they are 0, 62,
  // 140 and 206, which gives lists 60, 76 and 66 wide with gaps of 2.
  const int lefts[] = {0, yearWidth + gap, yearWidth + monthWidth + 2 * gap, width};
  for (int part = kYearList; part <= kDayList; ++part)
    ::SetWindowPos(Part(box, static_cast<DateBoxPart>(part)), nullptr, lefts[part - 1], 0,
                   std::max(1, lefts[part] - lefts[part - 1] - (part == kDayList ? 0 : gap)),
                   client.bottom + kDropHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK DateBoxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      for (int part = kYearList; part <= kDayList; ++part) {
        // For a child window the menu argument is its id, which Part looks up and WM_COMMAND
        // reports back.
        HWND list = ::CreateWindowExW(
            0, WC_COMBOBOXW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0, 0,
            0, h, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(part)), ModuleInstance(), nullptr);
        // Makes the creation of the whole date box fail rather than leave it with a list missing.
        if (!list) return -1;
      }
      PlaceDateBoxParts(h);
      return 0;
    case WM_SIZE:
      PlaceDateBoxParts(h);
      return 0;
    case WM_SETFONT:
      for (int part = kYearList; part <= kDayList; ++part)
        ::SendMessageW(Part(h, static_cast<DateBoxPart>(part)), WM_SETFONT, wp, lp);
      return 0;
    case WM_ENABLE:
      // Disabling a parent blocks input to its children but does not grey them, so each list is
      // told itself.
      for (int part = kYearList; part <= kDayList; ++part)
        ::EnableWindow(Part(h, static_cast<DateBoxPart>(part)), static_cast<BOOL>(wp));
      return 0;
    case WM_SETFOCUS:
      ::SetFocus(Part(h, kYearList));
      return 0;
    case WM_COMMAND: {
      const int part = LOWORD(wp);
      NativeControl* c = ControlByHandle(h);
      // Nothing after this call may use c or the window, because the Changed handler may have
      // closed it.
      if (c && HIWORD(wp) == CBN_SELCHANGE && part >= kYearList && part <= kDayList && !c->muted)
        OnDateBoxChoice(*c, static_cast<DateBoxPart>(part));
      return 0;
    }
    default:
      break;
  }
  return ::DefWindowProcW(h, msg, wp, lp);
}

void RegisterClasses() {
  // A static local runs its initialiser once, so both accessors below can call this each time.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // The layout scales with the window, so any change of size must repaint all of it, not just
    // the newly exposed strip.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = &CalendarProc;
    wc.hInstance = ModuleInstance();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kCalendarClass;
    ::RegisterClassExW(&wc);
    // The same structure is reused: the second class keeps the instance and cursor set above and
    // replaces the style, procedure, brush and name.
    wc.style = 0;
    wc.lpfnWndProc = &DateBoxProc;
    // A system colour given as a class brush is written as its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kDateBoxClass;
    ::RegisterClassExW(&wc);
    return true;
  }();
  (void)registered;
}

}  // namespace

// Window creation should take the class name from here, since this call is what makes sure the
// class is registered.
const wchar_t* LunarCalendarClass() {
  RegisterClasses();
  return kCalendarClass;
}

const wchar_t* LunarDateBoxClass() {
  RegisterClasses();
  return kDateBoxClass;
}

void PutLunarDay(NativeControl& c) {
  // Without a window there is nothing to refresh; the day stays in the stored value. Neither
  // branch below raises Changed.
  if (!c.hwnd) return;
  if (c.kind == ControlKind::LunarDateBox)
    FillDateBox(c);
  else
    ::InvalidateRect(c.hwnd, nullptr, FALSE);
}

}  // namespace win32
