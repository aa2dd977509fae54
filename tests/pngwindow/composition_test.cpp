// The composed window image: background, children in order, the caret, and
// ColorWithAlpha. Pixels are read from the image the composition hands back.
#include "pngwindow/composition.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "services/assets.h"
#include "pngwindow/png_control.h"
#include "pngwindow/stretch.h"
#include "pngwindow/window_properties.h"
#include "tests/pngwindow/toolkit_test_support.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Colours are 0xAARRGGBB, so the top byte FF makes all three opaque, and composed pixels can be
// compared with them bit for bit.
constexpr Argb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

TEST(ComposeWindowImage, WindowWithoutBackgroundOrChildrenIsFullyTransparent) {
  TestWindow window(120, 80);
  const Pixels pixels = ComposedPixels(window.get());
  EXPECT_EQ(pixels.width, 120);
  EXPECT_EQ(pixels.height, 80);
  EXPECT_TRUE(pixels.AllTransparent());
}

// WS_OVERLAPPEDWINDOW gives the window a caption and borders, so the whole window is larger than
// its client area. The expected size therefore comes from GetWindowRect and not from the arguments
// 150 and 100.
TEST(ComposeWindowImage, ImageIsAsLargeAsTheWholeWindowFrameIncluded) {
  TestWindow window(150, 100, WS_OVERLAPPEDWINDOW);
  RECT r{};
  GetWindowRect(window.get(), &r);
  const Pixels pixels = ComposedPixels(window.get());
  EXPECT_EQ(pixels.width, r.right - r.left);
  EXPECT_EQ(pixels.height, r.bottom - r.top);
}

TEST(ComposeWindowImage, BackgroundOfAnotherSizeIsStretchedInBothDirections) {
  TestWindow window(200, 100);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  // 50 x 50: left half red, right half blue. Stretched to 200 x 100, the
  // halves become 100 x 100 each.
  ImageHandle back = TwoColourImage(50, 50, kRed, RECT{25, 0, 50, 50}, kBlue);
  // release() gives up ownership before the call, so the handle's destructor cannot dispose a
  // picture that the window still shows.
  ASSERT_TRUE(control.SetBackImage(back.release()));
  const Pixels pixels = ComposedPixels(window.get());
  // Away from the seam and the edges, where the stretch blends neighbours.
  EXPECT_TRUE(pixels.RectIs(4, 4, 94, 96, kRed));
  // The source seam at x = 25 lands at 25 * 200 / 50 = 100, so the two checked rectangles keep 6
  // pixels away from it on either side.
  EXPECT_TRUE(pixels.RectIs(106, 4, 196, 96, kBlue));
  // Covered to the edges (GDI+ may soften the outermost pixel).
  EXPECT_GT(pixels.alpha(0, 50), 0);
  EXPECT_GT(pixels.alpha(199, 50), 0);
  EXPECT_GT(pixels.alpha(100, 99), 0);
}

TEST(ComposeWindowImage, LaterChildInWindowOrderIsDrawnOnTop) {
  TestWindow window(100, 100);
  HWND first = window.AddChild(L"STATIC", 10, 10, 50, 50, 2);
  HWND second = window.AddChild(L"STATIC", 30, 30, 50, 50, 2);
  ImageHandle red = SolidImage(50, 50, kRed), blue = SolidImage(50, 50, kBlue);
  for (HWND child : {first, second}) SetChildProperty(child, prop::BackType, 1);
  // get() only lends the images to the properties. The handles still dispose them at the end, so
  // both must live until the window has been composed.
  SetChildImage(first, prop::BackImage, red.get());
  SetChildImage(second, prop::BackImage, blue.get());
  // Which comes later in GetWindow order decides, whatever was made first.
  const bool secondIsLater = GetWindow(first, GW_HWNDNEXT) == second;
  const Pixels pixels = ComposedPixels(window.get());
  // The children span 10 to 60 and 30 to 80 in both directions. (45, 45) lies in the overlap, (15,
  // 15) belongs to the first child alone and (75, 75) to the second alone. (5, 5) and (95, 95) lie
  // outside both and must stay transparent.
  EXPECT_EQ(pixels.at(45, 45), secondIsLater ? kBlue : kRed);
  EXPECT_EQ(pixels.at(15, 15), kRed);
  EXPECT_EQ(pixels.at(75, 75), kBlue);
  EXPECT_EQ(pixels.alpha(5, 5), 0);
  EXPECT_EQ(pixels.alpha(95, 95), 0);
}

