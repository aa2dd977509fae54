// The generated assets, checked from the bytes that the program embeds. There
// is no PNG decoder here (the Windows build has no zlib), so the frames are
// checked for structure; their pixels are checked by check_assets.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "services/assets.h"
#include "services/text.h"

namespace {

// PNG integers have their most significant byte first: 00 00 04 0B reads as 1035. Each high byte
// is widened before its shift, since a promoted signed int could not hold 0x89 << 24. The caller
// must have checked that four bytes exist at `at`.
std::uint32_t BigEndian32(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}
// Starts from the last byte, so the first ends up lowest: 8A 00 with count 2 gives 138. Count may
// be at most 4, or high bytes are shifted out; bounds are the caller's duty.
std::uint32_t LittleEndian(const Bytes& b, std::size_t at, int count) {
  std::uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

// CRC-32 as PNG chunks carry it (ISO 3309, reflected, polynomial 0xEDB88320).
std::uint32_t Crc32(const Bytes& b, std::size_t from, std::size_t to) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < to; ++i) {
    crc ^= b[i];
    // 0u - (crc & 1u) is all ones when the bit about to leave is 1 and zero otherwise, so the
    // polynomial is mixed in only for a 1 bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// ---- opening animation ----

class SplashFrame : public testing::TestWithParam<int> {};

TEST_P(SplashFrame, IsAWholeRgbaPngOfTheFrameSize) {
  char name[32];
  std::snprintf(name, sizeof name, "splash/frame%02d.png", GetParam());
  const Bytes& png = AssetBytes(name);
  // Signature 8, IHDR 25 and an empty IDAT and IEND at 12 each already make 57 bytes. The fatal
  // check also covers the fixed offsets up to 28 read below.
  ASSERT_GT(png.size(), 57u) << name;
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(png.begin(), png.begin() + 8, signature));

  // Every chunk whole and with a good CRC, IHDR first, IEND last and at the end.
  std::vector<std::string> kinds;
  std::size_t at = 8;
  // Twelve bytes surround each chunk's data: length, kind and CRC. IHDR with its 13 bytes moves
  // `at` from 8 to 33.
  while (at + 12 <= png.size()) {
    std::uint32_t length = BigEndian32(png, at);
    // Fatal, because the CRC read and the next step both rely on this length.
    ASSERT_LE(at + 12 + length, png.size()) << "chunk " << kinds.size() << " runs past the end";
    std::string kind(png.begin() + at + 4, png.begin() + at + 8);
    // The CRC covers the kind and the data but not the length field, hence the start at +4.
    EXPECT_EQ(BigEndian32(png, at + 8 + length), Crc32(png, at + 4, at + 8 + length)) << kind;
    kinds.push_back(kind);
    at += 12 + length;
    // Stopping here leaves bytes after IEND uncounted, so the comparison of `at` with the size
    // finds them.
    if (kind == "IEND") break;
  }
  EXPECT_EQ(at, png.size());
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.front(), "IHDR");
  EXPECT_EQ(kinds.back(), "IEND");
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "IDAT"), kinds.end());

  EXPECT_EQ(BigEndian32(png, 8), 13u);  // IHDR length
  EXPECT_EQ(BigEndian32(png, 16), 1035u);
  EXPECT_EQ(BigEndian32(png, 20), 907u);
  EXPECT_EQ(png[24], 8) << "bit depth";
  EXPECT_EQ(png[25], 6) << "colour type RGBA";
  EXPECT_EQ(png[26], 0) << "compression";
  EXPECT_EQ(png[27], 0) << "filter method";
  EXPECT_EQ(png[28], 0) << "interlace";
}

// The end of Range is exclusive, so frames 1 to 32 run. The padding makes the test name agree with
// the file, frame07 for splash/frame07.png.
INSTANTIATE_TEST_SUITE_P(Assets, SplashFrame, testing::Range(1, 33), [](const auto& info) {
  return (info.param < 10 ? "frame0" : "frame") + std::to_string(info.param);
});

