// The lunar clock tool's page "日历牌". Three things share one place on it:
// the calendar card, today as a leaf of a tear-off calendar (written at
// creation and once a minute; its time line is the clock tick's); the
// four-pillar panel with its two converters, each turning a day and a time
// of day into the pillars of that moment; and the list of the 24 solar terms
// of the year selected in the lunar month calendar. Three narrow buttons at
// the left switch between them.
#include <array>

#include "calendar/lunar_clock_window.h"
#include "lunar/lunar_calendar.h"
#include "lunar/lunar_names.h"
#include "services/assets.h"

namespace {

constexpr const char* kPage = "CalendarCardPage";
constexpr const char* kCard = "图片框4";
constexpr const char* kPillarsPanel = "图片框5";
constexpr const char* kTermsList = "选择列表框1";

struct Place {
  int left, top, width, height;
};
void MoveTo(const char* control, const Place& place) {
  MoveTool(control, place.left, place.top, place.width, place.height);
}
// The card's place, where the four-pillar panel is laid too.
constexpr Place kCardPlace{36, 49, 183, 213};
// Out of sight: where the card's labels lie away from the page.
constexpr Place kAside{1, 1, 1, 1};

// ---------------------------------------------------------------- the card

constexpr const char* kCardDayLabel = "透明标签2";
constexpr const char* kCardWeekdayLabel = "透明标签3";
constexpr const char* kCardLunarDateLabel = "透明标签5";
constexpr const char* kCardPillarsLabel = "透明标签6";

struct CardLabel {
  const char* name;
  Place place;  // on the card
  const char* text;
  FontRow font;
  ColorValue color;
};
constexpr FontRow kSong14{"宋体", 14, 400};
// In form order.
constexpr CardLabel kCardLabels[] = {
    {kCardMonthLabel, {8, 24, 168, 32}, "13132123", {"黑体", 24, 400}, 0},
    {kCardDayLabel, {52, 54, 81, 58}, "21", {"黑体", 64, 700}, 0x808000},
    {kCardWeekdayLabel, {35, 113, 113, 32}, "121212", {"黑体", 20, 400}, 0},
    {kCardTimeLabel, {9, 144, 168, 24}, "时间:时 时 分分秒秒", kSong14, 0},
    {kCardLunarDateLabel, {0, 168, 179, 22}, "农历:年年年月月日", kSong14, 0},
    {kCardPillarsLabel, {8, 189, 168, 18}, "四柱:时 时 分分秒秒", kSong14, 0},
};
// The order in which the labels are moved: the time label first.
constexpr int kCardLabelMoveOrder[] = {3, 0, 1, 2, 4, 5};
constexpr const CardLabel& kTimeLabel = kCardLabels[3];

constexpr const char* kWeekdayNames[] = {"星期日", "星期一", "星期二", "星期三",
                                         "星期四", "星期五", "星期六"};

Text Numeral(long long n) {
  return NumberToChineseNumerals(n, true);
}

// Each of the first, second, third and last character of the year's digits
// in turn: 2010 gives 二零一零.
Text YearInNumerals(int year) {
  const Text digits = NumberToText(year);
  Text out;
  for (const Text& digit :
       {TextLeft(digits, 1), TextMiddle(digits, 2, 1), TextMiddle(digits, 3, 1), TextRight(digits, 1)})
    out += Numeral(TruncateToInteger(TextToNumber(digit)));
  return out;
}

bool IsWeekend(int weekday) {
  return weekday == 7 || weekday == 1;
}

void OnCardTimerTick() {
  UpdateCalendarCard();
}

// ---------------------------------------------------------------- the four-pillar panel

constexpr const char* kLunarDateCaption = "透明标签11";

struct Converter {
  const char* dateBox;
  const char* hourBox;
  const char* minuteBox;
  const char* secondBox;
  const char* output;
};
constexpr Converter kSolarConverter{"公历日期框", "公历时编辑框", "公历分编辑框", "公历秒编辑框",
                                    "公历柱编辑框"};
constexpr Converter kLunarConverter{"农历日期框1", "公历时1", "公历分1", "公历秒1", "立春编辑框3"};

// A box's number cut toward zero: 7.9 is hour 7; no number is 0.
int WholeNumberIn(const char* box) {
  return TruncateToInteger(TextToNumber(ToolText(box)));
}

// The day from the date box alone, the time from the three boxes unchecked:
// parts beyond their ranges carry over as MakeDateTime does.
void Convert(const Converter& c) {
  const DateTime d = ReadTool(c.dateBox, DateValueProperty).Number();
  const int hour = WholeNumberIn(c.hourBox);
  const int minute = WholeNumberIn(c.minuteBox);
  const int second = WholeNumberIn(c.secondBox);
  SetToolText(c.output, FourPillarsText(MakeDateTime(YearOf(d), MonthOf(d), DayOf(d), hour, minute, second)));
}

// Each converter recomputes on every change of one of its four inputs.
void UpdateSolarFourPillars() {
  Convert(kSolarConverter);
}
void UpdateLunarFourPillars() {
  Convert(kLunarConverter);
}

void OnSolarPillarDateChanged() {
  UpdateSolarFourPillars();
}
void OnSolarPillarHourChanged() {
  UpdateSolarFourPillars();
}
void OnSolarPillarMinuteChanged() {
  UpdateSolarFourPillars();
}
void OnSolarPillarSecondChanged() {
  UpdateSolarFourPillars();
}
void OnLunarPillarDateChanged() {
  UpdateLunarFourPillars();
}
void OnLunarPillarHourChanged() {
  UpdateLunarFourPillars();
}
void OnLunarPillarMinuteChanged() {
  UpdateLunarFourPillars();
}
void OnLunarPillarSecondChanged() {
  UpdateLunarFourPillars();
}

// ---------------------------------------------------------------- the solar-term list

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
  return YearOf(ReadTool(kLunarMonthCalendar, DateValueProperty).Number());
}

