// DateTime: days since 1899-12-30 00:00 as a real, the fraction the time of
// day. Every value is made by one function from a day number and whole
// seconds, so equal moments are equal numbers.
#pragma once

#include "services/text.h"

using DateTime = double;

inline constexpr double MinDateTime = -657434.0;  // year 100, January 1
// The last valid moment: year 9999, December 31, 23:59:59. Every operation
// keeps to it, so the time of day on that last day is never lost.
inline constexpr double MaxDateTime = 2958465.0 + 86399.0 / 86400.0;

enum DateUnit { SecondsUnit, MinutesUnit, HoursUnit, DaysUnit };

// The current moment in whole seconds, read through the runtime's clock.
DateTime CurrentDateTime();
// Milliseconds since 1899-12-30 00:00 local time; the headless back end puts
// its virtual clock here.
using ClockSource = long long (*)();
void SetClockSource(ClockSource source);
long long ClockMilliseconds();

DateTime DateTimeFromParts(long long dayNumber, long long secondOfDay);
// Parts outside their ranges carry over; the result is clamped to the range.
DateTime MakeDateTime(long long year, long long month, long long day, long long hour = 0,
                      long long minute = 0, long long second = 0);
DateTime ClampDateTime(DateTime value);

int YearOf(DateTime value);
int MonthOf(DateTime value);
int DayOf(DateTime value);
int HourOf(DateTime value);
int MinuteOf(DateTime value);
int SecondOf(DateTime value);
int WeekdayOf(DateTime value);  // 1 = Sunday
DateTime DatePartOf(DateTime value);

DateTime AddToDateTime(DateTime value, DateUnit unit, double amount);
// first - second in the unit; whole-second values give a whole number of seconds.
double DateTimeDifference(DateTime first, DateTime second, DateUnit unit);

// "2012年5月1日8时30分0秒"; at 00:00:00 the date alone.
Text DateTimeToText(DateTime value);
// Reads that form and "2012-05-01 08:30:00" / "2012/5/1 8:30"; anything else
// gives MinDateTime.
DateTime TextToDateTime(std::string_view text);

// Days since 1899-12-30 of a proleptic Gregorian date, and back.
long long DayNumberOf(long long year, int month, int day);
void CivilFromDayNumber(long long dayNumber, int& year, int& month, int& day);