TEST(ComposeWindowImage, PaintingKeepsTheImageOnlyForTheCaretWindow) {
  TestWindow caretWindow(60, 40), other(60, 40);
  WriteProperty(caretWindow.get(), prop::BackImage,
                reinterpret_cast<std::uintptr_t>(SolidImage(60, 40, kRed).release()));
  CaretWindow = caretWindow.get();
  ComposeWindowImage(caretWindow.get(), Composition::Paint);
  GpImage* kept = CaretWindowImage;
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(ReadPixels(kept).RectIs(0, 0, 60, 40, kRed));
  // Another window's image is disposed after painting; the kept one stays.
  ComposeWindowImage(other.get(), Composition::Paint);
  EXPECT_EQ(CaretWindowImage, kept);
  // The caret window's next image replaces the kept one, which is disposed.
  // An image read from bytes stands in for the kept one here, so that its
  // stream shows when it goes.
  StreamWatch watch;
  DisposeImage(kept);
  CaretWindowImage = LoadImageFromBytes(AssetBytes("splash/frame01.png"));
  ASSERT_EQ(watch.size(), 1u);
  ASSERT_GT(watch.OthersHolding(0), 0u);
  GpImage* replaced = CaretWindowImage;
  DisposeImage(ReadPointerProperty<GpImage>(caretWindow.get(), prop::BackImage));
  WriteProperty(caretWindow.get(), prop::BackImage,
                reinterpret_cast<std::uintptr_t>(SolidImage(60, 40, kBlue).release()));
  ComposeWindowImage(caretWindow.get(), Composition::Paint);
  EXPECT_NE(CaretWindowImage, replaced);
  const Pixels pixels = ReadPixels(CaretWindowImage);
  EXPECT_EQ(pixels.width, 60);
  EXPECT_EQ(pixels.height, 40);
  EXPECT_TRUE(pixels.RectIs(0, 0, 60, 40, kBlue)) << "the kept image is not the new composition";
  EXPECT_EQ(watch.OthersHolding(0), 0u) << "the replaced image was not disposed";
  CaretWindow = nullptr;
}

