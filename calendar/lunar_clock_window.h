// The lunar calendar clock tool: its process-wide state and the routines its
// files share. The window's form and its page handlers are in
// lunar_clock_window.cpp; the four-pillar converters, the calendar card, the
// solar-term list, the clock page, the timed tasks and the setting of the
// clock each have a file of their own beside it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "services/datetime.h"
#include "services/text.h"
#include "calendar/calendar_windows.h"

// The handlers' reach into the tool's controls, by form name.
inline PropertyValue ReadTool(std::string_view control, Property property) {
  return ReadControlProperty(LunarClockWindow(), control, property);
}
inline void WriteTool(std::string_view control, Property property, const PropertyValue& value) {
  WriteControlProperty(LunarClockWindow(), control, property, value);
}
inline Text ToolText(std::string_view control) {
  return ReadText(LunarClockWindow(), control);
}
inline void SetToolText(std::string_view control, std::string_view text) {
  WriteText(LunarClockWindow(), control, text);
}
inline void MoveTool(std::string_view control, int left, int top, int width, int height) {
  MoveControl(LunarClockWindow(), control, left, top, width, height);
}
enum class Shown { No = 0, Yes = 1 };
inline void ShowTool(std::string_view control, Shown shown) {
  WriteTool(control, VisibleProperty, static_cast<int>(shown));
}
inline bool ToolShown(std::string_view control) {
  return ReadTool(control, VisibleProperty).Integer() == 1;
}
enum class Usable { No = 0, Yes = 1 };
inline void EnableTool(std::string_view control, Usable usable) {
  WriteTool(control, DisabledProperty, usable == Usable::Yes ? 0 : 1);
}

// The clock state: 1 while the set-time boxes follow the system clock, 0
// while the user is typing a time to set; the time the analog clock shows.
extern std::int32_t ClockFollowsSystem;
extern std::int32_t ClockHour;
extern std::int32_t ClockMinute;
extern std::int32_t ClockSecond;
// The timed tasks, as the start button last armed them.
extern std::int32_t EyeReminderOn;
extern std::int32_t TaskReminderOn;
extern std::int32_t ShutdownOn;
extern std::int32_t TimeFreezeOn;
// Eye-rest reminders shown since the program started; it only grows.
extern std::int32_t EyeReminderCount;

// The two calendar essays, paragraph by paragraph, each paragraph with its
// four leading blanks and its closing line breaks.
std::vector<Text> LunarCalendarEssay();
std::vector<Text> SolarCalendarEssay();

// The card (lunar_clock_card.cpp).
void UpdateCalendarCard();
void OnCardTimerTick();
// 1 "星期日" ... 7 "星期六"; empty for any other number.
Text WeekdayName(int weekday);
// "农历:二零一零年三月廿一" for the lunar year 2010, month 3, day 21.
Text LunarDateText(int year, int month, int day);
// The four pillars joined with single blanks.
Text FourPillarsText(DateTime moment);

// The four-pillar converters (lunar_clock_pillars.cpp).
void UpdateSolarFourPillars();
void UpdateLunarFourPillars();
void OnSolarPillarDateChanged();
void OnSolarPillarHourChanged();
void OnSolarPillarMinuteChanged();
void OnSolarPillarSecondChanged();
void OnLunarPillarDateChanged();
void OnLunarPillarHourChanged();
void OnLunarPillarMinuteChanged();
void OnLunarPillarSecondChanged();

// The solar-term list (lunar_clock_terms.cpp).
void OnSolarTermsClicked();

// The clock page (lunar_clock_time.cpp).
void OnClockTick();
void DrawAnalogClock();
void OnSetHourChanged();
void OnSetMinuteChanged();
void OnSetSecondChanged();
void OnModifyTimeClicked();
void OnCancelSetTimeClicked();
void OnConfirmSetTimeClicked();

// The timed tasks (lunar_clock_tasks.cpp).
void OnStartTasksClicked();
void OnCancelAllTasksClicked();
// The four checks that end every clock tick, in their order.
void RunTimedTaskChecks();
