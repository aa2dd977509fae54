// The opening animation of the real program: Quillora.exe is started, its
// splash window is watched on the screen while the frames play, then the main
// window follows. Wine shows a layered window's premultiplied pixels without
// blending them with the desktop, so transparent parts show black on the
// screen and the glow shows in its own colours. Wine's screen DC does not see
// another process's layered window, so the X server's own picture of the
// screen is taken, with xwd, which a Wine process can start like any program.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/program_process.h"
#include "tests/pngwindow/toolkit_test_support.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

const wchar_t kSplashTitle[] = L"玻璃特效PNG窗口";
const wchar_t kMainTitle[] = L"Quillora";

std::uint32_t BigEndian(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// The rectangle of an XWD dump of the screen (ZPixmap, 32 bits a pixel).
ImageHandle CropXwd(const std::vector<std::uint8_t>& xwd, const RECT& r) {
  if (xwd.size() < 100) return {};
  const std::uint8_t* h = xwd.data();
  const std::uint32_t headerSize = BigEndian(h), width = BigEndian(h + 16), height = BigEndian(h + 20),
                      byteOrder = BigEndian(h + 28), bitsPerPixel = BigEndian(h + 44),
                      bytesPerLine = BigEndian(h + 48), colours = BigEndian(h + 76);
  const std::size_t start = headerSize + colours * 12;
  // Pixels of 3 or 4 bytes; rows may be padded beyond them.
  const std::uint32_t bytesPerPixel = bitsPerPixel / 8;
  if ((bytesPerPixel != 3 && bytesPerPixel != 4) || bytesPerLine < width * bytesPerPixel ||
      xwd.size() < start + static_cast<std::size_t>(bytesPerLine) * height)
    return {};
  const int w = r.right - r.left, ht = r.bottom - r.top;
  GpBitmap* picture = nullptr;
  GdipCreateBitmapFromScan0(w, ht, 0, PixelFormat32bppARGB, nullptr, &picture);
  ImageHandle owned(picture);
  GpRect all{0, 0, w, ht};
  BitmapData data{};
  if (!picture || GdipBitmapLockBits(picture, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data) != Ok)
    return {};
  for (int y = 0; y < ht; ++y) {
    auto* row = reinterpret_cast<Argb*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
    for (int x = 0; x < w; ++x) {
      const long sx = r.left + x, sy = r.top + y;
      Argb pixel = 0;
      if (sx >= 0 && sy >= 0 && sx < static_cast<long>(width) && sy < static_cast<long>(height)) {
        const std::uint8_t* p = xwd.data() + start + sy * bytesPerLine + sx * bytesPerPixel;
        const std::uint8_t* last = p + bytesPerPixel - 1;
        pixel = byteOrder == 0 ? (p[0] | p[1] << 8 | p[2] << 16) : (last[0] | last[-1] << 8 | last[-2] << 16);
      }
      row[x] = 0xFF000000 | pixel;  // the screen is opaque
    }
  }
  GdipBitmapUnlockBits(picture, &data);
  return owned;
}

// A picture of a rectangle of the screen, from the X server. The dump is
// renamed when complete, so its appearance says that xwd has finished.
ImageHandle CaptureScreen(const RECT& r) {
  const std::string file = ShotPath("screen.xwd");
  DeleteFileA(file.c_str());
  std::wstring command = L"/bin/sh -c \"xwd -root -silent -out '";
  for (char ch : file) command += static_cast<wchar_t>(ch);
  command += L".part' && mv '";
  for (char ch : file) command += static_cast<wchar_t>(ch);
  command += L".part' '";
  for (char ch : file) command += static_cast<wchar_t>(ch);
  command += L"'\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return {};
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
  for (int waited = 0; waited < 10000; waited += 5) {
    HANDLE f = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
      std::vector<std::uint8_t> bytes(GetFileSize(f, nullptr));
      DWORD got = 0;
      ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
      CloseHandle(f);
      DeleteFileA(file.c_str());
      return CropXwd(bytes, r);
    }
    Sleep(5);
  }
  return {};
}

bool IsBlack(Argb p) {
  return (p & 0x00FFFFFF) == 0;
}

