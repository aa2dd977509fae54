// The font, font-family and string-format owners, against GDI+'s own answers.
#include "pngwindow/gdiplus_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/pngwindow/toolkit_test_support.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// A GDI font of the given look, on a face GDI+ can find.
class GdiFont {
 public:
  GdiFont(LONG height, LONG weight, BYTE italic = 0, BYTE underline = 0, BYTE strikeOut = 0) {
    LOGFONTW f{};
    // GDI takes a negative height as the em size and a positive one as the height of the character
    // cell. The cases use both signs.
    f.lfHeight = height;
    f.lfWeight = weight;
    f.lfItalic = italic;
    f.lfUnderline = underline;
    f.lfStrikeOut = strikeOut;
    f.lfCharSet = DEFAULT_CHARSET;
    wcscpy(f.lfFaceName, L"Tahoma");
    font_ = CreateFontIndirectW(&f);
  }
  ~GdiFont() { DeleteObject(font_); }
  // The destructor deletes the font, so a copy would delete the same handle a second time.
  GdiFont(const GdiFont&) = delete;
  GdiFont& operator=(const GdiFont&) = delete;
  HFONT get() const { return font_; }

 private:
  HFONT font_;
};

// The look of a GDI font and what GDI+ should report for it. The style adds up bits: bold 1,
// italic 2, underline 4 and strikeout 8, so bold, italic and underlined together give 7.
struct FontCase {
  const char* description;
  LONG height, weight;
  BYTE italic, underline, strikeOut;
  int style;
  float size;
};

class FontFromHandleTest : public testing::TestWithParam<FontCase> {};

TEST_P(FontFromHandleTest, StyleAndPixelSizeFollowTheGdiFont) {
  const FontCase& c = GetParam();
  GdiFont gdi(c.height, c.weight, c.italic, c.underline, c.strikeOut);
  FontObject font;
  ASSERT_NE(font.CreateFromHandle(gdi.get()), nullptr);
  // The values start at -1, which no case expects, so a getter that reports Ok without writing
  // anything still fails the comparison.
  int style = -1, unit = -1;
  float size = -1;
  EXPECT_EQ(font.GetStyle(style), Ok);
  EXPECT_EQ(font.GetSize(size), Ok);
  EXPECT_EQ(font.GetUnit(unit), Ok);
  EXPECT_EQ(style, c.style);
  EXPECT_FLOAT_EQ(size, c.size);
  EXPECT_EQ(unit, UnitPixel);
}

// Bold goes by the exact weights 600 and 700 and not by a threshold, as 650, 800 and 900 stay
// regular. A flag byte counts only when it is 1, so 2 and 255 set nothing. The size is the height
// without its sign: -12 gives 12.
INSTANTIATE_TEST_SUITE_P(Fonts, FontFromHandleTest,
                         testing::Values(FontCase{"Weight600IsBold", -16, 600, 0, 0, 0, 1, 16.0f},
                                         FontCase{"Weight700IsBold", -16, 700, 0, 0, 0, 1, 16.0f},
                                         FontCase{"Weight400IsNot", -16, 400, 0, 0, 0, 0, 16.0f},
                                         FontCase{"Weight650IsNot", -16, 650, 0, 0, 0, 0, 16.0f},
                                         FontCase{"Weight800IsNot", -16, 800, 0, 0, 0, 0, 16.0f},
                                         FontCase{"Weight900IsNot", -16, 900, 0, 0, 0, 0, 16.0f},
                                         FontCase{"PositiveHeightIsTheEmSizeToo", 16, 400, 0, 0, 0, 0, 16.0f},
                                         FontCase{"BoldItalicUnderline", -12, 700, 1, 1, 0, 7, 12.0f},
                                         FontCase{"StrikeOutAlone", -20, 400, 0, 0, 1, 8, 20.0f},
                                         FontCase{"FlagByteOtherThanOneIsNotSet", -14, 400, 2, 255, 0, 0,
                                                  14.0f}),
                         [](const auto& info) { return std::string(info.param.description); });

TEST(FontObject, NullHandleOrWindowWithoutFontLeavesTheHeldFont) {
  GdiFont gdi(-16, 700);
  FontObject font;
  GpFont* held = font.CreateFromHandle(gdi.get());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(font.CreateFromHandle(nullptr), nullptr);
  EXPECT_EQ(font.GetHandle(), held);
  TestWindow window(50, 50);
  HWND edit = window.AddChild(L"EDIT", 0, 0, 40, 20, 0);
  // WM_SETFONT with 0 puts the control back on the system font, and it then answers WM_GETFONT
  // with null. That is the case of a window without a font.
  SendMessageW(edit, WM_SETFONT, 0, FALSE);
  EXPECT_EQ(font.CreateFromWindow(edit), nullptr);
  EXPECT_EQ(font.GetHandle(), held);
  float size = 0;
  EXPECT_EQ(font.GetSize(size), Ok) << "the held font is still alive";
}