// A term's line: its name and its moment, without the year, which is the one
// picked in the lunar calendar for the whole list; so the longest line
// ("霜降:10月23日17时37分50秒") fits beside the check box in the list's width.
Text TermLine(int term, DateTime moment) {
  return SolarTermName(term) + ":" + NumberToText(MonthOf(moment)) + "月" + NumberToText(DayOf(moment)) +
         "日" + NumberToText(HourOf(moment)) + "时" + NumberToText(MinuteOf(moment)) + "分" +
         NumberToText(SecondOf(moment)) + "秒";
}

// ---------------------------------------------------------------- the switching buttons

void OnRefreshCardClicked() {
  MoveTo(kCard, kCardPlace);
  ShowTool(kCard, Shown::Yes);
  MoveTo(kCardTimeLabel, kTimeLabel.place);
  ShowTool(kPillarsPanel, Shown::No);
  ShowTool(kTermsList, Shown::No);
}

void OnSolarTermsClicked() {
  MoveTool(kTermsList, 34, 48, 202, 217);
  ClearList(kTermsList);
  ShowTool(kPillarsPanel, Shown::No);
  ShowTool(kTermsList, ToolShown(kTermsList) ? Shown::No : Shown::Yes);
  for (int term = 1; term <= kSolarTermCount; ++term)
    AddListItem(kTermsList, TermLine(term, SolarTermDate(SelectedYear(), term)));
}

