#include "pngwindow/composition.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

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

double Seconds() {
  LARGE_INTEGER t{}, f{};
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return f.QuadPart ? static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart) : 0.0;
}

SIZE WindowSize(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

bool IsBitmap(GpImage* image) {
  ImageType type = ImageTypeUnknown;
  return image && GdipGetImageType(image, &type) == Ok && type == ImageTypeBitmap;
}

// The whole of a GDI+ bitmap locked in a 32-bit format, unlocked on the way out.
class LockedBits {
 public:
  LockedBits(GpBitmap* bitmap, UINT mode, PixelFormat format) : bitmap_(bitmap) {
    UINT w = 0, h = 0;
    GdipGetImageWidth(bitmap, &w);
    GdipGetImageHeight(bitmap, &h);
    GpRect all{0, 0, static_cast<INT>(w), static_cast<INT>(h)};
    locked_ = GdipBitmapLockBits(bitmap, &all, mode, format, &data_) == Ok;
  }
  ~LockedBits() {
    if (locked_) GdipBitmapUnlockBits(bitmap_, &data_);
  }
  LockedBits(const LockedBits&) = delete;
  LockedBits& operator=(const LockedBits&) = delete;
  explicit operator bool() const { return locked_; }
  ArgbPixels pixels() const {
    return {static_cast<std::uint8_t*>(data_.Scan0), static_cast<int>(data_.Width),
            static_cast<int>(data_.Height), data_.Stride};
  }

 private:
  GpBitmap* bitmap_;
  BitmapData data_{};
  bool locked_ = false;
};

// The DIB section a window is painted from, selected into a memory DC of its
// own. It is kept from one paint to the next (made anew only for another
// size), so that a frame costs no new DC, section or GDI+ graphics.
class PaintSurface {
 public:
  // Keeps the section when it has the size already; false when none can be made.
  bool Fit(SIZE size) {
    if (bits_ && size.cx == size_.cx && size.cy == size_.cy) return true;
    selected_ = SelectedObject();
    section_.reset();
    bits_ = nullptr;
    size_ = {0, 0};
    if (size.cx <= 0 || size.cy <= 0) return false;
    if (!dc_) dc_.reset(CreateCompatibleDC(nullptr));
    if (!dc_) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;  // bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(static_cast<long long>(size.cx) * size.cy * 32 / 8);
    void* bits = nullptr;
    section_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section_ || !bits) {
      section_.reset();
      return false;
    }
    selected_ = SelectedObject(dc_.get(), section_.get());
    bits_ = static_cast<std::uint8_t*>(bits);
    size_ = size;
    return true;
  }
  HDC dc() const { return dc_.get(); }
  HBITMAP section() const { return section_.get(); }
  SIZE size() const { return size_; }
  // The pixels from the top row down: the rows of a bottom-up section, walked backwards.
  ArgbPixels TopDown() const {
    const int stride = size_.cx * 4;
    return {bits_ + static_cast<std::ptrdiff_t>(size_.cy - 1) * stride, size_.cx, size_.cy, -stride};
  }
  void Clear() const {
    GdiFlush();
    std::memset(bits_, 0, static_cast<std::size_t>(size_.cx) * size_.cy * 4);
  }

 private:
  // Declared in this order so that the section is selected out before it is
  // deleted, and deleted before its DC.
  MemoryDc dc_;
  DibSection section_;
  SelectedObject selected_;
  std::uint8_t* bits_ = nullptr;
  SIZE size_{0, 0};
};

std::unordered_map<HWND, std::unique_ptr<PaintSurface>>& Surfaces() {
  static std::unordered_map<HWND, std::unique_ptr<PaintSurface>> surfaces;
  return surfaces;
}

// The window's surface in the window's size, or null when it cannot have one.
// Surfaces of windows that are gone are let go on the way.
PaintSurface* SurfaceFor(HWND window, SIZE size) {
  auto& surfaces = Surfaces();
  std::erase_if(surfaces, [](const auto& entry) { return !IsWindow(entry.first); });
  if (!IsWindow(window)) return nullptr;
  auto& surface = surfaces[window];
  if (!surface) surface = std::make_unique<PaintSurface>();
  if (surface->Fit(size)) return surface.get();
  surfaces.erase(window);
  return nullptr;
}

