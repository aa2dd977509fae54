// Typed children drawn into the composed image: pictures by placement,
// state-image buttons by state, text boxes by fill, picture, border and text.
#include "pngwindow/child_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "pngwindow/composition.h"
#include "pngwindow/window_properties.h"
#include "tests/pngwindow/toolkit_test_support.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Pixel colours are written 0xAARRGGBB. The colour properties set on the children have their bytes
// in the order 0x00BBGGRR instead, so red is 0x000000FF there and 0xFFFF0000 here.
constexpr Argb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
// Nonzero and unequal, so a picture drawn at the window's corner, or with x and y swapped, misses
// the expected rectangle.
constexpr int kChildX = 20, kChildY = 30;

// The rectangle is covered with `colour` (but for a margin that a scaled
// drawing may soften: GDI+ blends the picture's edge with nothing) and
// nothing lies just outside it.
void ExpectPlacedAt(const Pixels& pixels, RECT r, Argb colour, int margin = 1) {
  // The right and bottom edges are exclusive. The row or column directly outside each edge is left
  // unchecked, as it may hold a soft edge: for x from 20 to 220, columns 18 and 221 must be empty,
  // while 19 and 220 may hold anything.
  EXPECT_TRUE(pixels.RectIs(r.left + margin, r.top + margin, r.right - margin, r.bottom - margin, colour))
      << "not covered: " << r.left << "," << r.top << " to " << r.right << "," << r.bottom;
  // Both loops start two pixels before the rectangle and end two past it, so the corners of the
  // surrounding frame are checked too. The rectangle must therefore lie at least two pixels inside
  // the image.
  for (int x = r.left - 2; x < r.right + 2; ++x) {
    EXPECT_EQ(pixels.alpha(x, r.top - 2), 0) << "above, x " << x;
    EXPECT_EQ(pixels.alpha(x, r.bottom + 1), 0) << "below, x " << x;
  }
  for (int y = r.top - 2; y < r.bottom + 2; ++y) {
    EXPECT_EQ(pixels.alpha(r.left - 2, y), 0) << "left, y " << y;
    EXPECT_EQ(pixels.alpha(r.right + 1, y), 0) << "right, y " << y;
  }
}

struct PlacementCase {
  const char* description;
  // Either a named placement or a raw number; 0 and 7 both stand for natural size in the cases
  // below.
  int placement;
  int childWidth, childHeight, imageWidth, imageHeight;
  RECT expected;   // relative to the child's corner
  int margin = 1;  // an enlarged picture's soft edge is as wide as half its scale
};

class PlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, PictureLandsWhereItsPlacementPutsIt) {
  const PlacementCase& c = GetParam();
  // The largest child ends at x 221 and y 230, which leaves room for the empty frame that
  // ExpectPlacedAt reads.
  TestWindow window(300, 300);
  HWND child = window.AddChild(L"STATIC", kChildX, kChildY, c.childWidth, c.childHeight, PictureChild);
  ImageHandle image = SolidImage(c.imageWidth, c.imageHeight, kRed);
  SetChildImage(child, prop::BackImage, image.get());
  SetChildProperty(child, prop::BackType, static_cast<std::uintptr_t>(c.placement));
  // Moves the expected rectangle from the child's coordinates to those of the window, in which the
  // composed pixels are read.
  const RECT r{kChildX + c.expected.left, kChildY + c.expected.top, kChildX + c.expected.right,
               kChildY + c.expected.bottom};
  ExpectPlacedAt(ComposedPixels(window.get()), r, kRed, c.margin);
}

