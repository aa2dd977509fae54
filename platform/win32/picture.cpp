// Pictures through the GDI+ flat API: bytes of a GIF, JPEG, PNG or BMP are
// decoded once into a premultiplied 32-bit DIB section, which AlphaBlend then
// draws; and window pictures are saved as PNG. No GDI+ object outlives the
// call that made it, so nothing depends on when GDI+ shuts down.
#include <cstring>

#include "platform/win32/native.h"

namespace win32 {
namespace gp = Gdiplus::DllExports;

namespace {

// GDI+ for the life of the process, started on first use.
class GdiplusSession {
 public:
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  ~GdiplusSession() {
    if (started_) Gdiplus::GdiplusShutdown(token_);
  }

 private:
  ULONG_PTR token_ = 0;
  bool started_ = false;
};

// Far larger than any picture of the program; a header claiming more is damage.
constexpr UINT kMaxSide = 8192;

// The encoder GDI+ registers for image/png.
constexpr CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

bool CopyPixels(Gdiplus::GpBitmap* bitmap, UINT width, UINT height, void* bits) {
  Gdiplus::GpRect rect(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  Gdiplus::BitmapData data{};
  data.Width = width;
  data.Height = height;
  data.Stride = static_cast<INT>(width * 4);
  data.PixelFormat = PixelFormat32bppPARGB;
  data.Scan0 = bits;
  // Straight into our DIB; where GDI+ cannot write into a given buffer, copy rows.
  if (gp::GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                             PixelFormat32bppPARGB, &data) == Gdiplus::Ok) {
    gp::GdipBitmapUnlockBits(bitmap, &data);
    return true;
  }
  Gdiplus::BitmapData locked{};
  if (gp::GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &locked) !=
      Gdiplus::Ok)
    return false;
  for (UINT y = 0; y < height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(bits) + static_cast<size_t>(y) * width * 4,
                static_cast<const std::uint8_t*>(locked.Scan0) + static_cast<ptrdiff_t>(y) * locked.Stride,
                static_cast<size_t>(width) * 4);
  gp::GdipBitmapUnlockBits(bitmap, &locked);
  return true;
}

}  // namespace

void EnsureGdiplus() {
  static GdiplusSession session;
}

UniqueBitmap MakeDib(int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (bits) *bits = bitmap ? pixels : nullptr;
  return bitmap;
}

Picture DecodePicture(const Bytes& bytes) {
  if (bytes.empty() || bytes.size() > 64u * 1024 * 1024) return {};
  EnsureGdiplus();
  UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
  if (!block) return {};
  {
    LockedGlobal lock(block.get());
    if (!lock.get()) return {};
    std::memcpy(lock.get(), bytes.data(), bytes.size());
  }
  ComPtr<IStream> stream;
  if (FAILED(::CreateStreamOnHGlobal(block.get(), TRUE, stream.put()))) return {};
  block.release();  // the stream frees the block
  // Declared after the stream, which GDI+ reads until the bitmap is gone.
  UniqueGdiplusBitmap bitmap;
  if (gp::GdipCreateBitmapFromStream(stream.get(), bitmap.put()) != Gdiplus::Ok || !bitmap) return {};
  UINT width = 0, height = 0;
  gp::GdipGetImageWidth(bitmap.get(), &width);
  gp::GdipGetImageHeight(bitmap.get(), &height);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return {};
  Picture picture;
  void* bits = nullptr;
  picture.bitmap = MakeDib(static_cast<int>(width), static_cast<int>(height), &bits);
  if (!picture.bitmap || !CopyPixels(bitmap.get(), width, height, bits)) return {};
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  return picture;
}

void DrawPicture(HDC dc, const Picture& picture, const RECT& box, bool stretch) {
  if (!picture) return;
  UniqueMemoryDC source(::CreateCompatibleDC(dc));
  SelectedObject selected(source.get(), picture.bitmap.get());
  const int boxWidth = box.right - box.left, boxHeight = box.bottom - box.top;
  if (boxWidth <= 0 || boxHeight <= 0) return;
  // Unstretched, the picture sits at the top left and the box cuts it.
  const int sourceWidth = stretch ? picture.width : std::min(picture.width, boxWidth);
  const int sourceHeight = stretch ? picture.height : std::min(picture.height, boxHeight);
  const int width = stretch ? boxWidth : sourceWidth;
  const int height = stretch ? boxHeight : sourceHeight;
  if (stretch) ::SetStretchBltMode(dc, HALFTONE);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::AlphaBlend(dc, box.left, box.top, width, height, source.get(), 0, 0, sourceWidth, sourceHeight, blend);
}

bool SavePng(HBITMAP bitmap, const std::wstring& path) {
  EnsureGdiplus();
  UniqueGdiplusBitmap image;
  if (gp::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, image.put()) != Gdiplus::Ok || !image) return false;
  return gp::GdipSaveImageToFile(image.get(), path.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
}

}  // namespace win32
