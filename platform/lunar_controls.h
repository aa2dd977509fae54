// The two lunar-calendar controls, the lunar month calendar and the lunar
// date box: what they hold and what they show, the same on both back ends.
// The runtime keeps their selected day in DateValueProperty and answers
// LunarYearProperty, LunarMonthProperty and LunarDayProperty from it through
// our lunar calendar (lunar/lunar_calendar.h); a back end only draws.
//
// Both controls hold only days that the lunar calendar covers, the solar days
// of the lunar years kFirstLunarYear to kLastLunarYear: a day written before
// the first one becomes the first, one after the last becomes the last, and
// NaN leaves the day as it was. So the three lunar parts always name a real
// lunar date; they read 0 only for a control that is not a lunar control.
#pragma once

#include <array>

#include "services/datetime.h"
#include "services/text.h"
#include "platform/ui.h"

// The first and the last covered solar day, at 00:00.
DateTime FirstLunarControlDay();
DateTime LastLunarControlDay();
// The day a lunar control keeps when `written` is written over `previous`.
DateTime KeepLunarControlDay(DateTime written, DateTime previous);
// A lunar control's first day when its form names none: today.
DateTime InitialLunarControlDay();

bool IsLunarControl(ControlKind kind);
bool IsLunarPart(Property property);
// LunarYearProperty (such as 2012), LunarMonthProperty (1..12, a leap month
// with the number of the month before it) or LunarDayProperty (1..30) of the
// day of `day`; 0 for a day that is not covered.
int LunarPartOf(DateTime day, Property part);

// What the lunar date box shows for a day: "2012年闰四月初五"; empty when the
// day is not covered.
Text LunarDateBoxText(DateTime day);

// One day of the month grid: six weeks of seven days from Sunday, the
// month's days among the neighbouring months' ones.
struct LunarGridCell {
  DateTime day = 0;      // at 00:00
  Text main;             // the large text: the solar day (solar view) or the lunar day (lunar view)
  Text note;             // the small text under it
  bool inMonth = false;  // the day belongs to the month shown
  bool selected = false;
  bool weekend = false;     // Saturday or Sunday
  bool solarTerm = false;   // the note is the name of a solar term that falls on the day
  bool monthStart = false;  // the note names a month: the first day of a lunar (solar view) or solar month
};

struct LunarMonthGrid {
  Text title;  // "2012年5月 壬辰年四月" (solar view), "壬辰年闰四月 2012年5月" (lunar view)
  std::array<LunarGridCell, 42> cells;
};

// The grid that the month calendar draws for its selected day in a view
// (CalendarViewProperty: 1 the solar month, 0 the lunar month holding it).
// In the solar view a cell's note is the solar term of the day, else the
// lunar month on its first day, else the lunar day; in the lunar view the
// note is the solar month on the 1st of a solar month, else the solar day.
LunarMonthGrid LunarMonthGridOf(DateTime selected, int view);