void OnFourPillarsClicked() {
  if (ToolShown(kPillarsPanel)) {
    ShowTool(kPillarsPanel, Shown::No);
    ShowTool(kCard, Shown::Yes);
    MoveTo(kCardTimeLabel, kTimeLabel.place);
  } else {
    ShowTool(kPillarsPanel, Shown::Yes);
    ShowTool(kCard, Shown::No);
    MoveTo(kCardTimeLabel, kAside);
    ShowTool(kTermsList, Shown::No);
  }
  MoveTo(kPillarsPanel, kCardPlace);
  SetToolText(kLunarDateCaption,
              "农历日期:" + NumberToText(ReadTool(kLunarMonthCalendar, LunarYearProperty).Number()) + "年" +
                  NumberToText(ReadTool(kLunarMonthCalendar, LunarMonthProperty).Number()) + "月" +
                  NumberToText(ReadTool(kLunarMonthCalendar, LunarDayProperty).Number()) + "日");
  UpdateSolarFourPillars();
  UpdateLunarFourPillars();
}

// ---------------------------------------------------------------- the rows

void AddPillarsPanel(std::vector<ControlRow>& c) {
  const Initial grey{{BackgroundColorProperty, 0xECECEC}};
  c.push_back(Row(ControlKind::PictureBox, kPillarsPanel, kPage, 224, 48, 183, 218, "", nullptr, Hidden, grey));
  const char* s = "图片框7";
  const Converter& sc = kSolarConverter;
  c.push_back(Row(ControlKind::PictureBox, s, kPillarsPanel, 2, 4, 178, 92, "", nullptr, Border, grey));
  c.push_back(Caption("透明标签9", s, 2, 8, 52, 12, "公历日期:"));
  c.push_back(Row(ControlKind::DateBox, sc.dateBox, s, 60, 6, 114, 21, "", &OnSolarPillarDateChanged));
  c.push_back(Caption("透明标签10", s, 2, 33, 52, 12, "公历时间:"));
  c.push_back(SpinEdit(sc.hourBox, s, 60, 30, 18, 20, "23", 0, 23, &OnSolarPillarHourChanged));
  c.push_back(SpinEdit(sc.minuteBox, s, 98, 30, 18, 20, "59", 0, 59, &OnSolarPillarMinuteChanged));
  c.push_back(SpinEdit(sc.secondBox, s, 137, 30, 18, 20, "59", 0, 59, &OnSolarPillarSecondChanged));
  c.push_back(Caption("透明标签14", s, 2, 54, 107, 12, "公历换算四柱为:"));
  c.push_back(Row(ControlKind::Edit, sc.output, s, 2, 68, 171, 20));
  const char* l = "图片框8";
  const Converter& lc = kLunarConverter;
  c.push_back(Row(ControlKind::PictureBox, l, kPillarsPanel, 2, 106, 178, 105, "", nullptr, Border, grey));
  c.push_back(Caption(kLunarDateCaption, l, 3, 3, 166, 12, "农历日期:"));
  c.push_back(Row(ControlKind::LunarDateBox, lc.dateBox, l, 3, 19, 172, 20, "", &OnLunarPillarDateChanged));
  c.push_back(Caption("透明标签12", l, 3, 44, 52, 12, "农历时间:"));
  c.push_back(SpinEdit(lc.hourBox, l, 60, 42, 18, 20, "23", 0, 23, &OnLunarPillarHourChanged));
  c.push_back(SpinEdit(lc.minuteBox, l, 98, 42, 18, 20, "59", 0, 59, &OnLunarPillarMinuteChanged));
  c.push_back(SpinEdit(lc.secondBox, l, 137, 42, 18, 20, "59", 0, 59, &OnLunarPillarSecondChanged));
  c.push_back(Caption("透明标签8", l, 3, 65, 107, 12, "农历换算四柱为:"));
  c.push_back(Row(ControlKind::Edit, lc.output, l, 3, 79, 171, 20));
}

}  // namespace

Text WeekdayName(int weekday) {
  if (weekday < 1 || weekday > 7) return Text();
  return kWeekdayNames[weekday - 1];
}

Text LunarDateText(int year, int month, int day) {
  return "农历:" + YearInNumerals(year) + "年" + LunarMonthName(month) + "月" + LunarDayName(day);
}

Text FourPillarsText(DateTime moment) {
  const std::array<Text, 4> p = FourPillarsOf(moment);
  return JoinTexts({p[0], " ", p[1], " ", p[2], " ", p[3]});
}

