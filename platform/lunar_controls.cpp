#include "platform/lunar_controls.h"

#include <cmath>
#include <optional>

#include "lunar/lunar_calendar.h"
#include "lunar/lunar_names.h"
#include "services/number.h"

namespace {

struct CoveredDays {
  DateTime first = 0;
  DateTime last = 0;
};

// From the 初一 of the first covered lunar year to the last day of the last.
const CoveredDays& Covered() {
  // Built on the first call and reused after that. If either year yields no months, both days stay
  // 0.
  static const CoveredDays days = [] {
    CoveredDays d;
    const std::vector<LunarMonth> first = LunarMonthsOf(kFirstLunarYear);
    const std::vector<LunarMonth> last = LunarMonthsOf(kLastLunarYear);
    if (first.empty() || last.empty()) return d;
    d.first = first.front().firstDay;
    // The first day counts as day one, so a 30-day month ends 29 days after it starts.
    d.last = AddToDateTime(last.back().firstDay, DaysUnit, last.back().days - 1);
    return d;
  }();
  return days;
}

// Weekdays run from 1 for Sunday to 7 for Saturday: a Wednesday (4) goes back 3 days, a Sunday
// stays.
DateTime SundayOnOrBefore(DateTime day) {
  return AddToDateTime(day, DaysUnit, -(WeekdayOf(day) - 1));
}

// 42 days from the Sunday on or before `monthStart`; `inMonth` tells the days shown as the month's.
template <typename InMonth, typename Describe>
void FillCells(LunarMonthGrid& grid, DateTime monthStart, DateTime selected, InMonth inMonth,
               Describe describe) {
  DateTime day = SundayOnOrBefore(monthStart);
  for (LunarGridCell& cell : grid.cells) {
    cell.day = day;
    cell.inMonth = inMonth(day);
    // The selected day may carry a time, while the cells stand at 00:00, so only its date part is
    // compared.
    cell.selected = day == DatePartOf(selected);
    const int weekday = WeekdayOf(day);
    cell.weekend = weekday == 1 || weekday == 7;
    describe(cell);
    day = AddToDateTime(day, DaysUnit, 1);
  }
}

Text SolarMonthTitle(DateTime day) {
  return NumberToText(YearOf(day)) + "年" + NumberToText(MonthOf(day)) + "月";
}

Text LunarMonthTitle(const LunarDate& date) {
  return LunarYearName(date.year) + "年" + LunarMonthText(date.month, date.leap);
}

}  // namespace

DateTime FirstLunarControlDay() {
  return Covered().first;
}
DateTime LastLunarControlDay() {
  return Covered().last;
}

DateTime KeepLunarControlDay(DateTime written, DateTime previous) {
  // Tested first, because every comparison with NaN is false and it would otherwise be returned as
  // a valid day.
  if (std::isnan(written)) return previous;
  if (written < Covered().first) return Covered().first;
  // The limit is the midnight after the last day, so 18:00 on the last day is kept with its time.
  if (written >= Covered().last + 1) return Covered().last;
  return written;
}

DateTime InitialLunarControlDay() {
  return KeepLunarControlDay(DatePartOf(CurrentDateTime()), FirstLunarControlDay());
}

bool IsLunarControl(ControlKind kind) {
  return kind == ControlKind::LunarMonthCalendar || kind == ControlKind::LunarDateBox;
}

bool IsLunarPart(Property property) {
  return property == LunarYearProperty || property == LunarMonthProperty || property == LunarDayProperty;
}

int LunarPartOf(DateTime day, Property part) {
  const std::optional<LunarDate> date = SolarToLunarDate(day);
  if (!date) return 0;
  switch (part) {
    case LunarYearProperty:
      return date->year;
    case LunarMonthProperty:
      return date->month;
    case LunarDayProperty:
      return date->day;
    default:
      return 0;
  }
}

Text LunarDateBoxText(DateTime day) {
  const std::optional<LunarDate> date = SolarToLunarDate(day);
  if (!date) return Text();
  return NumberToText(date->year) + "年" + LunarMonthText(date->month, date->leap) + LunarDayName(date->day);
}

LunarMonthGrid LunarMonthGridOf(DateTime selected, int view) {
  selected = KeepLunarControlDay(selected, FirstLunarControlDay());
  LunarMonthGrid grid;
  const std::optional<LunarDate> selectedLunar = SolarToLunarDate(selected);
  const std::optional<DateTime> lunarStart =
      selectedLunar ? LunarToSolarDate({selectedLunar->year, selectedLunar->month, 1, selectedLunar->leap})
                    : std::nullopt;
  if (view == 0 && lunarStart) {
    const DateTime end =
        AddToDateTime(*lunarStart, DaysUnit,
                      LunarMonthDays(selectedLunar->year, selectedLunar->month, selectedLunar->leap));
    grid.title = LunarMonthTitle(*selectedLunar) + " " + SolarMonthTitle(selected);
    FillCells(
        grid, *lunarStart, selected, [&](DateTime d) { return d >= *lunarStart && d < end; },
        [](LunarGridCell& cell) {
          const std::optional<LunarDate> lunar = SolarToLunarDate(cell.day);
          cell.main = lunar ? LunarDayName(lunar->day) : Text();
          cell.monthStart = DayOf(cell.day) == 1;
          cell.note =
              cell.monthStart ? NumberToText(MonthOf(cell.day)) + "月" : NumberToText(DayOf(cell.day));
        });
    return grid;
  }
  const int year = YearOf(selected), month = MonthOf(selected);
  grid.title = SolarMonthTitle(selected);
  if (selectedLunar) grid.title = JoinTexts({grid.title, " ", LunarMonthTitle(*selectedLunar)});
  FillCells(
      grid, MakeDateTime(year, month, 1), selected,
      [&](DateTime d) { return YearOf(d) == year && MonthOf(d) == month; },
      [](LunarGridCell& cell) {
        cell.main = NumberToText(DayOf(cell.day));
        const int term = SolarTermOn(cell.day);
        const std::optional<LunarDate> lunar = SolarToLunarDate(cell.day);
        cell.solarTerm = term != 0;
        if (term != 0)
          cell.note = SolarTermName(term);
        else if (lunar) {
          cell.monthStart = lunar->day == 1;
          cell.note = cell.monthStart ? LunarMonthText(lunar->month, lunar->leap) : LunarDayName(lunar->day);
        }
      });
  return grid;
}