// A GDI+ bitmap over the surface's own pixels, for what only GDI+ draws: it
// writes straight into the section, premultiplied.
ImageHandle BitmapOver(const PaintSurface& surface) {
  const ArgbPixels pixels = surface.TopDown();
  GpBitmap* bitmap = nullptr;
  GdiFlush();
  GdipCreateBitmapFromScan0(pixels.width, pixels.height, pixels.stride, PixelFormat32bppPARGB, pixels.scan0,
                            &bitmap);
  return ImageHandle(bitmap);
}

bool HasToolkitChildren(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (ReadProperty(child, prop::Type) != 0) return true;
  return false;
}

// A bitmap background is stretched by our own resampler (stretch.h says why)
// straight into the target, before GDI+ has a graphics on it.
bool StretchOntoImage(GpBitmap* canvas, GpImage* back) {
  if (!IsBitmap(back)) return false;
  LockedBits from(static_cast<GpBitmap*>(back), ImageLockModeRead, PixelFormat32bppARGB);
  if (!from) return false;
  LockedBits to(canvas, ImageLockModeWrite, PixelFormat32bppARGB);
  if (!to) return false;
  StretchArgbPixels(from.pixels(), to.pixels(), AlphaForm::Straight);
  return true;
}

bool StretchOntoSurface(const PaintSurface& surface, GpImage* back) {
  if (!IsBitmap(back)) return false;
  LockedBits from(static_cast<GpBitmap*>(back), ImageLockModeRead, PixelFormat32bppARGB);
  if (!from) return false;
  GdiFlush();
  StretchArgbPixels(from.pixels(), surface.TopDown(), AlphaForm::Premultiplied);
  return true;
}

// What GDI+ draws over the stretched background: a background our stretch
// could not take (null when it took it), then the toolkit children in window
// order, a later one over an earlier one. No graphics is made for nothing.
void DrawWithGdiPlus(HWND window, GpImage* canvas, GpImage* back) {
  if (!canvas || (!back && !HasToolkitChildren(window))) return;
  GraphicsHandle graphics;
  GdipGetImageGraphicsContext(canvas, graphics.put());
  if (!graphics) return;
  if (back) {
    // Covers the whole window image, its aspect ratio not kept.
    REAL width = 0, height = 0;
    GdipGetImageDimension(canvas, &width, &height);
    GdipDrawImageRect(graphics.get(), back, 0, 0, width, height);
  }
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (ReadProperty(child, prop::Type) != 0) DrawChildControl(window, child, graphics.get());
}  // the graphics goes before the image is handed on, painted, kept or disposed

// The window image as a GDI+ bitmap of its own, for the caller or for keeping.
ImageHandle ComposeImage(HWND window, SIZE size) {
  GpBitmap* canvas = nullptr;
  if (GdipCreateBitmapFromScan0(size.cx, size.cy, 0, PixelFormat32bppARGB, nullptr, &canvas) != Ok) return {};
  ImageHandle image(canvas);
  auto* back = ReadPointerProperty<GpImage>(window, prop::BackImage);
  const bool stretched = back && StretchOntoImage(canvas, back);
  DrawWithGdiPlus(window, image.get(), stretched ? nullptr : back);
  return image;
}

// The surface on the screen, with its per-pixel alpha.
void Show(HWND window, const PaintSurface& surface) {
  const double start = Seconds();
  ReleasedDC windowDc(window, GetWindowDC(window));
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  POINT source{0, 0};
  SIZE extent = surface.size();
  GdiFlush();
  UpdateLayeredWindow(window, windowDc.get(), nullptr, &extent, surface.dc(), &source, 0, &blend, ULW_ALPHA);
  g_counts.paintSeconds += Seconds() - start;
}

// One pass: the background stretched into the window's own section, already
// premultiplied, what GDI+ must draw on the same pixels, then the screen.
void ComposeOntoWindow(HWND window, SIZE size) {
  const double start = Seconds();
  PaintSurface* surface = SurfaceFor(window, size);
  if (!surface) return;
  ++g_counts.painted;
  auto* back = ReadPointerProperty<GpImage>(window, prop::BackImage);
  const bool stretched = back && StretchOntoSurface(*surface, back);
  if (!stretched) surface->Clear();
  GpImage* unstretched = stretched ? nullptr : back;
  if (unstretched || HasToolkitChildren(window))
    DrawWithGdiPlus(window, BitmapOver(*surface).get(), unstretched);
  g_counts.composeSeconds += Seconds() - start;
  Show(window, *surface);
}

