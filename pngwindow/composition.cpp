#include "pngwindow/composition.h"

#include "pngwindow/child_drawing.h"
#include "pngwindow/handles.h"
#include "pngwindow/stretch.h"
#include "pngwindow/window_properties.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

HWND CaretWindow = nullptr;
HWND CaretChild = nullptr;
GpImage* CaretWindowImage = nullptr;
int CaretVisible = 0;

namespace {

CompositionCounts g_counts;

SIZE WindowSize(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// A bitmap background is stretched by our own resampler straight into the
// new, still transparent image (stretch.h says why); any other kind of image
// is drawn by GDI+.
bool StretchBitmapOnto(GpBitmap* canvas, GpImage* back) {
  ImageType type = ImageTypeUnknown;
  GdipGetImageType(back, &type);
  if (type != ImageTypeBitmap) return false;
  auto* source = static_cast<GpBitmap*>(back);
  UINT sw = 0, sh = 0, tw = 0, th = 0;
  GdipGetImageWidth(back, &sw);
  GdipGetImageHeight(back, &sh);
  GdipGetImageWidth(canvas, &tw);
  GdipGetImageHeight(canvas, &th);
  GpRect sourceRect{0, 0, static_cast<INT>(sw), static_cast<INT>(sh)};
  GpRect targetRect{0, 0, static_cast<INT>(tw), static_cast<INT>(th)};
  BitmapData from{}, to{};
  if (GdipBitmapLockBits(source, &sourceRect, ImageLockModeRead, PixelFormat32bppARGB, &from) != Ok)
    return false;
  if (GdipBitmapLockBits(canvas, &targetRect, ImageLockModeWrite, PixelFormat32bppARGB, &to) != Ok) {
    GdipBitmapUnlockBits(source, &from);
    return false;
  }
  StretchArgbPixels({static_cast<std::uint8_t*>(from.Scan0), static_cast<int>(from.Width),
                     static_cast<int>(from.Height), from.Stride},
                    {static_cast<std::uint8_t*>(to.Scan0), static_cast<int>(to.Width),
                     static_cast<int>(to.Height), to.Stride});
  GdipBitmapUnlockBits(canvas, &to);
  GdipBitmapUnlockBits(source, &from);
  return true;
}

// The background covers the whole window image, its aspect ratio not kept.
// Our stretch writes the pixels before GDI+ has a graphics on the image; a
// background it cannot take is drawn through that graphics afterwards.
bool StretchBackground(HWND window, GpBitmap* canvas) {
  auto* back = ReadPointerProperty<GpImage>(window, prop::BackImage);
  return !back || StretchBitmapOnto(canvas, back);
}

void DrawBackground(HWND window, GpBitmap* canvas, GpGraphics* graphics) {
  auto* back = ReadPointerProperty<GpImage>(window, prop::BackImage);
  REAL width = 0, height = 0;
  GdipGetImageDimension(canvas, &width, &height);
  GdipDrawImageRect(graphics, back, 0, 0, width, height);
}

void DrawChildren(HWND window, GpGraphics* graphics) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (ReadProperty(child, prop::Type) != 0) DrawChildControl(window, child, graphics);
}

// The painted image of CaretWindow is kept for the caret's blinking; any
// other is done with once it is on the screen.
void KeepOrDispose(HWND window, ImageHandle image) {
  if (window == CaretWindow) {
    DisposeImage(CaretWindowImage);
    CaretWindowImage = image.release();
  }
}

}  // namespace

const CompositionCounts& CountedCompositions() {
  return g_counts;
}

