#include "tests/pngwindow/toolkit_test_support.h"

#include <gtest/gtest.h>

#include "pngwindow/composition.h"
#include "pngwindow/memory_stream.h"
#include "pngwindow/startup.h"
#include "pngwindow/toolkit.h"
#include "pngwindow/window_properties.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// GDI+, the frame dimension and the loading-dialog class for the whole run,
// as the program's start-up and exit routine do it.
class ToolkitEnvironment : public testing::Environment {
 public:
  void SetUp() override { InitToolkitModule(); }
  void TearDown() override {
    ShutDownToolkit();
    EXPECT_TRUE(FrameDimensionId.empty());
    EXPECT_EQ(GdiPlusToken, 0u);
  }
};
// Registered during static initialisation, so it is in place before the tests run. gtest owns the
// environment and deletes it, so nothing else may.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

const wchar_t kTestWindowClass[] = L"QuilloraToolkitTestWindow";

void RegisterTestWindowClass() {
  // The static is initialised on the first call only, so later windows reuse the class;
  // registering the same name twice would fail.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kTestWindowClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

TestWindow::TestWindow(int width, int height, DWORD style) {
  RegisterTestWindowClass();
  window_ = CreateWindowExW(0, kTestWindowClass, L"工具包测试窗口", style, 40, 40, width, height, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The window owns the image in its back-image property, so a test must not dispose that image
// itself. The property is read and removed while the window still exists, because its properties
// go with it.
TestWindow::~TestWindow() {
  DisposeImage(ReadPointerProperty<GpImage>(window_, prop::BackImage));
  RemovePropA(window_, prop::BackImage);
  DestroyWindow(window_);
}

HWND TestWindow::AddChild(const wchar_t* className, int x, int y, int width, int height, int type,
                          const wchar_t* text, DWORD style) {
  HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                               window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // Type 0 writes no property at all, so the child looks like one that was never given a type.
  if (type) WriteProperty(child, prop::Type, static_cast<std::uintptr_t>(type));
  return child;
}

void SetChildProperty(HWND child, const char* name, std::uintptr_t value) {
  WriteProperty(child, name, value);
}

// Only the bare pointer is stored, so the image must stay alive for as long as the child may use
// it.
void SetChildImage(HWND child, const char* name, GpImage* image) {
  WriteProperty(child, name, reinterpret_cast<std::uintptr_t>(image));
}

ImageHandle SolidImage(int width, int height, Argb colour) {
  // No x is both >= 0 and < 0, so the empty inner rectangle holds no pixel and the outer colour
  // fills the image.
  return TwoColourImage(width, height, colour, RECT{0, 0, 0, 0}, colour);
}

ImageHandle TwoColourImage(int width, int height, Argb outer, RECT inner, Argb innerColour) {
  GpBitmap* bitmap = nullptr;
  GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap);
  ImageHandle image(bitmap);
  if (!bitmap) return image;
  GpRect all{0, 0, width, height};
  BitmapData data{};
  GdipBitmapLockBits(bitmap, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data);
  for (int y = 0; y < height; ++y) {
    // Stride counts bytes and can differ from width * 4, so the row is found with a byte pointer.
    auto* row = reinterpret_cast<Argb*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
    for (int x = 0; x < width; ++x) {
      // The right and bottom edges are outside: {1, 1, 3, 3} colours the 2 x 2 pixels at 1 and 2.
      const bool in = x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
      row[x] = in ? innerColour : outer;
    }
  }
  GdipBitmapUnlockBits(bitmap, &data);
  return image;
}

// Only the alpha byte counts, so 0x00FFFFFF is transparent too. An empty picture gives false, so a
// failed read does not pass as transparent.
bool Pixels::AllTransparent() const {
  for (Argb p : argb)
    if (p >> 24) return false;
  return !argb.empty();
}

// Compares the whole value, alpha included, with right and bottom excluded. A rectangle without
// pixels gives true.
bool Pixels::RectIs(int left, int top, int right, int bottom, Argb colour) const {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (at(x, y) != colour) return false;
  return true;
}

Pixels ReadPixels(GpImage* image) {
  Pixels pixels;
  if (!image) return pixels;
  UINT w = 0, h = 0;
  GdipGetImageWidth(image, &w);
  GdipGetImageHeight(image, &h);
  // Drawn onto a bitmap of our own, so any image can be read the same way.
  GpBitmap* copy = nullptr;
  GdipCreateBitmapFromScan0(static_cast<INT>(w), static_cast<INT>(h), 0, PixelFormat32bppARGB, nullptr,
                            &copy);
  ImageHandle owned(copy);
  GpGraphics* graphics = nullptr;
  GdipGetImageGraphicsContext(copy, &graphics);
  // Source copy replaces the pixels together with their alpha; the default mode would blend
  // half-transparent ones with the empty bitmap.
  GdipSetCompositingMode(graphics, CompositingModeSourceCopy);
  // The size is given explicitly, because otherwise GDI+ would scale the image by its resolution
  // and pixels would no longer match one to one.
  GdipDrawImageRectI(graphics, image, 0, 0, static_cast<INT>(w), static_cast<INT>(h));
  GdipDeleteGraphics(graphics);
  GpRect all{0, 0, static_cast<INT>(w), static_cast<INT>(h)};
  BitmapData data{};
  // On failure the result stays empty, as it does for a null image.
  if (GdipBitmapLockBits(copy, &all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok) return pixels;
  pixels.width = static_cast<int>(w);
  pixels.height = static_cast<int>(h);
  pixels.argb.resize(static_cast<std::size_t>(w) * h);
  for (UINT y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const Argb*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
    std::copy(row, row + w, pixels.argb.begin() + static_cast<std::ptrdiff_t>(y) * w);
  }
  GdipBitmapUnlockBits(copy, &data);
  return pixels;
}

Pixels ComposedPixels(HWND window) {
  ImageHandle image = ComposeWindowImage(window, Composition::HandBack);
  return ReadPixels(image.get());
}

Pixels ScreenPixels(HWND window) {
  Pixels pixels;
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, section);
  if (bits && BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY)) {
    GdiFlush();
    pixels.width = width;
    pixels.height = height;
    const auto* row = static_cast<const Argb*>(bits);
    pixels.argb.assign(row, row + static_cast<std::size_t>(width) * height);
    for (Argb& p : pixels.argb) p |= 0xFF000000u;
  }
  SelectObject(memory, previous);
  DeleteObject(section);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

bool SaveImageAsPng(GpImage* image, const std::string& utf8Path) {
  static const CLSID kPngEncoder = {
      0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  // UTF-16 never needs more units than UTF-8 has bytes, so this room is enough: a Chinese
  // character takes three bytes but one unit. The resize then cuts the string to the count really
  // written.
  std::wstring path(utf8Path.size() + 1, L'\0');
  path.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8Path.data(),
                                                           static_cast<int>(utf8Path.size()), path.data(),
                                                           static_cast<int>(path.size()))));
  return image && GdipSaveImageToFile(image, path.c_str(), &kPngEncoder, nullptr) == Ok;
}

std::string ShotPath(const std::string& name) {
  // Fails harmlessly when the directory exists. It creates only the last level, so the parent must
  // be there already.
  CreateDirectoryA(SCREENSHOT_DIR, nullptr);
  return std::string(SCREENSHOT_DIR) + "/" + name;
}

ULONG OtherReferences(IStream* stream) {
  stream->AddRef();
  return stream->Release() - 1;
}

namespace {
StreamWatch* g_watch = nullptr;
}  // namespace

StreamWatch::StreamWatch() {
  g_watch = this;
  WatchMemoryStreams([](IStream* stream) { g_watch->Add(stream); });
}

StreamWatch::~StreamWatch() {
  WatchMemoryStreams(nullptr);
  g_watch = nullptr;
  for (IStream* stream : streams_) stream->Release();
}

void StreamWatch::Add(IStream* stream) {
  stream->AddRef();
  streams_.push_back(stream);
}

void PumpMessages(int ms) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  MSG msg;
  // The clock is checked only when the queue is empty, so a slow handler can make this last longer
  // than ms.
  while (GetTickCount64() < end) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
}