// Fitting shrinks and then centres: 400x100 in a 200x200 child becomes 200x50 with (200 - 50) / 2
// = 75 rows free above. A picture that already fits is only centred, so 150x50 starts at 25, 75.
// With an odd remainder the half is rounded down: (201 - 100) / 2 = 50, and the spare column falls
// on the right. Natural size keeps the picture at the child's top-left corner and cuts off what
// goes beyond the child.
INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementTest,
    testing::Values(
        PlacementCase{"StretchAnySize", StretchPlacement, 200, 200, 37, 91, RECT{0, 0, 200, 200}, 6},
        PlacementCase{"FitWide", FitPlacement, 200, 200, 400, 100, RECT{0, 75, 200, 125}},
        PlacementCase{"FitTall", FitPlacement, 200, 200, 100, 400, RECT{75, 0, 125, 200}},
        PlacementCase{"FitSmallIsNotEnlarged", FitPlacement, 200, 200, 150, 50, RECT{25, 75, 175, 125}},
        PlacementCase{"FitAlmostSquare", FitPlacement, 200, 200, 300, 301, RECT{0, 0, 200, 200}},
        PlacementCase{"FitOddWidthCutsTheMargin", FitPlacement, 201, 100, 100, 100, RECT{50, 0, 150, 100}},
        PlacementCase{"NaturalSmaller", 0, 200, 200, 50, 40, RECT{0, 0, 50, 40}},
        PlacementCase{"NaturalExactlyTheChild", 7, 200, 200, 200, 200, RECT{0, 0, 200, 200}},
        PlacementCase{"NaturalLargerIsCropped", 0, 200, 200, 300, 100, RECT{0, 0, 200, 100}}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(ChildDrawing, NaturalSizeLargerThanTheChildShowsOnlyItsTopLeftPart) {
  TestWindow window(300, 300);
  HWND child = window.AddChild(L"STATIC", kChildX, kChildY, 100, 100, PictureChild);
  // Red where the child is, blue beyond it: no blue may show.
  ImageHandle image = TwoColourImage(150, 150, kBlue, RECT{0, 0, 100, 100}, kRed);
  // No BackType is set, so the test also relies on an absent placement meaning natural size, like
  // the 0 in the placement cases.
  SetChildImage(child, prop::BackImage, image.get());
  const Pixels pixels = ComposedPixels(window.get());
  // Cropping is told apart from shrinking: scaled to fit 100 pixels, the red part would end near
  // 100 * 100 / 150 = 66 and blue would follow it.
  ExpectPlacedAt(pixels, RECT{kChildX, kChildY, kChildX + 100, kChildY + 100}, kRed);
}

TEST(ChildDrawing, UnknownTypesAreDrawnAsNothing) {
  for (int type : {1, 5, 9, -1}) {
    TestWindow window(100, 100);
    HWND child = window.AddChild(L"STATIC", 10, 10, 50, 50, type);
    ImageHandle image = SolidImage(50, 50, kRed);
    // The child gets everything the known types draw from: both kinds of picture and, below, an
    // opaque red fill. An empty result can then only come from the type, not from missing
    // properties.
    for (const char* name : {prop::BackImage, prop::NormalImage}) SetChildImage(child, name, image.get());
    SetChildProperty(child, prop::BackColor, 0xFF);
    SetChildProperty(child, prop::BackAlpha, 255);
    EXPECT_TRUE(ComposedPixels(window.get()).AllTransparent()) << "type " << type;
  }
}

// The four flags say which pictures the button is given. They are filled by position, with the
// normal picture last, so a new case must keep the order over, down, disabled, normal.
struct StateCase {
  const char* description;
  int state;
  bool overImage, downImage, disabledImage, normalImage;
  Argb shown;  // 0: nothing
};

class StateImageTest : public testing::TestWithParam<StateCase> {};

TEST_P(StateImageTest, ButtonShowsThePictureOfItsState) {
  const StateCase& c = GetParam();
  TestWindow window(100, 100);
  HWND button = window.AddChild(L"BUTTON", 10, 10, 60, 40, StateImageButtonChild);
  // Each picture has the size of the button and a colour of its own, so the colour found in the
  // composed image tells which one was chosen.
  ImageHandle normal = SolidImage(60, 40, kRed), over = SolidImage(60, 40, kGreen),
              down = SolidImage(60, 40, kBlue), disabled = SolidImage(60, 40, kWhite);
  SetChildProperty(button, prop::BackType, StretchPlacement);
  if (c.normalImage) SetChildImage(button, prop::NormalImage, normal.get());
  if (c.overImage) SetChildImage(button, prop::OverlImage, over.get());
  if (c.downImage) SetChildImage(button, prop::DownImage, down.get());
  if (c.disabledImage) SetChildImage(button, prop::DisableImage, disabled.get());
  // The state is stored straight into the property, without any mouse message, so this test covers
  // drawing alone. Reading it back shows that even the unknown state 7 is kept as it is; the
  // fallback to the normal picture happens when drawing.
  SetChildProperty(button, prop::DrawState, static_cast<std::uintptr_t>(c.state));
  EXPECT_EQ(GetDrawState(button), c.state);
  const Pixels pixels = ComposedPixels(window.get());
  // A fully transparent colour is 0, so 0 can mark the case in which nothing is drawn.
  if (c.shown)
    ExpectPlacedAt(pixels, RECT{10, 10, 70, 50}, c.shown);
  else
    EXPECT_TRUE(pixels.AllTransparent());
}

// A state whose own picture is missing falls back to the normal picture, and so does an unknown
// state. There is no further fallback: in the last case the down and disabled pictures are set,
// yet nothing appears.
INSTANTIATE_TEST_SUITE_P(
    States, StateImageTest,
    testing::Values(StateCase{"Normal", NormalState, true, true, true, true, kRed},
                    StateCase{"MouseOver", MouseOverState, true, true, true, true, kGreen},
                    StateCase{"Pressed", PressedState, true, true, true, true, kBlue},
                    StateCase{"Disabled", DisabledState, true, true, true, true, kWhite},
                    StateCase{"MouseOverWithoutItsPicture", MouseOverState, false, true, true, true, kRed},
                    StateCase{"DisabledWithoutItsPicture", DisabledState, true, true, false, true, kRed},
                    StateCase{"UnknownStateSeven", 7, true, true, true, true, kRed},
                    StateCase{"NoNormalPictureEither", MouseOverState, false, true, true, false, 0}),
    [](const auto& info) { return std::string(info.param.description); });

// A font with a real face, so that GDI+ finds its family.
class TestFont {
 public:
  // A negative height asks CreateFontW for a character height of 14 units, where a positive one
  // would be the height of the whole cell, including internal leading.
  explicit TestFont(int height = -14)
      : font_(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                          L"WenQuanYi Micro Hei")) {}
  ~TestFont() { DeleteObject(font_); }
  // The destructor deletes the font handle, so a copy would delete the same handle a second time.
  TestFont(const TestFont&) = delete;
  TestFont& operator=(const TestFont&) = delete;
  HFONT get() const { return font_; }

 private:
  HFONT font_;
};

