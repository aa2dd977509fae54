// The PngControl object on real windows: attaching, backgrounds from bytes,
// subclassing the typed children, moving.
#include "pngwindow/png_control.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "services/assets.h"
#include "pngwindow/child_procedures.h"
#include "pngwindow/composition.h"
#include "pngwindow/memory_stream.h"
#include "pngwindow/startup.h"
#include "pngwindow/window_properties.h"
#include "tests/pngwindow/toolkit_test_support.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

const Bytes& Frame(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "splash/frame%02d.png", n);
  return AssetBytes(name);
}

// Reads the property on the window itself, so the tests see what the window holds, whatever the
// control object reports.
GpImage* BackImageOf(HWND window) {
  return ReadPointerProperty<GpImage>(window, prop::BackImage);
}

TEST(PngControlAttach, MakesTheWindowLayeredAloneAndStartsTheCaretTimer) {
  TestWindow window(100, 80);
  // Other extended styles are set first, so the test can tell replacing the style from adding a
  // bit to it.
  SetWindowLongPtrW(window.get(), GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  EXPECT_EQ(control.GetHandle(), window.get());
  // The topmost bit is left out of the comparison because Windows changes it through SetWindowPos
  // and not dependably through the style value.
  EXPECT_EQ(GetWindowLongPtrW(window.get(), GWL_EXSTYLE) & ~WS_EX_TOPMOST, WS_EX_LAYERED)
      << "every other extended style is cleared";
  EXPECT_EQ(ReadProperty(window.get(), prop::Time), CaretTimerId);
  // KillTimer succeeds only if the window has a timer with this id, so it works as a check and
  // stops the timer as well.
  EXPECT_TRUE(KillTimer(window.get(), CaretTimerId)) << "no caret timer runs";
}

// The thread's system caret, as the system reports it: its window and its
// rectangle; none when the thread has no caret.
struct SystemCaret {
  HWND window = nullptr;
  RECT rect{};
};
SystemCaret CurrentCaret() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  SystemCaret caret;
  if (GetGUIThreadInfo(GetCurrentThreadId(), &info)) caret = {info.hwndCaret, info.rcCaret};
  return caret;
}

TEST(PngControlAttach, GivesTheWindowASolidCaretOnePixelWideAndTwelveHigh) {
  TestWindow window(100, 80);
  DestroyCaret();
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  const SystemCaret caret = CurrentCaret();
  EXPECT_EQ(caret.window, window.get());
  EXPECT_EQ(caret.rect.right - caret.rect.left, 1);
  EXPECT_EQ(caret.rect.bottom - caret.rect.top, 12);
  // Attaching again makes it again.
  DestroyCaret();
  ASSERT_EQ(CurrentCaret().window, nullptr);
  ASSERT_TRUE(control.Attach(window.get()));
  EXPECT_EQ(CurrentCaret().window, window.get());
  DestroyCaret();
}

TEST(PngControlAttach, AttachingTwiceStartsNoSecondTimer) {
  TestWindow window(100, 80);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  // With the first timer gone, a second attach would show by starting one again.
  ASSERT_TRUE(KillTimer(window.get(), CaretTimerId));
  // The style is cleared so that the second attach has something visible to do, although it must
  // not start a timer.
  SetWindowLongPtrW(window.get(), GWL_EXSTYLE, 0);
  EXPECT_TRUE(control.Attach(window.get()));
  EXPECT_FALSE(KillTimer(window.get(), CaretTimerId)) << "a second caret timer was started";
  EXPECT_EQ(GetWindowLongPtrW(window.get(), GWL_EXSTYLE), WS_EX_LAYERED) << "the style is set again";
}

TEST(PngControlAttach, HandleThatIsNoWindowIsRefusedAndTheObjectStaysOnItsWindow) {
  TestWindow window(100, 80);
  PngControl control;
  EXPECT_FALSE(control.Attach(nullptr));
  EXPECT_EQ(control.GetHandle(), nullptr);
  ASSERT_TRUE(control.Attach(window.get()));
  // Creating a window and destroying it yields a handle that was once real but names no window any
  // more.
  HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(gone);
  EXPECT_FALSE(control.Attach(gone));
  EXPECT_FALSE(PngControl_Attach(&control, 0x12345678));
  // Three refused attempts have gone before, one of them ahead of the successful attach. None of
  // them may disturb the window that is held.
  EXPECT_EQ(control.GetHandle(), window.get());
  EXPECT_TRUE(control.IsValid());
}

