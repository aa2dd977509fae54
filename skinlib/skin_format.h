// The skin file format of our skin library, read without any Windows call so
// that the reader is tested natively, under the sanitizers, as well.
//
// A skin file, all numbers little-endian:
//   offset 0   4 bytes  ".SHE"
//          4   u16      format version, 1
//          6   u16      number of sections, 1 to kMaxSections
//          8   u32      length of the whole file in bytes
//         12   u32      CRC-32 (the zlib one) of every byte from offset 16 on
//         16   sections, back to back up to the end: a 4-byte tag, a u32
//              length, then that many bytes
// Sections (each at most once; PALT required, the others optional):
//   "PALT" 40 bytes: ten colours 0x00BBGGRR, u32 each, in the order of Palette
//   "GRAD" 16 bytes: four colours, in the order of Gradient
//   "SHAP"  4 bytes: button corner radius 0..kMaxCornerRadius, button border
//                    width 1..kMaxBorderWidth, two zero bytes
//   "NAME"  1..kMaxNameBytes bytes of UTF-8 text, no zero byte
// Anything else (another tag, a length that does not fit, a colour with a
// non-zero high byte, a wrong checksum) means the bytes are no skin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace skinfile {

inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kMaxFileSize = 1 << 20;
inline constexpr int kMaxSections = 8;
inline constexpr int kMaxCornerRadius = 12;
inline constexpr int kMaxBorderWidth = 2;
inline constexpr std::size_t kMaxNameBytes = 64;

// Colours are Windows COLORREF values: red in the low byte.
struct Palette {
  std::uint32_t window;      // window and dialog background
  std::uint32_t text;        // text on the window background
  std::uint32_t face;        // push button face
  std::uint32_t light;       // button highlight
  std::uint32_t shadow;      // button border and shadow
  std::uint32_t buttonText;  // text on a button face
  std::uint32_t edit;        // edit, list and combo box background
  std::uint32_t editText;    // text in those boxes
  std::uint32_t selection;   // selected items
  std::uint32_t accent;      // focus and default-button frames, selected tab
};

// Vertical gradients, top to bottom.
struct Gradient {
  std::uint32_t windowTop, windowBottom;
  std::uint32_t buttonTop, buttonBottom;
};

struct Skin {
  Palette palette{};
  std::optional<Gradient> gradient;
  int cornerRadius = 0;
  int borderWidth = 1;
  std::string name;
};

// The skin in `data`, or nothing when the bytes are not a well-formed skin.
// Reads only data[0 .. length).
std::optional<Skin> ParseSkin(const unsigned char* data, std::size_t length);

std::uint32_t Crc32(const unsigned char* data, std::size_t length);

}  // namespace skinfile
