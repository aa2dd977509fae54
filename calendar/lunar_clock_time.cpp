// The clock page: the one-second tick that drives the tool, the analog clock
// drawn from the clock state, the digital time on the card, the four world
// clocks, and the setting of the system clock from the page's boxes.
#include <cstdint>

#include "calendar/lunar_clock_window.h"
#include "platform/system.h"

namespace {

constexpr const char* kCanvas = "画板1";
constexpr const char* kHourBox = "公历时编辑框1";
constexpr const char* kMinuteBox = "公历分编辑框1";
constexpr const char* kSecondBox = "公历秒编辑框1";
constexpr const char* kDateBox = "公历日期框1";

// Fixed offsets from the local time, taken to be Beijing time.
struct WorldClock {
  const char* valueLabel;
  int offsetHours;
};
constexpr WorldClock kWorldClocks[] = {{"标签5", 0}, {"标签6", -8}, {"标签7", -16}, {"标签10", -13}};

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
  SetToolText("透明标签4", TwoDigits(HourOf(CurrentDateTime())) + ":" +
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
  EnableTool("按钮11", following);
  EnableTool("按钮1", modifying);
  EnableTool("按钮9", modifying);
  EnableTool(kDateBox, modifying);
}

int WholeNumberIn(const char* box) {
  return TruncateToInteger(TextToNumber(ToolText(box)));
}

}  // namespace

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