// The box is given as edges and turned into the position and size that AddChild takes. WM_SETFONT
// passes no ownership: the caller keeps the font and must not delete it before the window has been
// composed.
HWND AddTextBox(TestWindow& window, const RECT& r, const wchar_t* text, HFONT font) {
  HWND box = window.AddChild(L"EDIT", r.left, r.top, r.right - r.left, r.bottom - r.top, TextBoxChild, text);
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return box;
}

// Pixels of the text colour, opaque, inside the rectangle.
int TextPixels(const Pixels& pixels, RECT r, Argb colour) {
  // Only exact matches count. Smoothed glyph edges blend into other colours and are left out,
  // which is why the tests ask for a modest minimum, not an exact number.
  int n = 0;
  // The rectangle is clipped to the image, so callers may pass one that goes beyond it. The
  // explicit LONG is needed because RECT fields are LONG and 0 is int, from which std::max could
  // not deduce one type.
  for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, pixels.height); ++y)
    for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, pixels.width); ++x)
      n += pixels.at(x, y) == colour;
  return n;
}

TEST(TextBoxDrawing, FillImageBorderAndTextInThatOrder) {
  TestWindow window(200, 100);
  TestFont font;
  const RECT box{20, 20, 140, 60};
  HWND text = AddTextBox(window, box, L"写字 Ab", font.get());
  SetChildProperty(text, prop::BackColor, 0x000000FF);  // red, half transparent
  SetChildProperty(text, prop::BackAlpha, 128);
  SetChildProperty(text, prop::OrderColor, 0x0000FF00);  // green, opaque
  SetChildProperty(text, prop::OrderAlpha, 255);
  // Text has no alpha property set here; it is expected to come out fully opaque.
  SetChildProperty(text, prop::TextColor, 0x00FF0000);  // blue
  // A small natural-size picture in the top-left corner, over the fill.
  ImageHandle picture = SolidImage(10, 10, kWhite);
  SetChildImage(text, prop::BackImage, picture.get());
  const Pixels pixels = ComposedPixels(window.get());
  // This point is clear of the 10x10 picture and of the border. Alpha 128 is 0x80, and the red
  // channel still reads FF, so the pixels are compared with colours not multiplied by their alpha.
  EXPECT_EQ(pixels.at(130, 25), 0x80FF0000u) << "the fill";
  EXPECT_EQ(pixels.at(25, 25), kWhite) << "the picture over the fill";
  EXPECT_EQ(pixels.at(20, 40), kGreen) << "the border's left edge";
  EXPECT_EQ(pixels.at(80, 20), kGreen) << "the border's top edge";
  // The rectangle is inset by two pixels on each side to keep clear of the border.
  EXPECT_GT(TextPixels(pixels, RECT{22, 22, 138, 58}, kBlue), 20) << "the text, opaque blue";
  EXPECT_EQ(pixels.alpha(10, 10), 0);
}

