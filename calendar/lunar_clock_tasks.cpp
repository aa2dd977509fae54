// The lunar clock tool's page "事务", the timed tasks: an eye-rest reminder
// every N minutes from a start time, a one-time appointment reminder, a
// shutdown at a given time and a time freeze that holds the system clock. The
// start button arms them from their check boxes; every clock tick ends with
// their checks.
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

constexpr const char* kPage = "TasksPage";
constexpr const char* kEyeCheck = "选择框1";
constexpr const char* kAppointmentCheck = "选择框2";
constexpr const char* kShutdownCheck = "选择框3";
constexpr const char* kHoldCheck = "选择框4";
constexpr const char* kEyeBar = "进度条1";
constexpr const char* kAppointmentBar = "进度条2";
constexpr const char* kShutdownBar = "进度条3";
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
  WriteTool(kEyeBar, PositionProperty,
            TruncateToInteger(EyeElapsedSeconds() - EyeReminderCount * EyeIntervalMinutes() * 60));
  const double elapsed = EyeElapsedSeconds();
  const double interval = EyeIntervalMinutes();
  if (AbsoluteValue(elapsed - (EyeReminderCount + 1.0) * interval * 60) > ZeroTolerance) return;
  if (EyeReminderCount < std::numeric_limits<std::int32_t>::max()) ++EyeReminderCount;
  ShowMessageBox("你已经在电脑前面连续工作" + ToolText(kEyeIntervalBox) +
                     "分钟了，为了保护眼睛\r\n和你的身体，请注意休息！",
                 MessageBoxInformationStyle, "休息一会吧！");
  WriteTool(kEyeBar, PositionProperty, 0);
}

void CheckAppointment() {
  CountUp(kAppointmentBar);
  if (!IsNow(kAppointmentBox)) return;
  ShowMessageBox(ToolText(kReminderTextBox), MessageBoxInformationStyle, "别忘了！");
  WriteTool(kAppointmentBar, PositionProperty, 0);
  TaskReminderOn = 0;
}

void CheckShutdown() {
  CountUp(kShutdownBar);
  if (IsNow(kShutdownBox)) ShutDownSystem(1, true);
}

// A text that names no moment would hold the clock at the earliest date
// there is: then the clock is left alone.
void HoldTime() {
  const DateTime hold = TimeIn(kHoldBox);
  if (hold != MinDateTime) SetSystemDateTime(hold);
}

void OnStartTasksClicked() {
  EyeReminderOn = CheckedFlag(kEyeCheck);
  TaskReminderOn = CheckedFlag(kAppointmentCheck);
  ShutdownOn = CheckedFlag(kShutdownCheck);
  TimeFreezeOn = CheckedFlag(kHoldCheck);
  WriteTool(kEyeBar, MaximumProperty, TruncateToInteger(EyeIntervalMinutes() * 60));
  WriteTool(kAppointmentBar, MaximumProperty, TruncateToInteger(SecondsFromNowTo(kAppointmentBox)));
  WriteTool(kShutdownBar, MaximumProperty, TruncateToInteger(SecondsFromNowTo(kShutdownBox)));
}

void OnCancelAllTasksClicked() {
  for (const char* box : {kHoldCheck, kShutdownCheck, kAppointmentCheck, kEyeCheck}) WriteTool(box, CheckedProperty, 0);
}

}  // namespace

void RunTimedTaskChecks() {
  if (EyeReminderOn == 1) CheckEyeRest();
  if (TaskReminderOn == 1) CheckAppointment();
  if (ShutdownOn == 1) CheckShutdown();
  if (TimeFreezeOn == 1) HoldTime();
}

// The eye-rest start and the time to hold are now, the appointment is in an
// hour and the shutdown in ten minutes.
void StartTasksPage() {
  SetToolText(kEyeStartBox, DateTimeToText(CurrentDateTime()));
  SetToolText(kHoldBox, DateTimeToText(CurrentDateTime()));
  SetToolText(kAppointmentBox, DateTimeToText(AddToDateTime(CurrentDateTime(), MinutesUnit, 60)));
  SetToolText(kShutdownBox, DateTimeToText(AddToDateTime(CurrentDateTime(), MinutesUnit, 10)));
}

void AddTasksPage(std::vector<ControlRow>& c) {
  const char* p = kPage;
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
  check(kEyeCheck, 8, 31, 118, 14, "定时提醒保护视力");
  bar(kEyeBar, 176, 28, 192, 10);
  label("标签11", 8, 49, 360, 16, "自                            起，每隔     分钟提醒一次。");
  timeEdit(kEyeStartBox, 24, 49);
  edit(kEyeIntervalBox, 239, 49, 23, 18, "50");
  check(kAppointmentCheck, 8, 88, 118, 14, "定时提醒事务处理");
  bar(kAppointmentBar, 176, 87, 192, 10);
  label("标签12", 8, 104, 360, 16, "在                            时间到时，提醒内容为：");
  timeEdit(kAppointmentBox, 24, 104);
  edit(kReminderTextBox, 7, 126, 362, 18, "现在有一件重要的事情要办!");
  check(kShutdownCheck, 8, 150, 82, 14, "定时关机");
  bar(kShutdownBar, 176, 151, 192, 10);
  label("标签13", 8, 168, 360, 16, "至                            时，立即关闭计算机。");
  timeEdit(kShutdownBox, 24, 168);
  check(kHoldCheck, 8, 200, 82, 14, "时间定身法");
  label("标签15", 8, 217, 360, 16, "将时间一直固定在:                            不变!");
  timeEdit(kHoldBox, 112, 217);
  c.push_back(Button("按钮6", p, 32, 245, 108, 26, "取消所有执行事务", &OnCancelAllTasksClicked));
  c.push_back(Button("按钮3", p, 244, 245, 108, 26, "开始执行设定事务", &OnStartTasksClicked));
}