// ---- stroke table ----

struct StrokeEntry {
  std::string character;
  int strokes;
};

// Reads the table strictly: GB2312 hanzi bytes, one or two digits without a
// leading zero, a comma, and nothing else anywhere. Returns what is wrong
// and where, or an empty string.
std::string ParseStrokeTable(const Bytes& t, std::vector<StrokeEntry>& entries) {
  // Entries read before an error stay in the vector; the caller has to look at the returned text
  // as well.
  std::size_t i = 0;
  while (i < t.size()) {
    std::string where = " at byte " + std::to_string(i);
    // The shortest entry is two code bytes, one digit and the comma, so the reads up to t[i + 2]
    // are in range after this.
    if (i + 4 > t.size()) return "entry cut short" + where;
    std::uint8_t lead = t[i], trail = t[i + 1];
    if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return "not a GB2312 hanzi" + where;
    // Row 55 has lead byte 0xD7 and ends at trail 0xF9; its last five codes have no character.
    if (lead == 0xD7 && trail > 0xF9) return "unused code of row 55" + where;
    std::size_t d = i + 2;
    int count = 0;
    while (d < t.size() && d - i - 2 < 2 && t[d] >= '0' && t[d] <= '9') count = count * 10 + (t[d++] - '0');
    if (d == i + 2) return "no count" + where;
    // Also refuses a plain "0", so a parsed count is at least 1. A third digit is caught by the
    // comma check, as the loop takes two.
    if (t[i + 2] == '0') return "leading zero" + where;
    if (d >= t.size() || t[d] != ',') return "count not ended by a comma" + where;
    entries.push_back({std::string(t.begin() + i, t.begin() + i + 2), count});
    i = d + 1;
  }
  return "";
}

struct ParsedStrokeTable {
  std::vector<StrokeEntry> entries;
  std::string error;
};

// Parsed once, at the first call, and shared by the stroke tests. The error is kept rather than
// reported here, so one test can show it.
const ParsedStrokeTable& Strokes() {
  static const ParsedStrokeTable table = [] {
    ParsedStrokeTable t;
    t.error = ParseStrokeTable(AssetBytes("fun/stroke_table.txt"), t.entries);
    return t;
  }();
  return table;
}

// -1 cannot be mistaken for a count, as the parser accepts none below 1.
int CountOf(const std::string& character) {
  for (const auto& e : Strokes().entries)
    if (e.character == character) return e.strokes;
  return -1;
}

TEST(StrokeTable, IsOneRunOfWellFormedEntries) {
  const Bytes& t = AssetBytes("fun/stroke_table.txt");
  EXPECT_EQ(Strokes().error, "");
  // GB2312 has 6763 hanzi; less the 38 left out below, that is 6725.
  EXPECT_EQ(Strokes().entries.size(), 6725u);
  EXPECT_EQ(std::count(t.begin(), t.end(), 0), 0);
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n') + std::count(t.begin(), t.end(), '\r'), 0);
}

TEST(StrokeTable, RunsInCodeOrderWithEveryCharacterOnce) {
  for (std::size_t i = 1; i < Strokes().entries.size(); ++i) {
    const auto& a = Strokes().entries[i - 1].character;
    const auto& b = Strokes().entries[i].character;
    // Strictly less for every neighbouring pair gives the order and rules out duplicates together.
    ASSERT_LT(CompareTexts(a, b), 0) << "entry " << i << ": " << TextToUtf8(a) << " then " << TextToUtf8(b);
  }
}

TEST(StrokeTable, CountsRunFromOneToThirtyWithoutTwentySevenToTwentyNine) {
  int least = 99, most = 0;
  for (const auto& e : Strokes().entries) {
    least = std::min(least, e.strokes);
    most = std::max(most, e.strokes);
    EXPECT_FALSE(e.strokes >= 27 && e.strokes <= 29) << TextToUtf8(e.character) << " " << e.strokes;
  }
  EXPECT_EQ(least, 1);
  EXPECT_EQ(most, 30);
}

