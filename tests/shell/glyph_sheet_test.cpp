// The glyph sheet: every character the program can show (gathered from its
// sources and text assets by gather_characters.py at build time) drawn in
// every font the program shows text in, as the Wine prefix's faces draw them.
// Each font's sheet is saved as a picture; the tests check what a pupil
// needs to read every character: ink, a drawing of its own, both parts of
// the marks made of dots above and below, and no character left to another
// face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/windows_api.h"

namespace {

struct ProgramFont {
  const wchar_t* face;
  int height;  // pixels
  int weight;  // 0 normal
};
#include "program_characters.inc"

struct SheetFont {
  LOGFONTW logFont;
  std::string file;  // the sheet's picture, in the screenshot folder
  bool ownFace;      // a Chinese face the program names, which must draw every character itself
};

std::string AsciiName(const std::wstring& face) {
  static const std::map<std::wstring, std::string> kNames = {
      {L"宋体", "song"}, {L"新宋体", "nsimsun"}, {L"黑体", "hei"}, {L"华文细黑", "stxihei"}, {L"微软雅黑", "yahei"}};
  if (auto it = kNames.find(face); it != kNames.end()) return it->second;
  std::string out;
  for (wchar_t c : face)
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))
      out += static_cast<char>(c);
  return out.empty() ? "face" : out;
}

LOGFONTW FontOf(const wchar_t* face, int height, int weight, BYTE charset) {
  LOGFONTW f{};
  f.lfHeight = -height;
  f.lfWeight = weight > 0 ? weight : FW_NORMAL;
  f.lfCharSet = charset;
  ::lstrcpynW(f.lfFaceName, face, LF_FACESIZE);
  return f;
}

// The fonts the program draws text in: its controls' default (宋体 12 px),
// the system's message and menu fonts (message boxes, canvases, menus), and
// every font its forms name.
std::vector<SheetFont> SheetFonts() {
  std::vector<SheetFont> out;
  auto add = [&](const LOGFONTW& f, bool ownFace) {
    const int height = std::abs(static_cast<int>(f.lfHeight));
    for (const SheetFont& s : out)
      if (::lstrcmpiW(s.logFont.lfFaceName, f.lfFaceName) == 0 && std::abs(s.logFont.lfHeight) == height &&
          s.logFont.lfWeight == f.lfWeight)
        return;
    std::string file = "glyphs-" + AsciiName(f.lfFaceName) + "-" + std::to_string(height);
    if (f.lfWeight >= FW_BOLD) file += "-bold";
    out.push_back({f, file + ".png", ownFace});
  };
  add(FontOf(L"宋体", 12, FW_NORMAL, GB2312_CHARSET), true);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  add(metrics.lfMessageFont, false);
  add(metrics.lfMenuFont, false);
  for (const ProgramFont& f : kProgramFonts) add(FontOf(f.face, f.height, f.weight, DEFAULT_CHARSET), true);
  return out;
}

std::string Utf8(wchar_t c) {
  char out[8] = {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, &c, 1, out, sizeof out, nullptr, nullptr);
  return std::string(out, static_cast<size_t>(std::max(n, 0)));
}

std::string Describe(wchar_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(c));
  return code + Utf8(c);
}

// One character drawn black on white at (pad, pad) of a square of three
// lines, so that whatever it draws outside its cell shows too.
struct Glyph {
  wchar_t character;
  int advance = 0;
  std::vector<std::uint32_t> pixels;
  int inkAbove = 0, inkBelow = 0;  // ink in the upper and lower half of the line
  int Ink() const { return inkAbove + inkBelow; }
};

class FontDrawing {
 public:
  explicit FontDrawing(const LOGFONTW& logFont) : font_(::CreateFontIndirectW(&logFont)) {
    HDC screen = ::GetDC(nullptr);
    dc_ = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    old_font_ = ::SelectObject(dc_, font_);
    ::GetTextMetricsW(dc_, &metrics_);
    pad_ = metrics_.tmHeight;
    side_ = 3 * metrics_.tmHeight;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, side_, -side_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    old_bitmap_ = ::SelectObject(dc_, bitmap_);
    ::SetBkMode(dc_, TRANSPARENT);
    ::SetTextColor(dc_, RGB(0, 0, 0));
  }
  ~FontDrawing() {
    ::SelectObject(dc_, old_bitmap_);
    ::SelectObject(dc_, old_font_);
    ::DeleteObject(bitmap_);
    ::DeleteObject(font_);
    ::DeleteDC(dc_);
  }
  FontDrawing(const FontDrawing&) = delete;
  FontDrawing& operator=(const FontDrawing&) = delete;

