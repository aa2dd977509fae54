// The opening animation's cost, and what 1,000 compositions leave behind.
//
// 1. The 32 frames set as backgrounds one after the other on the program's
//    own splash window, opened by the runtime as at start-up, beside decoding
//    the same 32 frames alone (LoadImageFromBytes and reading every pixel) in
//    the same run; the ratio is the price of composing and painting.
// 2. GDI and user objects (GetGuiResources) and private bytes before and
//    after 1,000 compositions of that window.
// clang-format off
#include "pngwindow/gdiplus_api.h"
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <vector>

#include "services/assets.h"
#include "pngwindow/composition.h"
#include "pngwindow/png_control.h"
#include "pngwindow/toolkit.h"
#include "shell/program.h"
#include "shell/windows.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

double Now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

std::vector<const Bytes*> SplashFrames() {
  std::vector<const Bytes*> frames;
  for (int i = 1; i <= 32; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "splash/frame%02d.png", i);
    frames.push_back(&AssetBytes(name));
  }
  return frames;
}

// Decoding alone: the image, and every pixel read out of it.
double DecodeSeconds(const std::vector<const Bytes*>& frames, unsigned& checksum) {
  const double start = Now();
  for (const Bytes* png : frames) {
    ImageHandle image(LoadImageFromBytes(*png));
    UINT w = 0, h = 0;
    GdipGetImageWidth(image.get(), &w);
    GdipGetImageHeight(image.get(), &h);
    GpRect all{0, 0, static_cast<INT>(w), static_cast<INT>(h)};
    BitmapData data{};
    if (GdipBitmapLockBits(reinterpret_cast<GpBitmap*>(image.get()), &all, ImageLockModeRead,
                           PixelFormat32bppARGB, &data) != Ok)
      continue;
    for (UINT y = 0; y < h; ++y) {
      const auto* row =
          reinterpret_cast<const unsigned*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
      for (UINT x = 0; x < w; ++x) checksum += row[x];
    }
    GdipBitmapUnlockBits(reinterpret_cast<GpBitmap*>(image.get()), &data);
  }
  return Now() - start;
}

double AnimationSeconds(PngControl& control, const std::vector<const Bytes*>& frames) {
  const double start = Now();
  for (const Bytes* png : frames) PngControl_SetBackImageFromBytes(&control, *png);
  return Now() - start;
}

struct Resources {
  unsigned long gdiObjects, userObjects;
  unsigned long long privateBytes;
};

Resources ProcessResources() {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                       sizeof memory);
  // Windows reports the commit charge in both fields; Wine fills only PagefileUsage.
  const SIZE_T privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
  return {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
          GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), privateBytes};
}

}  // namespace

int main() {
  // As the program starts: the process-wide object, the toolkit, the splash
  // window, whose created handler attaches the object and paints it once.
  CreateGlobalObjects();
  InitToolkitModule();
  const std::vector<const Bytes*> frames = SplashFrames();
  std::size_t total = 0;
  for (const Bytes* f : frames) total += f->size();
  if (total == 0) {
    std::printf("no splash frames embedded\n");
    return 1;
  }
  OpenWindow(SplashWindow(), Modeless);
  const auto window = reinterpret_cast<HWND>(GetWindowHandle(SplashWindow()));
  PngControl& control = *SplashPngControl;
  if (control.GetHandle() != window) {
    std::printf("the splash window is not attached\n");
    return 1;
  }

  // Best of five rounds each, interleaved, so that both see the same machine.
  AnimationSeconds(control, frames);
  double decode = 1e9, animation = 1e9;
  unsigned checksum = 0;
  for (int round = 0; round < 5; ++round) {
    decode = std::min(decode, DecodeSeconds(frames, checksum));
    animation = std::min(animation, AnimationSeconds(control, frames));
  }
  std::printf("opening animation: 32 frames, %lu bytes of PNG\n", static_cast<unsigned long>(total));
  std::printf("  decoding alone:               %8.1f ms\n", decode * 1000);
  std::printf("  32 backgrounds set (shown):   %8.1f ms\n", animation * 1000);
  std::printf("  ratio (target at most 1.3):   %8.2f   (pixel checksum %08x)\n", animation / decode,
              checksum);

  for (int i = 0; i < 20; ++i) ComposeWindowImage(window, Composition::Paint);  // one-time allocations settle
  const int imagesBefore = LoadedImagesAlive();
  const Resources before = ProcessResources();
  const double start = Now();
  for (int i = 0; i < 1000; ++i) ComposeWindowImage(window, Composition::Paint);
  const double composing = Now() - start;
  const Resources after = ProcessResources();
  std::printf("1000 compositions of the splash window: %.1f ms each\n", composing * 1000 / 1000);
  std::printf("  GDI objects   before %6lu  after %6lu\n", before.gdiObjects, after.gdiObjects);
  std::printf("  user objects  before %6lu  after %6lu\n", before.userObjects, after.userObjects);
  std::printf("  private bytes before %10llu  after %10llu  (growth %lld)\n", before.privateBytes,
              after.privateBytes, static_cast<long long>(after.privateBytes - before.privateBytes));
  std::printf("  decoded images alive before %d  after %d\n", imagesBefore, LoadedImagesAlive());
  if (before.gdiObjects == 0 && after.gdiObjects == 0)
    std::printf("  (GetGuiResources gives 0 here: Wine does not count GUI objects)\n");
  PngControl_Destroy(SplashPngControl);
  SplashPngControl = nullptr;
  ShutDownToolkit();
  return 0;
}