TEST(PngControlAttach, CopiesDriveTheSameWindow) {
  TestWindow window(100, 80);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  // The copy takes over the window handle, while the background is kept on the window itself. A
  // change made through one object is therefore seen by all.
  PngControl copy = control;
  EXPECT_EQ(copy.GetHandle(), window.get());
  ImageHandle back = SolidImage(10, 10, 0xFF00FF00);
  EXPECT_TRUE(copy.SetBackImage(back.get()));
  // The window holds the image now, so release() does two things: it supplies the address to
  // compare and keeps the handle from disposing the image.
  EXPECT_EQ(BackImageOf(window.get()), back.release());
}

TEST(PngControlBackground, NullImageIsRefusedAndTheBackgroundStays) {
  TestWindow window(100, 80);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  ImageHandle back = SolidImage(10, 10, 0xFF00FF00);
  ASSERT_TRUE(control.SetBackImage(back.get()));
  GpImage* kept = back.release();
  EXPECT_FALSE(control.SetBackImage(nullptr));
  EXPECT_EQ(BackImageOf(window.get()), kept);
}

TEST(PngControlBackground, SettingTheSameImageAgainNeitherDisposesNorFails) {
  TestWindow window(100, 80);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  ImageHandle back = SolidImage(10, 10, 0xFF00FF00);
  GpImage* image = back.release();
  ASSERT_TRUE(control.SetBackImage(image));
  // The old background and the new one are the same object here. Disposing the old one as in an
  // ordinary replacement would destroy the image just set.
  EXPECT_TRUE(control.SetBackImage(image));
  UINT width = 0;
  EXPECT_EQ(GdipGetImageWidth(image, &width), Ok);
  // The 10 x 10 picture is stretched over 100 x 80, so its colour must reach the middle of the
  // window.
  EXPECT_EQ(ComposedPixels(window.get()).at(50, 40), 0xFF00FF00u);
}

struct BadBytesCase {
  const char* description;
  Bytes bytes;
};

class UndecodableBytesTest : public testing::TestWithParam<BadBytesCase> {};

TEST_P(UndecodableBytesTest, LeaveTheBackgroundAndTheLook) {
  TestWindow window(80, 60);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  ASSERT_TRUE(control.SetBackImageFromBytes(Frame(16)));
  GpImage* before = BackImageOf(window.get());
  const Pixels look = ComposedPixels(window.get());
  const int alive = LoadedImagesAlive();
  const int blocks = MemoryStreamBlocksHeld();
  StreamWatch watch;
  EXPECT_FALSE(PngControl_SetBackImageFromBytes(&control, GetParam().bytes));
  EXPECT_EQ(BackImageOf(window.get()), before);
  EXPECT_EQ(ComposedPixels(window.get()).argb, look.argb);
  EXPECT_EQ(LoadedImagesAlive(), alive);
  // The bytes were opened as a stream, and both that stream and the memory
  // under it are gone again.
  ASSERT_EQ(watch.size(), 1u);
  EXPECT_EQ(watch.OthersHolding(0), 0u) << "the stream of the failed decoding is still held";
  EXPECT_EQ(MemoryStreamBlocksHeld(), blocks) << "the memory of the failed decoding is still held";
}

