// The lunar calendar clock tool: one tab control of five pages (lunar and
// solar month calendars, the calendar card with its four-pillar panel and
// solar-term list, the clock page, the timed tasks). This file holds the
// form, the creation sequence, the tab rule that lays out each page and fits
// the window to it, the essays and the buttons that show them, the two views
// and the two 今天 buttons, and the switching on the card page.
#include "calendar/lunar_clock_window.h"

#include "services/assets.h"
#include "platform/system.h"

std::int32_t ClockFollowsSystem = 0;
std::int32_t ClockHour = 0;
std::int32_t ClockMinute = 0;
std::int32_t ClockSecond = 0;

namespace {

constexpr const char* kTab = "选择夹1";
constexpr const char* kLunarCalendar = "农历月历1";
constexpr const char* kLunarEssayBox = "编辑框农历";
constexpr const char* kSolarEssayBox = "编辑框公历";
constexpr const char* kSolarCalendar = "月历1";
constexpr const char* kCard = "图片框4";
constexpr const char* kPillarsPanel = "图片框5";
constexpr const char* kTermsList = "选择列表框1";
constexpr const char* kCardTimeLabel = "透明标签4";

// The card labels and their places on the card, in the order the tab rule moves them.
struct CardLabelPlace {
  const char* name;
  int left, top, width, height;
};
constexpr CardLabelPlace kCardLabels[] = {
    {"透明标签4", 9, 144, 168, 24},  {"透明标签1", 8, 24, 168, 32},  {"透明标签2", 52, 54, 81, 58},
    {"透明标签3", 35, 113, 113, 32}, {"透明标签5", 0, 168, 179, 22}, {"透明标签6", 8, 189, 168, 18},
};

constexpr const char* kTimeZones[] = {
    "(GMT-12:00) 日界线西",
    "(GMT-11:00) 中途岛，萨摩亚群岛",
    "(GMT-10:00) 夏威夷",
    "(GMT-09:00) 阿拉斯加",
    "(GMT-08:00) 太平洋时间(美国和加拿大)；蒂华纳",
    "(GMT-07:00) 山地时间(美国和加拿大)",
    "(GMT-07:00) 亚利桑那",
    "(GMT-07:00) 奇瓦瓦，拉巴斯，马扎特兰",
    "(GMT-06:00) 萨斯喀彻温",
    "(GMT-06:00) 中部时间(美国和加拿大)",
    "(GMT-06:00) 中美洲",
    "(GMT-06:00) 瓜达拉哈拉，墨西哥城，蒙特雷",
    "(GMT-05:00) 波哥大，利马，基多",
    "(GMT-05:00) 东部时间(美国和加拿大)",
    "(GMT-05:00) 印地安那州(东部)",
    "(GMT-04:00) 大西洋时间(加拿大)",
    "(GMT-04:00) 加拉加斯，拉巴斯",
    "(GMT-04:00) 圣地亚哥",
    "(GMT-03:30) 纽芬兰",
    "(GMT-03:00) 巴西利亚",
    "(GMT-03:00) 布宜诺斯艾利斯，乔治敦",
    "(GMT-03:00) 格陵兰",
    "(GMT-02:00) 中大西洋",
    "(GMT-01:00) 佛得角群岛",
    "(GMT-01:00) 亚速尔群岛",
    "(GMT) 格林威治标准时间: 都柏林,爱丁堡,伦敦,里斯本",
    "(GMT) 卡萨布兰卡，蒙罗维亚",
    "(GMT+01:00) 阿姆斯特丹，柏林，伯尔尼，罗马，斯德哥尔摩，维也纳",
    "(GMT+01:00) 贝尔格莱德，布拉迪斯拉发，布达佩斯，卢布尔雅那",
    "(GMT+01:00) 布鲁塞尔，哥本哈根，马德里，巴黎",
    "(GMT+01:00)阿姆斯特丹，柏林，伯尔尼，罗马，斯德哥尔摩，维也纳",
    "(GMT+01:00)贝尔格莱德，布拉迪斯拉发，布达佩斯，卢布尔雅那",
    "(GMT+01:00)布鲁塞尔，哥本哈根，马德里，巴黎",
    "(GMT+01:00)萨拉热窝，斯科普里，华沙，萨格勒布",
    "(GMT+01:00)中非西部",
    "(GMT+02:00)布加勒斯特",
    "(GMT+02:00)哈拉雷，比勒陀利亚",
    "(GMT+02:00)赫尔辛基，基辅，里加，索非亚，塔林，维尔纽斯",
    "(GMT+02:00)开罗",
    "(GMT+02:00)雅典，伊斯坦布尔，明斯克",
    "(GMT+02:00)耶路撒冷",
    "(GMT+03:00)巴格达",
    "(GMT+03:00)科威特，利雅得",
    "(GMT+03:00)莫斯科，圣彼得堡,伏尔加格勒",
    "(GMT+03:00)内罗毕",
    "(GMT+03:30)德黑兰",
    "(GMT+04:00)阿布扎比，马斯喀特",
    "(GMT+04:00)巴库，第比利斯，埃里温",
    "(GMT+04:30)喀布尔",
    "(GMT+05:00)叶卡捷琳堡",
    "(GMT+05:00)伊斯兰堡，卡拉奇，塔什干",
    "(GMT+05:30)马德拉斯，加尔各答，孟买，新德里",
    "(GMT+05:45)加德满都",
    "(GMT+06:00)阿拉木图，新西伯利亚",
    "(GMT+06:00)阿斯塔纳，达卡",
    "(GMT+06:00)斯里哈亚华登尼普拉",
    "(GMT+06:30)仰光",
    "(GMT+07:00)克拉斯诺亚尔斯克",
    "(GMT+07:00)曼谷，河内，雅加达",
    "(GMT+08:00)北京，重庆，香港特别行政区，乌鲁木齐",
    "(GMT+08:00)吉隆坡，新加坡",
    "(GMT+08:00)珀斯",
    "(GMT+08:00)台北",
    "(GMT+08:00)伊尔库茨克，乌兰巴图",
    "(GMT+09:00)大坂，札幌，东京",
    "(GMT+09:00)首尔(汉城)",
    "(GMT+09:00)雅库茨克",
    "(GMT+09:30)阿德莱德",
    "(GMT+09:30)达尔文",
    "(GMT+10:00)布里斯班",
    "(GMT+10:00)符拉迪沃斯托克",
    "(GMT+10:00)关岛，莫尔兹比港",
    "(GMT+10:00)霍巴特",
    "(GMT+10:00)堪培拉，墨尔本，悉尼",
    "(GMT+11:00)马加丹，索罗门群岛，新喀里多尼亚",
    "(GMT+12:00)奥克兰，惠灵顿",
    "(GMT+12:00)斐济，堪察加半岛，马绍尔群岛",
    "(GMT+13:00)努库阿洛法",
};
constexpr const char* kBeijingZone = "(GMT+08:00)北京，重庆，香港特别行政区，乌鲁木齐";

constexpr const char* kMonthItems =
    "一月\r\n二月\r\n三月\r\n四月\r\n五月\r\n六月\r\n七月\r\n八月\r\n九月\r\n十月\r\n十一月\r\n十二月";

Text Now() {
  return DateTimeToText(CurrentDateTime());
}

// ---------------------------------------------------------------- page 0 and 1

void OnSolarViewSelected() {
  WriteTool(kLunarCalendar, CalendarViewProperty, 1);
  RedrawControl(LunarClockWindow(), kLunarCalendar);
}

void OnLunarViewSelected() {
  WriteTool(kLunarCalendar, CalendarViewProperty, 0);
  RedrawControl(LunarClockWindow(), kLunarCalendar);
}

void OnLunarTodayClicked() {
  WriteTool(kLunarCalendar, DateValueProperty, CurrentDateTime());
}

void OnSolarTodayClicked() {
  ShowTool(kSolarEssayBox, Shown::No);
  WriteTool(kSolarCalendar, DateValueProperty, CurrentDateTime());
}

// Lays the essay box over the control whose place it takes. The essay was
// filled while the box was small; the caret, set again at its place, brings
// the essay's first line into view at the box's new size.
void MoveOver(const char* box, const char* under) {
  MoveTool(box, ReadTool(under, LeftProperty).Integer(), ReadTool(under, TopProperty).Integer(),
           ReadTool(under, WidthProperty).Integer(), ReadTool(under, HeightProperty).Integer());
  WriteTool(box, SelectionStartProperty, ReadTool(box, SelectionStartProperty));
}

void OnLunarExplanationClicked() {
  MoveOver(kLunarEssayBox, kLunarCalendar);
  const bool showEssay = !ToolShown(kLunarEssayBox);
  ShowTool(kLunarEssayBox, showEssay ? Shown::Yes : Shown::No);
  ShowTool(kLunarCalendar, showEssay ? Shown::No : Shown::Yes);
}

void OnSolarExplanationClicked() {
  SetToolText("透明标签1", "公元" + NumberToText(YearOf(CurrentDateTime())) + "年" +
                               NumberToText(MonthOf(CurrentDateTime())) + "月");
  MoveOver(kSolarEssayBox, kSolarCalendar);
  const bool showEssay = !ToolShown(kSolarEssayBox);
  ShowTool(kSolarEssayBox, showEssay ? Shown::Yes : Shown::No);
  for (const char* spinnerOrList : {"编辑框1", "组合框2"})
    ShowTool(spinnerOrList, showEssay ? Shown::No : Shown::Yes);
}

void FillEssay(const char* box, const std::vector<Text>& paragraphs, std::string_view tail) {
  SetToolText(box, "");
  for (const Text& paragraph : paragraphs) AppendEditText(LunarClockWindow(), box, paragraph);
  AppendEditText(LunarClockWindow(), box, tail);
  WriteTool(box, SelectionStartProperty, 1);
}

void FillLunarExplanation() {
  FillEssay(kLunarEssayBox, LunarCalendarEssay(), "    ");
}
void FillSolarExplanation() {
  FillEssay(kSolarEssayBox, SolarCalendarEssay(), "");
}

// ---------------------------------------------------------------- page 2

void PlaceCardTimeLabel() {
  MoveTool(kCardTimeLabel, 9, 144, 168, 24);
}

void OnRefreshCardClicked() {
  MoveTool(kCard, 36, 49, 183, 213);
  ShowTool(kCard, Shown::Yes);
  PlaceCardTimeLabel();
  ShowTool(kPillarsPanel, Shown::No);
  ShowTool(kTermsList, Shown::No);
}

void OnFourPillarsClicked() {
  if (ToolShown(kPillarsPanel)) {
    ShowTool(kPillarsPanel, Shown::No);
    ShowTool(kCard, Shown::Yes);
    PlaceCardTimeLabel();
  } else {
    ShowTool(kPillarsPanel, Shown::Yes);
    ShowTool(kCard, Shown::No);
    MoveTool(kCardTimeLabel, 1, 1, 1, 1);
    ShowTool(kTermsList, Shown::No);
  }
  MoveTool(kPillarsPanel, 36, 49, 183, 213);
  SetToolText("透明标签11", "农历日期:" + NumberToText(ReadTool(kLunarCalendar, LunarYearProperty).Number()) +
                                "年" + NumberToText(ReadTool(kLunarCalendar, LunarMonthProperty).Number()) +
                                "月" + NumberToText(ReadTool(kLunarCalendar, LunarDayProperty).Number()) +
                                "日");
  UpdateSolarFourPillars();
  UpdateLunarFourPillars();
}

// ---------------------------------------------------------------- the tab rule

struct PageLayout {
  int tabWidth, tabHeight;
  void (*arrange)();
};

void ArrangeLunarPage() {
  ShowTool(kLunarEssayBox, Shown::No);
  ShowTool(kLunarCalendar, Shown::Yes);
}
void ArrangeSolarPage() {
  ShowTool(kSolarEssayBox, Shown::No);
}
void ArrangeCardPage() {
  ShowTool(kCard, Shown::Yes);
  for (const CardLabelPlace& l : kCardLabels) MoveTool(l.name, l.left, l.top, l.width, l.height);
}
void ArrangeTimePage() {
  EnableTool("按钮11", Usable::Yes);
  EnableTool("按钮1", Usable::No);
  EnableTool("按钮9", Usable::No);
  EnableTool("公历日期框1", Usable::No);
}
void ArrangeTasksPage() {}

constexpr PageLayout kPageLayouts[] = {
    {380, 326, &ArrangeLunarPage}, {287, 218, &ArrangeSolarPage}, {250, 290, &ArrangeCardPage},
    {410, 312, &ArrangeTimePage},  {380, 286, &ArrangeTasksPage},
};

void OnLunarClockTabChanged() {
  ShowTool(kCard, Shown::No);
  for (const CardLabelPlace& l : kCardLabels) MoveTool(l.name, 1, 1, 1, 1);
  const int page = ReadTool(kTab, CurrentPageProperty).Integer();
  if (page >= 0 && page < static_cast<int>(std::size(kPageLayouts))) {
    const PageLayout& layout = kPageLayouts[page];
    layout.arrange();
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
  WriteTool(kLunarCalendar, DateValueProperty, CurrentDateTime());
  WriteTool("公历日期框", DateValueProperty, CurrentDateTime());
  // Each write runs the box's converter, so both pillar boxes fill here.
  SetToolText("公历时编辑框", NumberToText(HourOf(CurrentDateTime())));
  SetToolText("公历分编辑框", NumberToText(MinuteOf(CurrentDateTime())));
  SetToolText("公历秒编辑框", NumberToText(SecondOf(CurrentDateTime())));
  SetToolText("公历时1", NumberToText(HourOf(CurrentDateTime())));
  SetToolText("公历分1", NumberToText(MinuteOf(CurrentDateTime())));
  SetToolText("公历秒1", NumberToText(SecondOf(CurrentDateTime())));
  SetToolText("编辑框2", Now());
  SetToolText("编辑框7", Now());
  SetToolText("编辑框4", DateTimeToText(AddToDateTime(CurrentDateTime(), MinutesUnit, 60)));
  SetToolText("编辑框6", DateTimeToText(AddToDateTime(CurrentDateTime(), MinutesUnit, 10)));
  WriteTool("公历日期框1", DateValueProperty, CurrentDateTime());
  FillLunarExplanation();
  FillSolarExplanation();
  OnLunarClockTabChanged();
  UpdateCalendarCard();
  ClockFollowsSystem = 1;
}

// ---------------------------------------------------------------- the form

using Initial = std::vector<std::pair<Property, PropertyValue>>;

ControlRow Row(ControlKind kind, const char* name, const char* parent, int left, int top, int width,
                int height, const char* text = "", Handler onEvent = nullptr, unsigned style = NoStyle,
                Initial initial = {}, FontRow font = {}) {
  return {kind, name, parent, left, top, width, height, text, onEvent, style, font, std::move(initial)};
}

ControlRow Button(const char* name, const char* parent, int left, int top, int width, int height,
                   const char* caption, Handler onClicked, unsigned style = NoStyle) {
  return Row(ControlKind::Button, name, parent, left, top, width, height, caption, onClicked, style);
}

// An edit box with spin arrows over [low, high]; `limit` characters at most (0 any).
ControlRow SpinEdit(const char* name, const char* parent, int left, int top, int width, int height,
                     const char* text, int low, int high, Handler onChanged, int limit = 0) {
  Initial initial{{MinimumProperty, low}, {MaximumProperty, high}};
  if (limit > 0) initial.push_back({TextLimitProperty, limit});
  return Row(ControlKind::Edit, name, parent, left, top, width, height, text, onChanged, NoStyle,
             std::move(initial));
}

constexpr FontRow kCaptionFont{"宋体", 12, 400};

ControlRow Caption(const char* name, const char* parent, int left, int top, int width, int height,
                    const char* text) {
  return Row(ControlKind::TransparentLabel, name, parent, left, top, width, height, text, nullptr, NoStyle,
             {{TextColorProperty, 0}}, kCaptionFont);
}

ControlRow CardLabel(const char* name, int left, int top, int width, int height, const char* text,
                      FontRow font, ColorValue color) {
  return Row(ControlKind::TransparentLabel, name, kCard, left, top, width, height, text, nullptr, Centered,
             {{TextColorProperty, color}}, font);
}

ControlRow Page(const char* name, const char* caption) {
  return Row(ControlKind::TabPage, name, kTab, 0, 0, 420, 348, caption);
}

Text TimeZoneItems() {
  Text items;
  for (const char* zone : kTimeZones) items += (items.empty() ? Text() : Text("\r\n")) + zone;
  return items;
}

int BeijingZoneIndex() {
  for (int i = 0; i < static_cast<int>(std::size(kTimeZones)); ++i)
    if (std::string_view(kTimeZones[i]) == kBeijingZone) return i;
  return -1;
}

void AddLunarPage(std::vector<ControlRow>& c) {
  const char* p = "LunarPage";
  c.push_back(Page(p, "农历"));
  c.push_back(Row(ControlKind::LunarMonthCalendar, kLunarCalendar, p, 7, 27, 365, 262, "", nullptr, NoStyle,
                  {{CalendarViewProperty, 1}}));
  c.push_back(Button("按钮公历说明", p, 14, 294, 70, 24, "农历说明", &OnLunarExplanationClicked));
  c.push_back(Row(ControlKind::RadioButton, "单选框1", p, 92, 297, 68, 20, "公历视图", &OnSolarViewSelected,
                  NoStyle, {{CheckedProperty, 1}}));
  c.push_back(
      Row(ControlKind::RadioButton, "单选框2", p, 162, 297, 68, 20, "农历视图", &OnLunarViewSelected));
  c.push_back(Row(ControlKind::Edit, kLunarEssayBox, p, 240, 294, 60, 23, "", nullptr,
                  MultiLine | VerticalScroll | Hidden));
  c.push_back(Button("按钮2", p, 313, 293, 54, 24, "今天", &OnLunarTodayClicked));
}

void AddSolarPage(std::vector<ControlRow>& c) {
  const char* p = "SolarPage";
  c.push_back(Page(p, "公历"));
  c.push_back(Row(ControlKind::MonthCalendar, kSolarCalendar, p, 4, 23, 277, 154));
  c.push_back(SpinEdit("编辑框1", p, 39, 31, 43, 20, "", 1870, 3000, nullptr));
  c.push_back(Row(ControlKind::ComboBox, "组合框2", p, 186, 32, 56, 300, "", nullptr, NoStyle,
                  {{ListItemsProperty, kMonthItems}, {SelectedIndexProperty, -1}}));
  c.push_back(Button("按钮4", p, 10, 185, 68, 24, "公历说明", &OnSolarExplanationClicked));
  c.push_back(Row(ControlKind::Edit, kSolarEssayBox, p, 83, 184, 32, 26, "", nullptr,
                  MultiLine | VerticalScroll | Hidden));
  c.push_back(Button("按钮5", p, 221, 184, 54, 24, "今天", &OnSolarTodayClicked));
}

void AddPillarsPanel(std::vector<ControlRow>& c) {
  const Initial grey{{BackgroundColorProperty, 0xECECEC}};
  c.push_back(Row(ControlKind::PictureBox, kPillarsPanel, "CalendarCardPage", 224, 48, 183, 218, "", nullptr,
                  Hidden, grey));
  const char* s = "图片框7";
  c.push_back(Row(ControlKind::PictureBox, s, kPillarsPanel, 2, 4, 178, 92, "", nullptr, Border, grey));
  c.push_back(Caption("透明标签9", s, 2, 8, 52, 12, "公历日期:"));
  c.push_back(Row(ControlKind::DateBox, "公历日期框", s, 60, 6, 114, 21, "", &OnSolarPillarDateChanged));
  c.push_back(Caption("透明标签10", s, 2, 33, 52, 12, "公历时间:"));
  c.push_back(SpinEdit("公历时编辑框", s, 60, 30, 18, 20, "23", 0, 23, &OnSolarPillarHourChanged));
  c.push_back(SpinEdit("公历分编辑框", s, 98, 30, 18, 20, "59", 0, 59, &OnSolarPillarMinuteChanged));
  c.push_back(SpinEdit("公历秒编辑框", s, 137, 30, 18, 20, "59", 0, 59, &OnSolarPillarSecondChanged));
  c.push_back(Caption("透明标签14", s, 2, 54, 107, 12, "公历换算四柱为:"));
  c.push_back(Row(ControlKind::Edit, "公历柱编辑框", s, 2, 68, 171, 20));
  const char* l = "图片框8";
  c.push_back(Row(ControlKind::PictureBox, l, kPillarsPanel, 2, 106, 178, 105, "", nullptr, Border, grey));
  c.push_back(Caption("透明标签11", l, 3, 3, 166, 12, "农历日期:"));
  c.push_back(
      Row(ControlKind::LunarDateBox, "农历日期框1", l, 3, 19, 172, 20, "", &OnLunarPillarDateChanged));
  c.push_back(Caption("透明标签12", l, 3, 44, 52, 12, "农历时间:"));
  c.push_back(SpinEdit("公历时1", l, 60, 42, 18, 20, "23", 0, 23, &OnLunarPillarHourChanged));
  c.push_back(SpinEdit("公历分1", l, 98, 42, 18, 20, "59", 0, 59, &OnLunarPillarMinuteChanged));
  c.push_back(SpinEdit("公历秒1", l, 137, 42, 18, 20, "59", 0, 59, &OnLunarPillarSecondChanged));
  c.push_back(Caption("透明标签8", l, 3, 65, 107, 12, "农历换算四柱为:"));
  c.push_back(Row(ControlKind::Edit, "立春编辑框3", l, 3, 79, 171, 20));
}

void AddCardPage(std::vector<ControlRow>& c) {
  const char* p = "CalendarCardPage";
  c.push_back(Page(p, "日历牌"));
  c.push_back(Row(ControlKind::PictureButton, "图形按钮1", p, 17, 22, 231, 260, "", nullptr, NoStyle,
                  {{PictureProperty, AssetBytes("calendar/card_backdrop.gif")}}));
  c.push_back(Row(ControlKind::PictureBox, kCard, p, 36, 49, 183, 213, "", nullptr, NoStyle,
                  {{BackgroundColorProperty, 0xECECEC}}));
  c.push_back(Row(ControlKind::Timer, "时钟2", kCard, 0, 0, 0, 0, "", &OnCardTimerTick, NoStyle,
                  {{TimerPeriodProperty, 60000}}));
  const FontRow hei24{"黑体", 24, 400}, hei64{"黑体", 64, 700}, hei20{"黑体", 20, 400},
      song14{"宋体", 14, 400};
  c.push_back(CardLabel("透明标签1", 8, 24, 168, 32, "13132123", hei24, 0));
  c.push_back(CardLabel("透明标签2", 52, 54, 81, 58, "21", hei64, 0x808000));
  c.push_back(CardLabel("透明标签3", 35, 113, 113, 32, "121212", hei20, 0));
  c.push_back(CardLabel("透明标签4", 9, 144, 168, 24, "时间:时 时 分分秒秒", song14, 0));
  c.push_back(CardLabel("透明标签5", 0, 168, 179, 22, "农历:年年年月月日", song14, 0));
  c.push_back(CardLabel("透明标签6", 8, 189, 168, 18, "四柱:时 时 分分秒秒", song14, 0));
  AddPillarsPanel(c);
  c.push_back(Row(ControlKind::CheckListBox, kTermsList, p, 36, 276, 184, 37, "", nullptr, Hidden));
  c.push_back(Button("按钮10", p, 8, 58, 21, 41, "刷新 ", &OnRefreshCardClicked));
  c.push_back(Button("按钮7", p, 8, 105, 21, 41, "节气 ", &OnSolarTermsClicked));
  c.push_back(Button("按钮8", p, 8, 152, 21, 41, "四柱 ", &OnFourPillarsClicked));
}

void AddTimePage(std::vector<ControlRow>& c) {
  const char* p = "TimePage";
  c.push_back(Page(p, "时间"));
  c.push_back(Row(ControlKind::Canvas, "画板1", p, 8, 54, 169, 169, "", nullptr, NoStyle,
                  {{PictureProperty, AssetBytes("calendar/clock_face.gif")}}));
  c.push_back(Row(ControlKind::Timer, "时钟1", "画板1", 0, 0, 0, 0, "", &OnClockTick, NoStyle,
                  {{TimerPeriodProperty, 1000}}));
  c.push_back(Row(ControlKind::ComboBox, "组合框1", p, 7, 28, 392, 12, kBeijingZone, nullptr, NoStyle,
                  {{ListItemsProperty, TimeZoneItems()}, {SelectedIndexProperty, BeijingZoneIndex()}}));
  const char* g = "分组框2";
  c.push_back(Row(ControlKind::GroupBox, g, p, 185, 47, 214, 178));
  constexpr struct {
    const char *caption, *captionText, *value;
    int top, valueTop;
  } kWorldClocks[] = {{"标签1", "中国北京标准时间:", "标签5", 16, 32},
                      {"标签2", "英国伦敦标准时间:", "标签6", 54, 70},
                      {"标签3", "西雅图标准时间:", "标签7", 92, 108},
                      {"标签4", "美国纽约标准时间:", "标签10", 130, 147}};
  for (const auto& w : kWorldClocks)
    c.push_back(Row(ControlKind::Label, w.caption, g, 10, w.top, 199, 12, w.captionText, nullptr, NoStyle, {},
                    kCaptionFont));
  for (const auto& w : kWorldClocks)
    c.push_back(Row(ControlKind::Label, w.value, g, 10, w.valueTop, 199, 12, "中国北京标准时间:", nullptr,
                    NoStyle, {}, kCaptionFont));
  c.push_back(Row(ControlKind::TransparentLabel, "透明标签17", p, 13, 236, 76, 12, "修改公历日期:"));
  c.push_back(Row(ControlKind::DateBox, "公历日期框1", p, 92, 232, 113, 21));
  c.push_back(Row(ControlKind::TransparentLabel, "透明标签16", p, 223, 235, 52, 12, "公历时间:"));
  c.push_back(SpinEdit("公历时编辑框1", p, 281, 232, 18, 20, "23", 0, 23, &OnSetHourChanged, 2));
  c.push_back(SpinEdit("公历分编辑框1", p, 319, 232, 18, 20, "59", 0, 59, &OnSetMinuteChanged, 2));
  c.push_back(SpinEdit("公历秒编辑框1", p, 358, 232, 18, 20, "59", 0, 59, &OnSetSecondChanged, 2));
  c.push_back(Row(ControlKind::TransparentLabel, "透明标签13", p, 13, 258, 276, 20,
                  "注意:本项修改为立即修改系统日期和时间!"));
  c.push_back(Button("按钮11", p, 28, 279, 108, 26, "修改时间", &OnModifyTimeClicked));
  c.push_back(Button("按钮1", p, 154, 279, 108, 26, "取消时间修改", &OnCancelSetTimeClicked, Disabled));
  c.push_back(Button("按钮9", p, 280, 279, 108, 26, "确认时间修改", &OnConfirmSetTimeClicked, Disabled));
}

void AddTasksPage(std::vector<ControlRow>& c) {
  const char* p = "TasksPage";
  c.push_back(Page(p, "事务"));
  const Initial silver{{BackgroundColorProperty, 0xC0C0C0}};
  auto check = [&](const char* name, int left, int top, int width, int height, const char* caption) {
    c.push_back(Row(ControlKind::CheckBox, name, p, left, top, width, height, caption));
  };
  auto bar = [&](const char* name, int left, int top, int width, int height) {
    c.push_back(Row(ControlKind::ProgressBar, name, p, left, top, width, height));
  };
  // In 宋体 of 12 pixels a blank is 6 pixels wide: 28 of them make room for a 160-pixel box.
  auto label = [&](const char* name, int left, int top, int width, int height, const char* caption) {
    c.push_back(Row(ControlKind::Label, name, p, left, top, width, height, caption, nullptr, NoStyle, {},
                    kCaptionFont));
  };
  auto edit = [&](const char* name, int left, int top, int width, int height, const char* text) {
    c.push_back(Row(ControlKind::Edit, name, p, left, top, width, height, text, nullptr, NoStyle, silver));
  };
  // A time with every part of two digits fills a 160-pixel box to its borders.
  auto timeEdit = [&](const char* name, int left, int top) {
    c.push_back(Row(ControlKind::Edit, name, p, left, top, 160, 18, "", nullptr, NoMargins, silver));
  };
  // Each run of 28 blanks in a caption is room for the time box laid over it.
  check("选择框1", 8, 31, 118, 14, "定时提醒保护视力");
  bar("进度条1", 176, 28, 192, 10);
  label("标签11", 8, 49, 360, 16, "自                            起，每隔     分钟提醒一次。");
  timeEdit("编辑框2", 24, 49);
  edit("编辑框3", 239, 49, 23, 18, "50");
  check("选择框2", 8, 88, 118, 14, "定时提醒事务处理");
  bar("进度条2", 176, 87, 192, 10);
  label("标签12", 8, 104, 360, 16, "在                            时间到时，提醒内容为：");
  timeEdit("编辑框4", 24, 104);
  edit("编辑框5", 7, 126, 362, 18, "现在有一件重要的事情要办!");
  check("选择框3", 8, 150, 82, 14, "定时关机");
  bar("进度条3", 176, 151, 192, 10);
  label("标签13", 8, 168, 360, 16, "至                            时，立即关闭计算机。");
  timeEdit("编辑框6", 24, 168);
  check("选择框4", 8, 200, 82, 14, "时间定身法");
  label("标签15", 8, 217, 360, 16, "将时间一直固定在:                            不变!");
  timeEdit("编辑框7", 112, 217);
  c.push_back(Button("按钮6", p, 32, 245, 108, 26, "取消所有执行事务", &OnCancelAllTasksClicked));
  c.push_back(Button("按钮3", p, 244, 245, 108, 26, "开始执行设定事务", &OnStartTasksClicked));
}

std::vector<ControlRow> LunarClockControls() {
  std::vector<ControlRow> c;
  c.push_back(Row(ControlKind::Tab, kTab, "", 4, 4, 420, 348, "", &OnLunarClockTabChanged));
  AddLunarPage(c);
  AddSolarPage(c);
  AddCardPage(c);
  AddTimePage(c);
  AddTasksPage(c);
  return c;
}

}  // namespace

const Form& LunarClockWindow() {
  static const Form form{"LunarClockWindow",        "农历时钟工具", 50, 50, 433, 404, LunarClockControls(),
                         &OnLunarClockWindowCreated};
  return form;
}
