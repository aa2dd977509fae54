// Shared by the calendar tests: readable failure output and test names.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "lunar/lunar_calendar.h"

inline void PrintTo(const LunarDate& d, std::ostream* os) {
  *os << d.year << "-" << (d.leap ? "leap " : "") << d.month << "-" << d.day;
}

// A DateTime as its text, for messages.
inline std::string Shown(DateTime value) {
  return TextToUtf8(DateTimeToText(value));
}

// A test name from a row's description: letters and digits, the rest '_'.
inline std::string NameOf(const char* description) {
  std::string name;
  for (const char* c = description; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}