// The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes hold the complete header
// and break off within the next chunk, before any picture data.
Bytes TruncatedFrame() {
  const Bytes& frame = Frame(1);
  return Bytes(frame.begin(), frame.begin() + 40);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, UndecodableBytesTest,
    testing::Values(BadBytesCase{"Empty", {}}, BadBytesCase{"Garbage", Bytes(5000, 0x5A)},
                    BadBytesCase{"PngSignatureOnly", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
                    BadBytesCase{"TruncatedFrame", TruncatedFrame()}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(PngControlBackground, ThirtyTwoFramesInARowLeaveExactlyOneImageAlive) {
  TestWindow window(661, 473);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  const int alive = LoadedImagesAlive();
  const int blocks = MemoryStreamBlocksHeld();
  const long long composed = CountedCompositions().composed;
  StreamWatch watch;
  for (int frame = 1; frame <= 32; ++frame)
    ASSERT_TRUE(PngControl_SetBackImageFromBytes(&control, Frame(frame)));
  // Each replaced frame went with its stream and its memory: nobody but the
  // watch holds the streams of frames 1 to 31, and one block is left.
  EXPECT_EQ(LoadedImagesAlive(), alive + 1);
  ASSERT_EQ(watch.size(), 32u);
  for (std::size_t n = 0; n < 31; ++n) EXPECT_EQ(watch.OthersHolding(n), 0u) << "frame " << n + 1;
  EXPECT_GT(watch.OthersHolding(31), 0u) << "the background reads its stream";
  EXPECT_EQ(MemoryStreamBlocksHeld(), blocks + 1);
  EXPECT_EQ(CountedCompositions().composed, composed + 32) << "one composition per frame";
  UINT width = 0;
  ASSERT_EQ(GdipGetImageWidth(BackImageOf(window.get()), &width), Ok);
  EXPECT_EQ(width, 1035u);
}

TEST(PngControlBackground, DecodedImageForAWindowThatIsGoneIsDisposedAtOnce) {
  PngControl control;
  {
    TestWindow window(50, 50);
    ASSERT_TRUE(control.Attach(window.get()));
  }
  const int alive = LoadedImagesAlive();
  const int blocks = MemoryStreamBlocksHeld();
  StreamWatch watch;
  EXPECT_FALSE(PngControl_SetBackImageFromBytes(&control, Frame(2)));
  EXPECT_EQ(LoadedImagesAlive(), alive);
  ASSERT_EQ(watch.size(), 1u) << "the bytes were not decoded";
  EXPECT_EQ(watch.OthersHolding(0), 0u) << "the decoded image or its stream is still held";
  EXPECT_EQ(MemoryStreamBlocksHeld(), blocks);
  EXPECT_FALSE(control.IsValid());
  EXPECT_EQ(PngControl_SendMessage(&control, WM_GETTEXTLENGTH, 0, 0), 0);
  PngControl_SubclassChildren(&control);  // nothing to compose, and no crash
}

// A GIF of two 2 x 2 frames, red then blue (drawn with PIL for this test).
const Bytes kTwoFrameGif = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0x81, 0x00, 0x00, 0xFF, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0xFF, 0x0B, 0x4E, 0x45, 0x54, 0x53,
    0x43, 0x41, 0x50, 0x45, 0x32, 0x2E, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x00,
    0x0A, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x08, 0x06,
    0x00, 0x01, 0x08, 0x04, 0x10, 0x10, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x2C,
    0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x81, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x06, 0x00, 0x01, 0x08, 0x04, 0x10, 0x10, 0x00, 0x3B};

TEST(LoadImageFromBytes, AnimatedImageShowsItsFirstFrame) {
  ImageHandle image(LoadImageFromBytes(kTwoFrameGif));
  ASSERT_TRUE(image);
  UINT frames = 0;
  GdipImageGetFrameCount(image.get(), reinterpret_cast<const GUID*>(FrameDimensionId.data()), &frames);
  EXPECT_EQ(frames, 2u);
  const Pixels first = ReadPixels(image.get());
  ASSERT_EQ(first.width, 2);
  // The test has not selected a frame yet, so red here means that the loaded image already stands
  // on its first one.
  EXPECT_EQ(first.at(0, 0), 0xFFFF0000u);
  // Frames are counted from 0, so 1 selects the second.
  GdipImageSelectActiveFrame(image.get(), reinterpret_cast<const GUID*>(FrameDimensionId.data()), 1);
  EXPECT_EQ(ReadPixels(image.get()).at(0, 0), 0xFF0000FFu) << "the test picture has a blue second frame";
}

TEST(PngControlSubclass, WindowWithoutToolkitChildrenIsOnlyComposed) {
  TestWindow window(90, 60);
  HWND plain = window.AddChild(L"BUTTON", 5, 5, 40, 20, 0);
  // The procedure is noted before the control touches the window, so that any change to it can be
  // found afterwards.
  const LONG_PTR procedure = GetWindowLongPtrW(plain, GWLP_WNDPROC);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  const long long painted = CountedCompositions().painted;
  control.SubclassChildren();
  // Even with nothing to subclass, the call paints the window exactly once.
  EXPECT_EQ(CountedCompositions().painted, painted + 1);
  EXPECT_EQ(GetWindowLongPtrW(plain, GWLP_WNDPROC), procedure);
  EXPECT_TRUE(ComposedPixels(window.get()).AllTransparent()) << "an untyped child is not drawn";
}

// Types 3 and 4 are the ones that get a toolkit procedure. Types 2 and 9 go through the same two
// passes and must keep their own.
TEST(PngControlSubclass, ButtonsAndTextBoxesAreSubclassedOnceOtherTypesNot) {
  TestWindow window(200, 100);
  HWND button = window.AddChild(L"BUTTON", 0, 0, 40, 20, 3);
  HWND text = window.AddChild(L"EDIT", 50, 0, 40, 20, 4);
  HWND picture = window.AddChild(L"STATIC", 100, 0, 40, 20, 2);
  HWND odd = window.AddChild(L"STATIC", 150, 0, 40, 20, 9);
  const LONG_PTR buttonOwn = GetWindowLongPtrW(button, GWLP_WNDPROC);
  const LONG_PTR pictureOwn = GetWindowLongPtrW(picture, GWLP_WNDPROC);
  const LONG_PTR oddOwn = GetWindowLongPtrW(odd, GWLP_WNDPROC);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  control.SubclassChildren();
  // The second pass meets children that are already subclassed. If it stored their current
  // procedure as the previous one, the toolkit procedure would end up calling itself.
  control.SubclassChildren();
  EXPECT_EQ(GetWindowLongPtrW(button, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&ButtonChildWndProc));
  EXPECT_EQ(GetWindowLongPtrW(text, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&TextChildWndProc));
  // The second pass did not store the toolkit's own procedure as the previous one.
  EXPECT_EQ(static_cast<LONG_PTR>(ReadProperty(button, prop::ChildWndProc)), buttonOwn);
  EXPECT_EQ(GetWindowLongPtrW(picture, GWLP_WNDPROC), pictureOwn);
  EXPECT_EQ(GetWindowLongPtrW(odd, GWLP_WNDPROC), oddOwn);
  // Reading a property that was never set gives 0, so this shows that no previous procedure was
  // noted for the picture.
  EXPECT_EQ(ReadProperty(picture, prop::ChildWndProc), 0u);
  // Subclassed children keep their own behaviour: the button still answers.
  EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0),
            CallWindowProcW(reinterpret_cast<WNDPROC>(buttonOwn), button, WM_GETDLGCODE, 0, 0));
}

