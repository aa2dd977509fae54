#include "services/number.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>

#include "services/datetime.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Text NonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-∞" : "∞";
}

// Whole values up to 2^53 are written with all their digits: each of them
// is a whole number the value holds exactly. Beyond, the binary value's
// exact expansion has digits no one typed (1e23 is 99999999999999991611392
// in binary), so the fewest significant digits that read back as the same
// `Real` are written instead, padded with zeros: 1e23 gives a 1 and 23 zeros.
// -0 gives "0".
template <typename Real>
std::optional<Text> WholeText(Real v) {
  const double d = static_cast<double>(v);
  if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
  if (d == 0) return Text("0");
  if (std::fabs(d) <= 9007199254740992.0) return std::to_string(static_cast<long long>(d));
  char buf[64];
  for (int p = 0; p <= 16; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p, d);  // d.ddd...e+XX, p digits after the point
    if (static_cast<Real>(std::strtod(buf, nullptr)) == v) break;
  }
  const char* e = std::strchr(buf, 'e');
  const int exponent = std::atoi(e + 1);  // beyond 2^53 at least 15, so only zeros follow the digits
  Text out;
  for (const char* c = buf; c != e; ++c)
    if (*c != '.') out.push_back(*c);
  const size_t digits = out.size() - (d < 0 ? 1 : 0);
  out.append(static_cast<size_t>(exponent + 1) - digits, '0');
  return out;
}

template <typename Real>
Text ShortestText(Real v, int maxDigits) {
  if (!std::isfinite(v)) return NonFiniteText(static_cast<double>(v));
  if (auto whole = WholeText(v)) return *whole;
  char buf[64];
  for (int p = 1; p <= maxDigits; ++p) {
    std::snprintf(buf, sizeof buf, "%.*g", p, static_cast<double>(v));
    if (static_cast<Real>(std::strtod(buf, nullptr)) == v) break;
  }
  return Text(buf);
}

std::mt19937_64& Generator() {
  static std::mt19937_64 gen(static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return gen;
}

}  // namespace

double TextToNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < text.size() && IsDigit(text[j])) ++j, ++expDigits;
    if (expDigits > 0) end = j;
  }
  // strtod copes with any number of digits; the copy bounds what it reads.
  const std::string number(text.substr(start, end - start));
  return std::strtod(number.c_str(), nullptr);
}

Text NumberToText(double value) { return ShortestText(value, 15); }
Text NumberToText(float value) { return ShortestText(value, 9); }
Text NumberToText(int value) { return std::to_string(value); }
Text NumberToText(long long value) { return std::to_string(value); }

std::int32_t TruncateToInteger(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::int32_t ToInteger(double value) { return TruncateToInteger(value); }

std::int32_t FloorToInteger(double value) { return TruncateToInteger(std::floor(value)); }

double RoundNumber(double value, int places) {
  if (!std::isfinite(value) || value == 0 || places > 15 || places < -330) return value;
  // The value as it is written, to 15 significant digits: 2.675 rounds as
  // the 2.675 a user sees, not as its binary neighbour 2.67499999..., and
  // the rounding is done on those decimal digits, so no tolerance that grows
  // with the value can move 600000000 or 6000000.00 by a unit.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", value);  // [-]d.dddddddddddddde[+-]XX
  const bool negative = buf[0] == '-';
  const char* e = std::strchr(buf, 'e');
  const int exponent = std::atoi(e + 1);
  Text digits;
  for (const char* c = buf + (negative ? 1 : 0); c != e; ++c)
    if (*c != '.') digits.push_back(*c);
  // Digits kept: those down to the `places`-th after the point.
  const int kept = exponent + 1 + places;
  if (kept >= static_cast<int>(digits.size())) return value;  // no written digit beyond the places
  if (kept < 0) return negative ? -0.0 : 0.0;
  const bool up = digits[static_cast<size_t>(kept)] >= '5';  // half-way away from zero
  digits.resize(static_cast<size_t>(kept));
  if (up) {
    int i = kept - 1;
    for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
    if (i >= 0)
      ++digits[static_cast<size_t>(i)];
    else
      digits.insert(digits.begin(), '1');
  }
  if (digits.empty()) return negative ? -0.0 : 0.0;
  std::snprintf(buf, sizeof buf, "%se%d", digits.c_str(), -places);  // the last digit's power of ten is -places
  const double rounded = std::strtod(buf, nullptr);
  return negative ? -rounded : rounded;
}

double RealRemainder(double dividend, double divisor) {
  if (divisor == 0 || std::isnan(divisor)) return 0;
  double r = std::fmod(dividend, divisor);
  if (r != 0 && ((r < 0) != (divisor < 0))) r += divisor;
  return r;
}

std::int32_t IntegerDivide(double dividend, double divisor) {
  if (divisor == 0) return 0;
  return TruncateToInteger(std::trunc(dividend / divisor));
}

double SquareRoot(double value) { return std::sqrt(value); }
double AbsoluteValue(double value) { return std::fabs(value); }
double Sine(double radians) { return std::sin(radians); }
double Cosine(double radians) { return std::cos(radians); }

int RandomInteger(int low, int high) {
  if (low > high) std::swap(low, high);
  std::uniform_int_distribution<int> dist(low, high);
  return dist(Generator());
}

void SeedRandom() {
  // The runtime's clock, so that a virtual clock gives repeatable draws.
  Generator().seed(static_cast<std::uint64_t>(ClockMilliseconds()));
}

void SeedRandom(std::uint64_t seed) { Generator().seed(seed); }

ColorValue MakeColor(int red, int green, int blue) {
  return static_cast<ColorValue>(red & 0xFF) | (static_cast<ColorValue>(green & 0xFF) << 8) |
         (static_cast<ColorValue>(blue & 0xFF) << 16);
}
