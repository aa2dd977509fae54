// The two four-pillar converters on the card page: a day from a date box and
// a time of day from three boxes, turned into the pillars of that moment.
// Each recomputes on every change of one of its four inputs.
#include "calendar/lunar_clock_window.h"

namespace {

struct Converter {
  const char* dateBox;
  const char* hourBox;
  const char* minuteBox;
  const char* secondBox;
  const char* output;
};
constexpr Converter kSolarConverter{"公历日期框", "公历时编辑框", "公历分编辑框", "公历秒编辑框",
                                    "公历柱编辑框"};
constexpr Converter kLunarConverter{"农历日期框1", "公历时1", "公历分1", "公历秒1", "立春编辑框3"};

// A box's number cut toward zero: 7.9 is hour 7; no number is 0.
int WholeNumberIn(const char* box) {
  return TruncateToInteger(TextToNumber(ToolText(box)));
}

// The day from the date box alone, the time from the three boxes unchecked:
// parts beyond their ranges carry over as MakeDateTime does.
void Convert(const Converter& c) {
  const DateTime d = ReadTool(c.dateBox, DateValueProperty).Number();
  const int hour = WholeNumberIn(c.hourBox);
  const int minute = WholeNumberIn(c.minuteBox);
  const int second = WholeNumberIn(c.secondBox);
  SetToolText(c.output, FourPillarsText(MakeDateTime(YearOf(d), MonthOf(d), DayOf(d), hour, minute, second)));
}

}  // namespace

void UpdateSolarFourPillars() {
  Convert(kSolarConverter);
}
void UpdateLunarFourPillars() {
  Convert(kLunarConverter);
}

void OnSolarPillarDateChanged() {
  UpdateSolarFourPillars();
}
void OnSolarPillarHourChanged() {
  UpdateSolarFourPillars();
}
void OnSolarPillarMinuteChanged() {
  UpdateSolarFourPillars();
}
void OnSolarPillarSecondChanged() {
  UpdateSolarFourPillars();
}
void OnLunarPillarDateChanged() {
  UpdateLunarFourPillars();
}
void OnLunarPillarHourChanged() {
  UpdateLunarFourPillars();
}
void OnLunarPillarMinuteChanged() {
  UpdateLunarFourPillars();
}
void OnLunarPillarSecondChanged() {
  UpdateLunarFourPillars();
}
