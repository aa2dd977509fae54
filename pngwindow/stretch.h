// Our own bilinear stretch for the window's background. GDI+'s stretch of a
// splash frame onto the window image costs about 230 ms under Wine (a
// general resampling step per pixel), five times the frame's decoding, while
// this one costs about two milliseconds: every frame of the opening animation
// is stretched once, straight into the window's DIB section in the
// premultiplied form the screen takes (four channels at once, with SSE2
// integer arithmetic), so this sets the animation's pace.
#pragma once

#include <cstdint>

// 32-bit pixels 0xAARRGGBB, rows from scan0 on, `stride` bytes apart (a
// negative stride walks a bottom-up bitmap from its top row).
struct ArgbPixels {
  std::uint8_t* scan0;
  int width, height, stride;  // stride in bytes
};

// Straight alpha is what GDI+ images hold; premultiplied (each colour already
// multiplied by its alpha) is what UpdateLayeredWindow takes.
enum class AlphaForm { Straight, Premultiplied };

// Stretches `source` (straight alpha) over the whole of `target` in both
// directions, mixing neighbours by their alpha so that transparent pixels lend
// no colour, and writes every target pixel in the form asked for.
void StretchArgbPixels(const ArgbPixels& source, const ArgbPixels& target,
                       AlphaForm targetForm = AlphaForm::Straight);
