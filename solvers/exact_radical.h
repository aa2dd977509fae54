// The integer helpers behind the quadratic solver's exact surd roots: a
// perfect-square test, √n pulled apart into a coefficient and a square-free
// radicand, trial-division primes, the text between two markers and Euclid's
// divisor. Integers are 32-bit, reals double.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/text.h"

// Process-wide, zero at start. The solver sets both to 1 before each
// simplification and scales RadicalScale by 0.1 for every two decimals it
// moved the discriminant; SimplifyRadical multiplies RadicalCoefficient by the
// primes it pulls out and writes RadicalCoefficient × RadicalScale before "√".
extern double RadicalCoefficient;
extern double RadicalScale;

bool IsPerfectSquare(std::int32_t n);
// n ≥ 2 and not a perfect square: "2√3", "√5", "0.5√2" (with RadicalScale 0.1).
Text SimplifyRadical(std::int32_t n);
std::int32_t NextPrime(std::int32_t n);
bool IsPrime(std::int32_t n);
// The bytes between the first `left` and the next `right` after it.
Text TextBetween(std::string_view text, std::string_view left, std::string_view right);
// Euclid on reals; no absolute value is taken, so the result takes the sign
// that the remainders give it (the divisor's).
std::int32_t GreatestCommonDivisor(std::int32_t x, std::int32_t y);
