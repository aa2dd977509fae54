// The lunar calendar clock tool: one tab control of five pages. Each page is
// a file of its own holding its rows and its handlers: the lunar month
// calendar (lunar_clock_lunar_month.cpp), the solar month calendar
// (lunar_clock_solar_month.cpp), the calendar card with its four-pillar
// panel and solar-term list (lunar_clock_card.cpp), the clock with the
// setting of the system clock (lunar_clock_time.cpp) and the timed tasks
// (lunar_clock_tasks.cpp). lunar_clock_window.cpp holds the window, its
// creation sequence and the tab control with its tab rule. This header holds
// what they share.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/calendar_windows.h"
#include "services/datetime.h"
#include "services/text.h"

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

// Makers of the tool's form rows (lunar_clock_window.cpp).
using Initial = std::vector<std::pair<Property, PropertyValue>>;
ControlRow Row(ControlKind kind, const char* name, const char* parent, int left, int top, int width, int height,
               const char* text = "", Handler onEvent = nullptr, unsigned style = NoStyle, Initial initial = {},
               FontRow font = {});
ControlRow Button(const char* name, const char* parent, int left, int top, int width, int height,
                  const char* caption, Handler onClicked, unsigned style = NoStyle);
// An edit box with spin arrows over [low, high]; `limit` characters at most (0 any).
ControlRow SpinEdit(const char* name, const char* parent, int left, int top, int width, int height,
                    const char* text, int low, int high, Handler onChanged, int limit = 0);
// A black transparent caption in the tool's caption font.
ControlRow Caption(const char* name, const char* parent, int left, int top, int width, int height,
                   const char* text);
// A page of the tab control; the page's rows name it as their parent.
ControlRow Page(const char* name, const char* caption);
inline constexpr FontRow kCaptionFont{"宋体", 12, 400};

// The two essay boxes (lunar_clock_window.cpp): an essay written into its
// box, and the box laid over the control whose place it takes.
void FillEssay(const char* box, const std::vector<Text>& paragraphs, std::string_view tail);
void MoveOver(const char* box, const char* under);

// Controls of one page that another page reaches.
inline constexpr const char* kLunarMonthCalendar = "农历月历1";  // the card page reads its lunar date
inline constexpr const char* kCardMonthLabel = "透明标签1";      // the solar essay button writes it
inline constexpr const char* kCardTimeLabel = "透明标签4";       // the clock tick writes it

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

// Each page's rows, its part in the creation sequence (Start...) and what the
// tab rule does on it (Arrange...), in the page's own file.
void AddLunarMonthPage(std::vector<ControlRow>& rows);
void StartLunarMonthPage();
void FillLunarExplanation();
void ArrangeLunarMonthPage();

void AddSolarMonthPage(std::vector<ControlRow>& rows);
void FillSolarExplanation();
void ArrangeSolarMonthPage();

void AddCardPage(std::vector<ControlRow>& rows);
// The two four-pillar converters' date and time boxes; each write fills a pillar box.
void StartCardPage();
void UpdateCalendarCard();
// Away from the card page the card is hidden and its labels lie out of sight.
void HideCalendarCard();
void ArrangeCardPage();
// 1 "星期日" ... 7 "星期六"; empty for any other number.
Text WeekdayName(int weekday);
// "农历:二零一零年三月廿一" for the lunar year 2010, month 3, day 21.
Text LunarDateText(int year, int month, int day);
// The four pillars joined with single blanks.
Text FourPillarsText(DateTime moment);

void AddTimePage(std::vector<ControlRow>& rows);
void StartTimePage();
void ArrangeTimePage();

void AddTasksPage(std::vector<ControlRow>& rows);
void StartTasksPage();
// The four checks that end every clock tick, in their order.
void RunTimedTaskChecks();
