// The lunar calendar clock tool's window: the creation sequence, the tab
// control of five pages with the tab rule that lays out each page and fits
// the window to it, and what the pages share: the makers of their rows and
// the two essay boxes' routines. Each page's rows and handlers are in the
// page's own file (see lunar_clock_window.h).
#include "calendar/lunar_clock_window.h"

#include "platform/system.h"

// While 1, OnClockTick copies the system time into the three values below and into the boxes of
// the clock page. It stays 0 until the window's creation is complete, and the modify button clears
// it so that a tick can't overwrite what the user is typing.
std::int32_t ClockFollowsSystem = 0;
// The time that the analog clock shows, not necessarily the system's: while ClockFollowsSystem is
// 0, the hour, minute and second boxes write here. Numbers outside a clock's range are possible,
// and DrawAnalogClock brings them into one turn.
std::int32_t ClockHour = 0;
std::int32_t ClockMinute = 0;
std::int32_t ClockSecond = 0;

namespace {

constexpr const char* kTab = "选择夹1";

}  // namespace

// ---------------------------------------------------------------- the essays

// Lays the essay box over the control whose place it takes. The essay was
// filled while the box was small; the caret, set again at its place, brings
// the essay's first line into view at the box's new size.
void MoveOver(const char* box, const char* under) {
  MoveTool(box, ReadTool(under, LeftProperty).Integer(), ReadTool(under, TopProperty).Integer(),
           ReadTool(under, WidthProperty).Integer(), ReadTool(under, HeightProperty).Integer());
  WriteTool(box, SelectionStartProperty, ReadTool(box, SelectionStartProperty));
}

// Empties the box first, so a second call would not double the text, then appends the paragraphs
// in order and the tail after them.
void FillEssay(const char* box, const std::vector<Text>& paragraphs, std::string_view tail) {
  SetToolText(box, "");
  for (const Text& paragraph : paragraphs) AppendEditText(LunarClockWindow(), box, paragraph);
  AppendEditText(LunarClockWindow(), box, tail);
  WriteTool(box, SelectionStartProperty, 1);
}

namespace {

// ---------------------------------------------------------------- the tab rule

struct PageLayout {
  int tabWidth, tabHeight;
  void (*arrange)();  // nullptr: nothing more
};

constexpr PageLayout kPageLayouts[] = {
    {380, 326, &ArrangeLunarMonthPage}, {287, 218, &ArrangeSolarMonthPage}, {250, 290, &ArrangeCardPage},
    {410, 312, &ArrangeTimePage},       {380, 286, nullptr},
};

void OnLunarClockTabChanged() {
  HideCalendarCard();
  const int page = ReadTool(kTab, CurrentPageProperty).Integer();
  if (page >= 0 && page < static_cast<int>(std::size(kPageLayouts))) {
    const PageLayout& layout = kPageLayouts[page];
    if (layout.arrange) layout.arrange();
    MoveTool(kTab, 4, 4, layout.tabWidth, layout.tabHeight);
  }
  // The window fits its tab control and keeps its place.
  MoveTool("", ReadTool("", LeftProperty).Integer(), ReadTool("", TopProperty).Integer(),
           TruncateToInteger(ReadTool(kTab, WidthProperty).Number() + 14),
           TruncateToInteger(ReadTool(kTab, HeightProperty).Number() + 38));
}

// ---------------------------------------------------------------- creation

void OnLunarClockWindowCreated() {
  ApplyVisualStyle(1);
  StartLunarMonthPage();
  StartCardPage();
  StartTasksPage();
  StartTimePage();
  FillLunarExplanation();
  FillSolarExplanation();
  OnLunarClockTabChanged();
  UpdateCalendarCard();
  ClockFollowsSystem = 1;
}

std::vector<ControlRow> LunarClockControls() {
  std::vector<ControlRow> c;
  c.push_back(Row(ControlKind::Tab, kTab, "", 4, 4, 420, 348, "", &OnLunarClockTabChanged));
  AddLunarMonthPage(c);
  AddSolarMonthPage(c);
  AddCardPage(c);
  AddTimePage(c);
  AddTasksPage(c);
  return c;
}

}  // namespace

// ---------------------------------------------------------------- the rows

ControlRow Row(ControlKind kind, const char* name, const char* parent, int left, int top, int width, int height,
               const char* text, Handler onEvent, unsigned style, Initial initial, FontRow font) {
  return {kind, name, parent, left, top, width, height, text, onEvent, style, font, std::move(initial)};
}

ControlRow Button(const char* name, const char* parent, int left, int top, int width, int height,
                  const char* caption, Handler onClicked, unsigned style) {
  return Row(ControlKind::Button, name, parent, left, top, width, height, caption, onClicked, style);
}

ControlRow SpinEdit(const char* name, const char* parent, int left, int top, int width, int height,
                    const char* text, int low, int high, Handler onChanged, int limit) {
  Initial initial{{MinimumProperty, low}, {MaximumProperty, high}};
  if (limit > 0) initial.push_back({TextLimitProperty, limit});
  return Row(ControlKind::Edit, name, parent, left, top, width, height, text, onChanged, NoStyle,
             std::move(initial));
}

ControlRow Caption(const char* name, const char* parent, int left, int top, int width, int height,
                   const char* text) {
  return Row(ControlKind::TransparentLabel, name, parent, left, top, width, height, text, nullptr, NoStyle,
             {{TextColorProperty, 0}}, kCaptionFont);
}

ControlRow Page(const char* name, const char* caption) {
  return Row(ControlKind::TabPage, name, kTab, 0, 0, 420, 348, caption);
}

const Form& LunarClockWindow() {
  // Built once, at the first call, and shared by reference afterwards. The functions that build
  // the controls must not call LunarClockWindow() themselves, as that would re-enter the
  // initialization of this static; the handlers may, because they run once the form exists.
  static const Form form{"LunarClockWindow",        "农历时钟工具", 50, 50, 433, 404, LunarClockControls(),
                         &OnLunarClockWindowCreated};
  return form;
}