// What a picture of the splash window shows: all black while it is still
// transparent; a frame, whose transparent edges are black and whose glow is
// not; or something else (the desktop, once the window has gone).
enum class Seen { Transparent, Frame, Other };

Seen WhatIsSeen(const Pixels& pixels, int& lit) {
  lit = 0;
  for (Argb p : pixels.argb) lit += !IsBlack(p);
  if (lit == 0) return Seen::Transparent;
  const int w = pixels.width - 1, h = pixels.height - 1;
  const bool edgesBlack = IsBlack(pixels.at(0, 0)) && IsBlack(pixels.at(w, 0)) && IsBlack(pixels.at(0, h)) &&
                          IsBlack(pixels.at(w, h)) && IsBlack(pixels.at(w / 2, 0)) &&
                          IsBlack(pixels.at(0, h / 2));
  return edgesBlack ? Seen::Frame : Seen::Other;
}

TEST(OpeningAnimation, FramesPlayOnTheSplashWindowThenTheMainWindowShowsAlone) {
  ProgramProcess program(QUILLORA_EXE);
  ASSERT_TRUE(program.started());
  HWND splash = nullptr;
  for (int waited = 0; waited < 30000 && !splash; waited += 20) {
    splash = VisibleWindowOf(program.id(), kSplashTitle);
    if (!splash) Sleep(20);
  }
  ASSERT_NE(splash, nullptr) << "the splash window never showed";
  // Layered alone; the system adds the window edge of a captioned window itself.
  EXPECT_EQ(GetWindowLongPtrW(splash, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, WS_EX_LAYERED);

  // Watch the splash window until it hides: transparent before the first frame, then the frames.
  RECT r{};
  GetWindowRect(splash, &r);
  int transparentBeforeFrames = 0, frames = 0, bestLit = 0;
  ImageHandle playing;
  while (IsWindowVisible(splash)) {
    ImageHandle shot = CaptureScreen(r);
    if (!shot) break;
    int n = 0;
    const Seen seen = WhatIsSeen(ReadPixels(shot.get()), n);
    if (seen == Seen::Transparent && frames == 0) ++transparentBeforeFrames;
    if (seen != Seen::Frame) continue;
    ++frames;
    if (n > bestLit) {
      bestLit = n;
      playing = std::move(shot);
    }
  }
  EXPECT_GT(transparentBeforeFrames, 0) << "the window showed something before its first frame";
  ASSERT_GT(frames, 0) << "no frame was seen on the screen";
  EXPECT_TRUE(SaveImageAsPng(playing.get(), ShotPath("splash-playing.png")));

  HWND main = nullptr;
  for (int waited = 0; waited < 30000 && !main; waited += 50) {
    main = VisibleWindowOf(program.id(), kMainTitle);
    if (!main) Sleep(50);
  }
  ASSERT_NE(main, nullptr) << "the main window never showed";
  Sleep(1500);  // the skin and the first paint; and a second tick would have come by now
  RECT m{};
  GetWindowRect(main, &m);
  ImageHandle mainShot = CaptureScreen(m);
  EXPECT_TRUE(SaveImageAsPng(mainShot.get(), ShotPath("splash-then-main-window.png")));
  EXPECT_FALSE(IsWindowVisible(splash)) << "the splash window came back";
  EXPECT_TRUE(IsWindow(splash)) << "the splash window is hidden, not closed";
  EXPECT_EQ(WindowsOf(program.id(), kMainTitle).size(), 1u) << "the frames played twice";

  // The main window asks before it closes; Yes ends the program with 0.
  PostMessageW(main, WM_CLOSE, 0, 0);
  HWND box = nullptr;
  for (int waited = 0; waited < 10000 && !box; waited += 50) {
    box = VisibleWindowOf(program.id(), nullptr, L"#32770");
    if (!box) Sleep(50);
  }
  ASSERT_NE(box, nullptr) << "no exit question";
  PostMessageW(box, WM_COMMAND, IDYES, 0);
  DWORD code = 12345;
  ASSERT_TRUE(program.WaitForExit(15000, code)) << "the program did not end";
  EXPECT_EQ(code, 0u);
}

}  // namespace
