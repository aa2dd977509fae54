// The timed tasks: an eye-rest reminder every N minutes from a start time, a
// one-time appointment reminder, a shutdown at a given time and a time freeze
// that holds the system clock. The start button arms them from their check
// boxes; every clock tick ends with their checks.
#include <cstdint>
#include <limits>

#include "calendar/lunar_clock_window.h"
#include "platform/system.h"

std::int32_t EyeReminderOn = 0;
std::int32_t TaskReminderOn = 0;
std::int32_t ShutdownOn = 0;
std::int32_t TimeFreezeOn = 0;
std::int32_t EyeReminderCount = 0;

namespace {

constexpr const char* kEyeStartBox = "编辑框2";
constexpr const char* kEyeIntervalBox = "编辑框3";
constexpr const char* kAppointmentBox = "编辑框4";
constexpr const char* kReminderTextBox = "编辑框5";
constexpr const char* kShutdownBox = "编辑框6";
constexpr const char* kHoldBox = "编辑框7";

std::int32_t CheckedFlag(const char* box) {
  return ReadTool(box, CheckedProperty).Integer() == 1 ? 1 : 0;
}

DateTime TimeIn(const char* box) {
  return TextToDateTime(ToolText(box));
}

double SecondsFromNowTo(const char* box) {
  return DateTimeDifference(TimeIn(box), CurrentDateTime(), SecondsUnit);
}

double EyeElapsedSeconds() {
  return DateTimeDifference(CurrentDateTime(), TimeIn(kEyeStartBox), SecondsUnit);
}
double EyeIntervalMinutes() {
  return TextToNumber(ToolText(kEyeIntervalBox));
}

// The bar counts a second a tick; a number keeps counting past any integer.
void CountUp(const char* bar) {
  WriteTool(bar, PositionProperty, ReadTool(bar, PositionProperty).Number() + 1);
}

bool IsNow(const char* box) {
  return ClampDateTime(CurrentDateTime()) == ClampDateTime(TimeIn(box));
}

void CheckEyeRest() {
  WriteTool("进度条1", PositionProperty,
            TruncateToInteger(EyeElapsedSeconds() - EyeReminderCount * EyeIntervalMinutes() * 60));
  const double elapsed = EyeElapsedSeconds();
  const double interval = EyeIntervalMinutes();
  if (AbsoluteValue(elapsed - (EyeReminderCount + 1.0) * interval * 60) > ZeroTolerance) return;
  if (EyeReminderCount < std::numeric_limits<std::int32_t>::max()) ++EyeReminderCount;
  ShowMessageBox("你已经在电脑前面连续工作" + ToolText(kEyeIntervalBox) +
                     "分钟了，为了保护眼睛\r\n和你的身体，请注意休息！",
                 MessageBoxInformationStyle, "休息一会吧！");
  WriteTool("进度条1", PositionProperty, 0);
}

void CheckAppointment() {
  CountUp("进度条2");
  if (!IsNow(kAppointmentBox)) return;
  ShowMessageBox(ToolText(kReminderTextBox), MessageBoxInformationStyle, "别忘了！");
  WriteTool("进度条2", PositionProperty, 0);
  TaskReminderOn = 0;
}

void CheckShutdown() {
  CountUp("进度条3");
  if (IsNow(kShutdownBox)) ShutDownSystem(1, true);
}

// A text that names no moment would hold the clock at the earliest date
// there is: then the clock is left alone.
void HoldTime() {
  const DateTime hold = TimeIn(kHoldBox);
  if (hold != MinDateTime) SetSystemDateTime(hold);
}

}  // namespace

void OnStartTasksClicked() {
  EyeReminderOn = CheckedFlag("选择框1");
  TaskReminderOn = CheckedFlag("选择框2");
  ShutdownOn = CheckedFlag("选择框3");
  TimeFreezeOn = CheckedFlag("选择框4");
  WriteTool("进度条1", MaximumProperty, TruncateToInteger(EyeIntervalMinutes() * 60));
  WriteTool("进度条2", MaximumProperty, TruncateToInteger(SecondsFromNowTo(kAppointmentBox)));
  WriteTool("进度条3", MaximumProperty, TruncateToInteger(SecondsFromNowTo(kShutdownBox)));
}

void OnCancelAllTasksClicked() {
  for (const char* box : {"选择框4", "选择框3", "选择框2", "选择框1"}) WriteTool(box, CheckedProperty, 0);
}

void RunTimedTaskChecks() {
  if (EyeReminderOn == 1) CheckEyeRest();
  if (TaskReminderOn == 1) CheckAppointment();
  if (ShutdownOn == 1) CheckShutdown();
  if (TimeFreezeOn == 1) HoldTime();
}