TEST(TextBoxDrawing, NoFillNoBorderAndNoTextLeaveItTransparent) {
  TestWindow window(200, 100);
  TestFont font;
  HWND text = AddTextBox(window, RECT{20, 20, 140, 60}, L"", font.get());
  // White is set for fill and border but no alpha for either. An unset alpha counts as 0, so a
  // colour alone draws nothing.
  SetChildProperty(text, prop::BackColor, 0xFFFFFFFF);
  SetChildProperty(text, prop::OrderColor, 0xFFFFFFFF);
  EXPECT_TRUE(ComposedPixels(window.get()).AllTransparent());
}

TEST(TextBoxDrawing, UnsetColoursFillTransparentBlackAndWriteOpaqueBlack) {
  TestWindow window(200, 100);
  TestFont font;
  AddTextBox(window, RECT{20, 20, 140, 60}, L"Text", font.get());
  const Pixels pixels = ComposedPixels(window.get());
  EXPECT_GT(TextPixels(pixels, RECT{22, 22, 138, 58}, 0xFF000000), 10);
  // The unset border colour is black too, with an unset (transparent) alpha.
  EXPECT_EQ(pixels.alpha(20, 25), 0);
}

TEST(TextBoxDrawing, LongTextStaysOnOneLineInsideTheLayoutRectangle) {
  TestWindow window(300, 200);
  TestFont font;
  // The box is 100 pixels high, enough for several lines of this font, so wrapped text would have
  // room to show.
  const RECT box{20, 20, 120, 120};
  HWND text = AddTextBox(
      window, box, L"一行很长很长的文字 that goes on and on well past the right edge of its box", font.get());
  SetChildProperty(text, prop::OrderColor, 0xFFFFFFFF);
  const Pixels pixels = ComposedPixels(window.get());
  const Argb black = 0xFF000000;
  // The middle of the box is at y 70, so a single centred line falls within rows 55 to 85. The two
  // bands checked next lie above and below it and would catch a second line.
  EXPECT_GT(TextPixels(pixels, RECT{22, 55, 118, 85}, black), 20) << "one line, centred";
  EXPECT_EQ(TextPixels(pixels, RECT{22, 22, 118, 50}, black), 0) << "no wrapped line above";
  EXPECT_EQ(TextPixels(pixels, RECT{22, 90, 118, 118}, black), 0) << "no wrapped line below";
  // Covers the full height of the window from x 118, two pixels before the box ends, so text
  // running over the right edge is caught anywhere beside it.
  EXPECT_EQ(TextPixels(pixels, RECT{118, 0, 300, 200}, black), 0) << "nothing past the layout rectangle";
}

