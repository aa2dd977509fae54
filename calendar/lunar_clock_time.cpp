// The lunar clock tool's page "时间": the one-second tick that drives the
// tool, the analog clock drawn from the clock state, the digital time on the
// card, the four world clocks, and the setting of the system clock from the
// page's boxes.
#include <cstdint>

#include "calendar/lunar_clock_window.h"
#include "platform/system.h"
#include "services/assets.h"

namespace {

constexpr const char* kPage = "TimePage";
constexpr const char* kCanvas = "画板1";
constexpr const char* kHourBox = "公历时编辑框1";
constexpr const char* kMinuteBox = "公历分编辑框1";
constexpr const char* kSecondBox = "公历秒编辑框1";
constexpr const char* kDateBox = "公历日期框1";
constexpr const char* kModifyButton = "按钮11";
constexpr const char* kCancelButton = "按钮1";
constexpr const char* kConfirmButton = "按钮9";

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


// Each world clock's caption and value labels in the group box, with its
// fixed offset from the local time, which is taken to be Beijing time.
struct WorldClock {
  const char *caption, *captionText, *valueLabel;
  int top, valueTop;
  int offsetHours;
};
constexpr WorldClock kWorldClocks[] = {{"标签1", "中国北京标准时间:", "标签5", 16, 32, 0},
                                       {"标签2", "英国伦敦标准时间:", "标签6", 54, 70, -8},
                                       {"标签3", "西雅图标准时间:", "标签7", 92, 108, -16},
                                       {"标签4", "美国纽约标准时间:", "标签10", 130, 147, -13}};

void FollowSystemClock() {
  ClockHour = HourOf(CurrentDateTime());
  ClockMinute = MinuteOf(CurrentDateTime());
  ClockSecond = SecondOf(CurrentDateTime());
  SetToolText(kHourBox, NumberToText(ClockHour));
  SetToolText(kMinuteBox, NumberToText(ClockMinute));
  SetToolText(kSecondBox, NumberToText(ClockSecond));
}

// A hand's step value brought into one turn of its dial (120 steps of 3
// degrees, or 60 of 6): the same direction, and no overflow whatever number
// was typed into a box.
std::int64_t WithinTurn(std::int64_t v, std::int64_t stepsPerTurn) {
  return v % stepsPerTurn;
}

void SetPen(ColorValue color, int width) {
  WriteTool(kCanvas, PenColorProperty, color);
  WriteTool(kCanvas, PenWidthProperty, width);
}

// A line from the centre towards angle `a` (radians, 0 at 3 o'clock,
// clockwise), ending `inset` pixels short of the centre's distance to the
// edge; a negative length points the other way.
void DrawHand(int cx, int cy, double a, int inset) {
  const int x = static_cast<std::int16_t>(TruncateToInteger(cx + (cx - inset) * Cosine(a)));
  const int y = static_cast<std::int16_t>(TruncateToInteger(cy + (cy - inset) * Sine(a)));
  DrawCanvasLine(LunarClockWindow(), kCanvas, cx, cy, x, y);
}

Text TwoDigits(int n) {
  return TextRight("00" + NumberToText(n), 2);
}

void WriteDigitalTime() {
  SetToolText(kCardTimeLabel, TwoDigits(HourOf(CurrentDateTime())) + ":" +
                               TwoDigits(MinuteOf(CurrentDateTime())) + ":" +
                               TwoDigits(SecondOf(CurrentDateTime())));
}

void WriteWorldClocks() {
  for (const WorldClock& w : kWorldClocks) {
    const Text when = DateTimeToText(AddToDateTime(CurrentDateTime(), HoursUnit, w.offsetHours));
    const Text weekday = WeekdayName(WeekdayOf(AddToDateTime(CurrentDateTime(), HoursUnit, w.offsetHours)));
    SetToolText(w.valueLabel, when + " " + weekday);
  }
}

void SetTimeButtons(Usable modifying) {
  const Usable following = modifying == Usable::Yes ? Usable::No : Usable::Yes;
  EnableTool(kModifyButton, following);
  EnableTool(kCancelButton, modifying);
  EnableTool(kConfirmButton, modifying);
  EnableTool(kDateBox, modifying);
}

int WholeNumberIn(const char* box) {
  return TruncateToInteger(TextToNumber(ToolText(box)));
}

void DrawAnalogClock();

void OnClockTick() {
  if (ClockFollowsSystem == 1) FollowSystemClock();
  DrawAnalogClock();
  WriteDigitalTime();
  WriteWorldClocks();
  RunTimedTaskChecks();
}

void DrawAnalogClock() {
  ClearCanvas(LunarClockWindow(), kCanvas);
  const int cx = static_cast<std::int16_t>(TruncateToInteger(ReadTool(kCanvas, WidthProperty).Number() / 2));
  const int cy = static_cast<std::int16_t>(TruncateToInteger(ReadTool(kCanvas, HeightProperty).Number() / 2));
  const std::int64_t hour = ClockHour, minute = ClockMinute, second = ClockSecond;
  const std::int64_t hourSteps =
      (hour > 12 ? hour - 12 : hour) * 10 + IntegerDivide(static_cast<double>(minute), 6) - 30;
  const double hourAngle = static_cast<double>(WithinTurn(hourSteps, 120)) * 9.4247779605 / 180;
  const double minuteAngle = static_cast<double>(WithinTurn(minute - 15, 60)) * 18.849555921 / 180;
  const double secondAngle = static_cast<double>(WithinTurn(second - 15, 60)) * 18.849555921 / 180;
  SetPen(0, 3);
  DrawHand(cx, cy, hourAngle, 51);
  SetPen(0, 2);
  DrawHand(cx, cy, minuteAngle, 39);
  SetPen(0x0080FF, 1);
  DrawHand(cx, cy, secondAngle, 33);
  DrawHand(cx, cy, secondAngle, 93);  // the tail, behind the centre
  WriteTool(kCanvas, PenColorProperty, 0xC0C0C0);
  WriteTool(kCanvas, BrushColorProperty, 0x606060);
  DrawCanvasEllipse(LunarClockWindow(), kCanvas, cx - 3, cy - 3, cx + 3, cy + 3);
}

void OnSetHourChanged() {
  ClockHour = WholeNumberIn(kHourBox);
}
void OnSetMinuteChanged() {
  ClockMinute = WholeNumberIn(kMinuteBox);
}
void OnSetSecondChanged() {
  ClockSecond = WholeNumberIn(kSecondBox);
}

void OnModifyTimeClicked() {
  ClockFollowsSystem = 0;
  SetTimeButtons(Usable::Yes);
  for (const char* box : {kHourBox, kMinuteBox, kSecondBox}) WriteTool(box, InputModeProperty, NormalInput);
}

void OnCancelSetTimeClicked() {
  SetTimeButtons(Usable::No);
  ClockFollowsSystem = 1;
}

void OnConfirmSetTimeClicked() {
  const Text wanted = DateTimeToText(DatePartOf(ReadTool(kDateBox, DateValueProperty).Number())) +
                      ToolText(kHourBox) + "时" + ToolText(kMinuteBox) + "分" + ToolText(kSecondBox) + "秒";
  // A text that names no moment (an hour of 25, a letter) would set the
  // clock to the earliest date there is: then the clock is left alone.
  const DateTime moment = TextToDateTime(wanted);
  if (moment != MinDateTime) SetSystemDateTime(moment);
  SetTimeButtons(Usable::No);
  ClockFollowsSystem = 1;
  ClockHour = HourOf(CurrentDateTime());
  ClockMinute = MinuteOf(CurrentDateTime());
  ClockSecond = SecondOf(CurrentDateTime());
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

}  // namespace

void StartTimePage() {
  WriteTool(kDateBox, DateValueProperty, CurrentDateTime());
}

// Entering the page leaves 修改时间 usable and the rest of the setting not,
// whatever was pressed before.
void ArrangeTimePage() {
  SetTimeButtons(Usable::No);
}

void AddTimePage(std::vector<ControlRow>& c) {
  const char* p = kPage;
  c.push_back(Page(p, "时间"));
  c.push_back(Row(ControlKind::Canvas, kCanvas, p, 8, 54, 169, 169, "", nullptr, NoStyle,
                  {{PictureProperty, AssetBytes("calendar/clock_face.gif")}}));
  c.push_back(Row(ControlKind::Timer, "时钟1", kCanvas, 0, 0, 0, 0, "", &OnClockTick, NoStyle,
                  {{TimerPeriodProperty, 1000}}));
  c.push_back(Row(ControlKind::ComboBox, "组合框1", p, 7, 28, 392, 12, kBeijingZone, nullptr, NoStyle,
                  {{ListItemsProperty, TimeZoneItems()}, {SelectedIndexProperty, BeijingZoneIndex()}}));
  const char* g = "分组框2";
  c.push_back(Row(ControlKind::GroupBox, g, p, 185, 47, 214, 178));
  for (const auto& w : kWorldClocks)
    c.push_back(Row(ControlKind::Label, w.caption, g, 10, w.top, 199, 12, w.captionText, nullptr, NoStyle, {},
                    kCaptionFont));
  for (const auto& w : kWorldClocks)
    c.push_back(Row(ControlKind::Label, w.valueLabel, g, 10, w.valueTop, 199, 12, "中国北京标准时间:", nullptr,
                    NoStyle, {}, kCaptionFont));
  c.push_back(Row(ControlKind::TransparentLabel, "透明标签17", p, 13, 236, 76, 12, "修改公历日期:"));
  c.push_back(Row(ControlKind::DateBox, kDateBox, p, 92, 232, 113, 21));
  c.push_back(Row(ControlKind::TransparentLabel, "透明标签16", p, 223, 235, 52, 12, "公历时间:"));
  c.push_back(SpinEdit(kHourBox, p, 281, 232, 18, 20, "23", 0, 23, &OnSetHourChanged, 2));
  c.push_back(SpinEdit(kMinuteBox, p, 319, 232, 18, 20, "59", 0, 59, &OnSetMinuteChanged, 2));
  c.push_back(SpinEdit(kSecondBox, p, 358, 232, 18, 20, "59", 0, 59, &OnSetSecondChanged, 2));
  c.push_back(Row(ControlKind::TransparentLabel, "透明标签13", p, 13, 258, 276, 20,
                  "注意:本项修改为立即修改系统日期和时间!"));
  c.push_back(Button(kModifyButton, p, 28, 279, 108, 26, "修改时间", &OnModifyTimeClicked));
  c.push_back(Button(kCancelButton, p, 154, 279, 108, 26, "取消时间修改", &OnCancelSetTimeClicked, Disabled));
  c.push_back(Button(kConfirmButton, p, 280, 279, 108, 26, "确认时间修改", &OnConfirmSetTimeClicked, Disabled));
}
