#include "pngwindow/stretch.h"

#include <emmintrin.h>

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

inline std::uint32_t Mix(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10, std::uint32_t p11, int fx,
                         int fy) {
  if (((p00 | p01 | p10 | p11) >> 24) == 0) return 0;  // all transparent
  if (p00 == p01 && p00 == p10 && p00 == p11) return p00;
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
  const float inverse = 1.0f / static_cast<float>(a);
  // Each channel is a weighted mean of values up to 255, so it stays within 255.
  const auto channel = [inverse](std::uint32_t total) {
    return static_cast<std::uint32_t>(static_cast<float>(total) * inverse + 0.5f);
  };
  return (alpha << 24) | (channel(sum(16)) << 16) | (channel(sum(8)) << 8) | channel(sum(0));
}

}  // namespace

namespace {

void StretchRows(const ArgbPixels& source, const ArgbPixels& target, const std::vector<Tap>& columns,
                 const std::vector<Tap>& rows, int top, int bottom) {
  for (int y = top; y < bottom; ++y) {
    const Tap& row = rows[static_cast<std::size_t>(y)];
    const auto* upper = reinterpret_cast<const std::uint32_t*>(source.scan0 + row.first * source.stride);
    const auto* lower = reinterpret_cast<const std::uint32_t*>(source.scan0 + row.second * source.stride);
    auto* out = reinterpret_cast<std::uint32_t*>(target.scan0 + y * target.stride);
    for (int x = 0; x < target.width; ++x) {
      const Tap& column = columns[static_cast<std::size_t>(x)];
      out[x] = Mix(upper[column.first], upper[column.second], lower[column.first], lower[column.second],
                   column.weight, row.weight);
    }
  }
}

// Two neighbours of one source row, each weighted by its weight and its
// alpha, four channels at once: (b, g, r) x alpha and alpha x 255, each as a
// 32-bit sum. A colour times an alpha fits 16 bits unsigned, and times a
// weight of at most 1 << 14 it fits 32 bits.
inline __m128i WeightedPair(std::uint32_t first, std::uint32_t second, __m128i weights) {
  const __m128i alphaAs255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  __m128i c = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(first)),
                                                   _mm_cvtsi32_si128(static_cast<int>(second))),
                                _mm_setzero_si128());
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
  c = _mm_or_si128(c, alphaAs255);  // an alpha ORed with 255 is 255
  const __m128i premultiplied = _mm_mullo_epi16(c, alpha);
  const __m128i low = _mm_mullo_epi16(premultiplied, weights), high = _mm_mulhi_epu16(premultiplied, weights);
  return _mm_add_epi32(_mm_unpacklo_epi16(low, high), _mm_unpackhi_epi16(low, high));
}

// The premultiplied mix: the weighted sums over all weights and 255, each
// rounded once, so that no colour exceeds its alpha. Dividing by 255 << 14 is
// dividing by 1 << 14 and then by 255, the last a multiplication.
void StretchRowsPremultiplied(const ArgbPixels& source, const ArgbPixels& target,
                              const std::vector<Tap>& columns, const std::vector<Tap>& rows) {
  // Per column the weights of its two neighbours, four lanes each.
  std::vector<std::uint16_t> columnWeights(columns.size() * 8);
  for (std::size_t x = 0; x < columns.size(); ++x)
    for (int lane = 0; lane < 8; ++lane)
      columnWeights[x * 8 + lane] =
          static_cast<std::uint16_t>(lane < 4 ? kOne - columns[x].weight : columns[x].weight);
  const __m128i half = _mm_set1_epi32(255 << (2 * kShift - 1));
  const __m128i offset32 = _mm_set1_epi32(32768), offset16 = _mm_set1_epi16(-32768);
  // Below 1 << 16, x / 255 (cut to an integer) is x * 0x8081 >> 23.
  const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
  for (int y = 0; y < target.height; ++y) {
    const Tap& row = rows[static_cast<std::size_t>(y)];
    const auto* upper = reinterpret_cast<const std::uint32_t*>(source.scan0 + row.first * source.stride);
    const auto* lower = reinterpret_cast<const std::uint32_t*>(source.scan0 + row.second * source.stride);
    auto* out = reinterpret_cast<std::uint32_t*>(target.scan0 + y * target.stride);
    const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(kOne - row.weight));
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(row.weight));
    for (int x = 0; x < target.width; ++x) {
      const Tap& column = columns[static_cast<std::size_t>(x)];
      const std::uint32_t p00 = upper[column.first], p01 = upper[column.second];
      const std::uint32_t p10 = lower[column.first], p11 = lower[column.second];
      if (((p00 | p01 | p10 | p11) >> 24) == 0) {  // all transparent
        out[x] = 0;
        continue;
      }
      const __m128i weights =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(&columnWeights[static_cast<std::size_t>(x) * 8]));
      __m128i sum = _mm_add_epi32(WeightedPair(p00, p01, _mm_mullo_epi16(weights, upperWeight)),
                                  WeightedPair(p10, p11, _mm_mullo_epi16(weights, lowerWeight)));
      sum = _mm_srli_epi32(_mm_add_epi32(sum, half), 2 * kShift);  // now below 1 << 16
      // To 16-bit lanes without signed saturation, then over 255.
      const __m128i shifted = _mm_sub_epi32(sum, offset32);
      const __m128i narrow = _mm_add_epi16(_mm_packs_epi32(shifted, shifted), offset16);
      const __m128i channels = _mm_srli_epi16(_mm_mulhi_epu16(narrow, by255), 7);
      out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(channels, channels)));
    }
  }
}

}  // namespace

void StretchArgbPixels(const ArgbPixels& source, const ArgbPixels& target, AlphaForm targetForm) {
  if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return;
  const std::vector<Tap> columns = Taps(source.width, target.width),
                         rows = Taps(source.height, target.height);
  if (targetForm == AlphaForm::Premultiplied)
    StretchRowsPremultiplied(source, target, columns, rows);
  else
    StretchRows(source, target, columns, rows, 0, target.height);
}
