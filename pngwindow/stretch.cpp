#include "pngwindow/stretch.h"

#include <vector>

namespace {

// Weights in 1/128ths: four products of two of them sum to 1 << 14, and a
// weighted colour sum (weight x alpha x colour) stays within 32 bits.
constexpr int kShift = 7;
constexpr int kOne = 1 << kShift;

struct Tap {
  int first, second;  // neighbouring source indices
  int weight;         // of the second, 0..kOne
};

// Pixel centres line up: target centre t + 0.5 samples source (t + 0.5) * s / t - 0.5.
std::vector<Tap> Taps(int sourceSize, int targetSize) {
  std::vector<Tap> taps(static_cast<std::size_t>(targetSize));
  const double scale = static_cast<double>(sourceSize) / targetSize;
  for (int t = 0; t < targetSize; ++t) {
    double pos = (t + 0.5) * scale - 0.5;
    if (pos < 0) pos = 0;
    int first = static_cast<int>(pos);
    int weight = static_cast<int>((pos - first) * kOne + 0.5);
    if (first >= sourceSize - 1) {
      first = sourceSize - 1;
      weight = 0;
    }
    const int second = first + 1 < sourceSize ? first + 1 : first;
    taps[static_cast<std::size_t>(t)] = {first, second, weight};
  }
  return taps;
}

inline std::uint32_t Premultiply(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  if (a == 0xFF) return p;
  const auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
}

template <AlphaForm Form>
inline std::uint32_t Mix(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10, std::uint32_t p11, int fx,
                         int fy) {
  if (((p00 | p01 | p10 | p11) >> 24) == 0) return 0;  // all transparent
  if (p00 == p01 && p00 == p10 && p00 == p11) return Form == AlphaForm::Straight ? p00 : Premultiply(p00);
  // Each neighbour counts by its weight times its alpha.
  const std::uint32_t w00 = static_cast<std::uint32_t>((kOne - fx) * (kOne - fy)) * (p00 >> 24);
  const std::uint32_t w01 = static_cast<std::uint32_t>(fx * (kOne - fy)) * (p01 >> 24);
  const std::uint32_t w10 = static_cast<std::uint32_t>((kOne - fx) * fy) * (p10 >> 24);
  const std::uint32_t w11 = static_cast<std::uint32_t>(fx * fy) * (p11 >> 24);
  const std::uint32_t a = w00 + w01 + w10 + w11;
  const std::uint32_t alpha = (a + (1u << (2 * kShift - 1))) >> (2 * kShift);
  if (alpha == 0) return 0;
  const auto sum = [&](int shift) {
    return w00 * ((p00 >> shift) & 0xFF) + w01 * ((p01 >> shift) & 0xFF) + w10 * ((p10 >> shift) & 0xFF) +
           w11 * ((p11 >> shift) & 0xFF);
  };
  if constexpr (Form == AlphaForm::Premultiplied) {
    // The weighted sum over all weights and 255 is the colour times the mixed
    // alpha, rounded once; it never exceeds that alpha. Division by a constant.
    constexpr std::uint32_t whole = 255u << (2 * kShift);
    const auto channel = [](std::uint32_t total) { return (total + whole / 2) / whole; };
    return (alpha << 24) | (channel(sum(16)) << 16) | (channel(sum(8)) << 8) | channel(sum(0));
  } else {
    const float inverse = 1.0f / static_cast<float>(a);
    // Each channel is a weighted mean of values up to 255, so it stays within 255.
    const auto channel = [inverse](std::uint32_t total) {
      return static_cast<std::uint32_t>(static_cast<float>(total) * inverse + 0.5f);
    };
    return (alpha << 24) | (channel(sum(16)) << 16) | (channel(sum(8)) << 8) | channel(sum(0));
  }
}

}  // namespace

namespace {

template <AlphaForm Form>
void StretchRows(const ArgbPixels& source, const ArgbPixels& target, const std::vector<Tap>& columns,
                 const std::vector<Tap>& rows, int top, int bottom) {
  for (int y = top; y < bottom; ++y) {
    const Tap& row = rows[static_cast<std::size_t>(y)];
    const auto* upper = reinterpret_cast<const std::uint32_t*>(source.scan0 + row.first * source.stride);
    const auto* lower = reinterpret_cast<const std::uint32_t*>(source.scan0 + row.second * source.stride);
    auto* out = reinterpret_cast<std::uint32_t*>(target.scan0 + y * target.stride);
    for (int x = 0; x < target.width; ++x) {
      const Tap& column = columns[static_cast<std::size_t>(x)];
      out[x] = Mix<Form>(upper[column.first], upper[column.second], lower[column.first], lower[column.second],
                         column.weight, row.weight);
    }
  }
}

}  // namespace

void StretchArgbPixels(const ArgbPixels& source, const ArgbPixels& target, AlphaForm targetForm) {
  if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return;
  const std::vector<Tap> columns = Taps(source.width, target.width),
                         rows = Taps(source.height, target.height);
  if (targetForm == AlphaForm::Premultiplied)
    StretchRows<AlphaForm::Premultiplied>(source, target, columns, rows, 0, target.height);
  else
    StretchRows<AlphaForm::Straight>(source, target, columns, rows, 0, target.height);
}
