// The simple clock: the date and time in one label, a beep a second, and a
// new random background colour on every tick.
#include "services/number.h"
#include "platform/system.h"
#include "calendar/calendar_windows.h"

namespace {

void OnClockWindowCreated() {}

void OnClockWindowTick() {
  Beep();
  WriteText(ClockWindow(), "标签1", DateTimeToText(CurrentDateTime()));
  SeedRandom();
  const int red = RandomInteger(0, 255);
  const int green = RandomInteger(0, 255);
  const int blue = RandomInteger(0, 255);
  WriteControlProperty(ClockWindow(), "", BackgroundColorProperty, MakeColor(red, green, blue));
}

}  // namespace

const Form& ClockWindow() {
  static const Form form{
      "ClockWindow", "看时间软件", 50, 50, 380, 250,
      {
          {ControlKind::Label, "标签1", "", 80, 30, 200, 140, "时间"},
          {ControlKind::Timer, "时钟1", "", 0, 0, 0, 0, "", &OnClockWindowTick, NoStyle, {},
           {{TimerPeriodProperty, 1000}}},
      },
      &OnClockWindowCreated};
  return form;
}