// The image's pixels at their own size from the section's top-left corner;
// the rest of the section transparent.
void CopyOntoSurface(GpImage* image, const PaintSurface& surface) {
  surface.Clear();
  const ArgbPixels to = surface.TopDown();
  if (IsBitmap(image)) {
    LockedBits from(static_cast<GpBitmap*>(image), ImageLockModeRead, PixelFormat32bppPARGB);
    if (from) {
      const ArgbPixels pixels = from.pixels();
      const int width = std::min(pixels.width, to.width), height = std::min(pixels.height, to.height);
      for (int y = 0; y < height; ++y)
        std::memcpy(to.scan0 + static_cast<std::ptrdiff_t>(y) * to.stride,
                    pixels.scan0 + static_cast<std::ptrdiff_t>(y) * pixels.stride,
                    static_cast<std::size_t>(width) * 4);
      return;
    }
  }
  ImageHandle over = BitmapOver(surface);
  GraphicsHandle graphics;
  if (over) GdipGetImageGraphicsContext(over.get(), graphics.put());
  if (!graphics) return;
  UINT width = 0, height = 0;
  GdipGetImageWidth(image, &width);
  GdipGetImageHeight(image, &height);
  GdipDrawImageRect(graphics.get(), image, 0, 0, static_cast<REAL>(width), static_cast<REAL>(height));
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

// Read as the system describes the section, not through TopDown, so that a
// test sees rows in the order UpdateLayeredWindow takes them.
PaintedSurface PaintedSurfaceOf(HWND window) {
  PaintedSurface painted;
  auto it = Surfaces().find(window);
  if (it == Surfaces().end()) return painted;
  DIBSECTION dib{};
  if (GetObjectW(it->second->section(), sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits) return painted;
  const int width = dib.dsBm.bmWidth, height = dib.dsBm.bmHeight, stride = dib.dsBm.bmWidthBytes;
  const bool bottomUp = dib.dsBmih.biHeight > 0;
  painted.section = it->second->section();
  painted.width = width;
  painted.height = height;
  painted.pixels.resize(static_cast<std::size_t>(width) * height);
  GdiFlush();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(dib.dsBm.bmBits) + (bottomUp ? height - 1 - y : y) * stride);
    std::copy(row, row + width, painted.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  return painted;
}

int PaintSurfacesAlive() {
  return static_cast<int>(Surfaces().size());
}

// A window that keeps no image for the caret is composed straight into its
// section; the caret window's image is composed on its own, kept, and
// painted from there, as every caret tick paints it.
ImageHandle ComposeWindowImage(HWND window, Composition mode) {
  ++g_counts.composed;
  const SIZE size = WindowSize(window);
  if (mode == Composition::Paint && window != CaretWindow) {
    ComposeOntoWindow(window, size);
    return {};
  }
  const double start = Seconds();
  ImageHandle image = ComposeImage(window, size);
  g_counts.composeSeconds += Seconds() - start;
  if (mode == Composition::HandBack) return image;
  PaintLayeredWindow(window, image.get(), CaretDrawing::Without);
  KeepOrDispose(window, std::move(image));
  return {};
}

void PaintLayeredWindow(HWND window, GpImage* image, CaretDrawing caret) {
  if (!IsWindow(window) || !image) return;
  ++g_counts.painted;
  const double start = Seconds();
  PaintSurface* surface = SurfaceFor(window, WindowSize(window));
  if (!surface) return;
  CopyOntoSurface(image, *surface);
  if (caret == CaretDrawing::With) {
    ImageHandle over = BitmapOver(*surface);
    GraphicsHandle graphics;
    if (over) GdipGetImageGraphicsContext(over.get(), graphics.put());
    if (graphics) DrawCaret(window, CaretChild, graphics.get());
  }
  g_counts.composeSeconds += Seconds() - start;
  Show(window, *surface);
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
