// The solar-term list of the card page: the 24 terms of the year selected in
// the lunar month calendar, laid over the card by the button "节气 ".
#include "lunar/lunar_calendar.h"
#include "calendar/lunar_clock_window.h"

namespace {

constexpr const char* kTermsList = "选择列表框1";

// The check list keeps its items as one text, a line each.
void ClearList(const char* list) {
  WriteTool(list, ListItemsProperty, "");
  WriteTool(list, CheckedItemsProperty, "");
}

void AddListItem(const char* list, const Text& item) {
  const Text items = ReadTool(list, ListItemsProperty).AsText();
  WriteTool(list, ListItemsProperty, items.empty() ? item : items + "\r\n" + item);
}

int SelectedYear() {
  return YearOf(ReadTool("农历月历1", DateValueProperty).Number());
}

// A term's line: its name and its moment, without the year, which is the one
// picked in the lunar calendar for the whole list; so the longest line
// ("霜降:10月23日17时37分50秒") fits beside the check box in the list's width.
Text TermLine(int term, DateTime moment) {
  return SolarTermName(term) + ":" + NumberToText(MonthOf(moment)) + "月" + NumberToText(DayOf(moment)) +
         "日" + NumberToText(HourOf(moment)) + "时" + NumberToText(MinuteOf(moment)) + "分" +
         NumberToText(SecondOf(moment)) + "秒";
}

}  // namespace

void OnSolarTermsClicked() {
  MoveTool(kTermsList, 34, 48, 202, 217);
  ClearList(kTermsList);
  ShowTool("图片框5", Shown::No);
  ShowTool(kTermsList, ToolShown(kTermsList) ? Shown::No : Shown::Yes);
  for (int term = 1; term <= kSolarTermCount; ++term)
    AddListItem(kTermsList, TermLine(term, SolarTermDate(SelectedYear(), term)));
}
