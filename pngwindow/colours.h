// Colours as the toolkit's properties hold them (ColorValue, 0x00BBGGRR) and
// as GDI+ takes them (ARGB, 0xAARRGGBB), for the caret and the children alike.
#pragma once

#include <cstdint>

#include "services/number.h"

// Only the low 8 bits of alpha count; the colour's fourth byte is ignored.
constexpr std::uint32_t ColorWithAlpha(ColorValue colour, int alpha) {
  const std::uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  return (blue + green * 256 + red * 65536) | (static_cast<std::uint32_t>(alpha) << 24);
}
