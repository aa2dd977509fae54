#include "solvers/exact_radical.h"

#include <cmath>

#include "services/number.h"

double RadicalCoefficient = 0;
double RadicalScale = 0;

namespace {

bool IsWholeReal(double r) {
  return AbsoluteValue(r - FloorToInteger(r)) <= ZeroTolerance;
}

}  // namespace

bool IsPerfectSquare(std::int32_t n) {
  return IsWholeReal(SquareRoot(n));
}

bool IsPrime(std::int32_t n) {
  // Nothing below 2 is prime; this also keeps √n defined.
  if (n < 2) return false;
  std::int32_t d = 2;
  // Every d up to √n is tried: at most about 46,341 for a 32-bit n.
  while (d - SquareRoot(n) <= ZeroTolerance) {
    if (FloorToInteger(RealRemainder(n, d)) == 0) return false;
    ++d;
  }
  return true;
}

std::int32_t NextPrime(std::int32_t n) {
  // No prime of 32 bits lies above 2,147,483,647; the loop stops there.
  std::int32_t m = n < 1 ? 1 : n;
  while (m < INT32_MAX) {
    ++m;
    if (IsPrime(m)) return m;
  }
  return INT32_MAX;
}

Text SimplifyRadical(std::int32_t n) {
  std::int32_t p = NextPrime(1);
  // n changes only when a square comes out, so its primality is asked again
  // only then: the loop over p then costs no more than NextPrime does.
  bool nIsPrime = IsPrime(n);
  while (!nIsPrime && n >= 2) {
    const long long square = static_cast<long long>(p) * p;
    // Whole in exact integers: for p above 3162, n ÷ p² can come within 1e-7
    // of a whole number without being one, and would pull out a wrong square.
    if (n % square == 0) {
      RadicalCoefficient *= p;
      n = static_cast<std::int32_t>(n / square);
      nIsPrime = IsPrime(n);
    } else if (square > n) {
      break;  // p² is already above n: what is left has no square factor
    } else {
      p = NextPrime(p);
    }
    if (n < p) break;
  }
  const double coefficient = RadicalCoefficient * RadicalScale;
  if (AbsoluteValue(coefficient - 1) <= ZeroTolerance) return JoinTexts({"√", NumberToText(n)});
  return JoinTexts({NumberToText(coefficient), "√", NumberToText(n)});
}

Text TextBetween(std::string_view text, std::string_view left, std::string_view right) {
  const int leftLength = TextLength(left);
  const int i = FindText(text, left, 1, CaseMode::Insensitive);
  const int j = FindText(text, right, static_cast<long long>(i) + leftLength, CaseMode::Insensitive);
  const long long start = static_cast<long long>(i) + leftLength;
  return TextMiddle(text, start, static_cast<long long>(j) - start);
}

std::int32_t GreatestCommonDivisor(std::int32_t x, std::int32_t y) {
  // On reals, so that no step overflows; each remainder is smaller than its divisor.
  while (y != 0) {
    const std::int32_t t = TruncateToInteger(RealRemainder(x, y));
    x = y;
    y = t;
  }
  return x;
}