TEST(TextBoxDrawing, ChildWithoutFontGetsNoText) {
  TestWindow window(200, 100);
  HWND text = window.AddChild(L"EDIT", 20, 20, 120, 40, TextBoxChild, L"Text");
  SendMessageW(text, WM_SETFONT, 0, FALSE);
  // Stops the test if the control still reports a font, since a count of zero would then not show
  // what a missing font does.
  ASSERT_EQ(SendMessageW(text, WM_GETFONT, 0, 0), 0);
  EXPECT_EQ(TextPixels(ComposedPixels(window.get()), RECT{0, 0, 200, 100}, 0xFF000000), 0);
}

TEST(TextBoxDrawing, CroppedPictureEndsTheDrawingBeforeBorderAndText) {
  TestWindow window(200, 100);
  TestFont font;
  HWND text = AddTextBox(window, RECT{20, 20, 140, 60}, L"Text", font.get());
  SetChildProperty(text, prop::OrderColor, 0x0000FF00);
  SetChildProperty(text, prop::OrderAlpha, 255);
  // One pixel wider than the 120x40 child, which is enough to count as cropped. The 10x10 picture
  // in the first text box test fits, and there border and text do follow it.
  ImageHandle picture = SolidImage(121, 40, 0x40FFFFFF);
  SetChildImage(text, prop::BackImage, picture.get());
  const Pixels pixels = ComposedPixels(window.get());
  EXPECT_EQ(TextPixels(pixels, RECT{0, 0, 200, 100}, kGreen), 0) << "no border";
  EXPECT_EQ(TextPixels(pixels, RECT{0, 0, 200, 100}, 0xFF000000), 0) << "no text";
  EXPECT_EQ(pixels.at(30, 30), 0x40FFFFFFu) << "the cropped picture";
}

struct FitCase {
  const char* description;
  int w, h, bw, bh;
  FittedSize expected;
};

class FitSizeTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitSizeTest, ShrinksKeepingTheAspectAndNeverEnlarges) {
  const FitCase& c = GetParam();
  const FittedSize got = FitSizeKeepingAspect(c.w, c.h, c.bw, c.bh);
  EXPECT_EQ(got.width, c.expected.width);
  EXPECT_EQ(got.height, c.expected.height);
}

// The width is cut first and the height then tested on the result: 400x300 in 200x100 becomes
// 200x150, then 150 * 133 / 200 rounds to the 100 allowed, giving 133x100. For 300x301 in 200x200
// the first cut gives 301 * 200 / 300 = 200 in whole numbers, so the second step has nothing left
// to do and the width stays 200. The last two cases hold zeros and must yield 0x0 without a
// division by zero.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FitSizeTest,
    testing::Values(FitCase{"Wide", 400, 100, 200, 200, {200, 50}},
                    FitCase{"Tall", 100, 400, 200, 200, {50, 200}},
                    FitCase{"Smaller", 150, 50, 200, 200, {150, 50}},
                    FitCase{"HeightCutBeforeTheSecondTest", 300, 301, 200, 200, {200, 200}},
                    FitCase{"EqualSidesLeftAlone", 200, 200, 200, 200, {200, 200}},
                    FitCase{"BothSteps", 400, 300, 200, 100, {133, 100}},
                    FitCase{"ZeroBox", 50, 50, 0, 0, {0, 0}}, FitCase{"EmptyImage", 0, 0, 10, 10, {0, 0}}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(GetWindowTextOf, GivesTheTextInCodePage936) {
  TestWindow window(100, 100);
  HWND edit = window.AddChild(L"EDIT", 0, 0, 80, 20, 0, L"玻璃特效 PNG");
  EXPECT_EQ(GetWindowTextOf(edit), Text("玻璃特效 PNG"));
  SetWindowTextW(edit, L"");
  EXPECT_EQ(GetWindowTextOf(edit), Text());
  // Each of these characters takes two bytes in code page 936, so 20000 characters must give a
  // size of 40000. The size counts bytes, and a long text must come back whole.
  const std::wstring longText(20000, L'字');
  // A limit of 0 asks the edit control for its largest one, so its default limit plays no part
  // with the long text.
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  SetWindowTextW(edit, longText.c_str());
  EXPECT_EQ(GetWindowTextOf(edit).size(), 40000u);
  EXPECT_EQ(GetWindowTextOf(nullptr), Text());
}

}  // namespace
