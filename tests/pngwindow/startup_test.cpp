// Start-up, the code-page conversion and the loading-dialog class.
#include "pngwindow/startup.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "pngwindow/window_properties.h"
#include "tests/pngwindow/toolkit_test_support.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

TEST(ToolkitStartup, FrameDimensionIdHoldsTheTimeDimensionInGuidLayout) {
  // {6AEDBD6D-3FB5-418A-83A6-7F45229DC872}: Data1 to Data3 little-endian, then Data4 as written.
  const Bytes expected = {0x6D, 0xBD, 0xED, 0x6A, 0xB5, 0x3F, 0x8A, 0x41,
                          0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72};
  EXPECT_EQ(FrameDimensionId, expected);
  // The token is nonzero only while GDI+ runs; the test environment expects 0 again after
  // ShutDownToolkit.
  EXPECT_NE(GdiPlusToken, 0u);
}

TEST(ToolkitStartup, LoadDialogClassIsRegisteredAsGiven) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // The lookup is by name within this module, so it succeeds only if start-up has already
  // registered the class; the test registers nothing itself.
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), LoadDialogClassName, &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW));
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, 0);
  // A class brush may be a system colour index plus one instead of a real handle: 16 is
  // COLOR_BTNFACE, 15, plus 1.
  EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(16));
  // System cursors are shared, so loading the arrow again gives the same handle and the two can be
  // compared directly.
  EXPECT_EQ(wc.hCursor, LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
  EXPECT_EQ(wc.lpszMenuName, nullptr);
}

struct WideCase {
  const char* description;
  Text text;
  std::u16string expected;  // without the terminating zero
};

class AnsiToWideTest : public testing::TestWithParam<WideCase> {};

TEST_P(AnsiToWideTest, ConvertsCodePage936WithItsTerminatingZero) {
  const WideCase& c = GetParam();
  const Bytes wide = AnsiToWide(c.text);
  // Nine units, as in "Tahoma 12", need 2 * (9 + 1) = 20 bytes. The Chinese title also has nine
  // units and so 20 bytes, though it takes 15 bytes in code page 936. The assertion must stop the
  // test here, because the size of the string below would wrap round for an empty result.
  ASSERT_EQ(wide.size(), 2 * (c.expected.size() + 1));
  std::u16string got(wide.size() / 2 - 1, u'\0');
  // Each unit is stored low byte first, so the bytes 0x41 0x00 make 0x0041, the letter A.
  for (std::size_t i = 0; i < got.size(); ++i)
    got[i] = static_cast<char16_t>(wide[2 * i] | (wide[2 * i + 1] << 8));
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(wide[wide.size() - 2], 0);
  EXPECT_EQ(wide[wide.size() - 1], 0);
}

