// The names of the lunar calendar, written here once for the whole program:
// the months, the days, and the sixty pairs of a heavenly stem and an earthly
// branch that name years and pillars.
#pragma once

#include "services/text.h"

// 1 "正", 2 "二" ... 10 "十", 11 "十一", 12 "腊"; empty for any other number.
Text LunarMonthName(int month);
// The name with "月", a leap month led by "闰": "闰四月", "腊月"; empty for a
// month outside 1..12.
Text LunarMonthText(int month, bool leap);
// 1 "初一" ... 10 "初十", 11 "十一" ... 19 "十九", 20 "二十", 21 "廿一" ...
// 29 "廿九", 30 "三十"; empty for any other number.
Text LunarDayName(int day);
// A place of the sixty-pair cycle, counted on past 59 and below 0 (60 is 0
// again): 0 "甲子", 1 "乙丑" ... 59 "癸亥".
Text SexagenaryName(int place);
// The sexagenary name of a lunar year: 1984 gives "甲子", 2012 "壬辰".
Text LunarYearName(int year);