TEST(ComposeWindowImage, ZeroSizedCaretWindowDropsItsKeptImage) {
  TestWindow window(60, 40);
  CaretWindow = window.get();
  ComposeWindowImage(window.get(), Composition::Paint);
  // An image must be there first, or the null check after the resize would pass without anything
  // having been dropped.
  ASSERT_NE(CaretWindowImage, nullptr);
  SetWindowPos(window.get(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
  // The counters keep running from test to test, so a test notes the value beforehand and checks
  // only the difference.
  const long long painted = CountedCompositions().painted;
  ComposeWindowImage(window.get(), Composition::Paint);
  EXPECT_EQ(CaretWindowImage, nullptr);
  EXPECT_EQ(CountedCompositions().painted, painted) << "nothing to paint";
  CaretWindow = nullptr;
}

// One timer tick: four conditions and, in flips, the expected outcome. The first row meets all the
// conditions and each later row breaks exactly one, so a failing row names the check that went
// wrong.
struct CaretTickCase {
  const char* description;
  UINT_PTR timerId;
  bool windowIsCaretWindow, hasChild, hasImage;
  bool flips;
};

class CaretTimerTest : public testing::TestWithParam<CaretTickCase> {};

TEST_P(CaretTimerTest, TickFlipsVisibilityOnlyForTheFocusedWindowWithAnImage) {
  const CaretTickCase& c = GetParam();
  TestWindow window(80, 30), other(80, 30);
  HWND edit = window.AddChild(L"EDIT", 5, 5, 60, 20, 4);
  CaretWindow = window.get();
  CaretChild = c.hasChild ? edit : nullptr;
  // Composing has to come after CaretWindow is set, because the painted image is kept only for
  // that window. This is how CaretWindowImage gets filled for the tick.
  ComposeWindowImage(window.get(), Composition::Paint);
  if (!c.hasImage) {
    DisposeImage(CaretWindowImage);
    // The pointer is cleared along with the image, so that the tick finds no image and not a
    // disposed one.
    CaretWindowImage = nullptr;
  }
  CaretVisible = 0;
  // Read after the setup, whose own composition paints too, so that the difference below counts
  // the tick alone.
  const long long painted = CountedCompositions().painted;
  // The handler is called directly with the arguments of a timer callback, so the test does not
  // depend on when a real timer fires.
  OnCaretTimer(c.windowIsCaretWindow ? window.get() : other.get(), WM_TIMER, c.timerId, 0);
  EXPECT_EQ(CaretVisible, c.flips ? 1 : 0);
  EXPECT_EQ(CountedCompositions().painted, painted + (c.flips ? 1 : 0));
  if (c.flips) {
    // A second tick has to bring the value back to 0, which tells flipping from merely switching
    // the caret on.
    OnCaretTimer(window.get(), WM_TIMER, c.timerId, 0);
    EXPECT_EQ(CaretVisible, 0);
  }
  CaretWindow = CaretChild = nullptr;
}

// The description becomes the last part of the test's name, so it must be unique within the suite
// and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ticks, CaretTimerTest,
    testing::Values(CaretTickCase{"FocusedWindow", CaretTimerId, true, true, true, true},
                    CaretTickCase{"OtherTimerId", 65, true, true, true, false},
                    CaretTickCase{"OtherWindow", CaretTimerId, false, true, true, false},
                    CaretTickCase{"NoCaretChild", CaretTimerId, true, false, true, false},
                    CaretTickCase{"NoKeptImage", CaretTimerId, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(DrawCaret, LineIsBlack12PixelsHigh5PixelsRightOfTheCaretAndCentred) {
  TestWindow window(200, 100);
  HWND edit = window.AddChild(L"EDIT", 20, 30, 100, 30, 4);
  // The edit's own caret gives the position; only its x counts.
  CreateCaret(edit, nullptr, 1, 10);
  SetCaretPos(7, 3);
  // The canvas starts fully transparent, so whatever alpha is found later was put there by
  // DrawCaret.
  ImageHandle canvas = SolidImage(200, 100, 0x00000000);
  GraphicsHandle graphics;
  GdipGetImageGraphicsContext(canvas.get(), graphics.put());
  DrawCaret(window.get(), edit, graphics.get());
  // The graphics object is released before the pixels are read, so that all it has drawn is in the
  // bitmap by then.
  graphics.reset();
  DestroyCaret();
  const Pixels pixels = ReadPixels(canvas.get());
  // x = 20 + 7 + 5 = 32; y = 30 + (30 - 12) / 2 = 39, down to 51.
  int darkest = 0;
  // The line's coverage may be shared between columns 32 and 33, so their alphas are added: 128 +
  // 127 gives 255 and passes the limit of 200. Rows 41 to 49 stay 2 pixels inside the line's ends
  // at 39 and 51.
  for (int y = 41; y <= 49; ++y) darkest = std::max(darkest, pixels.alpha(32, y) + pixels.alpha(33, y));
  EXPECT_GE(darkest, 200);
  // The mask drops the alpha, since a partly covered pixel is still black in its colour bytes.
  EXPECT_EQ(pixels.at(32, 45) & 0x00FFFFFF, 0u) << "black";
  // These four points frame the line: rows 36 and 54 are 3 pixels beyond its ends, and columns 28
  // and 37 are 4 pixels to the left and 5 to the right of x = 32.
  EXPECT_EQ(pixels.alpha(32, 36), 0);
  EXPECT_EQ(pixels.alpha(32, 54), 0);
  EXPECT_EQ(pixels.alpha(28, 45), 0);
  EXPECT_EQ(pixels.alpha(37, 45), 0);
}

// What reaches the screen is the DIB section handed to UpdateLayeredWindow.
// Wine shows it without blending it with the desktop, so its premultiplied
// colours show as they are: half-transparent red as dark red, transparent
// as black.
TEST(PaintLayeredWindow, ScreenShowsThePremultipliedPixelsOfTheImage) {
  TestWindow window(100, 60);
  ShowWindow(window.get(), SW_SHOWNOACTIVATE);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  // The picture has exactly the window's size, so no stretching blends the colours that are probed
  // below.
  ImageHandle back = TwoColourImage(100, 60, 0x80FF0000, RECT{50, 0, 100, 30}, kBlue);
  ASSERT_TRUE(control.SetBackImage(back.release()));
  // The probes read the real screen, so pending messages are handled first to let the window
  // appear there.
  PumpMessages(200);
  RECT r{};
  GetWindowRect(window.get(), &r);
  HDC screen = GetDC(nullptr);
  // (20, 40) lies in the half-transparent red. (80, 10) lies inside the blue rectangle, which
  // spans 50 to 100 across and 0 to 30 down.
  const COLORREF halfRed = GetPixel(screen, r.left + 20, r.top + 40);
  const COLORREF blue = GetPixel(screen, r.left + 80, r.top + 10);
  ReleaseDC(nullptr, screen);
  // Premultiplied red is 255 * 128 / 255 = 128. The tolerance of 2 leaves room for rounding.
  EXPECT_NEAR(GetRValue(halfRed), 128, 2);
  EXPECT_EQ(GetGValue(halfRed) + GetBValue(halfRed), 0);
  // GetPixel answers a COLORREF, which keeps red in the low byte, so the value is compared with
  // RGB() and not with the ARGB constant kBlue.
  EXPECT_EQ(blue, RGB(0, 0, 255));
}

TEST(PaintLayeredWindow, WindowThatIsGoneOrNullImageIsLeftAlone) {
  const long long painted = CountedCompositions().painted;
  ImageHandle image = SolidImage(10, 10, kRed);
  PaintLayeredWindow(nullptr, image.get(), CaretDrawing::Without);
  TestWindow window(10, 10);
  PaintLayeredWindow(window.get(), nullptr, CaretDrawing::With);
  EXPECT_EQ(CountedCompositions().painted, painted);
}

// A picture of sw by sh pixels and the tw by th picture expected from it. Both vectors list the
// pixels row by row, so they need sw * sh and tw * th entries.
struct StretchCase {
  const char* description;
  int sw, sh;
  std::vector<Argb> source;
  int tw, th;
  std::vector<Argb> expected;
};

class StretchTest : public testing::TestWithParam<StretchCase> {};

TEST_P(StretchTest, MixesNeighboursByTheirAlpha) {
  const StretchCase& c = GetParam();
  // The target is filled with a value that no case expects, so a pixel the stretch leaves
  // unwritten shows up as a difference.
  std::vector<Argb> source = c.source, target(static_cast<std::size_t>(c.tw) * c.th, 0x12345678);
  // Rows lie back to back without padding, so the stride is the width times 4 bytes. The source is
  // a copy because the call takes a pointer to writable bytes, and the case itself is const.
  StretchArgbPixels({reinterpret_cast<std::uint8_t*>(source.data()), c.sw, c.sh, c.sw * 4},
                    {reinterpret_cast<std::uint8_t*>(target.data()), c.tw, c.th, c.tw * 4});
  EXPECT_EQ(target, c.expected);
}

// Sample points follow pixel centres. From 2 to 4 pixels they are -0.25, 0.25, 0.75 and 1.25, held
// within the source, so blue weighs 0, 1/4, 3/4 and 1 and alpha becomes 00, 40, BF and FF. The
// colour stays pure blue because colours are weighted by their alpha. From 4 to 2 the points are
// 0.5 and 2.5, midway between black and white: 127.5, rounded to 0x80.
INSTANTIATE_TEST_SUITE_P(
    Pictures, StretchTest,
    testing::Values(
        StretchCase{"SameSizeCopies",
                    2,
                    2,
                    {kRed, kBlue, kGreen, 0x40102030},
                    2,
                    2,
                    {kRed, kBlue, kGreen, 0x40102030}},
        StretchCase{"OnePixelFillsEverything", 1, 1, {0x80FF8000}, 3, 2, std::vector<Argb>(6, 0x80FF8000)},
        // The transparent white lends no white to the blue beside it.
        StretchCase{"TransparentNeighbourLendsNoColour",
                    2,
                    1,
                    {0x00FFFFFF, kBlue},
                    4,
                    1,
                    {0x00000000, 0x400000FF, 0xBF0000FF, kBlue}},
        StretchCase{"HalvingAveragesOpaqueColours",
                    4,
                    1,
                    {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF},
                    2,
                    1,
                    {0xFF808080, 0xFF808080}},
        StretchCase{"EmptyTargetIsNothing", 2, 1, {kRed, kBlue}, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.description); });

struct ColourCase {
  const char* description;
  ColorValue colour;
  int alpha;
  std::uint32_t expected;
};

class ColorWithAlphaTest : public testing::TestWithParam<ColourCase> {};

TEST_P(ColorWithAlphaTest, GivesArgb) {
  const ColourCase& c = GetParam();
  EXPECT_EQ(ColorWithAlpha(c.colour, c.alpha), c.expected);
}

// The input holds blue, green, red from the high byte down and the result holds red, green, blue,
// so the outer bytes change places: 0x123456 with alpha 0x40 gives 0x40563412. Only the low byte
// of alpha counts, so 256 (0x100) gives 00 and -1 gives FF. The input's own top byte is dropped,
// as with 0xAB00FF00.
INSTANTIATE_TEST_SUITE_P(Examples, ColorWithAlphaTest,
                         testing::Values(ColourCase{"PureRedOpaque", 0x000000FF, 255, 0xFFFF0000},
                                         ColourCase{"PureBlueHalf", 0x00FF0000, 128, 0x800000FF},
                                         ColourCase{"MixedColour", 0x00123456, 0x40, 0x40563412},
                                         ColourCase{"BlackOpaque", 0, 255, 0xFF000000},
                                         ColourCase{"FourthByteIgnored", 0xAB00FF00, 0, 0x0000FF00},
                                         ColourCase{"Alpha256KeepsLowByte", 0x000000FF, 256, 0x00FF0000},
                                         ColourCase{"AlphaMinusOne", 0x00000000, -1, 0xFF000000},
                                         ColourCase{"NoColourWithAlpha", 0xFFFFFFFF, 10, 0x0AFFFFFF}),
                         [](const auto& info) { return std::string(info.param.description); });

// The frames of the opening animation on a window of the splash window's
// size, composed and saved through the hand-back flag.
TEST(ComposeWindowImage, SplashFramesComposeWithTheirTransparentPartsTransparent) {
  TestWindow window(661, 473);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  // The first, a middle and the last frame stand for the whole animation. Each round replaces the
  // background set by the round before.
  for (int frame : {1, 16, 32}) {
    char name[32];
    std::snprintf(name, sizeof name, "splash/frame%02d.png", frame);
    ASSERT_TRUE(HasAsset(name)) << name;
    ASSERT_TRUE(control.SetBackImageFromBytes(AssetBytes(name))) << name;
    // HandBack leaves the composed image to the caller, and the handle disposes it at the end of
    // each round.
    ImageHandle composed = ComposeWindowImage(window.get(), Composition::HandBack);
    char shot[32];
    std::snprintf(shot, sizeof shot, "splash-frame%02d.png", frame);
    ASSERT_TRUE(SaveImageAsPng(composed.get(), ShotPath(shot))) << shot;
    // Read back from the saved file: corners transparent, the glow in the middle.
    std::wstring path;
    // The path is widened one char at a time, so it has to be plain ASCII.
    for (char ch : ShotPath(shot)) path += static_cast<wchar_t>(ch);
    // GDI+ keeps a file open as long as an image loaded from it lives, so this handle belongs to a
    // single round.
    ImageHandle saved;
    ASSERT_EQ(GdipLoadImageFromFile(path.c_str(), saved.put()), Ok);
    const Pixels pixels = ReadPixels(saved.get());
    ASSERT_EQ(pixels.width, 661);
    ASSERT_EQ(pixels.height, 473);
    // The last column is 661 - 1 = 660 and the last row 473 - 1 = 472. The other two points lie at
    // half height, 20 pixels from either edge.
    for (auto [x, y] : {std::pair{0, 0}, {660, 0}, {0, 472}, {660, 472}, {20, 236}, {640, 236}})
      EXPECT_EQ(pixels.alpha(x, y), 0) << shot << " at " << x << "," << y;
    // The spark of frame 1 and the fading glow of frame 32 are faint, but there.
    int shown = 0;
    // Each comparison adds 0 or 1, so this counts the pixels that are not fully transparent. The
    // limit of 1000 is about 0.3 percent of the 312653 pixels, low enough for a faint frame.
    for (int y = 0; y < 473; ++y)
      for (int x = 0; x < 661; ++x) shown += pixels.alpha(x, y) > 0;
    EXPECT_GT(shown, 1000) << shot << " shows nothing";
  }
}

}  // namespace