ImageHandle ComposeWindowImage(HWND window, Composition mode) {
  ++g_counts.composed;
  const SIZE size = WindowSize(window);
  ImageHandle image;
  GpBitmap* canvas = nullptr;
  if (GdipCreateBitmapFromScan0(size.cx, size.cy, 0, PixelFormat32bppARGB, nullptr, &canvas) == Ok)
    image.reset(canvas);
  {
    const bool stretched = image && StretchBackground(window, canvas);
    GraphicsHandle graphics;
    if (image) GdipGetImageGraphicsContext(image.get(), graphics.put());
    if (graphics) {
      if (!stretched) DrawBackground(window, canvas, graphics.get());
      DrawChildren(window, graphics.get());
    }
  }  // the graphics goes before the image is handed on, painted, kept or disposed
  if (mode == Composition::HandBack) return image;
  PaintLayeredWindow(window, image.get(), CaretDrawing::Without);
  KeepOrDispose(window, std::move(image));
  return {};
}

void PaintLayeredWindow(HWND window, GpImage* image, CaretDrawing caret) {
  if (!IsWindow(window) || !image) return;
  ++g_counts.painted;
  const SIZE size = WindowSize(window);
  ReleasedDC windowDc(window, GetWindowDC(window));
  MemoryDc memoryDc(CreateCompatibleDC(windowDc.get()));

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = size.cy;  // bottom-up rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(static_cast<long long>(size.cx) * size.cy * 32 / 8);
  DibSection section(CreateDIBSection(memoryDc.get(), &info, DIB_RGB_COLORS, nullptr, nullptr, 0));
  {
    SelectedObject selected(memoryDc.get(), section.get());
    {
      GraphicsHandle graphics;
      GdipCreateFromHDC(memoryDc.get(), graphics.put());
      if (graphics) {
        UINT width = 0, height = 0;
        GdipGetImageWidth(image, &width);
        GdipGetImageHeight(image, &height);
        // The section starts fully transparent, so copying is drawing over it,
        // only without GDI+ blending every pixel with nothing.
        GdipSetCompositingMode(graphics.get(), CompositingModeSourceCopy);
        GdipDrawImageRect(graphics.get(), image, 0, 0, static_cast<REAL>(width), static_cast<REAL>(height));
        GdipSetCompositingMode(graphics.get(), CompositingModeSourceOver);
        if (caret == CaretDrawing::With) DrawCaret(window, CaretChild, graphics.get());
      }
    }
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    POINT source{0, 0};
    SIZE extent = size;
    UpdateLayeredWindow(window, windowDc.get(), nullptr, &extent, memoryDc.get(), &source, 0, &blend,
                        ULW_ALPHA);
  }  // the section is selected out before it is deleted, then the DCs go
}

void DrawCaret(HWND window, HWND child, GpGraphics* graphics) {
  RECT r{};
  GetWindowRect(child, &r);
  const int childHeight = r.bottom - r.top;
  POINT corner{r.left, r.top};
  ScreenToClient(window, &corner);
  POINT caret{};
  GetCaretPos(&caret);
  const int x = corner.x + caret.x + 5;
  const int y = corner.y + (childHeight - 12) / 2;
  PenHandle pen;
  GdipCreatePen1(ColorWithAlpha(0, 255), 1.0f, UnitWorld, pen.put());
  if (pen)
    GdipDrawLine(graphics, pen.get(), static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(x),
                 static_cast<REAL>(y + 12));
}

std::uint32_t ColorWithAlpha(ColorValue colour, int alpha) {
  const std::uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  return (blue + green * 256 + red * 65536) | (static_cast<std::uint32_t>(alpha) << 24);
}

void OnCaretTimer(HWND window, UINT, UINT_PTR timerId, DWORD) {
  if (timerId != CaretTimerId) return;
  if (window != CaretWindow || !CaretChild || !CaretWindowImage) return;
  CaretVisible = CaretVisible ? 0 : 1;
  PaintLayeredWindow(CaretWindow, CaretWindowImage,
                     CaretVisible ? CaretDrawing::With : CaretDrawing::Without);
}

void CALLBACK OnCaretTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time) {
  OnCaretTimer(window, message, timerId, time);
}
