// Our lunar calendar: solar and lunar dates, the 24 solar terms and the four
// pillars, as the official Chinese calendar reckons them in Beijing time
// (UTC+8). A month begins on the day of the new moon; the month holding the
// winter solstice (冬至) is the 11th; in a year of 13 months from one such
// month to the next, the first month holding no principal term (中气) is the
// leap month and repeats the number of the month before it.
//
// Everything is answered from constant tables, made on the build host from
// the sun's and the moon's positions (lunar/astronomy.cpp names the method).
// They cover the lunar years 1899 to 2100, that is every solar day from
// 1899-02-10 to 2101-01-28, and the solar terms of the years 1898 to 2101.
// Outside that, and for NaN or infinite inputs, every operation says "none"
// as documented beside it; nothing fails or guesses.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "services/datetime.h"
#include "services/text.h"

inline constexpr int kFirstLunarYear = 1899;
inline constexpr int kLastLunarYear = 2100;
inline constexpr int kFirstSolarTermYear = 1898;
inline constexpr int kLastSolarTermYear = 2101;

struct LunarDate {
  int year = 0;   // the lunar year, named by the solar year in which it begins
  int month = 0;  // 1..12; a leap month has the number of the month before it
  int day = 0;    // 1..30
  bool leap = false;
  bool operator==(const LunarDate&) const = default;
};

struct LunarMonth {
  int year = 0;
  int month = 0;
  bool leap = false;
  int days = 0;           // 29 or 30
  DateTime firstDay = 0;  // the solar day of its 初一, at 00:00
  bool operator==(const LunarMonth&) const = default;
};

// The lunar date of the day of `day`; its time of day is ignored. None
// outside the covered days.
std::optional<LunarDate> SolarToLunarDate(DateTime day);
// The solar day (at 00:00) of a lunar date. None when no such date exists: a
// year outside the covered ones, a month outside 1..12, a leap flag on a
// month that is not leap in that year, a day outside 1..the month's length.
std::optional<DateTime> LunarToSolarDate(const LunarDate& date);

// 29 or 30; 0 when that month does not exist.
int LunarMonthDays(int year, int month, bool leap);
// The number of the leap month of a lunar year; 0 when it has none or the
// year is not covered.
int LeapMonthOf(int year);
// The 12 or 13 months of a lunar year in order; empty when not covered.
std::vector<LunarMonth> LunarMonthsOf(int year);

// Solar terms are numbered through the calendar year: 1 立春, 2 雨水, ...,
// 22 冬至, then 23 小寒 and 24 大寒, the two that fall in January of the same
// year. The odd ones are the sectional terms (节) that begin the months of
// the four pillars, the even ones the principal terms (中气).
inline constexpr int kSolarTermCount = 24;
// The moment of term `term` of `year` in Beijing time, in whole seconds;
// MinDateTime (the runtime's "no date") for a year or term outside the range.
DateTime SolarTermDate(int year, int term);
// "立春" for 1 ... "大寒" for 24; the empty text for any other number.
Text SolarTermName(int term);
// The number of the term whose moment falls on the day of `day`; 0 for none.
int SolarTermOn(DateTime day);

// One pillar: a place in the sixty-pair cycle of a heavenly stem and an
// earthly branch, 0 甲子, 1 乙丑, ..., 59 癸亥.
struct Pillar {
  int cycle = 0;
  int Stem() const { return cycle % 10; }    // 0 甲 ... 9 癸
  int Branch() const { return cycle % 12; }  // 0 子 ... 11 亥
  Text ToText() const;                       // "甲子"
  bool operator==(const Pillar&) const = default;
};

// The year pillar changes at the moment of 立春, the month pillar at each
// sectional term, the day pillar at 00:00, the hour pillar every two hours
// from 23:00; the hour from 23:00 to 24:00 is the 子 hour of the next day's
// cycle, while the day pillar stays that of the current day.
struct FourPillars {
  Pillar year, month, day, hour;
  bool operator==(const FourPillars&) const = default;
};

// The pillars of a moment of the years kFirstSolarTermYear..kLastSolarTermYear;
// none outside them.
std::optional<FourPillars> PillarsOf(DateTime moment);
// Their texts, year, month, day and hour, two characters each ("甲子"); four
// empty texts outside the covered years.
std::array<Text, 4> FourPillarsOf(DateTime moment);

// The bytes that the tables take, for the benchmark.
std::size_t LunarCalendarTableBytes();
