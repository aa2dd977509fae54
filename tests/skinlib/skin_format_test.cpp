// The 33 skin files and the reader of their format: every file reads back as
// a distinct, readable palette, and no malformed, cut short or random input
// is taken for a skin or makes the reader look past its bytes (each input
// sits in a heap block of exactly its size, so the sanitizer would see it).
#include "skinlib/skin_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include "services/assets.h"

namespace {

using skinfile::ParseSkin;
using skinfile::Skin;

// Supplies the shipped skins by number, zero-padded, so 7 reads "skins/skin07.she". These bytes,
// whole, cut or altered, go through ParseExact to the reader, as do random bytes and the small
// files that Build assembles from sections. The colour helpers below then judge the palettes that
// come back.
Bytes SkinAsset(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "skins/skin%02d.she", number);
  return AssetBytes(name);
}

// Parses a copy in a block of exactly the input's size.
std::optional<Skin> ParseExact(const std::uint8_t* data, size_t size) {
  // new[] gets at least one byte, but an empty input is handed on as a null pointer two lines
  // down, so size 0 also tests that the reader leaves the address alone.
  auto block = std::make_unique<unsigned char[]>(std::max<size_t>(size, 1));
  std::copy(data, data + size, block.get());
  return ParseSkin(size ? block.get() : nullptr, size);
}
std::optional<Skin> ParseExact(const Bytes& b) {
  return ParseExact(b.data(), b.size());
}

// Turns one sRGB byte into linear light by the WCAG formula, which has a straight part near black.
// Byte 10 gives 0.0392 and is divided by 12.92; byte 11 gives 0.0431 and takes the power curve.
double Channel(std::uint32_t c, int shift) {
  const double v = ((c >> shift) & 0xFF) / 255.0;
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// Red sits in the low byte, as in a COLORREF, so shift 0 takes the red weight. The weights add up
// to 1: white gives 1 and black 0.
double Luminance(std::uint32_t c) {
  return 0.2126 * Channel(c, 0) + 0.7152 * Channel(c, 8) + 0.0722 * Channel(c, 16);
}
// The WCAG contrast ratio, the same in either order. It runs from 1 for equal colours to 1.05 /
// 0.05 = 21 for black on white.
double Contrast(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
int Red(std::uint32_t c) {
  return c & 0xFF;
}
int Blue(std::uint32_t c) {
  return (c >> 16) & 0xFF;
}
double Distance(std::uint32_t a, std::uint32_t b) {
  double sum = 0;
  for (int shift : {0, 8, 16}) {
    // The bytes become int before the subtraction; unsigned values would wrap when the second is
    // larger, where 0x10 - 0x20 must be -16.
    const double d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return std::sqrt(sum);
}

TEST(SkinFiles, AllThirtyThreeAreReadableSkins) {
  for (int k = 1; k <= 33; ++k) {
    const Bytes bytes = SkinAsset(k);
    // Stops before begin() + 4 is formed on a shorter file.
    ASSERT_GE(bytes.size(), 4u) << "skin " << k;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), ".SHE") << "skin " << k;
    const auto skin = ParseExact(bytes);
    ASSERT_TRUE(skin.has_value()) << "skin " << k;
    const skinfile::Palette& p = skin->palette;
    EXPECT_FALSE(skin->name.empty()) << "skin " << k;
    // 4.5 is the WCAG AA minimum for text of normal size, asked of each text colour on its own
    // background.
    EXPECT_GE(Contrast(p.text, p.window), 4.5) << "skin " << k;
    EXPECT_GE(Contrast(p.buttonText, p.face), 4.5) << "skin " << k;
    EXPECT_GE(Contrast(p.editText, p.edit), 4.5) << "skin " << k;
  }
}

TEST(SkinFiles, AreClearlyDifferentLightAndDarkWarmAndCool) {
  std::vector<Skin> skins;
  for (int k = 1; k <= 33; ++k) skins.push_back(*ParseExact(SkinAsset(k)));
  for (size_t i = 0; i < skins.size(); ++i)
    for (size_t j = i + 1; j < skins.size(); ++j) {
      const auto& a = skins[i].palette;
      const auto& b = skins[j].palette;
      // The two distances are added, so skins with the same window colour pass only if their
      // accents lie at least 40 apart.
      EXPECT_GE(Distance(a.window, b.window) + Distance(a.accent, b.accent), 40)
          << "skins " << i + 1 << " and " << j + 1 << " look alike";
    }
  int light = 0, dark = 0, warm = 0, cool = 0;
  for (const Skin& s : skins) {
    (Luminance(s.palette.window) > 0.5 ? light : dark)++;
    // The margin of 40 leaves accents with similar red and blue uncounted, so warm and cool need
    // not add up to 33. 0xC06020 has red 32 and blue 192 and counts as cool.
    if (Red(s.palette.accent) > Blue(s.palette.accent) + 40) ++warm;
    if (Blue(s.palette.accent) > Red(s.palette.accent) + 40) ++cool;
  }
  EXPECT_GE(light, 8);
  EXPECT_GE(dark, 8);
  EXPECT_GE(warm, 8);
  EXPECT_GE(cool, 8);
}

TEST(SkinFiles, StartupSkinIsCalmAndLight) {
  const auto skin = ParseExact(SkinAsset(24));
  ASSERT_TRUE(skin.has_value());
  const std::uint32_t w = skin->palette.window;
  EXPECT_GT(Luminance(w), 0.8);
  const int r = w & 0xFF, g = (w >> 8) & 0xFF, b = (w >> 16) & 0xFF;
  // The spread between the strongest and weakest channel is 0 for pure grey, so a small spread
  // means little colour.
  EXPECT_LT(std::max({r, g, b}) - std::min({r, g, b}), 24) << "a quiet, nearly grey colour";
}

TEST(SkinReader, Crc32IsZlibs) {
  // The standard check input for CRC-32. The length 9 leaves out the terminating zero.
  const unsigned char text[] = "123456789";
  EXPECT_EQ(skinfile::Crc32(text, 9), 0xCBF43926u);
}

TEST(SkinReader, RefusesEveryCutShortFile) {
  for (int k = 1; k <= 33; ++k) {
    const Bytes bytes = SkinAsset(k);
    // Starts at the empty file and stops one byte before the whole one.
    for (size_t n = 0; n < bytes.size(); ++n)
      EXPECT_FALSE(ParseExact(bytes.data(), n)) << "skin " << k << " cut to " << n;
  }
}

TEST(SkinReader, RefusesEveryChangedByte) {
  for (int k = 1; k <= 33; ++k) {
    const Bytes bytes = SkinAsset(k);
    for (size_t i = 0; i < bytes.size(); ++i)
      for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
        Bytes changed = bytes;
        changed[i] ^= flip;
        EXPECT_FALSE(ParseExact(changed)) << "skin " << k << " byte " << i << " ^ " << int(flip);
      }
  }
}