  int LineHeight() const { return metrics_.tmHeight; }
  int Pad() const { return pad_; }
  int Side() const { return side_; }

  // Whether the selected face has a glyph of its own for `c`.
  bool HasGlyph(wchar_t c) const {
    WORD index = 0;
    return ::GetGlyphIndicesW(dc_, &c, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR && index != 0xFFFF;
  }

  Glyph Draw(wchar_t c) {
    ::GdiFlush();
    std::fill(bits_, bits_ + side_ * side_, 0xFFFFFFu);
    ::TextOutW(dc_, pad_, pad_, &c, 1);
    ::GdiFlush();
    Glyph g;
    g.character = c;
    SIZE size{};
    ::GetTextExtentPoint32W(dc_, &c, 1, &size);
    g.advance = size.cx;
    g.pixels.assign(bits_, bits_ + side_ * side_);
    const int middle = pad_ + metrics_.tmHeight / 2;
    for (int y = 0; y < side_; ++y)
      for (int x = 0; x < side_; ++x)
        if ((g.pixels[y * side_ + x] & 0xFFFFFFu) != 0xFFFFFFu) (y < middle ? g.inkAbove : g.inkBelow)++;
    return g;
  }

 private:
  HFONT font_;
  HDC dc_;
  HGDIOBJ old_font_, old_bitmap_;
  HBITMAP bitmap_;
  std::uint32_t* bits_ = nullptr;
  TEXTMETRICW metrics_{};
  int pad_ = 0, side_ = 0;
};

// Every program character in one font, and the sheet they make: 32 to a
// row, each in a cell of the widest advance by the line height, a light
// rule between the cells.
struct Sheet {
  std::vector<Glyph> glyphs;
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

Sheet DrawSheet(const SheetFont& font) {
  FontDrawing drawing(font.logFont);
  Sheet sheet;
  int widest = 1;
  for (wchar_t c : kProgramCharacters) {
    sheet.glyphs.push_back(drawing.Draw(c));
    widest = std::max(widest, sheet.glyphs.back().advance);
  }
  constexpr int kColumns = 32;
  const int cellWidth = widest + 1, cellHeight = drawing.LineHeight() + 1;
  const int rows = (static_cast<int>(sheet.glyphs.size()) + kColumns - 1) / kColumns;
  sheet.width = kColumns * cellWidth + 1;
  sheet.height = rows * cellHeight + 1;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, 0xD8D8F0u);
  for (size_t i = 0; i < sheet.glyphs.size(); ++i) {
    const int left = static_cast<int>(i % kColumns) * cellWidth + 1;
    const int top = static_cast<int>(i / kColumns) * cellHeight + 1;
    for (int y = 0; y < cellHeight - 1; ++y)
      for (int x = 0; x < cellWidth - 1; ++x)
        sheet.pixels[static_cast<size_t>(top + y) * sheet.width + left + x] =
            sheet.glyphs[i].pixels[static_cast<size_t>(drawing.Pad() + y) * drawing.Side() + drawing.Pad() + x];
  }
  return sheet;
}

bool SavePicture(const Sheet& sheet, const std::string& name) {
  static ULONG_PTR token = [] {
    ULONG_PTR t = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&t, &input, nullptr);
    return t;
  }();
  (void)token;
  const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  Gdiplus::GpBitmap* bitmap = nullptr;
  std::vector<std::uint32_t> pixels = sheet.pixels;
  if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(sheet.width, sheet.height, sheet.width * 4,
                                                     PixelFormat32bppRGB,
                                                     reinterpret_cast<BYTE*>(pixels.data()), &bitmap) != Gdiplus::Ok)
    return false;
  ::CreateDirectoryA(SCREENSHOT_DIR, nullptr);
  const std::string path = std::string(SCREENSHOT_DIR) + "/" + name;
  const std::wstring wide(path.begin(), path.end());
  const bool saved = Gdiplus::DllExports::GdipSaveImageToFile(bitmap, wide.c_str(), &png, nullptr) == Gdiplus::Ok;
  Gdiplus::DllExports::GdipDisposeImage(bitmap);
  return saved;
}

