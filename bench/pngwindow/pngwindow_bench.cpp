// The opening animation's cost, and what 1,000 compositions leave behind.
//
// 1. The 32 frames set as backgrounds one after the other on the program's
//    own splash window, opened by the runtime as at start-up, beside decoding
//    the same 32 frames alone (LoadImageFromBytes and reading every pixel),
//    five times in one run, interleaved; each ratio is the price of composing
//    and painting, and their median is the figure to watch. Per frame, the
//    time goes to decoding (and the rest of setting a background), composing
//    (the stretch into the window's section, and what GDI+ draws) and
//    painting (UpdateLayeredWindow).
// 2. GDI and user objects (GetGuiResources) and private bytes before and
//    after 1,000 compositions of that window.
// clang-format off
#include "pngwindow/gdiplus_api.h"
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/seconds.h"
#include "pngwindow/composition.h"
#include "pngwindow/png_control.h"
#include "pngwindow/toolkit.h"
#include "services/assets.h"
#include "shell/program.h"
#include "shell/shell_windows.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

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

  // Five rounds, each decoding alone beside the animation, so that both
  // see the same machine; one animation first settles the one-time costs.
  AnimationSeconds(control, frames);
  constexpr int kRounds = 5;
  std::vector<double> ratios;
  double decodeTotal = 0, animationTotal = 0, composeTotal = 0, paintTotal = 0;
  unsigned checksum = 0;
  std::printf("opening animation: 32 frames, %lu bytes of PNG, five runs\n",
              static_cast<unsigned long>(total));
  for (int round = 0; round < kRounds; ++round) {
    const double decode = DecodeSeconds(frames, checksum);
    const CompositionCounts before = CountedCompositions();
    const double animation = AnimationSeconds(control, frames);
    const CompositionCounts& after = CountedCompositions();
    decodeTotal += decode;
    animationTotal += animation;
    composeTotal += after.composeSeconds - before.composeSeconds;
    paintTotal += after.paintSeconds - before.paintSeconds;
    ratios.push_back(animation / decode);
    std::printf("  run %d: decoding alone %7.1f ms, 32 backgrounds set (shown) %7.1f ms, ratio %.2f\n",
                round + 1, decode * 1000, animation * 1000, animation / decode);
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf(
      "  median ratio (target at most 1.25): %.2f   (lowest %.2f, highest %.2f; pixel checksum %08x)\n",
      ratios[kRounds / 2], ratios.front(), ratios.back(), checksum);
  const double perFrame = 1000.0 / (32.0 * kRounds);
  const double compose = composeTotal * perFrame, paint = paintTotal * perFrame;
  std::printf(
      "  per frame: decoding alone %.2f ms; a background set %.2f ms = decoding and the rest %.2f ms"
      " + composing %.2f ms + painting %.2f ms\n",
      decodeTotal * perFrame, animationTotal * perFrame, animationTotal * perFrame - compose - paint, compose,
      paint);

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
