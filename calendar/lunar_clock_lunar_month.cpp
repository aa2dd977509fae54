// The lunar clock tool's page "农历": the lunar month calendar, its two views
// and its 今天 button, and the lunar essay that the button "农历说明" lays
// over the calendar and takes away again.
#include "calendar/lunar_clock_window.h"

namespace {

constexpr const char* kPage = "LunarPage";
constexpr const char* kEssayBox = "编辑框农历";

void OnSolarViewSelected() {
  WriteTool(kLunarMonthCalendar, CalendarViewProperty, 1);
  RedrawControl(LunarClockWindow(), kLunarMonthCalendar);
}

void OnLunarViewSelected() {
  WriteTool(kLunarMonthCalendar, CalendarViewProperty, 0);
  RedrawControl(LunarClockWindow(), kLunarMonthCalendar);
}

void OnLunarTodayClicked() {
  WriteTool(kLunarMonthCalendar, DateValueProperty, CurrentDateTime());
}

void OnLunarExplanationClicked() {
  MoveOver(kEssayBox, kLunarMonthCalendar);
  const bool showEssay = !ToolShown(kEssayBox);
  ShowTool(kEssayBox, showEssay ? Shown::Yes : Shown::No);
  ShowTool(kLunarMonthCalendar, showEssay ? Shown::No : Shown::Yes);
}

}  // namespace

void StartLunarMonthPage() {
  WriteTool(kLunarMonthCalendar, DateValueProperty, CurrentDateTime());
}

void FillLunarExplanation() {
  FillEssay(kEssayBox, LunarCalendarEssay(), "    ");
}

void ArrangeLunarMonthPage() {
  ShowTool(kEssayBox, Shown::No);
  ShowTool(kLunarMonthCalendar, Shown::Yes);
}

void AddLunarMonthPage(std::vector<ControlRow>& c) {
  const char* p = kPage;
  c.push_back(Page(p, "农历"));
  c.push_back(Row(ControlKind::LunarMonthCalendar, kLunarMonthCalendar, p, 7, 27, 365, 262, "", nullptr, NoStyle,
                  {{CalendarViewProperty, 1}}));
  c.push_back(Button("按钮公历说明", p, 14, 294, 70, 24, "农历说明", &OnLunarExplanationClicked));
  c.push_back(Row(ControlKind::RadioButton, "单选框1", p, 92, 297, 68, 20, "公历视图", &OnSolarViewSelected,
                  NoStyle, {{CheckedProperty, 1}}));
  c.push_back(
      Row(ControlKind::RadioButton, "单选框2", p, 162, 297, 68, 20, "农历视图", &OnLunarViewSelected));
  c.push_back(Row(ControlKind::Edit, kEssayBox, p, 240, 294, 60, 23, "", nullptr,
                  MultiLine | VerticalScroll | Hidden));
  c.push_back(Button("按钮2", p, 313, 293, 54, 24, "今天", &OnLunarTodayClicked));
}