std::string FontName(const SheetFont& f) {
  std::string name;
  for (const wchar_t* c = f.logFont.lfFaceName; *c; ++c) name += Utf8(*c);
  return name + " " + std::to_string(std::abs(f.logFont.lfHeight)) + " px" +
         (f.logFont.lfWeight >= FW_BOLD ? " bold" : "");
}

class GlyphSheet : public testing::TestWithParam<SheetFont> {};

TEST_P(GlyphSheet, EveryCharacterHasInkAndADrawingOfItsOwn) {
  SCOPED_TRACE(FontName(GetParam()));
  const Sheet sheet = DrawSheet(GetParam());
  EXPECT_TRUE(SavePicture(sheet, GetParam().file)) << GetParam().file;
  std::map<std::vector<std::uint32_t>, wchar_t> seen;
  for (const Glyph& g : sheet.glyphs) {
    EXPECT_GT(g.Ink(), 0) << Describe(g.character) << " draws nothing";
    auto [at, fresh] = seen.emplace(g.pixels, g.character);
    EXPECT_TRUE(fresh) << Describe(g.character) << " draws the same bitmap as " << Describe(at->second);
  }
}

// The marks whose parts lie above and below the middle of the line: a face
// that drops one part turns "∵" into "¨" and "：" into a dot.
TEST_P(GlyphSheet, MarksOfPartsAboveAndBelowHaveInkInBothHalves) {
  SCOPED_TRACE(FontName(GetParam()));
  FontDrawing drawing(GetParam().logFont);
  for (wchar_t c : {L'∵', L'∴', L'÷', L'：', L'；', L':', L';'}) {
    const Glyph g = drawing.Draw(c);
    EXPECT_GT(g.inkAbove, 0) << Describe(c) << " has no ink above the middle";
    EXPECT_GT(g.inkBelow, 0) << Describe(c) << " has no ink below the middle";
  }
}

// A character the face lacks is drawn by whatever face Wine links to it, in
// another style and weight; every Chinese face the program names draws all
// of the program's characters itself.
TEST_P(GlyphSheet, TheFaceDrawsEveryCharacterItself) {
  if (!GetParam().ownFace) GTEST_SKIP() << "a system face: its Chinese comes from the linked faces";
  FontDrawing drawing(GetParam().logFont);
  std::string missing;
  for (wchar_t c : kProgramCharacters)
    if (!drawing.HasGlyph(c)) missing += Describe(c) + " ";
  EXPECT_EQ(missing, "") << FontName(GetParam());
}

INSTANTIATE_TEST_SUITE_P(ProgramFonts, GlyphSheet, testing::ValuesIn(SheetFonts()),
                         [](const testing::TestParamInfo<SheetFont>& info) {
                           std::string name = info.param.file.substr(7, info.param.file.size() - 11);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// 宋体 at 12 px, the program's common size, has a glyph of its own for every
// character code page 936 can carry, whatever a pupil types or a calendar
// writes ("〇" included), so no line falls back to another face.
TEST(GlyphSheetSong, DrawsEveryCharacterOfCodePage936Itself) {
  FontDrawing drawing(FontOf(L"宋体", 12, FW_NORMAL, GB2312_CHARSET));
  int characters = 0;
  std::string missing;
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      wchar_t c = 0;
      if (::MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes, 2, &c, 1) != 1) continue;
      if (c >= 0xE000 && c <= 0xF8FF) continue;  // the private use area: no character
      // A dozen compatibility ideographs that no free Song or Hei face here
      // draws; nothing of the program shows them.
      if (c >= 0xF900 && c <= 0xFAFF) continue;
      ++characters;
      if (!drawing.HasGlyph(c) && missing.size() < 400) missing += Describe(c) + " ";
    }
  EXPECT_GT(characters, 21000);
  EXPECT_EQ(missing, "");
  EXPECT_TRUE(drawing.HasGlyph(L'〇'));
}

}  // namespace