// gtest builds the test names from the descriptions, so each must be unique in its suite and hold
// no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Texts, AnsiToWideTest,
    testing::Values(WideCase{"Empty", "", u""},
                    // k single-byte characters give 2 * (k + 1) bytes.
                    WideCase{"Ascii", "Tahoma 12", u"Tahoma 12"},
                    // Two bytes of code page 936 are one UTF-16 unit, whatever the system's code page.
                    WideCase{"Chinese", "玻璃特效PNG窗口", u"玻璃特效PNG窗口"},
                    WideCase{"FullWidthBlank", "　a", u"　a"}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(AnsiToWide, BrokenTextStillEndsInZero) {
  // A lead byte with nothing after it, bytes that form no proper character, and a long text of
  // 50000 byte pairs. What they convert to is left open; only whole units and a final zero unit
  // are required.
  for (const Text& text : {Text("a\xD6", 2), Text("\xFF\xFF\x80"), Text(100000, '\xB0')}) {
    const Bytes wide = AnsiToWide(text);
    // Fewer than two bytes would make the index size() - 2 below wrap round, so the test ends here
    // in that case.
    ASSERT_GE(wide.size(), 2u);
    EXPECT_EQ(wide.size() % 2, 0u);
    EXPECT_EQ(wide[wide.size() - 2] | wide[wide.size() - 1], 0);
  }
}

// A loading dialog: the registered class, with the properties a test sets.
HWND MakeLoadDialog() {
  return CreateWindowExA(0, LoadDialogClassName, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

TEST(LoadDialog, DestroyedWithoutPropertiesDoesOnlyDefaultProcessing) {
  HWND dialog = MakeLoadDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(DestroyWindow(dialog));
  EXPECT_FALSE(IsWindow(dialog));
}

// A loading thread as the dialog expects one: a message loop that ends on
// WM_QUIT. When it ends it checks that its image is still alive.
struct LoadingWork {
  // A manual-reset event that starts unsignalled: once set it stays set, so it does not matter
  // whether the test begins to wait before or after the thread sets it.
  KernelHandle ready{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  GpImage* image = nullptr;
  // Written by the thread just before it returns and read by the test only after the thread has
  // ended, so it needs no lock.
  bool imageAliveAtEnd = false;
};

DWORD WINAPI LoadingThread(void* parameter) {
  auto* work = static_cast<LoadingWork*>(parameter);
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread has its queue from here on
  // Signalled only once the queue exists, because a message posted to a thread without a queue is
  // lost, and a lost WM_QUIT would leave the loop below running.
  SetEvent(work->ready.get());
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  UINT width = 0;
  // The test's image is 4 pixels wide, so both a failed call and a wrong width count as an image
  // that is gone.
  work->imageAliveAtEnd = GdipGetImageWidth(work->image, &width) == Ok && width == 4;
  // After WM_QUIT, wParam holds the exit code given with it; the test expects 0.
  return static_cast<DWORD>(msg.wParam);
}

Bytes PngOf(GpImage* image) {
  static const CLSID kPng = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  IStream* s = nullptr;
  // TRUE lets the stream free its memory with its last reference, so the bytes are copied out
  // before the stream reference goes out of scope.
  CreateStreamOnHGlobal(nullptr, TRUE, &s);
  StreamReference stream(s);
  GdipSaveImageToStream(image, s, &kPng, nullptr);
  STATSTG stat{};
  // The length comes from the stream, since the memory block behind it may be larger than what was
  // written.
  s->Stat(&stat, STATFLAG_NONAME);
  HGLOBAL memory = nullptr;
  GetHGlobalFromStream(s, &memory);
  const auto* begin = static_cast<const std::uint8_t*>(GlobalLock(memory));
  Bytes bytes(begin, begin + stat.cbSize.QuadPart);
  GlobalUnlock(memory);
  return bytes;
}

TEST(LoadDialog, DestroyedEndsItsThreadWhileTheImageLivesThenReleasesImageAndMemory) {
  HWND dialog = MakeLoadDialog();
  LoadingWork work;
  // The image reads a stream over the dialog's memory; we hold one reference of our own.
  ImageHandle source = SolidImage(4, 4, 0xFF102030);
  const Bytes png = PngOf(source.get());
  // For GMEM_FIXED memory the handle is the address itself, so it can be filled without
  // GlobalLock.
  HGLOBAL memory = GlobalAlloc(GMEM_FIXED, png.size());
  std::copy(png.begin(), png.end(), static_cast<std::uint8_t*>(memory));
  IStream* stream = nullptr;
  // FALSE keeps the memory when the stream goes; the block is handed to the dialog below through
  // its property.
  CreateStreamOnHGlobal(memory, FALSE, &stream);
  StreamReference ours(stream);
  ASSERT_EQ(GdipLoadImageFromStream(stream, &work.image), Ok);

  HANDLE thread = CreateThread(nullptr, 0, &LoadingThread, &work, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(work.ready.get(), 5000), WAIT_OBJECT_0);
  // A second handle to the same thread, so the checks below work whatever the dialog does with the
  // handle it is given.
  HANDLE watch = nullptr;
  DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &watch, 0, FALSE, DUPLICATE_SAME_ACCESS);
  KernelHandle watched(watch);
  WriteProperty(dialog, prop::ZelkorThread, reinterpret_cast<std::uintptr_t>(thread));
  WriteProperty(dialog, prop::ZelkorImage, reinterpret_cast<std::uintptr_t>(work.image));
  WriteProperty(dialog, prop::ZelkorStream, reinterpret_cast<std::uintptr_t>(memory));
  DestroyWindow(dialog);

  // DestroyWindow returns only after the dialog has handled its destruction. A wait of 0 therefore
  // asks whether the thread had already ended by then, and gives it no extra time.
  ASSERT_EQ(WaitForSingleObject(watched.get(), 0), WAIT_OBJECT_0) << "the thread still runs";
  // Starts at a value other than the expected 0, so a failed query cannot pass.
  DWORD code = 99;
  GetExitCodeThread(watched.get(), &code);
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(work.imageAliveAtEnd) << "the image went before its thread";
  // Disposed: GDI+ holds no reference to the stream any more, only we do.
  stream->AddRef();
  // Release returns the count that is left. AddRef and Release cancel out, so 1 means that our own
  // reference is the last.
  EXPECT_EQ(stream->Release(), 1u);
}

// Not a message loop: it sleeps, so it never sees WM_QUIT.
DWORD WINAPI SleepingThread(void*) {
  Sleep(INFINITE);
  return 0;
}

TEST(LoadDialog, ThreadThatNeverEndsKeepsImageAndMemory) {
  HWND dialog = MakeLoadDialog();
  HANDLE thread = CreateThread(nullptr, 0, &SleepingThread, nullptr, 0, nullptr);
  HANDLE watch = nullptr;
  DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &watch, 0, FALSE, DUPLICATE_SAME_ACCESS);
  KernelHandle watched(watch);
  HGLOBAL memory = GlobalAlloc(GMEM_FIXED, 64);
  WriteProperty(dialog, prop::ZelkorThread, reinterpret_cast<std::uintptr_t>(thread));
  WriteProperty(dialog, prop::ZelkorStream, reinterpret_cast<std::uintptr_t>(memory));
  const ULONGLONG start = GetTickCount64();
  DestroyWindow(dialog);
  // The dialog may wait up to its limit for the thread but must then give up; the 2000 ms on top
  // allow for a slow machine.
  EXPECT_LT(GetTickCount64() - start, LoadDialogThreadWaitMs + 2000u);
  // A timeout from a wait of 0 means that the thread still runs: the dialog has not ended it by
  // force.
  EXPECT_EQ(WaitForSingleObject(watched.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(GlobalSize(memory), 64u) << "memory freed while its thread may still use it";
  GlobalFree(memory);
  // The thread would sleep for ever, so the test ends it through its own handle.
  TerminateThread(watched.get(), 0);
}

struct HitMoveCase {
  const char* description;
  // False leaves the property absent, which is a different case from a stored 0.
  bool set;
  std::uintptr_t value;
  bool drags;
};

class LoadDialogHitMoveTest : public testing::TestWithParam<HitMoveCase> {};

// The drag starts as a caption press sent to the window; the watcher takes
// it before the system's move loop, which would wait for the real mouse.
bool g_captionPressed = false;
WNDPROC g_dialogProcedure = nullptr;
LRESULT CALLBACK WatchCaptionPress(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NCLBUTTONDOWN && wp == HTCAPTION) {
    g_captionPressed = true;
    return 0;
  }
  // SetWindowLongPtr may return a special handle instead of a plain address, so the old procedure
  // has to be called through CallWindowProc.
  return CallWindowProcA(g_dialogProcedure, w, m, wp, lp);
}

TEST_P(LoadDialogHitMoveTest, LeftButtonDragsOnlyWhenHitMoveIsOne) {
  const HitMoveCase& c = GetParam();
  HWND dialog = MakeLoadDialog();
  if (c.set) WriteProperty(dialog, prop::ZelkorHitMove, c.value);
  // The flag is a global shared by all the cases, so a press seen in an earlier one must be
  // cleared.
  g_captionPressed = false;
  g_dialogProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchCaptionPress)));
  // Sent within one thread, this runs the window procedure before it returns. No message loop
  // follows, so a caption press counts only if it arrives during this call.
  SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(g_captionPressed, c.drags);
  DestroyWindow(dialog);
}

// "Two" shows that the value must equal 1 and that being nonzero is not enough.
INSTANTIATE_TEST_SUITE_P(Values, LoadDialogHitMoveTest,
                         testing::Values(HitMoveCase{"Absent", false, 0, false},
                                         HitMoveCase{"One", true, 1, true},
                                         HitMoveCase{"Two", true, 2, false},
                                         HitMoveCase{"Zero", true, 0, false}),
                         [](const auto& info) { return std::string(info.param.description); });

}  // namespace
