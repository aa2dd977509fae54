// The calendar card: today as a leaf of a tear-off calendar. Written at
// creation and once a minute; the time line is the clock tick's.
#include <array>

#include "lunar/lunar_calendar.h"
#include "lunar/lunar_names.h"
#include "calendar/lunar_clock_window.h"

namespace {

constexpr const char* kWeekdayNames[] = {"星期日", "星期一", "星期二", "星期三",
                                         "星期四", "星期五", "星期六"};

Text Numeral(long long n) {
  return NumberToChineseNumerals(n, true);
}

// Each of the first, second, third and last character of the year's digits
// in turn: 2010 gives 二零一零.
Text YearInNumerals(int year) {
  const Text digits = NumberToText(year);
  Text out;
  for (const Text& digit :
       {TextLeft(digits, 1), TextMiddle(digits, 2, 1), TextMiddle(digits, 3, 1), TextRight(digits, 1)})
    out += Numeral(TruncateToInteger(TextToNumber(digit)));
  return out;
}

bool IsWeekend(int weekday) {
  return weekday == 7 || weekday == 1;
}

}  // namespace

Text WeekdayName(int weekday) {
  if (weekday < 1 || weekday > 7) return Text();
  return kWeekdayNames[weekday - 1];
}

Text LunarDateText(int year, int month, int day) {
  return "农历:" + YearInNumerals(year) + "年" + LunarMonthName(month) + "月" + LunarDayName(day);
}

Text FourPillarsText(DateTime moment) {
  const std::array<Text, 4> p = FourPillarsOf(moment);
  return JoinTexts({p[0], " ", p[1], " ", p[2], " ", p[3]});
}

void UpdateCalendarCard() {
  SetToolText("透明标签1", NumberToText(YearOf(CurrentDateTime())) + "年" +
                               NumberToText(MonthOf(CurrentDateTime())) + "月");
  SetToolText("透明标签2", NumberToText(DayOf(CurrentDateTime())));
  // A day beyond our calendar's years has no lunar date: the line says only "农历:".
  const std::optional<LunarDate> lunar = SolarToLunarDate(DatePartOf(CurrentDateTime()));
  SetToolText("透明标签5", lunar ? LunarDateText(lunar->year, lunar->month, lunar->day) : Text("农历:"));
  SetToolText("透明标签3", WeekdayName(WeekdayOf(CurrentDateTime())));
  if (IsWeekend(WeekdayOf(CurrentDateTime()))) {
    WriteTool("透明标签2", TextColorProperty, 255);
    WriteTool("透明标签3", TextColorProperty, 255);
  } else {
    WriteTool("透明标签2", TextColorProperty, 0x808000);
    WriteTool("透明标签3", TextColorProperty, 0);
  }
  SetToolText("透明标签6", "四柱:" + FourPillarsText(CurrentDateTime()));
}

void OnCardTimerTick() {
  UpdateCalendarCard();
}
