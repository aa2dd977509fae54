// Numbers: conversions between Text and reals, rounding and the few maths
// helpers the handlers call. Every conversion is total: NaN, infinities and
// values outside the 32-bit range give defined results.
#pragma once

#include <cstdint>

#include "services/text.h"

inline constexpr double ZeroTolerance = 1e-7;
using ColorValue = std::uint32_t;  // 0x00BBGGRR

// Leading blanks skipped, then the longest leading decimal number; none gives 0.
double TextToNumber(std::string_view text);
// Whole values give digits alone; others up to 15 significant digits.
Text NumberToText(double value);
// A single-precision value written from its own precision (0.1f gives "0.1").
Text NumberToText(float value);
Text NumberToText(int value);
Text NumberToText(long long value);

// Real to 32-bit integer, cutting toward zero; saturated outside the range, NaN 0.
std::int32_t TruncateToInteger(double value);
std::int32_t ToInteger(double value);
std::int32_t FloorToInteger(double value);
// Half-way away from zero; `places` may be negative.
double RoundNumber(double value, int places = 0);
// The remainder with the sign of the divisor; 0 for a zero divisor.
double RealRemainder(double dividend, double divisor);
// Whole-number division cutting toward zero; 0 for a zero divisor.
std::int32_t IntegerDivide(double dividend, double divisor);
double SquareRoot(double value);
double AbsoluteValue(double value);
double Sine(double radians);
double Cosine(double radians);

// One generator for the process, seeded from the clock at start.
int RandomInteger(int low, int high);
void SeedRandom();
void SeedRandom(std::uint64_t seed);

ColorValue MakeColor(int red, int green, int blue);