TEST(SkinReader, RandomBytesAreNoSkin) {
  // The seed is fixed, so every run tries the same inputs and a reported round can be repeated.
  std::mt19937 random(20240601);
  const Bytes header = SkinAsset(1);
  for (int round = 0; round < 20000; ++round) {
    Bytes b(random() % 400);
    for (auto& x : b) x = static_cast<std::uint8_t>(random());
    // Half of them start like a skin, so the reader gets past the first checks.
    if (round % 2 && b.size() >= 16) std::copy(header.begin(), header.begin() + 12, b.begin());
    EXPECT_FALSE(ParseExact(b)) << "round " << round;
  }
}

// ---------------------------------------------------------------- crafted

struct Section {
  // Build writes the tag as it stands, without padding, so it needs four characters for the size
  // field to land in its place.
  std::string tag;
  Bytes body;
};

// Low byte first, whatever the machine: 0x01020304 becomes 04 03 02 01.
Bytes U32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

Bytes Colours(std::initializer_list<std::uint32_t> colours) {
  Bytes b;
  for (std::uint32_t c : colours) {
    const Bytes v = U32(c);
    b.insert(b.end(), v.begin(), v.end());
  }
  return b;
}

// Ten colours of four bytes, 40 in all. The first reads back as the window colour, and the accent
// is 0xC06020.
const Bytes kPalette = Colours(
    {0xF0F0F0, 0x101010, 0xE0E0E0, 0xFFFFFF, 0x808080, 0x000000, 0xFFFFFF, 0x000000, 0xC06020, 0xC06020});
const Bytes kGradient = Colours({0xFFFFFF, 0xE0E0E0, 0xF8F8F8, 0xD0D0D0});

