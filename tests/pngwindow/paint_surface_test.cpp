// What a paint hands to UpdateLayeredWindow: the window's own DIB section,
// kept between paints, holding the composed image premultiplied by its alpha
// (the background stretched straight into it, children and caret drawn on
// the same pixels), and the premultiplied form of our stretch.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "pngwindow/child_drawing.h"
#include "pngwindow/composition.h"
#include "pngwindow/handles.h"
#include "pngwindow/png_control.h"
#include "pngwindow/stretch.h"
#include "pngwindow/window_properties.h"
#include "services/assets.h"
#include "tests/pngwindow/toolkit_test_support.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

constexpr Argb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

Argb Premultiplied(Argb p) {
  const Argb a = p >> 24;
  const auto channel = [a](Argb c) { return (c * a + 127) / 255; };
  return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
}

// How far apart two pixels are in their worst channel.
int Distance(Argb a, Argb b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8)
    worst = std::max(worst,
                     std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

// The painted section against the composed image, premultiplied: the same
// picture, up to the rounding of premultiplying once or twice.
void ExpectPaintedIsComposed(HWND window, const std::string& what) {
  const Pixels composed = ComposedPixels(window);
  const PaintedSurface painted = PaintedSurfaceOf(window);
  ASSERT_EQ(painted.width, composed.width) << what;
  ASSERT_EQ(painted.height, composed.height) << what;
  int worst = 0, worstX = 0, worstY = 0;
  for (int y = 0; y < composed.height; ++y)
    for (int x = 0; x < composed.width; ++x) {
      const int d = Distance(painted.at(x, y), Premultiplied(composed.at(x, y)));
      if (d > worst) worst = d, worstX = x, worstY = y;
    }
  EXPECT_LE(worst, 2) << what << ": worst at " << worstX << "," << worstY;
}

// A test window attached to a PngControl, as the splash window is.
class LayeredWindow : public TestWindow {
 public:
  LayeredWindow(int width, int height) : TestWindow(width, height) { attached_ = control_.Attach(get()); }
  bool attached() const { return attached_; }
  PngControl& control() { return control_; }
  // The image becomes the window's own background, composed and painted at once.
  bool SetBack(GpImage* image) { return control_.SetBackImage(image); }
  PaintedSurface Painted() const { return PaintedSurfaceOf(get()); }

 private:
  PngControl control_;
  bool attached_ = false;
};

TEST(PaintSurface, SplashFramePaintedIsTheComposedImagePremultiplied) {
  LayeredWindow window(661, 473);
  ASSERT_TRUE(window.attached());
  for (int frame : {1, 16, 32}) {
    char name[32];
    std::snprintf(name, sizeof name, "splash/frame%02d.png", frame);
    ASSERT_TRUE(window.control().SetBackImageFromBytes(AssetBytes(name))) << name;
    ExpectPaintedIsComposed(window.get(), name);
  }
  // Premultiplied indeed: somewhere the glow is part transparent, and its
  // colours are no brighter than its alpha.
  const PaintedSurface painted = window.Painted();
  int partial = 0;
  for (Argb p : painted.pixels) {
    const Argb a = p >> 24;
    ASSERT_LE((p >> 16) & 0xFF, a);
    ASSERT_LE((p >> 8) & 0xFF, a);
    ASSERT_LE(p & 0xFF, a);
    partial += a > 0 && a < 255;
  }
  EXPECT_GT(partial, 100);
}

TEST(PaintSurface, ChildrenAreDrawnOnTheStretchedBackgroundInTheSection) {
  LayeredWindow window(200, 120);
  HWND picture = window.AddChild(L"STATIC", 10, 10, 60, 40, PictureChild);
  HWND box = window.AddChild(L"EDIT", 20, 60, 150, 40, TextBoxChild, L"");
  ImageHandle white = SolidImage(60, 40, kWhite);
  SetChildProperty(picture, prop::BackType, 1);
  SetChildImage(picture, prop::BackImage, white.get());
  SetChildProperty(box, prop::BackColor, 0x000000FF);  // red, half transparent
  SetChildProperty(box, prop::BackAlpha, 128);
  SetChildProperty(box, prop::OrderColor, 0xFFFFFFFF);
  ASSERT_TRUE(window.attached());
  // A half-transparent blue top half over an opaque green bottom half.
  ASSERT_TRUE(window.SetBack(TwoColourImage(50, 30, 0xFF00FF00, RECT{0, 0, 50, 15}, 0x800000FF).release()));
  ExpectPaintedIsComposed(window.get(), "background and children");
  const PaintedSurface painted = window.Painted();
  EXPECT_EQ(painted.at(30, 30), kWhite) << "the picture child, opaque";
  EXPECT_EQ(painted.at(185, 20), 0x80000080u) << "the background alone, premultiplied, top row first";
  EXPECT_EQ(painted.at(185, 110), 0xFF00FF00u) << "the background's opaque half, at the bottom";
  EXPECT_LE(Distance(painted.at(100, 70), 0xFF807F00), 2)
      << "the half-transparent red fill over the opaque green";
}

// A background that is no bitmap (a metafile) is drawn by GDI+ onto the
// section, cleared first: nothing of the frame before shows through.
TEST(PaintSurface, BackgroundThatIsNoBitmapIsDrawnByGdiPlusOnACleanSection) {
  LayeredWindow window(80, 40);
  ASSERT_TRUE(window.SetBack(SolidImage(8, 8, kBlue).release()));
  ASSERT_EQ(window.Painted().at(70, 20), kBlue);

  // A 40 x 20 metafile whose left half is red, its right half left empty.
  HDC screen = GetDC(nullptr);
  GpMetafile* metafile = nullptr;
  const GpRectF frame{0, 0, 40, 20};
  GdipRecordMetafile(screen, EmfTypeEmfPlusOnly, &frame, MetafileFrameUnitPixel, nullptr, &metafile);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(metafile, nullptr);
  {
    GraphicsHandle graphics;
    GdipGetImageGraphicsContext(metafile, graphics.put());
    SolidBrushHandle red;
    GdipCreateSolidFill(kRed, red.put());
    GdipFillRectangleI(graphics.get(), red.get(), 0, 0, 20, 20);
  }
  ASSERT_TRUE(window.SetBack(metafile));
  ExpectPaintedIsComposed(window.get(), "metafile background");
  const PaintedSurface painted = window.Painted();
  EXPECT_EQ(painted.at(10, 20), kRed) << "the metafile, stretched over the window";
  EXPECT_EQ(painted.at(70, 20), 0u) << "no blue left from the frame before";

  // Painted as it is, such an image is drawn at its own size from the corner.
  PaintLayeredWindow(window.get(), metafile, CaretDrawing::Without);
  const PaintedSurface alone = window.Painted();
  EXPECT_EQ(alone.at(10, 10), kRed);
  EXPECT_EQ(alone.at(30, 10), 0u);
  EXPECT_EQ(alone.at(10, 30), 0u) << "below the image";
  EXPECT_EQ(alone.at(60, 10), 0u) << "beside the image";
}

TEST(PaintSurface, SectionIsKeptBetweenPaintsAndRemadeForAnotherSize) {
  LayeredWindow window(80, 50);
  ASSERT_TRUE(window.SetBack(SolidImage(10, 10, kRed).release()));
  const HBITMAP first = window.Painted().section;
  ASSERT_NE(first, nullptr);
  window.control().SubclassChildren();  // paints again
  ComposeWindowImage(window.get(), Composition::Paint);
  EXPECT_EQ(window.Painted().section, first) << "the same size keeps the section";

  SetWindowPos(window.get(), nullptr, 0, 0, 120, 30, SWP_NOMOVE | SWP_NOZORDER);
  ComposeWindowImage(window.get(), Composition::Paint);
  const PaintedSurface resized = window.Painted();
  EXPECT_NE(resized.section, first);
  EXPECT_EQ(GetObjectType(resized.section), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_NE(GetObjectType(first), static_cast<DWORD>(OBJ_BITMAP)) << "the old section is deleted";
  ASSERT_EQ(resized.width, 120);
  ASSERT_EQ(resized.height, 30);
  for (Argb p : resized.pixels) ASSERT_EQ(p, kRed) << "the background stretched to the new size";
}

TEST(PaintSurface, SectionOfAWindowThatIsGoneIsLetGo) {
  HBITMAP section = nullptr;
  int alive = 0;
  {
    TestWindow gone(40, 40);
    ComposeWindowImage(gone.get(), Composition::Paint);
    section = PaintedSurfaceOf(gone.get()).section;
    ASSERT_NE(section, nullptr);
    alive = PaintSurfacesAlive();
  }
  TestWindow other(30, 30);
  ComposeWindowImage(other.get(), Composition::Paint);
  EXPECT_EQ(PaintSurfacesAlive(), alive) << "one let go, one made";
  EXPECT_NE(GetObjectType(section), static_cast<DWORD>(OBJ_BITMAP)) << "deleted";
}

TEST(PaintSurface, ZeroSizedWindowHasNoSection) {
  TestWindow window(40, 40);
  ComposeWindowImage(window.get(), Composition::Paint);
  ASSERT_NE(PaintedSurfaceOf(window.get()).section, nullptr);
  SetWindowPos(window.get(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
  const long long painted = CountedCompositions().painted;
  ComposeWindowImage(window.get(), Composition::Paint);
  EXPECT_EQ(PaintedSurfaceOf(window.get()).section, nullptr);
  EXPECT_EQ(CountedCompositions().painted, painted) << "nothing to paint";
}

// The caret window is painted from its kept image: each tick copies that
// image into the section and draws the caret line over it, or leaves it out.
TEST(PaintSurface, CaretTicksPaintTheKeptImageWithTheLineAndWithout) {
  LayeredWindow window(200, 100);
  HWND edit = window.AddChild(L"EDIT", 20, 30, 100, 30, TextBoxChild, L"");
  SetChildProperty(edit, prop::BackColor, 0xFFFFFFFF);
  SetChildProperty(edit, prop::OrderColor, 0xFFFFFFFF);
  ASSERT_TRUE(window.attached());
  CaretWindow = window.get();
  CaretChild = edit;
  CaretVisible = 0;
  ASSERT_TRUE(window.SetBack(SolidImage(20, 10, 0x800000FF).release()));  // half-transparent blue
  ASSERT_NE(CaretWindowImage, nullptr);
  const Pixels kept = ReadPixels(CaretWindowImage);
  CreateCaret(edit, nullptr, 1, 10);
  SetCaretPos(7, 3);
  const auto paintedAt = [&](int x, int y) { return window.Painted().at(x, y); };
  // x = 20 + 7 + 5 = 32, from y = 30 + (30 - 12) / 2 = 39 for 12 pixels.
  OnCaretTimer(window.get(), WM_TIMER, CaretTimerId, 0);
  ASSERT_EQ(CaretVisible, 1);
  int dark = 0;
  for (int y = 41; y <= 49; ++y) dark += paintedAt(32, y) == 0xFF000000u || paintedAt(33, y) == 0xFF000000u;
  EXPECT_GE(dark, 8) << "the caret line, opaque black";
  EXPECT_EQ(paintedAt(32, 36), 0x80000080u) << "the kept image above the line, premultiplied";
  EXPECT_EQ(paintedAt(150, 80), 0x80000080u);
  OnCaretTimer(window.get(), WM_TIMER, CaretTimerId, 0);
  ASSERT_EQ(CaretVisible, 0);
  const PaintedSurface without = window.Painted();
  for (int y = 0; y < kept.height; ++y)
    for (int x = 0; x < kept.width; ++x)
      ASSERT_EQ(without.at(x, y), Premultiplied(kept.at(x, y)))
          << "the kept image alone at " << x << "," << y;
  DestroyCaret();
  CaretWindow = CaretChild = nullptr;
}

// Our stretch of sw x sh pixels to tw x th, in the form asked for.
std::vector<Argb> Stretched(std::vector<Argb> source, int sw, int sh, int tw, int th, AlphaForm form) {
  std::vector<Argb> target(static_cast<std::size_t>(tw) * th, 0x12345678);
  StretchArgbPixels({reinterpret_cast<std::uint8_t*>(source.data()), sw, sh, sw * 4},
                    {reinterpret_cast<std::uint8_t*>(target.data()), tw, th, tw * 4}, form);
  return target;
}

TEST(PremultipliedStretch, GivesTheMixedColourTimesItsAlpha) {
  struct Case {
    const char* what;
    int sw, sh;
    std::vector<Argb> source;
    int tw, th;
    std::vector<Argb> expected;
  };
  const Case cases[] = {
      {"opaque stays as it is", 2, 1, {kRed, kBlue}, 2, 1, {kRed, kBlue}},
      {"one pixel fills everything", 1, 1, {0x80FF8000}, 3, 2, std::vector<Argb>(6, 0x80804000)},
      // The transparent white lends no white: a quarter and three quarters of the blue.
      {"transparent neighbour", 2, 1, {0x00FFFFFF, kBlue}, 4, 1, {0x00000000, 0x40000040, 0xBF0000BF, kBlue}},
      {"halving averages", 4, 1, {0xFF000000, kWhite, 0xFF000000, kWhite}, 2, 1, {0xFF808080, 0xFF808080}},
      {"fully transparent is zero", 1, 1, {0x00FF00FF}, 2, 2, std::vector<Argb>(4, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Stretched(c.source, c.sw, c.sh, c.tw, c.th, AlphaForm::Premultiplied), c.expected) << c.what;
}

// Against the straight stretch of the same pixels: the same alpha, and each
// colour that straight colour times the alpha, rounded once.
TEST(PremultipliedStretch, AgreesWithTheStraightStretchOnRandomPictures) {
  std::mt19937 random(20261230);
  for (int round = 0; round < 200; ++round) {
    const int sw = 1 + static_cast<int>(random() % 5), sh = 1 + static_cast<int>(random() % 5);
    const int tw = 1 + static_cast<int>(random() % 9), th = 1 + static_cast<int>(random() % 9);
    std::vector<Argb> source(static_cast<std::size_t>(sw) * sh);
    for (Argb& p : source) {
      p = static_cast<Argb>(random());
      if (random() % 4 == 0) p &= 0x00FFFFFF;  // some fully transparent
    }
    const std::vector<Argb> straight = Stretched(source, sw, sh, tw, th, AlphaForm::Straight);
    // The premultiplied target is bottom-up, walked from its top row with a negative stride.
    std::vector<Argb> premultiplied(straight.size());
    StretchArgbPixels(
        {reinterpret_cast<std::uint8_t*>(source.data()), sw, sh, sw * 4},
        {reinterpret_cast<std::uint8_t*>(premultiplied.data() + static_cast<std::size_t>(th - 1) * tw), tw,
         th, -tw * 4},
        AlphaForm::Premultiplied);
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        const Argb s = straight[static_cast<std::size_t>(y) * tw + x];
        const Argb p = premultiplied[static_cast<std::size_t>(th - 1 - y) * tw + x];
        ASSERT_EQ(p >> 24, s >> 24) << "round " << round << " at " << x << "," << y;
        ASSERT_LE(Distance(p, Premultiplied(s)), 1) << "round " << round << " at " << x << "," << y;
        for (int shift = 0; shift < 24; shift += 8) ASSERT_LE((p >> shift) & 0xFF, p >> 24);
      }
  }
}

}  // namespace
