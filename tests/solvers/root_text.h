// Reading back what a root box says: the value of a decimal, surd or fraction
// root text, and the two parts of a complex one.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/text.h"

inline const char* const kBar = "\r\n------------\r\n     ";

inline bool StartsWith(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}
inline bool EndsWith(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// The whole of `text` as a decimal number.
inline bool ParseNumber(std::string_view text, double& out) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  const std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

// "p±c√r" over `denominator`; p and c may be missing, X2's fraction has "- ".
inline double EvaluateSurd(std::string_view numerator, double denominator) {
  const size_t root = numerator.find("√");
  if (root == std::string_view::npos) return NAN;
  double radicand = 0;
  if (!ParseNumber(numerator.substr(root + 2), radicand)) return NAN;
  size_t i = root;
  while (i > 0 && (std::isdigit(static_cast<unsigned char>(numerator[i - 1])) || numerator[i - 1] == '.'))
    --i;
  double coefficient = 1;
  if (i < root && !ParseNumber(numerator.substr(i, root - i), coefficient)) return NAN;
  if (i > 0 && numerator[i - 1] == ' ') --i;
  if (i == 0 || (numerator[i - 1] != '+' && numerator[i - 1] != '-')) return NAN;
  const double sign = numerator[i - 1] == '+' ? 1 : -1;
  double prefix = 0;
  if (i > 1 && !ParseNumber(numerator.substr(0, i - 1), prefix)) return NAN;
  return (prefix + sign * coefficient * std::sqrt(radicand)) / denominator;
}

// The value a real root text denotes: "X1=" or "X2=" and a decimal, or a surd
// in the plain or fraction form. NaN when the text is none of these.
inline double Evaluate(std::string_view text) {
  double value = 0;
  if (StartsWith(text, "X1=") || StartsWith(text, "X2="))
    return ParseNumber(text.substr(3), value) ? value : NAN;
  const size_t bar = text.find(kBar);
  if (bar == std::string_view::npos) return EvaluateSurd(text, 1);
  double denominator = 0;
  if (!ParseNumber(text.substr(bar + std::string_view(kBar).size()), denominator)) return NAN;
  return EvaluateSurd(text.substr(0, bar), denominator);
}

// "X1=re+iim" or "X2=re-iim" (im may carry its own minus sign).
inline bool ParseComplex(std::string_view text, double& re, double& im) {
  if (!StartsWith(text, "X1=") && !StartsWith(text, "X2=")) return false;
  text.remove_prefix(3);
  const size_t i = text.find('i');
  if (i == std::string_view::npos || i < 2 || (text[i - 1] != '+' && text[i - 1] != '-')) return false;
  if (!ParseNumber(text.substr(0, i - 1), re) || !ParseNumber(text.substr(i + 1), im)) return false;
  if (text[i - 1] == '-') im = -im;
  return true;
}
