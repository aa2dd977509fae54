// Reading a skin file: every length is checked against what is left before
// anything is read, so no input makes the reader look past its bytes.
#include "skinlib/skin_format.h"

#include <array>
#include <cstring>

namespace skinfile {
namespace {

// Each entry is the checksum step for one whole byte, worked out eight bits ahead so that Crc32
// needs one lookup a byte. Entry 128 shows the rule: seven shifts bring it to 1, the eighth finds
// the low bit set and leaves 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto kCrcTable = MakeCrcTable();

// Built from single bytes, so p needs no alignment and the host's byte order does not matter. The
// caller must have checked that the bytes are there.
std::uint16_t U16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const unsigned char* p) {
  // Widened before the shift: p[3] << 24 as a signed int could run into the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The array reference makes a literal of other than four characters fail to compile; its closing
// zero is not compared.
bool Tag(const unsigned char* p, const char (&tag)[5]) {
  return std::memcmp(p, tag, 4) == 0;
}

// N colours from p; each must leave its high byte zero.
template <size_t N>
bool ReadColours(const unsigned char* p, std::array<std::uint32_t, N>& out) {
  for (size_t i = 0; i < N; ++i) {
    out[i] = U32(p + 4 * i);
    if (out[i] > 0xFFFFFFu) return false;
  }
  return true;
}

bool ReadPalette(const unsigned char* p, std::uint32_t size, Palette& palette) {
  std::array<std::uint32_t, 10> c{};
  // The size is tested first, because ReadColours reads all 40 bytes without a check of its own.
  if (size != c.size() * 4 || !ReadColours(p, c)) return false;
  palette = {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]};
  return true;
}

bool ReadGradient(const unsigned char* p, std::uint32_t size, Gradient& gradient) {
  std::array<std::uint32_t, 4> c{};
  if (size != c.size() * 4 || !ReadColours(p, c)) return false;
  gradient = {c[0], c[1], c[2], c[3]};
  return true;
}

bool ReadShape(const unsigned char* p, std::uint32_t size, Skin& skin) {
  // p[0] to p[3] are read only once the size is known to be 4.
  if (size != 4 || p[0] > kMaxCornerRadius || p[1] < 1 || p[1] > kMaxBorderWidth || p[2] || p[3])
    return false;
  skin.cornerRadius = p[0];
  skin.borderWidth = p[1];
  return true;
}

bool ReadName(const unsigned char* p, std::uint32_t size, std::string& name) {
  if (size == 0 || size > kMaxNameBytes || std::memchr(p, 0, size)) return false;
  // The name has no terminator in the file, so its length must be passed along.
  name.assign(reinterpret_cast<const char*>(p), size);
  return true;
}

}  // namespace

std::uint32_t Crc32(const unsigned char* data, std::size_t length) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::optional<Skin> ParseSkin(const unsigned char* data, std::size_t length) {
  // At least 16 bytes are needed before the header fields below can be read at their fixed
  // offsets.
  if (!data || length < kHeaderSize || length > kMaxFileSize) return std::nullopt;
  if (!Tag(data, ".SHE") || U16(data + 4) != kVersion) return std::nullopt;
  const int sections = U16(data + 6);
  if (sections < 1 || sections > kMaxSections || U32(data + 8) != length) return std::nullopt;
  if (U32(data + 12) != Crc32(data + kHeaderSize, length - kHeaderSize)) return std::nullopt;

  Skin skin;
  bool havePalette = false, haveGradient = false, haveShape = false, haveName = false;
  std::size_t pos = kHeaderSize;
  for (int i = 0; i < sections; ++i) {
    // pos never passes length, so this subtraction cannot wrap.
    if (length - pos < 8) return std::nullopt;
    const unsigned char* tag = data + pos;
    const std::uint32_t size = U32(data + pos + 4);
    pos += 8;
    // Compared with what is left rather than as pos + size, which a huge size could wrap where
    // size_t has 32 bits.
    if (size > length - pos) return std::nullopt;
    const unsigned char* body = data + pos;
    pos += size;
    bool ok = false;
    // A tag seen before fails its own test and matches no other branch, so ok stays false and a
    // duplicate is refused just like an unknown tag.
    if (Tag(tag, "PALT") && !havePalette) {
      ok = havePalette = ReadPalette(body, size, skin.palette);
    } else if (Tag(tag, "GRAD") && !haveGradient) {
      Gradient g{};
      ok = haveGradient = ReadGradient(body, size, g);
      skin.gradient = g;
    } else if (Tag(tag, "SHAP") && !haveShape) {
      ok = haveShape = ReadShape(body, size, skin);
    } else if (Tag(tag, "NAME") && !haveName) {
      ok = haveName = ReadName(body, size, skin.name);
    }
    if (!ok) return std::nullopt;
  }
  // The sections fill the file exactly.
  if (pos != length || !havePalette) return std::nullopt;
  return skin;
}

}  // namespace skinfile
