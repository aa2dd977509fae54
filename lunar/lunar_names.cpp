/*
 * Turns numbers into Chinese names by indexing fixed character arrays. Month and day numbers out
 * of range give empty text, while cycle places wrap around.
 */
#include "lunar/lunar_names.h"

namespace {

constexpr const char* kMonthNames[12] = {"正", "二", "三", "四", "五", "六",
                                         "七", "八", "九", "十", "十一", "腊"};
constexpr const char* kDigitNames[10] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
// The first character of the days 1..9, 11..19 and 21..29.
constexpr const char* kDayTens[3] = {"初", "十", "廿"};
constexpr const char* kHeavenlyStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kEarthlyBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                              "午", "未", "申", "酉", "戌", "亥"};

// 4 (CE) was a 甲子 year.
constexpr int kFirstCycleYear = 4;

}  // namespace

Text LunarMonthName(int month) {
  if (month < 1 || month > 12) return Text();
  return kMonthNames[month - 1];
}

Text LunarMonthText(int month, bool leap) {
  if (month < 1 || month > 12) return Text();
  return Text(leap ? "闰" : "") + LunarMonthName(month) + "月";
}

Text LunarDayName(int day) {
  if (day < 1 || day > 30) return Text();
  if (day == 10) return "初十";
  if (day == 20) return "二十";
  if (day == 30) return "三十";
  // 21 gives 廿 and 一. The round tens had to return earlier: their digit would read 零, and 30 would
  // index past the end of kDayTens.
  return Text(kDayTens[day / 10]) + kDigitNames[day % 10];
}

Text SexagenaryName(int place) {
  // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 59,
  // 癸亥.
  const int p = (place % 60 + 60) % 60;
  return Text(kHeavenlyStems[p % 10]) + kEarthlyBranches[p % 12];
}

Text LunarYearName(int year) {
  // For 1984 the place is 1980, a multiple of 60, so 甲子.
  return SexagenaryName(year - kFirstCycleYear);
}
