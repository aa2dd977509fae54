// The lunar clock tool's page "公历": the solar month calendar with its year
// spinner and month list, its 今天 button, and the solar essay that the
// button "公历说明" lays over the calendar in place of the spinner and list.
#include "calendar/lunar_clock_window.h"

namespace {

constexpr const char* kPage = "SolarPage";
constexpr const char* kCalendar = "月历1";
constexpr const char* kYearSpinner = "编辑框1";
constexpr const char* kMonthList = "组合框2";
constexpr const char* kEssayBox = "编辑框公历";

constexpr const char* kMonthItems =
    "一月\r\n二月\r\n三月\r\n四月\r\n五月\r\n六月\r\n七月\r\n八月\r\n九月\r\n十月\r\n十一月\r\n十二月";

void OnSolarTodayClicked() {
  ShowTool(kEssayBox, Shown::No);
  WriteTool(kCalendar, DateValueProperty, CurrentDateTime());
}

void OnSolarExplanationClicked() {
  SetToolText(kCardMonthLabel, "公元" + NumberToText(YearOf(CurrentDateTime())) + "年" +
                                   NumberToText(MonthOf(CurrentDateTime())) + "月");
  MoveOver(kEssayBox, kCalendar);
  const bool showEssay = !ToolShown(kEssayBox);
  ShowTool(kEssayBox, showEssay ? Shown::Yes : Shown::No);
  for (const char* spinnerOrList : {kYearSpinner, kMonthList})
    ShowTool(spinnerOrList, showEssay ? Shown::No : Shown::Yes);
}

}  // namespace

void FillSolarExplanation() {
  FillEssay(kEssayBox, SolarCalendarEssay(), "");
}

void ArrangeSolarMonthPage() {
  ShowTool(kEssayBox, Shown::No);
}

void AddSolarMonthPage(std::vector<ControlRow>& c) {
  const char* p = kPage;
  c.push_back(Page(p, "公历"));
  c.push_back(Row(ControlKind::MonthCalendar, kCalendar, p, 4, 23, 277, 154));
  c.push_back(SpinEdit(kYearSpinner, p, 39, 31, 43, 20, "", 1870, 3000, nullptr));
  c.push_back(Row(ControlKind::ComboBox, kMonthList, p, 186, 32, 56, 300, "", nullptr, NoStyle,
                  {{ListItemsProperty, kMonthItems}, {SelectedIndexProperty, -1}}));
  c.push_back(Button("按钮4", p, 10, 185, 68, 24, "公历说明", &OnSolarExplanationClicked));
  c.push_back(Row(ControlKind::Edit, kEssayBox, p, 83, 184, 32, 26, "", nullptr,
                  MultiLine | VerticalScroll | Hidden));
  c.push_back(Button("按钮5", p, 221, 184, 54, 24, "今天", &OnSolarTodayClicked));
}