void UpdateCalendarCard() {
  SetToolText(kCardMonthLabel, NumberToText(YearOf(CurrentDateTime())) + "年" +
                                   NumberToText(MonthOf(CurrentDateTime())) + "月");
  SetToolText(kCardDayLabel, NumberToText(DayOf(CurrentDateTime())));
  // A day beyond our calendar's years has no lunar date: the line says only "农历:".
  const std::optional<LunarDate> lunar = SolarToLunarDate(DatePartOf(CurrentDateTime()));
  SetToolText(kCardLunarDateLabel, lunar ? LunarDateText(lunar->year, lunar->month, lunar->day) : Text("农历:"));
  SetToolText(kCardWeekdayLabel, WeekdayName(WeekdayOf(CurrentDateTime())));
  if (IsWeekend(WeekdayOf(CurrentDateTime()))) {
    WriteTool(kCardDayLabel, TextColorProperty, 255);
    WriteTool(kCardWeekdayLabel, TextColorProperty, 255);
  } else {
    WriteTool(kCardDayLabel, TextColorProperty, 0x808000);
    WriteTool(kCardWeekdayLabel, TextColorProperty, 0);
  }
  SetToolText(kCardPillarsLabel, "四柱:" + FourPillarsText(CurrentDateTime()));
}

void StartCardPage() {
  WriteTool(kSolarConverter.dateBox, DateValueProperty, CurrentDateTime());
  for (const Converter* c : {&kSolarConverter, &kLunarConverter}) {
    SetToolText(c->hourBox, NumberToText(HourOf(CurrentDateTime())));
    SetToolText(c->minuteBox, NumberToText(MinuteOf(CurrentDateTime())));
    SetToolText(c->secondBox, NumberToText(SecondOf(CurrentDateTime())));
  }
}

void HideCalendarCard() {
  ShowTool(kCard, Shown::No);
  for (int i : kCardLabelMoveOrder) MoveTo(kCardLabels[i].name, kAside);
}

void ArrangeCardPage() {
  ShowTool(kCard, Shown::Yes);
  for (int i : kCardLabelMoveOrder) MoveTo(kCardLabels[i].name, kCardLabels[i].place);
}

void AddCardPage(std::vector<ControlRow>& c) {
  const char* p = kPage;
  c.push_back(Page(p, "日历牌"));
  c.push_back(Row(ControlKind::PictureButton, "图形按钮1", p, 17, 22, 231, 260, "", nullptr, NoStyle,
                  {{PictureProperty, AssetBytes("calendar/card_backdrop.gif")}}));
  c.push_back(Row(ControlKind::PictureBox, kCard, p, kCardPlace.left, kCardPlace.top, kCardPlace.width,
                  kCardPlace.height, "", nullptr, NoStyle, {{BackgroundColorProperty, 0xECECEC}}));
  c.push_back(Row(ControlKind::Timer, "时钟2", kCard, 0, 0, 0, 0, "", &OnCardTimerTick, NoStyle,
                  {{TimerPeriodProperty, 60000}}));
  for (const CardLabel& l : kCardLabels)
    c.push_back(Row(ControlKind::TransparentLabel, l.name, kCard, l.place.left, l.place.top, l.place.width,
                    l.place.height, l.text, nullptr, Centered, {{TextColorProperty, l.color}}, l.font));
  AddPillarsPanel(c);
  c.push_back(Row(ControlKind::CheckListBox, kTermsList, p, 36, 276, 184, 37, "", nullptr, Hidden));
  c.push_back(Button("按钮10", p, 8, 58, 21, 41, "刷新 ", &OnRefreshCardClicked));
  c.push_back(Button("按钮7", p, 8, 105, 21, 41, "节气 ", &OnSolarTermsClicked));
  c.push_back(Button("按钮8", p, 8, 152, 21, 41, "四柱 ", &OnFourPillarsClicked));
}