TEST(PngControlSubclass, StoredProcedureIsPutBackThenTheSubclassedChildIsSkipped) {
  TestWindow window(100, 50);
  HWND button = window.AddChild(L"BUTTON", 0, 0, 40, 20, 3);
  // The stored procedure is the ANSI view of it.
  const LONG_PTR own = GetWindowLongPtrA(button, GWLP_WNDPROC);
  WriteProperty(button, prop::WndProc, static_cast<std::uintptr_t>(own));
  WriteProperty(button, prop::ChildWndProc, static_cast<std::uintptr_t>(own));
  SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  control.SubclassChildren();
  EXPECT_EQ(GetWindowLongPtrA(button, GWLP_WNDPROC), own);
  EXPECT_EQ(GetPropA(button, prop::WndProc), nullptr);
}

// An ANSI window procedure that keeps what WM_SETTEXT brings it, and answers
// a message of its own with the sum of its parameters.
const char* g_textArrived = nullptr;
std::string g_textBytes;
LRESULT CALLBACK KeepAnsiText(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_SETTEXT) {
    g_textArrived = reinterpret_cast<const char*>(lp);
    g_textBytes = g_textArrived ? g_textArrived : "";
    return TRUE;
  }
  if (m == WM_APP) return static_cast<LRESULT>(wp + static_cast<WPARAM>(lp));
  return DefWindowProcA(w, m, wp, lp);
}

// A Text of code page 936, with room after it: read as UTF-16 it would
// still end, though as other characters.
const char kChineseText[8] = "中文";

TEST(PngControlSubclass, StoredAnsiProcedureIsPutBackAsAnAnsiOne) {
  TestWindow window(100, 50);
  HWND odd = window.AddChild(L"STATIC", 0, 0, 40, 20, 9);  // visited, never subclassed
  WriteProperty(odd, prop::WndProc, reinterpret_cast<std::uintptr_t>(&KeepAnsiText));
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  control.SubclassChildren();
  EXPECT_EQ(GetWindowLongPtrA(odd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&KeepAnsiText));
  g_textArrived = nullptr;
  SendMessageA(odd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kChineseText));
  EXPECT_EQ(g_textArrived, kChineseText) << "the text was converted on its way";
  EXPECT_EQ(g_textBytes, "中文");
}

