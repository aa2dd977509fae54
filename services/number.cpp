#include "services/number.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "services/datetime.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Text NonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-∞" : "∞";
}

// The exact decimal digits of a whole v, however large, after its sign: the
// 53-bit significand doubled once per binary place, in base-1e9 limbs. The
// C library's "%.0f" is not used: not every one writes all the digits.
Text WholeDigits(double v) {
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(v), &exponent);  // |v| = fraction * 2^exponent
  const int shift = exponent > 53 ? exponent - 53 : 0;
  auto significand = static_cast<unsigned long long>(std::ldexp(fraction, exponent - shift));
  std::vector<std::uint32_t> limbs;  // least significant first
  constexpr std::uint32_t kBase = 1000000000;
  do {
    limbs.push_back(static_cast<std::uint32_t>(significand % kBase));
    significand /= kBase;
  } while (significand != 0);
  for (int i = 0; i < shift; ++i) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t doubled = static_cast<std::uint64_t>(limb) * 2 + carry;
      limb = static_cast<std::uint32_t>(doubled % kBase);
      carry = static_cast<std::uint32_t>(doubled / kBase);
    }
    if (carry) limbs.push_back(carry);
  }
  Text out = v < 0 ? "-" : "";
  char part[16];
  for (size_t i = limbs.size(); i-- > 0;) {
    std::snprintf(part, sizeof part, i + 1 == limbs.size() ? "%u" : "%09u", static_cast<unsigned>(limbs[i]));
    out.append(part);
  }
  return out;
}

// Whole values are written with all their digits, DBL_MAX too, so that the
// text of a finite number always reads back finite; -0 as "0".
std::optional<Text> WholeText(double v) {
  if (!std::isfinite(v) || v != std::floor(v)) return std::nullopt;
  if (v == 0) return Text("0");
  return WholeDigits(v);
}

template <typename Real>
Text ShortestText(Real v, int maxDigits) {
  if (!std::isfinite(v)) return NonFiniteText(static_cast<double>(v));
  if (auto whole = WholeText(static_cast<double>(v))) return *whole;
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
  if (!std::isfinite(value) || places > 15 || places < -300) return value;
  // Round the value as it is written to 15 significant digits, so that 2.675
  // rounds as the 2.675 the user sees and not as its binary neighbour.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  const double shown = std::strtod(buf, nullptr);
  const double scale = std::pow(10.0, places);
  const double scaled = shown * scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e15) return value;
  double r = std::round(scaled);  // half-way away from zero
  // Undo the binary error of the scaling itself (1.005 * 100 = 100.49999...).
  const double frac = std::fabs(scaled - std::trunc(scaled));
  if (std::fabs(frac - 0.5) < 1e-9 * std::max(1.0, std::fabs(scaled)))
    r = std::trunc(scaled) + (scaled < 0 ? -1.0 : 1.0);
  std::snprintf(buf, sizeof buf, "%.15g", r / scale);
  return std::strtod(buf, nullptr);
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