TEST(FontObject, FromWindowUsesTheFontTheWindowAnswers) {
  // Declared before the window and so destroyed after it. The edit control does not copy the font
  // it is given and needs the handle as long as it may draw.
  GdiFont gdi(-18, 400, 1);
  TestWindow window(50, 50);
  HWND edit = window.AddChild(L"EDIT", 0, 0, 40, 20, 0);
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(gdi.get()), FALSE);
  FontObject font;
  ASSERT_NE(font.CreateFromWindow(edit), nullptr);
  int style = 0;
  float size = 0;
  font.GetStyle(style);
  font.GetSize(size);
  // The italic byte 1 becomes the italic style, and the height -18 becomes the size 18.
  EXPECT_EQ(style, FontStyleItalic);
  EXPECT_FLOAT_EQ(size, 18.0f);
}

TEST(FontObject, DeleteTwiceAndSetNullLeaveItEmpty) {
  FontObject font;
  font.Delete();  // holding nothing: nothing happens
  // Points are asked for here so that the unit can be told from the pixels that a font made from a
  // GDI handle reports.
  EXPECT_EQ(font.Create("Tahoma", 11.0f, FontStyleBold, UnitPoint), Ok);
  ASSERT_NE(font.GetHandle(), nullptr);
  int unit = 0;
  font.GetUnit(unit);
  EXPECT_EQ(unit, UnitPoint);
  font.SetHandle(nullptr);
  EXPECT_EQ(font.GetHandle(), nullptr);
  font.Delete();
  font.Delete();
  EXPECT_EQ(font.GetHandle(), nullptr);
  // GetSize needs a float to write to, and this throwaway one lives until the end of the whole
  // expression. With no font held, the status must be a failure.
  EXPECT_NE(font.GetSize(*std::make_unique<float>()), Ok) << "no font to ask";
}

TEST(FontObject, UnknownFamilyGivesAFailedStatusAndNoFont) {
  FontObject font;
  EXPECT_NE(font.Create("No Such Family Anywhere", 12.0f, 0, UnitPixel), Ok);
  // A caller can tell the failure from the status or from the handle, and both have to agree.
  EXPECT_EQ(font.GetHandle(), nullptr);
  FontFamilyObject family;
  EXPECT_NE(family.CreateFromName(""), Ok);
  EXPECT_EQ(family.GetHandle(), nullptr);
}

// The font's Chinese name, in code page 936, finds the same family as its
// English one.
TEST(FontFamilyObject, ChineseNameReachesGdiPlusThroughCodePage936) {
  FontFamilyObject english, family;
  ASSERT_EQ(english.CreateFromName("WenQuanYi Micro Hei"), Ok);
  ASSERT_EQ(family.CreateFromName("文泉驿微米黑"), Ok);
  // GdipGetFamilyName is told no buffer length and may write up to LF_FACESIZE characters, so the
  // arrays must not be smaller.
  WCHAR name[LF_FACESIZE] = {}, englishName[LF_FACESIZE] = {};
  // Both families are asked for their name in the same language, so equal names mean the same
  // family, whichever name was used to find it.
  GdipGetFamilyName(family.GetHandle(), name, LANG_NEUTRAL);
  GdipGetFamilyName(english.GetHandle(), englishName, LANG_NEUTRAL);
  EXPECT_EQ(std::wstring(name), std::wstring(englishName));
  family.Delete();
  family.Delete();
  EXPECT_EQ(family.GetHandle(), nullptr);
}

TEST(StringFormatObject, CreatedWithFlagsAndAlignments) {
  StringFormatObject format;
  format.Create(0x1004);
  ASSERT_NE(format.GetHandle(), nullptr);
  INT flags = 0;
  GdipGetStringFormatFlags(format.GetHandle(), &flags);
  EXPECT_EQ(flags, 0x1004);
  // Far and Center differ from each other and from the Near that the variables start with, so
  // swapped arguments or a missing answer would be noticed.
  format.SetAligns(StringAlignmentFar, StringAlignmentCenter);
  StringAlignment align = StringAlignmentNear, lineAlign = StringAlignmentNear;
  GdipGetStringFormatAlign(format.GetHandle(), &align);
  GdipGetStringFormatLineAlign(format.GetHandle(), &lineAlign);
  EXPECT_EQ(align, StringAlignmentFar);
  EXPECT_EQ(lineAlign, StringAlignmentCenter);
  // The object still holds the first format here. The new one must not take over its flags 0x1004.
  format.Create();  // flags and language omitted: 0
  GdipGetStringFormatFlags(format.GetHandle(), &flags);
  EXPECT_EQ(flags, 0);
  format.Delete();
  format.Delete();
  EXPECT_EQ(format.GetHandle(), nullptr);
  format.SetAlign(StringAlignmentCenter);  // holding nothing: GDI+ refuses, nothing breaks
}

}  // namespace