// Describes one file for Build. The fields after the sections each bend one part of an otherwise
// sound file. kCrafted fills them by position, so a new field belongs at the end.
struct Crafted {
  const char* description;
  std::vector<Section> sections;
  bool accepted = false;
  // Header fields; -1 means "as the file really is".
  long long version = 1;
  long long count = -1;
  // Added to the true length, so -1 and 1 test both sides of it.
  long long lengthDelta = 0;
  bool badChecksum = false;
  const char* magic = ".SHE";
  // Goes in after the last section but is covered by the length and the checksum, so that the
  // stray bytes themselves are the only thing wrong.
  Bytes trailing = {};
};

// Writes a 16-byte header (magic 4, version 2, section count 2, file length 4, CRC 4) and then
// each section as tag, size and body. The palette alone makes 4 + 4 + 40 = 48 bytes of body and a
// length field of 64.
Bytes Build(const Crafted& c) {
  Bytes body;
  for (const Section& s : c.sections) {
    body.insert(body.end(), s.tag.begin(), s.tag.end());
    const Bytes size = U32(static_cast<std::uint32_t>(s.body.size()));
    body.insert(body.end(), size.begin(), size.end());
    body.insert(body.end(), s.body.begin(), s.body.end());
  }
  body.insert(body.end(), c.trailing.begin(), c.trailing.end());
  // Takes exactly four characters from the magic, so a shorter string must not be given.
  Bytes file(c.magic, c.magic + 4);
  const std::uint16_t count = static_cast<std::uint16_t>(c.count < 0 ? c.sections.size() : c.count);
  file.push_back(static_cast<std::uint8_t>(c.version));
  file.push_back(static_cast<std::uint8_t>(c.version >> 8));
  file.push_back(static_cast<std::uint8_t>(count));
  file.push_back(static_cast<std::uint8_t>(count >> 8));
  const Bytes length = U32(static_cast<std::uint32_t>(16 + body.size() + c.lengthDelta));
  file.insert(file.end(), length.begin(), length.end());
  // The checksum covers only what follows the header. Flipping its lowest bit is enough to make it
  // wrong.
  const Bytes crc = U32(skinfile::Crc32(body.data(), body.size()) ^ (c.badChecksum ? 1u : 0u));
  file.insert(file.end(), crc.begin(), crc.end());
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Bytes Repeat(size_t n, std::uint8_t v) {
  return Bytes(n, v);
}
Bytes Text(const char* s) {
  return Bytes(s, s + std::char_traits<char>::length(s));
}
Bytes WithHighByte() {
  Bytes p = kPalette;
  // Index 15 is the top byte of the fourth colour, which U32 wrote last and which is 0 in a valid
  // palette.
  p[4 * 3 + 3] = 0x01;
  return p;
}

// Has to stay between kPalette and kCrafted: objects at namespace scope in one file are
// initialised from top to bottom, and each of these copies the one before.
const Section kPalt{"PALT", kPalette};

// Limits are tested from both sides: corner radius 12 and 13, names of 64 and 65 bytes, border
// widths 1 and 2 against 0 and 3. A refused row should have a single defect, or it no longer shows
// which check refused it.
const Crafted kCrafted[] = {
    // Accepted.
    {"palette alone", {kPalt}, true},
    {"every section, any order",
     {{"SHAP", {4, 2, 0, 0}}, {"NAME", Text("测试")}, {"GRAD", kGradient}, kPalt},
     true},
    {"largest corner radius and name", {kPalt, {"SHAP", {12, 1, 0, 0}}, {"NAME", Repeat(64, 'a')}}, true},
    // The header.
    {"another magic", {kPalt}, false, 1, -1, 0, false, ".SHF"},
    {"version 0", {kPalt}, false, 0},
    {"version 2", {kPalt}, false, 2},
    {"no sections counted", {kPalt}, false, 1, 0},
    {"more sections counted than there are", {kPalt}, false, 1, 2},
    {"nine sections", {kPalt}, false, 1, 9},
    {"length field one short", {kPalt}, false, 1, -1, -1},
    {"length field one long", {kPalt}, false, 1, -1, 1},
    {"wrong checksum", {kPalt}, false, 1, -1, 0, true},
    {"bytes after the last section", {kPalt}, false, 1, -1, 0, false, ".SHE", {0}},
    // Sections.
    {"no palette", {{"NAME", Text("x")}}},
    {"palette twice", {kPalt, kPalt}},
    {"palette a byte short", {{"PALT", Bytes(kPalette.begin(), kPalette.end() - 1)}}},
    {"palette a byte long",
     {{"PALT",
       [] {
         Bytes p = kPalette;
         p.push_back(0);
         return p;
       }()}}},
    {"colour with a high byte", {{"PALT", WithHighByte()}}},
    {"gradient of three colours", {kPalt, {"GRAD", Bytes(kGradient.begin(), kGradient.end() - 4)}}},
    {"gradient twice", {kPalt, {"GRAD", kGradient}, {"GRAD", kGradient}}},
    {"corner radius 13", {kPalt, {"SHAP", {13, 1, 0, 0}}}},
    {"border width 0", {kPalt, {"SHAP", {2, 0, 0, 0}}}},
    {"border width 3", {kPalt, {"SHAP", {2, 3, 0, 0}}}},
    {"shape with a reserved byte set", {kPalt, {"SHAP", {2, 1, 0, 7}}}},
    {"empty name", {kPalt, {"NAME", {}}}},
    {"name of 65 bytes", {kPalt, {"NAME", Repeat(65, 'a')}}},
    {"name with a zero byte", {kPalt, {"NAME", {'a', 0, 'b'}}}},
    {"unknown section", {kPalt, {"XTRA", {1, 2, 3, 4}}}},
    {"lower-case tag", {{"palt", kPalette}}},
};

class CraftedSkin : public ::testing::TestWithParam<Crafted> {};

TEST_P(CraftedSkin, ReadsOnlyWellFormedFiles) {
  const Crafted& c = GetParam();
  const auto skin = ParseExact(Build(c));
  EXPECT_EQ(skin.has_value(), c.accepted);
  // For a refused file the test ends here, since there is no palette to look at.
  if (!skin) return;
  EXPECT_EQ(skin->palette.window, 0xF0F0F0u);
  EXPECT_EQ(skin->palette.accent, 0xC06020u);
}

// GoogleTest allows only letters, digits and underscores in these names and needs them to be
// unique. "version 0" becomes "version_0", so two descriptions must not differ in punctuation
// alone.
INSTANTIATE_TEST_SUITE_P(Cases, CraftedSkin, ::testing::ValuesIn(kCrafted), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.description; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(SkinReader, ReadsTheOptionalSections) {
  const auto skin = ParseExact(
      Build({"all", {{"SHAP", {4, 2, 0, 0}}, {"NAME", Text("测试")}, {"GRAD", kGradient}, kPalt}}));
  ASSERT_TRUE(skin.has_value());
  // The first two SHAP bytes are the radius and the border width, here 4 and 2.
  EXPECT_EQ(skin->cornerRadius, 4);
  EXPECT_EQ(skin->borderWidth, 2);
  EXPECT_EQ(skin->name, "测试");
  ASSERT_TRUE(skin->gradient.has_value());
  EXPECT_EQ(skin->gradient->windowTop, 0xFFFFFFu);
  EXPECT_EQ(skin->gradient->buttonBottom, 0xD0D0D0u);

  const auto plain = ParseExact(Build({"plain", {kPalt}}));
  ASSERT_TRUE(plain.has_value());
  // Without GRAD and SHAP the skin has no gradient, square corners and a border of 1.
  EXPECT_FALSE(plain->gradient.has_value());
  EXPECT_EQ(plain->cornerRadius, 0);
  EXPECT_EQ(plain->borderWidth, 1);
}

TEST(SkinReader, RefusesHugeLengthsWithoutReadingThem) {
  // A section that claims more than the file holds, and a file that claims
  // more than the reader takes.
  Bytes claim = Build({"big", {kPalt}});
  // One byte over the limit, with a sound skin at its front, so the start of the data gives no
  // reason to refuse it.
  Bytes big(skinfile::kMaxFileSize + 1, 0);
  std::copy(claim.begin(), claim.end(), big.begin());
  EXPECT_FALSE(ParseExact(big));
  Bytes section = Build({"section", {kPalt}});
  // The section's size field follows its tag, at bytes 20 to 23, and now claims 0xFFFFFFFF. Added
  // to the body offset 24 in 32 bits, that would wrap round to 23 and look as if it fitted.
  section[16 + 4] = section[16 + 5] = section[16 + 6] = section[16 + 7] = 0xFF;
  const Bytes crc = U32(skinfile::Crc32(section.data() + 16, section.size() - 16));
  std::copy(crc.begin(), crc.end(), section.begin() + 12);  // still sealed: only the length is wrong
  EXPECT_FALSE(ParseExact(section));
  // A null address must be refused whatever length comes with it.
  EXPECT_FALSE(ParseSkin(nullptr, 100));
}

}  // namespace