TEST(StrokeTable, LeavesOutTheRadicalFormsAndOneCharacter) {
  const std::string left_out =
      "丶匚刂冂亻勹亠冫冖讠卩阝廴凵艹廾扌彡犭夂饣忄丬氵宀辶彐屮纟攵灬礻肀钅疒衤虍呒";
  // 38 characters of two bytes. In UTF-8 the literal would be 114 bytes long and the steps of two
  // would cut characters apart.
  ASSERT_EQ(left_out.size(), 76u);
  for (std::size_t i = 0; i < left_out.size(); i += 2) {
    std::string c = left_out.substr(i, 2);
    EXPECT_EQ(CountOf(c), -1) << TextToUtf8(c);
  }
}

TEST(StrokeTable, GivesTheSimplifiedCounts) {
  struct Case {
    const char* description;
    const char* character;
    int strokes;
  } cases[] = {
      // the commonest family names and the characters of the games' examples
      {"wang", "王", 4},
      {"li", "李", 7},
      {"zhang", "张", 7},
      {"san", "三", 3},
      {"si", "四", 5},
      {"liu", "刘", 6},
      {"de", "德", 15},
      {"hua", "华", 6},
      // the two ends of the range
      {"a, first in code order", "啊", 10},
      {"fewest strokes", "一", 1},
      {"most strokes", "爨", 30},
      // where the source gives a simplified and a traditional count
      {"fan: simplified count, not the traditional 9", "范", 8},
      {"gu: simplified count, not the traditional 10", "骨", 9},
  };
  for (const auto& c : cases) EXPECT_EQ(CountOf(c.character), c.strokes) << c.description;
}

// ---- small pictures ----

TEST(Pictures, GifsHaveTheirSizes) {
  struct Case {
    const char* name;
    unsigned width, height;
  } cases[] = {
      {"fun/contact_badge.gif", 138, 29},
      {"fun/status_not_enabled.gif", 74, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes& gif = AssetBytes(c.name);
    ASSERT_GT(gif.size(), 13u);
    std::string signature(gif.begin(), gif.begin() + 6);
    EXPECT_TRUE(signature == "GIF89a" || signature == "GIF87a") << signature;
    EXPECT_EQ(LittleEndian(gif, 6, 2), c.width);
    EXPECT_EQ(LittleEndian(gif, 8, 2), c.height);
    EXPECT_EQ(gif.back(), 0x3B) << "trailer";
  }
}

TEST(Pictures, SolveButtonBitmapsAre24BitOfTheButtonSize) {
  const char* names[] = {"solvers/solve_button_normal.bmp", "solvers/solve_button_pressed.bmp"};
  // Bitmap rows are padded to a multiple of four bytes: 91 * 3 = 273 becomes 276, so the file has
  // 54 + 276 * 26 = 7230 bytes.
  const std::size_t row = (91 * 3 + 3) / 4 * 4;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const Bytes& bmp = AssetBytes(name);
    ASSERT_EQ(bmp.size(), 54 + row * 26);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(LittleEndian(bmp, 2, 4), bmp.size());
    EXPECT_EQ(LittleEndian(bmp, 10, 4), 54u) << "pixel offset";
    EXPECT_EQ(LittleEndian(bmp, 14, 4), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(LittleEndian(bmp, 18, 4), 91u);
    // A top-down bitmap has a negative height, which would read here as 4294967270.
    EXPECT_EQ(LittleEndian(bmp, 22, 4), 26u) << "bottom-up rows";
    EXPECT_EQ(LittleEndian(bmp, 26, 2), 1u) << "planes";
    EXPECT_EQ(LittleEndian(bmp, 28, 2), 24u) << "bits per pixel";
    EXPECT_EQ(LittleEndian(bmp, 30, 4), 0u) << "BI_RGB";
  }
  // One picture embedded under both names would pass every check above.
  EXPECT_NE(AssetBytes(names[0]), AssetBytes(names[1]));
}

}  // namespace