TEST(PngControlSendMessage, MessageReachesTheWindowAsItIsAndItsResultComesBack) {
  TestWindow window(60, 40);
  SetWindowLongPtrA(window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeepAnsiText));
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  g_textArrived = nullptr;
  EXPECT_EQ(PngControl_SendMessage(&control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kChineseText)), TRUE);
  EXPECT_EQ(g_textArrived, kChineseText) << "the text was read as UTF-16 and converted";
  EXPECT_EQ(g_textBytes, "中文");
  EXPECT_EQ(PngControl_SendMessage(&control, WM_APP, 40, 2), 42);
  SetWindowLongPtrW(window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
}

// An empty optional stands for an omitted argument, which is different from passing 0 or false.
// The expected rectangle holds edges and not sizes, so right is left plus width.
struct MoveCase {
  const char* description;
  std::optional<int> left, top, width, height;
  std::optional<bool> noRedraw;
  RECT expected;  // from the window at (40, 40), 100 x 80
  UINT flags;     // besides SWP_NOZORDER, which every move carries
};

// The flags of the move, as the window sees them arrive.
UINT g_moveFlags = 0;
WNDPROC g_testWindowProcedure = nullptr;
// Keeps the flags of the first position change only. Zero means nothing recorded yet, which works
// because every move carries SWP_NOZORDER and so is never 0. The message goes on to the former
// procedure, so the window really moves.
LRESULT CALLBACK RecordMoveFlags(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_WINDOWPOSCHANGING && !g_moveFlags) g_moveFlags = reinterpret_cast<WINDOWPOS*>(lp)->flags;
  return CallWindowProcW(g_testWindowProcedure, w, m, wp, lp);
}

class PngControlMoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(PngControlMoveTest, OmittedArgumentsKeepWhatTheWindowHasAndTheZOrderIsNotAsked) {
  const MoveCase& c = GetParam();
  TestWindow window(100, 80);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  // The recorder keeps the first value it sees, so without this reset a case would find the flags
  // of the case before it.
  g_moveFlags = 0;
  g_testWindowProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordMoveFlags)));
  // The recorder goes in after Attach and comes out right after this call, so the flags it holds
  // belong to this move.
  PngControl_Move(&control, c.left, c.top, c.width, c.height, c.noRedraw);
  SetWindowLongPtrW(window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_testWindowProcedure));
  RECT r{};
  GetWindowRect(window.get(), &r);
  EXPECT_EQ(r.left, c.expected.left);
  EXPECT_EQ(r.top, c.expected.top);
  EXPECT_EQ(r.right, c.expected.right);
  EXPECT_EQ(r.bottom, c.expected.bottom);
  // Other bits may be set in the message as well, so only the four that the cases speak about are
  // compared.
  const UINT asked = SWP_NOZORDER | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE;
  EXPECT_EQ(g_moveFlags & asked, SWP_NOZORDER | c.flags);
}

// One coordinate alone is still a move, with the other taken from the window: top 15 gives 40, 15
// and the bottom edge 15 + 80 = 95. The same goes for sizes: width 30 gives the right edge 40 + 30
// = 70 and keeps the height. SWP_NOMOVE or SWP_NOSIZE appears only when both values of a pair are
// omitted.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PngControlMoveTest,
    testing::Values(MoveCase{"Nothing", {}, {}, {}, {}, {}, RECT{40, 40, 140, 120}, SWP_NOMOVE | SWP_NOSIZE},
                    MoveCase{"SizeOnly", {}, {}, 60, 30, {}, RECT{40, 40, 100, 70}, SWP_NOMOVE},
                    MoveCase{"LeftOnly", 70, {}, {}, {}, {}, RECT{70, 40, 170, 120}, SWP_NOSIZE},
                    MoveCase{"TopOnly", {}, 15, {}, {}, {}, RECT{40, 15, 140, 95}, SWP_NOSIZE},
                    MoveCase{"WidthOnly", {}, {}, 30, {}, {}, RECT{40, 40, 70, 120}, SWP_NOMOVE},
                    MoveCase{"AllWithoutRedraw", 5, 6, 50, 40, true, RECT{5, 6, 55, 46}, SWP_NOREDRAW},
                    MoveCase{"RedrawFlagFalse", 5, 6, 50, 40, false, RECT{5, 6, 55, 46}, 0}),
    [](const auto& info) { return std::string(info.param.description); });

}  // namespace
