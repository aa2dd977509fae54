// The win32 back end under Wine, where real controls can get it wrong in
// ways the in-memory back end cannot: texts through UTF-16 and back, the
// edit boxes' own notifications and filter, timers, the canvas's bitmap,
// pictures through GDI+, modal loops, the end of the program under a
// driver, files, HTTP on the loopback address, and a picture of a window.

// winsock2.h before windows.h, which would bring the old winsock.h.
// clang-format off
#include <winsock2.h>
#include "platform/win32/windows_api.h"
// clang-format on

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/system.h"
#include "platform/system_record.h"
#include "platform/testing.h"
#include "platform/ui_core.h"
#include "platform/win32/win32_testing.h"

namespace {

// These are plain ints rather than atomics. Handlers raise them on the GUI thread and the tests
// read them on their own, so a read belongs after the driver call that causes the event has
// returned. SetUp puts them back to 0, which lets a test compare with absolute counts.
int g_changed = 0;
int g_ticks = 0;
int g_menu = 0;
int g_mouse = 0;
bool g_exitRoutineRan = false;

void OnChanged() {
  ++g_changed;
}
void OnTick() {
  ++g_ticks;
}
void OnMenu() {
  ++g_menu;
}
void OnMouse() {
  ++g_mouse;
}
void OnExitRoutine() {
  g_exitRoutineRan = true;
}
// The exit code is something other than 0, so a driver that merely reports a default value cannot
// pass the test that expects 3.
void OnExit() {
  ExitProgram(3);
}
// -1 stands for "not answered yet". SetUp leaves this one alone, so the test that uses it sets it
// first.
int g_answer = -1;
void OnInform() {
  // The call returns only once the box is answered, so g_answer keeps its -1 for as long as the
  // box is open. That is how the test sees the handler continue afterwards.
  g_answer = ShowMessageBox("本功能正在更新中", MessageBoxInformationStyle, "待更新");
}

// The static makes every call hand out the same Form object, which the tests pass again each time
// they mean this window.
const Form& ModalChild() {
  static const Form form{"ModalChild", "子窗口", 120, 120, 200, 120, {}};
  return form;
}
void OnOpenModal() {
  OpenWindow(ModalChild(), Modal);
}

// The main window of the tests, with numbers they depend on. The outer rectangle 40, 40, 520, 420
// is checked as it stands, the order of the list is the Tab order, and the first edit box takes
// the starting focus. The timer is given no period, so it must stay silent until one is written.
// The three edit boxes and the tab share OnChanged, so a test that touches several of them has to
// compare counts before and after.
const Form& ProbeWindow() {
  static const Form form{
      "ProbeWindow",
      "探针窗口",
      40,
      40,
      520,
      420,
      {
          {ControlKind::Menu, "文件菜单", "", 0, 0, 0, 0, "文件"},
          {ControlKind::MenuItem, "打开菜单项", "文件菜单", 0, 0, 0, 0, "打开", &OnMenu},
          {ControlKind::Edit, "单行框", "", 10, 10, 200, 24, "", &OnChanged},
          {ControlKind::Edit, "多行框", "", 10, 40, 200, 80, "", &OnChanged, MultiLine | VerticalScroll},
          {ControlKind::Edit,
           "整数框",
           "",
           10,
           130,
           100,
           24,
           "",
           &OnChanged,
           NoStyle,
           {},
           {{InputModeProperty, static_cast<int>(IntegerTextInput)}}},
          {ControlKind::Label, "标签", "", 220, 10, 200, 24, "标签", nullptr, NoStyle, {}, {}, &OnMouse},
          {ControlKind::Button, "按钮", "", 220, 40, 80, 24, "按钮"},
          {ControlKind::CheckBox, "选择框", "", 310, 40, 100, 24, "选择"},
          {ControlKind::GroupBox, "分组框", "", 220, 70, 200, 60, "分组"},
          {ControlKind::RadioButton, "单选1", "分组框", 10, 20, 80, 20, "甲"},
          {ControlKind::RadioButton, "单选2", "分组框", 100, 20, 80, 20, "乙"},
          {ControlKind::Timer, "时钟", "", 0, 0, 0, 0, "", &OnTick},
          {ControlKind::Canvas, "画板", "", 10, 170, 120, 80},
          {ControlKind::PictureBox, "图片框", "", 140, 170, 40, 40, "", nullptr, NoStyle, {}, {}, &OnMouse},
          {ControlKind::Tab, "选择夹", "", 220, 140, 280, 120, "", &OnChanged},
          {ControlKind::TabPage, "第一页", "选择夹", 0, 0, 0, 0, "第一页"},
          {ControlKind::TabPage, "第二页", "选择夹", 0, 0, 0, 0, "第二页"},
          {ControlKind::Label, "一页标签", "第一页", 10, 10, 100, 20, "一"},
          {ControlKind::Label, "二页标签", "第二页", 10, 10, 100, 20, "二"},
          {ControlKind::Button, "模态按钮", "", 10, 270, 80, 24, "子窗口", &OnOpenModal},
          {ControlKind::Button, "结束按钮", "", 100, 270, 80, 24, "结束", &OnExit},
          {ControlKind::Button, "信息按钮", "", 320, 270, 80, 24, "信息", &OnInform},
          {ControlKind::Hyperlink,
           "链接",
           "",
           190,
           270,
           120,
           20,
           "链接",
           nullptr,
           NoStyle,
           {},
           {{AddressProperty, "https://example.invalid/"}}},
          {ControlKind::LunarMonthCalendar, "农历月历", "", 10, 300, 100, 80},
      }};
  return form;
}

// The tests call this inside OnGui or Run, so the lookup and whatever is then done with the handle
// happen on the thread that owns the window. The same goes for ProbeHandle.
HWND HandleOf(std::string_view control) {
  return reinterpret_cast<HWND>(NativeControlHandle(ProbeWindow(), control));
}
HWND ProbeHandle() {
  return reinterpret_cast<HWND>(GetWindowHandle(ProbeWindow()));
}

// Every test on this fixture gets a new driver and a newly opened ProbeWindow, so texts, ticks and
// selections do not carry over from one test to the next.
class Win32Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counters are cleared before Start, so that an event raised while the window is being
    // opened would still be counted and seen.
    g_changed = g_ticks = g_menu = g_mouse = 0;
    g_exitRoutineRan = false;
    driver = MakeUiDriver();
    // The lambda plays the part of the program's own start: it sets the exit routine first, so the
    // routine is in place before any handler of the window can end the program.
    driver->Start([] {
      SetExitRoutine(&OnExitRoutine);
      OpenWindow(ProbeWindow(), Modeless);
    });
  }
  void TearDown() override { driver->Stop(); }

  // Runs `f` on the GUI thread and hands back what it gives.
  template <typename F>
  auto OnGui(F f) {
    // The result is built empty and then assigned, so f must return a value of a type that can be
    // both default-made and assigned. Work that returns nothing goes through driver->Run directly.
    // The capture by reference holds because Run comes back only after the lambda has finished.
    decltype(f()) result{};
    driver->Run([&] { result = f(); });
    return result;
  }

  // A pixel as the screen shows it, after the control has painted.
  COLORREF ShownPixel(std::string_view control, int x, int y) {
    // The whole sequence stays in one call on the GUI thread, so no other message can repaint the
    // control between the redraw and the reading of the pixel. The coordinates count from the
    // corner of the control's client area.
    return OnGui([&] {
      HWND h = HandleOf(control);
      ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      // RDW_UPDATENOW in the call above makes the control paint before that call returns, so this
      // context already shows the finished drawing.
      HDC dc = ::GetDC(h);
      const COLORREF pixel = ::GetPixel(dc, x, y);
      ::ReleaseDC(h, dc);
      return pixel;
    });
  }

  std::unique_ptr<UiDriver> driver;
};

// ---------------------------------------------------------------- texts

struct TextRow {
  const char* description;
  // An empty name means the window itself, as in the window_title row, where the text is the
  // title.
  const char* control;
  const char* text;      // code page 936, as the program writes it
  const wchar_t* shown;  // what the real control must hold
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base.
class TextRoundTrip : public Win32Fixture, public ::testing::WithParamInterface<TextRow> {};

// The real control is checked between the write and the read back. Two conversions that are wrong
// in opposite ways would still give the same bytes at the end, and only the UTF-16 text in the
// middle shows it. The row "确定", for instance, goes in as four bytes of code page 936, must be two
// wide characters in the button, and must come out as the same four bytes.
TEST_P(TextRoundTrip, ReachesTheControlAndComesBackByteForByte) {
  const TextRow& row = GetParam();
  driver->Run([&] { WriteText(ProbeWindow(), row.control, row.text); });
  EXPECT_EQ(OnGui([&] { return NativeControlText(ProbeWindow(), row.control); }), std::wstring(row.shown));
  EXPECT_EQ(driver->ReadText(ProbeWindow(), row.control), Text(row.text));
}

// The last argument turns each description into the test's name. GoogleTest takes only letters,
// digits and underscores there, and the names have to differ, so a new row needs a description of
// that form.
INSTANTIATE_TEST_SUITE_P(
    Controls, TextRoundTrip,
    ::testing::Values(TextRow{"edit", "单行框", "一元二次方程√±≥＜", L"一元二次方程√±≥＜"},
                      TextRow{"multiline_edit_keeps_line_breaks", "多行框", "第一行\r\n第二行\r\n",
                              L"第一行\r\n第二行\r\n"},
                      TextRow{"label", "标签", "关于本软件", L"关于本软件"},
                      TextRow{"window_title", "", "农历时钟工具", L"农历时钟工具"},
                      TextRow{"menu", "文件菜单", "数学", L"数学"},
                      TextRow{"menu_item", "打开菜单项", "反比例函数图像", L"反比例函数图像"},
                      TextRow{"button", "按钮", "确定", L"确定"},
                      TextRow{"check_box", "选择框", "公历视图", L"公历视图"},
                      TextRow{"group_box", "分组框", "世界时钟", L"世界时钟"},
                      TextRow{"tab_page", "第二页", "日历牌", L"日历牌"}),
    [](const auto& info) { return std::string(info.param.description); });

// Type goes the way of the user's input, where the rows above go through WriteText. The text is
// compared both as the program reads it and as the box holds it.
TEST_F(Win32Fixture, TypedChineseReadsBack) {
  driver->Type(ProbeWindow(), "单行框", "王小明");
  EXPECT_EQ(driver->ReadText(ProbeWindow(), "单行框"), "王小明");
  EXPECT_EQ(OnGui([] { return NativeControlText(ProbeWindow(), "单行框"); }), std::wstring(L"王小明"));
}

// The euro sign is the byte 0x80 whichever side it starts from: written by
// the program, or put into the real box as the user's text.
TEST_F(Win32Fixture, TheEuroSignIsByte0x80ThroughARealEditBox) {
  // In the second row the text is six bytes long, two for each ideograph and one each for the 5
  // and the euro sign, and the box must hold four wide characters.
  struct Case {
    const char* description;
    const char* control;
    Text text;
    const wchar_t* shown;
  } cases[] = {
      {"the byte alone", "单行框", "\x80", L"\u20AC"},
      {"among other text", "单行框", "价格5\x80", L"价格5\u20AC"},
      {"in a multi-line box", "多行框", "\x80\r\n\x80", L"\u20AC\r\n\u20AC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    driver->Run([&] { WriteText(ProbeWindow(), c.control, c.text); });
    EXPECT_EQ(OnGui([&] { return NativeControlText(ProbeWindow(), c.control); }), std::wstring(c.shown));
    // The box is emptied between the two halves. Otherwise the text left by the first write could
    // satisfy the read at the end even if the WM_SETTEXT below did nothing.
    driver->Run([&] { WriteText(ProbeWindow(), c.control, ""); });
    // The message goes straight to the real control and passes by WriteText, so the read that
    // follows has to convert the box's own UTF-16 text back into the byte 0x80.
    OnGui([&] {
      return ::SendMessageW(HandleOf(c.control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.shown));
    });
    EXPECT_EQ(driver->ReadText(ProbeWindow(), c.control), c.text);
  }
  // The third way in is typing, which must turn the byte into the sign just as a write does.
  driver->Type(ProbeWindow(), "单行框", "\x80");
  EXPECT_EQ(OnGui([] { return NativeControlText(ProbeWindow(), "单行框"); }), std::wstring(L"\u20AC"));
}

// What a user types or pastes stops at the length a box of its kind takes,
// when it has no limit of its own; the program's own writes are never cut.
TEST_F(Win32Fixture, TypingStopsAtTheBoxsLimitButWritesDoNot) {
  // Lines of 50 characters in the multi-line box, which lays out each line.
  Text lines;
  while (lines.size() < 33000) lines += Text(48, '8') + "\r\n";
  struct Case {
    const char* control;
    Text huge;
    // The test shows a cut only while 33000 is above both limits. If one of them is raised past
    // that, substr gives back the whole text and the lengths here have to grow too.
    int limit;
  } cases[] = {{"单行框", Text(33000, '7'), SingleLineTypingLimit}, {"多行框", lines, MultiLineTypingLimit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    driver->Type(ProbeWindow(), c.control, c.huge);
    EXPECT_EQ(driver->ReadText(ProbeWindow(), c.control), c.huge.substr(0, c.limit));
    // The same text that typing had to cut now goes in as the program's write and must be held
    // whole.
    driver->Run([&] { WriteText(ProbeWindow(), c.control, c.huge); });
    EXPECT_EQ(driver->ReadText(ProbeWindow(), c.control), c.huge);
    // The box now holds more than its limit. Typing replaces the old text, so it must still take
    // three new characters and not refuse them as too many.
    driver->Type(ProbeWindow(), c.control, "王小明");
    EXPECT_EQ(driver->ReadText(ProbeWindow(), c.control), "王小明");
  }
}

// A hidden multi-line box is handed its text when it is shown, at the size it
// then has; meanwhile reads give the text written. Appends add to what the
// box shows and leave its first line in view, as a whole write does.
TEST_F(Win32Fixture, HiddenBoxesTakeTheirTextWhenShownAppendsKeepTheTop) {
  // wchar_t has 16 bits on Windows, so copying the UTF-16 units one by one gives the same text as
  // a wide string.
  auto wide = [](const Text& t) {
    const std::u16string units = TextToWide(t);
    return std::wstring(units.begin(), units.end());
  };
  Text essay;
  for (int i = 0; i < 40; ++i) essay += "第" + NumberToText(i) + "段：农历说明的文字。\r\n";
  driver->Run([&] {
    WriteControlProperty(ProbeWindow(), "多行框", VisibleProperty, 0);
    WriteText(ProbeWindow(), "多行框", essay);
    // The position counts bytes of the program's text: two for 第 and one for 0. The real box
    // counts wide characters, where the same place is 2, so the number has to be converted both
    // ways.
    WriteControlProperty(ProbeWindow(), "多行框", SelectionStartProperty, 3);  // after "第0"
  });
  // Both reads happen while the box is still hidden, so they check what is remembered for it: the
  // text and the selection written before the box was shown.
  EXPECT_EQ(driver->ReadText(ProbeWindow(), "多行框"), essay);
  EXPECT_EQ(driver->Read(ProbeWindow(), "多行框", SelectionStartProperty).Integer(), 3);
  driver->Run([] { WriteControlProperty(ProbeWindow(), "多行框", VisibleProperty, 1); });
  // Only now is the real control asked, since it gets its text on being shown. The selection is
  // read again after that, because handing a text to an edit box would otherwise put the caret
  // back at the start.
  EXPECT_EQ(OnGui([] { return NativeControlText(ProbeWindow(), "多行框"); }), wide(essay));
  EXPECT_EQ(driver->Read(ProbeWindow(), "多行框", SelectionStartProperty).Integer(), 3);
  driver->Run([&] {
    for (int i = 0; i < 5; ++i) AppendEditText(ProbeWindow(), "多行框", essay);
  });
  Text five;
  // The name counts the appends, but the text holds six copies of the essay: the one written at
  // first and the five added to it.
  for (int i = 0; i < 6; ++i) five += essay;
  EXPECT_EQ(driver->ReadText(ProbeWindow(), "多行框"), five);
  EXPECT_EQ(OnGui([] { return NativeControlText(ProbeWindow(), "多行框"); }), wide(five));
  // The answer is the index of the topmost line in view, counted from 0. The box is 80 pixels high
  // and holds at least 240 lines, so appending at the end without scrolling back would give a much
  // larger number.
  EXPECT_EQ(OnGui([] { return ::SendMessageW(HandleOf("多行框"), EM_GETFIRSTVISIBLELINE, 0, 0); }), 0);
}

TEST_F(Win32Fixture, EveryWriteRaisesChangedOnce) {
  // Windows' multi-line edit is silent on WM_SETTEXT, the single-line one is not.
  for (const char* box : {"单行框", "多行框"}) {
    // The empty text comes last, so that clearing a box that holds something is checked as a
    // change as well.
    for (const char* text : {"甲", "乙\r\n丙", ""}) {
      const int before = g_changed;
      // Exactly one is asked for, because both mistakes are possible: a back end that relies on
      // the control's own notification gives 0 for the multi-line box, and one that raises the
      // event itself without regard to the kind gives 2 for the single-line box.
      driver->Run([&] { WriteText(ProbeWindow(), box, text); });
      EXPECT_EQ(g_changed, before + 1) << TextToUtf8(box) << " <- " << TextToUtf8(text);
    }
  }
}

// ---------------------------------------------------------------- whole-number boxes

struct TypingRow {
  const char* description;
  const char* typed;
  const char* kept;
};

class WholeNumberBox : public Win32Fixture, public ::testing::WithParamInterface<TypingRow> {};

TEST_P(WholeNumberBox, KeepsOnlyTheTextOfAWholeNumber) {
  // The filter drops single characters and keeps the rest; it does not refuse the text as a whole.
  // From "1a2二3" the digits 1, 2 and 3 remain, and "3.5" becomes 35. A minus counts only at the
  // very front, so "12-3" gives 123 and "--7" keeps just the first one.
  driver->Type(ProbeWindow(), "整数框", GetParam().typed);
  EXPECT_EQ(driver->ReadText(ProbeWindow(), "整数框"), Text(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Typing, WholeNumberBox,
                         ::testing::Values(TypingRow{"digits", "2012", "2012"},
                                           TypingRow{"leading_minus", "-45", "-45"},
                                           TypingRow{"letters_and_chinese_dropped", "1a2二3", "123"},
                                           TypingRow{"minus_after_digits_dropped", "12-3", "123"},
                                           TypingRow{"second_minus_dropped", "--7", "-7"},
                                           TypingRow{"decimal_point_dropped", "3.5", "35"},
                                           TypingRow{"nothing_valid_empties_it", "abc", ""}),
                         [](const auto& info) { return std::string(info.param.description); });

TEST_F(Win32Fixture, PastingIntoAWholeNumberBoxIsFiltered) {
  const bool pasted = OnGui([] {
    // Traced through the filter: x goes, the minus is now the first character and stays, 4 stays,
    // the point goes, 5 stays, and 元 and y go. That leaves -45.
    const wchar_t clip[] = L"x-4.5元y";
    // The clipboard is shared by the whole desktop and can be held by another program. In that
    // case the lambda reports false, and the ASSERT below ends the test on the test's own thread.
    if (!::OpenClipboard(ProbeHandle())) return false;
    ::EmptyClipboard();
    // SetClipboardData asks for a movable block. The size is that of the array, so the terminating
    // null is copied with the text, as CF_UNICODETEXT requires.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, sizeof clip);
    std::memcpy(::GlobalLock(block), clip, sizeof clip);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);  // the clipboard owns it now
    ::CloseClipboard();
    // The paste comes after CloseClipboard because the edit box opens the clipboard itself.
    // Selecting everything first makes the paste replace whatever the box holds.
    HWND box = HandleOf("整数框");
    ::SendMessageW(box, EM_SETSEL, 0, -1);
    ::SendMessageW(box, WM_PASTE, 0, 0);
    return true;
  });
  ASSERT_TRUE(pasted);
  EXPECT_EQ(driver->ReadText(ProbeWindow(), "整数框"), "-45");
}

TEST_F(Win32Fixture, TheProgramMayWriteAnyTextIntoAWholeNumberBox) {
  // Neither character is a digit or a minus, so the filter would drop both if it also worked on
  // the program's writes.
  driver->Run([] { WriteText(ProbeWindow(), "整数框", "无解"); });
  EXPECT_EQ(driver->ReadText(ProbeWindow(), "整数框"), "无解");
}

// ---------------------------------------------------------------- timers

TEST_F(Win32Fixture, TimerStartsWhenItsPeriodIsWrittenAndStopsAtZero) {
  // A wait without a period comes first, so a timer that starts running by itself is caught here
  // and does not blur the counts below.
  driver->AdvanceClock(300);
  EXPECT_EQ(g_ticks, 0);  // the form gives no period
  driver->Run([] { WriteControlProperty(ProbeWindow(), "时钟", TimerPeriodProperty, 100); });
  driver->AdvanceClock(550);
  // Five whole periods of 100 fit into 550. The bounds allow two ticks either way, since the test
  // runs on real timers.
  EXPECT_GE(g_ticks, 3);
  EXPECT_LE(g_ticks, 7);
  driver->Run([] { WriteControlProperty(ProbeWindow(), "时钟", TimerPeriodProperty, 0); });
  // The count is taken after the write of 0 has come back, so a tick that still arrives later
  // shows up as a difference.
  const int stopped = g_ticks;
  driver->AdvanceClock(300);
  EXPECT_EQ(g_ticks, stopped);
}

// ---------------------------------------------------------------- canvas

constexpr long long kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kGreen = 0x00FF00;

TEST_F(Win32Fixture, CanvasKeepsWhatWasDrawn) {
  driver->Run([] {
    // Colours have red in the lowest byte, as in a COLORREF: 0x0000FF is red and 0xFF0000 is blue,
    // which is why these values match RGB(255, 0, 0) and RGB(0, 0, 255) below.
    WriteControlProperty(ProbeWindow(), "画板", PenColorProperty, static_cast<int>(kRed));
    WriteControlProperty(ProbeWindow(), "画板", PenWidthProperty, 3);
    // With a width of 3 this line covers the rows 9 to 11, so the pixel at (50, 11) must be red
    // too.
    DrawCanvasLine(ProbeWindow(), "画板", 10, 10, 100, 10);
    WriteControlProperty(ProbeWindow(), "画板", BrushColorProperty, static_cast<int>(kBlue));
    // The four numbers are the corners of the surrounding box, so the middle lies at (40, 50),
    // where the brush colour is checked, well away from the red outline.
    DrawCanvasEllipse(ProbeWindow(), "画板", 20, 30, 60, 70);
    // Width 0 is the thinnest pen there is: one pixel.
    WriteControlProperty(ProbeWindow(), "画板", PenColorProperty, static_cast<int>(kGreen));
    WriteControlProperty(ProbeWindow(), "画板", PenWidthProperty, 0);
    DrawCanvasLine(ProbeWindow(), "画板", 70, 60, 110, 60);
  });
  // This reads the canvas's own bitmap, and ShownPixel reads the screen. Checking both tells a
  // drawing that went wrong from one that was made but did not get shown.
  auto pixel = [&](int x, int y) { return OnGui([&] { return CanvasPixel(ProbeWindow(), "画板", x, y); }); };
  EXPECT_EQ(pixel(50, 10), kRed);
  EXPECT_EQ(pixel(50, 11), kRed);  // three pixels wide
  EXPECT_EQ(pixel(40, 50), kBlue);
  EXPECT_EQ(pixel(90, 60), kGreen);
  EXPECT_EQ(pixel(90, 61), kWhite);
  EXPECT_EQ(pixel(5, 75), kWhite);
  // And the screen shows the bitmap.
  EXPECT_EQ(ShownPixel("画板", 50, 10), RGB(255, 0, 0));
  EXPECT_EQ(ShownPixel("画板", 40, 50), RGB(0, 0, 255));

  driver->Run([] { ClearCanvas(ProbeWindow(), "画板"); });
  EXPECT_EQ(pixel(50, 10), kWhite);
  EXPECT_EQ(pixel(40, 50), kWhite);
}

TEST_F(Win32Fixture, CanvasTextLinesFollowTheFontsLineHeight) {
  const int height = OnGui([] {
    // The line height is asked of the back end itself, which wants the window's instance and the
    // control in it. Both lookups are dereferenced at once, so the window has to be open.
    return runtime::CurrentBackend().CanvasLineHeight(*runtime::FindInstance(ProbeWindow()),
                                                      *runtime::FindInstance(ProbeWindow())->Find("画板"));
  });
  EXPECT_GE(height, 9);  // a 9-pixel font by default
  EXPECT_LE(height, 14);
  driver->Run([] { WriteCanvasLine(ProbeWindow(), "画板", "第一行\r\n第二行"); });
  // True if any pixel in the rows from top up to, but not including, bottom is not white. Only the
  // first 60 columns are searched, which is enough for three small characters.
  auto inked = [&](int top, int bottom) {
    return OnGui([&] {
      for (int y = top; y < bottom; ++y)
        for (int x = 0; x < 60; ++x)
          if (CanvasPixel(ProbeWindow(), "画板", x, y) != kWhite) return true;
      return false;
    });
  };
  EXPECT_TRUE(inked(0, height));
  EXPECT_TRUE(inked(height, 2 * height));
  // The line break must move down by one line height and no more. At a height of 12 the two lines
  // take the rows 0 to 23, and from row 26 to the canvas's end at 80 nothing may be drawn. The two
  // spare rows allow for ink that hangs slightly low.
  EXPECT_FALSE(inked(2 * height + 2, 80));
}

// A canvas's font size is the font's height in pixels: the line height stays
// close to it, and the characters' ink fills most of it.
TEST_F(Win32Fixture, CanvasFontSizeIsItsPixelHeight) {
  for (const int size : {9, 16, 30}) {
    SCOPED_TRACE(size);
    const int height = OnGui([&] {
      WriteFontMember(ProbeWindow(), "画板", FontMember::Size, size);
      return runtime::CurrentBackend().CanvasLineHeight(*runtime::FindInstance(ProbeWindow()),
                                                        *runtime::FindInstance(ProbeWindow())->Find("画板"));
    });
    EXPECT_GE(height, size);
    // The allowance grows with the size: up to 13 pixels at size 9, 22 at size 16 and 39 at size
    // 30.
    EXPECT_LE(height, size + size / 4 + 2);
    if (size == 16) {
      // This is tighter than the general bound at the same size: 168 over eight lines leaves at
      // most 21 pixels for one.
      EXPECT_LE(8 * height, 168);  // eight lines above the solver's brace
    }
    // Counts the rows that hold ink. The break leaves a row at its first inked pixel, so a row
    // counts once however much is drawn in it. The canvas is cleared first, or the character of
    // the previous size would be counted with the new one.
    const int inkRows = OnGui([&] {
      ClearCanvas(ProbeWindow(), "画板");
      WriteCanvasLine(ProbeWindow(), "画板", "第");
      int rows = 0;
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x)
          if (CanvasPixel(ProbeWindow(), "画板", x, y) != kWhite) {
            ++rows;
            break;
          }
      return rows;
    });
    // For size 30 this asks for 20 to 31 rows of ink. A size taken as points instead of pixels
    // would give taller characters and go over the upper bound.
    EXPECT_GE(inkRows, size * 2 / 3);
    EXPECT_LE(inkRows, size + 1);
  }
}

// ---------------------------------------------------------------- pictures

// A 4 x 4 PNG, every pixel (200, 30, 40), made for this test.
const std::uint8_t kPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
                             0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06,
                             0x00, 0x00, 0x00, 0xA9, 0xF1, 0x9E, 0x7E, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44,
                             0x41, 0x54, 0x78, 0xDA, 0x63, 0x38, 0x21, 0xA7, 0xF1, 0x1F, 0x19, 0x33, 0x90,
                             0x2E, 0x00, 0x00, 0x56, 0xA8, 0x20, 0xD1, 0x3F, 0xF2, 0x07, 0x43, 0x00, 0x00,
                             0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// A 2 x 2, 24-bit bottom-up BMP of one colour.
Bytes MakeBmp(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // 54 bytes of headers, 14 for the file and 40 for the picture, and then two rows of 8 bytes. A
  // row has 6 bytes of colour, and BMP rows are filled up to a multiple of 4.
  Bytes out(54 + 16, 0);
  // Writes a 32-bit number with its lowest byte first, the byte order of the BMP format, whatever
  // the order of the machine.
  auto put32 = [&](size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  out[0] = 'B', out[1] = 'M';
  put32(2, static_cast<std::uint32_t>(out.size()));
  // The place in the file where the pixels begin. The numbers after it are the size of the picture
  // header, the width and the height; a positive height means that the bottom row comes first.
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 2);
  // One colour plane and, below, 24 bits for a pixel. Both fields are 16 bits wide, and their high
  // bytes stay 0 from the construction of the buffer.
  out[26] = 1;
  out[28] = 24;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col) {
      const size_t at = 54 + row * 8 + col * 3;  // rows padded to 8 bytes
      // BMP keeps blue first and red last. The last pixel, row 1 and column 1, starts at 54 + 8 +
      // 3 = 65 and ends at 67, so the two fill bytes at 68 and 69 stay 0.
      out[at] = b, out[at + 1] = g, out[at + 2] = r;
    }
  return out;
}

struct PictureRow {
  const char* description;
  Bytes bytes;
  bool isPicture;
  // The rows that are no picture leave this at 0, and the test does not look at it for them.
  COLORREF color;  // when it is one
};

class PictureBoxBytes : public Win32Fixture, public ::testing::WithParamInterface<PictureRow> {};

TEST_P(PictureBoxBytes, ShowsPicturesAndStaysEmptyOtherwise) {
  // A picture first, so that "empty" also means the old one went away.
  driver->Run([] { WriteControlProperty(ProbeWindow(), "图片框", PictureProperty, MakeBmp(0, 160, 0)); });
  // An ASSERT, because without a picture on show first, the grey found later would not prove that
  // an old one was taken away. The pixel (1, 1) is the last one of a 2 x 2 picture laid at the
  // corner of the box.
  ASSERT_EQ(ShownPixel("图片框", 1, 1), RGB(0, 160, 0));
  driver->Run([&] { WriteControlProperty(ProbeWindow(), "图片框", PictureProperty, GetParam().bytes); });
  const COLORREF shown = ShownPixel("图片框", 1, 1);
  if (GetParam().isPicture) {
    EXPECT_EQ(shown, GetParam().color);
  } else {
    // With nothing to show, the box has the system's grey for button faces. The truncated row
    // matters most here: its bytes begin like the real PNG, so a look at the first few bytes alone
    // would take it for a picture.
    EXPECT_EQ(shown, ::GetSysColor(COLOR_BTNFACE));
  }
  EXPECT_TRUE(driver->IsOpen(ProbeWindow()));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, PictureBoxBytes,
    ::testing::Values(PictureRow{"png", Bytes(std::begin(kPng), std::end(kPng)), true, RGB(200, 30, 40)},
                      PictureRow{"bmp", MakeBmp(10, 20, 250), true, RGB(10, 20, 250)},
                      PictureRow{"garbage", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}, false, 0},
                      PictureRow{"truncated_png", Bytes(std::begin(kPng), std::begin(kPng) + 30), false, 0},
                      PictureRow{"empty", Bytes{}, false, 0}),
    [](const auto& info) { return std::string(info.param.description); });

// ---------------------------------------------------------------- the other kinds

const Form& KindsWindow() {
  // The form gives most controls their first values through property pairs, and several tests read
  // these before they write anything, so changing a value here changes what they expect. The edit
  // boxes with a minimum and a maximum get spin arrows; one of them is 40 pixels wide and the
  // other only 18, for the case where the arrows do not fit inside.
  static const Form form{"KindsWindow",
                         "控件窗口",
                         60,
                         60,
                         520,
                         400,
                         {
                             {ControlKind::ComboBox,
                              "组合框",
                              "",
                              10,
                              10,
                              150,
                              24,
                              "",
                              &OnChanged,
                              NoStyle,
                              {},
                              {{ListItemsProperty, "甲\r\n乙\r\n丙"}, {SelectedIndexProperty, 1}}},
                             {ControlKind::CheckListBox,
                              "选择列表框",
                              "",
                              10,
                              40,
                              150,
                              80,
                              "",
                              &OnChanged,
                              NoStyle,
                              {},
                              {{ListItemsProperty, "立春\r\n雨水\r\n惊蛰"}, {CheckedItemsProperty, "010"}}},
                             {ControlKind::ProgressBar,
                              "进度条",
                              "",
                              10,
                              130,
                              150,
                              20,
                              "",
                              nullptr,
                              NoStyle,
                              {},
                              {{MaximumProperty, 50}, {PositionProperty, 20}}},
                             {ControlKind::DateBox,
                              "日期框",
                              "",
                              10,
                              160,
                              150,
                              24,
                              "",
                              &OnChanged,
                              NoStyle,
                              {},
                              {{DateValueProperty, MakeDateTime(2012, 5, 1, 8, 30, 0)}}},
                             {ControlKind::MonthCalendar,
                              "月历",
                              "",
                              200,
                              10,
                              250,
                              180,
                              "",
                              &OnChanged,
                              NoStyle,
                              {},
                              {{DateValueProperty, MakeDateTime(2026, 12, 21)}}},
                             {ControlKind::ColorPicker,
                              "颜色选择器",
                              "",
                              10,
                              200,
                              150,
                              24,
                              "",
                              &OnChanged,
                              NoStyle,
                              {},
                              {{SelectedColorProperty, 0x0000FF}}},
                             {ControlKind::Edit,
                              "时编辑框",
                              "",
                              10,
                              240,
                              40,
                              20,
                              "22",
                              &OnChanged,
                              NoStyle,
                              {},
                              {{MinimumProperty, 0}, {MaximumProperty, 23}}},
                             {ControlKind::Edit,
                              "限长框",
                              "",
                              60,
                              240,
                              80,
                              20,
                              "",
                              &OnChanged,
                              NoStyle,
                              {},
                              {{TextLimitProperty, 4}}},
                             {ControlKind::Edit,
                              "秒编辑框",
                              "",
                              150,
                              240,
                              18,
                              20,
                              "59",
                              &OnChanged,
                              NoStyle,
                              {},
                              {{MinimumProperty, 0}, {MaximumProperty, 59}}},
                             {ControlKind::Button, "竖按钮", "", 10, 280, 21, 41, "刷新 "},
                             {ControlKind::PictureBox,
                              "卡片",
                              "",
                              200,
                              200,
                              200,
                              100,
                              "",
                              nullptr,
                              Stretch,
                              {},
                              {{PictureProperty, MakeBmp(0, 160, 0)}}},
                             {ControlKind::TransparentLabel,
                              "透明标签",
                              "卡片",
                              10,
                              10,
                              180,
                              40,
                              "一二三四五六",
                              nullptr,
                              NoStyle,
                              {"宋体", 24, 400}},
                         }};
  return form;
}

// Both windows are open in these tests: the base opens ProbeWindow, and SetUp adds KindsWindow
// next to it. HandleOf still finds controls of the first one, and Of those of the second.
class KindsFixture : public Win32Fixture {
 protected:
  void SetUp() override {
    // The base comes first because it makes and starts the driver that the next line uses.
    Win32Fixture::SetUp();
    driver->Run([] { OpenWindow(KindsWindow(), Modeless); });
  }
  static HWND Of(std::string_view control) {
    return reinterpret_cast<HWND>(NativeControlHandle(KindsWindow(), control));
  }
  LRESULT Send(std::string_view control, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
    // SendMessageW goes out from the GUI thread, so pointers in lp may refer to the caller's
    // memory, and the answer is there when this returns.
    return OnGui([&] { return ::SendMessageW(Of(control), msg, wp, lp); });
  }
  PropertyValue Read(std::string_view control, Property p) { return driver->Read(KindsWindow(), control, p); }
  void Write(std::string_view control, Property p, const PropertyValue& v) {
    driver->Run([&] { WriteControlProperty(KindsWindow(), control, p, v); });
  }
};

TEST_F(KindsFixture, ComboBoxItemsSelectionAndText) {
  EXPECT_EQ(Send("组合框", CB_GETCOUNT), 3);
  EXPECT_EQ(Read("组合框", SelectedIndexProperty).Integer(), 1);
  EXPECT_EQ(Read("组合框", TextProperty).AsText(), "乙");
  Write("组合框", SelectedIndexProperty, 2);
  EXPECT_EQ(Read("组合框", TextProperty).AsText(), "丙");
  // The new list replaces the old items. If the two were added to the three already there, the
  // count below would be 5.
  Write("组合框", ListItemsProperty, "子\r\n丑");
  EXPECT_EQ(Send("组合框", CB_GETCOUNT), 2);
  EXPECT_EQ(g_changed, 0);  // the program's writes are not the user's choice
  // The user picks the first item.
  driver->Run([&] {
    ::SendMessageW(Of("组合框"), CB_SETCURSEL, 0, 0);
    ::SendMessageW(::GetParent(Of("组合框")), WM_COMMAND,
                   MAKEWPARAM(::GetDlgCtrlID(Of("组合框")), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(Of("组合框")));
  });
  // CB_SETCURSEL sends no notification of its own, so the test also sends the WM_COMMAND that a
  // real choice would cause. The count of 1 comes from that message alone.
  EXPECT_EQ(g_changed, 1);
  EXPECT_EQ(Read("组合框", TextProperty).AsText(), "子");
}

TEST_F(KindsFixture, CheckListTicksEachItem) {
  EXPECT_EQ(Send("选择列表框", LB_GETCOUNT), 3);
  // One character stands for each item, 1 for ticked, so "010" means that only the second is
  // ticked. The space bar then turns the first one over, which gives "110".
  EXPECT_EQ(Read("选择列表框", CheckedItemsProperty).AsText(), "010");
  // The space bar ticks the item under the caret.
  driver->Run([&] {
    ::SendMessageW(Of("选择列表框"), LB_SETCARETINDEX, 0, FALSE);
    ::SendMessageW(Of("选择列表框"), WM_KEYDOWN, VK_SPACE, 0);
  });
  EXPECT_EQ(Read("选择列表框", CheckedItemsProperty).AsText(), "110");
  EXPECT_EQ(g_changed, 1);
  Write("选择列表框", CheckedItemsProperty, "001");
  // The tick is kept as the item's data in the real list box, so this looks past the property at
  // what the control itself holds. Item 0 was ticked by the space bar, and the write must also
  // have cleared it.
  EXPECT_EQ(Send("选择列表框", LB_GETITEMDATA, 2), 1);
  EXPECT_EQ(Send("选择列表框", LB_GETITEMDATA, 0), 0);
  Write("选择列表框", ListItemsProperty, "清明\r\n谷雨");
  // New items start without ticks, and the string has the length of the new list. Ticks kept by
  // position from "001" must not reappear.
  EXPECT_EQ(Read("选择列表框", CheckedItemsProperty).AsText(), "00");
}

TEST_F(KindsFixture, ProgressBarRangeAndPosition) {
  EXPECT_EQ(Send("进度条", PBM_GETPOS), 20);
  // With FALSE, PBM_GETRANGE answers with the upper end of the range, so 50 shows that the form's
  // maximum arrived.
  EXPECT_EQ(Send("进度条", PBM_GETRANGE, FALSE), 50);
  Write("进度条", PositionProperty, 40);
  EXPECT_EQ(Send("进度条", PBM_GETPOS), 40);
}

TEST_F(KindsFixture, DatesReachTheirControls) {
  const SYSTEMTIME shown = OnGui([&] {
    SYSTEMTIME st{};
    ::SendMessageW(Of("日期框"), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st;
  });
  EXPECT_EQ(shown.wYear, 2012);
  EXPECT_EQ(shown.wMonth, 5);
  EXPECT_EQ(shown.wDay, 1);
  // The box shows a date, but the time of day has to survive in it as well, which is why the hour
  // is checked and the property is compared with the full value, half past eight included.
  EXPECT_EQ(shown.wHour, 8);
  EXPECT_EQ(Read("日期框", DateValueProperty).Number(), MakeDateTime(2012, 5, 1, 8, 30, 0));
  Write("月历", DateValueProperty, MakeDateTime(2027, 2, 4));
  const SYSTEMTIME day = OnGui([&] {
    SYSTEMTIME st{};
    ::SendMessageW(Of("月历"), MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    return st;
  });
  EXPECT_EQ(day.wYear, 2027);
  EXPECT_EQ(day.wMonth, 2);
  EXPECT_EQ(day.wDay, 4);
  EXPECT_EQ(Read("月历", DateValueProperty).Number(), MakeDateTime(2027, 2, 4));
  EXPECT_EQ(g_changed, 0);
}

TEST_F(KindsFixture, ColorPickerHoldsPaletteAndCustomColours) {
  EXPECT_EQ(Read("颜色选择器", SelectedColorProperty).Integer(), 0x0000FF);
  // The count is taken while a colour of the palette is chosen, so it can serve as the base for
  // the comparisons below.
  const LRESULT entries = Send("颜色选择器", CB_GETCOUNT);
  Write("颜色选择器", SelectedColorProperty, 0x123456);
  EXPECT_EQ(Read("颜色选择器", SelectedColorProperty).Integer(), 0x123456);
  EXPECT_EQ(Send("颜色选择器", CB_GETCOUNT), entries + 1);  // one entry shows a colour off the palette
  Write("颜色选择器", SelectedColorProperty, 0x654321);
  // The second colour off the palette takes over the additional entry of the first. Adding one for
  // each colour would make the list grow with every write.
  EXPECT_EQ(Send("颜色选择器", CB_GETCOUNT), entries + 1);
  Write("颜色选择器", SelectedColorProperty, 0x00FF00);
  EXPECT_EQ(Read("颜色选择器", SelectedColorProperty).Integer(), 0x00FF00);
}

TEST_F(KindsFixture, SpinArrowsCountWithinTheRange) {
  HWND spin = OnGui([] {
    // GW_HWNDPREV gives the window directly above the box in the stacking order, so the search
    // depends on the arrows being placed there. The next check asks the arrows for their buddy, so
    // an unrelated window in that place does not pass.
    return ::GetWindow(Of("时编辑框"), GW_HWNDPREV);  // laid just over its box
  });
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(OnGui([&] { return reinterpret_cast<HWND>(::SendMessageW(spin, UDM_GETBUDDY, 0, 0)); }),
            OnGui([] { return Of("时编辑框"); }));
  // The keys go to the edit box and not to the arrows, since the box is what has the focus while a
  // user types.
  auto press = [&](WPARAM key) { driver->Run([&] { ::SendMessageW(Of("时编辑框"), WM_KEYDOWN, key, 0); }); };
  press(VK_UP);
  EXPECT_EQ(driver->ReadText(KindsWindow(), "时编辑框"), "23");
  // The box starts at 22, so the first press reaches the maximum of 23 and raises one change. The
  // second press must leave it there and neither go on to 24 nor wrap round to 0.
  EXPECT_EQ(g_changed, 1);
  press(VK_UP);
  EXPECT_EQ(driver->ReadText(KindsWindow(), "时编辑框"), "23");  // the top of the range
  press(VK_DOWN);
  EXPECT_EQ(driver->ReadText(KindsWindow(), "时编辑框"), "22");
  // Its place is the box's: both together fill the form's 40 pixels.
  const RECT box = OnGui([] {
    RECT r{};
    ::GetWindowRect(Of("时编辑框"), &r);
    return r;
  });
  const RECT arrows = OnGui([&] {
    RECT r{};
    ::GetWindowRect(spin, &r);
    return r;
  });
  EXPECT_EQ(arrows.right - box.left, 40);
  // The arrows are taken out of the box's own width: the box gets narrower and the arrows begin
  // exactly where it ends, so the controls beside it are not covered.
  EXPECT_EQ(arrows.left, box.right);

  // A box too narrow to share keeps its width; the arrows sit just outside.
  const auto rects = OnGui([] {
    HWND narrow = Of("秒编辑框");
    HWND narrowSpin = ::GetWindow(narrow, GW_HWNDPREV);
    RECT r[2]{};
    ::GetWindowRect(narrow, &r[0]);
    ::GetWindowRect(narrowSpin, &r[1]);
    const bool buddy = reinterpret_cast<HWND>(::SendMessageW(narrowSpin, UDM_GETBUDDY, 0, 0)) == narrow;
    // OnGui returns a single value and an array cannot be returned, so the two rectangles travel
    // in nested pairs: first whether the arrows belong to the box, then the box and the arrows.
    return std::make_pair(buddy, std::make_pair(r[0], r[1]));
  });
  EXPECT_TRUE(rects.first);
  const RECT narrowBox = rects.second.first, narrowArrows = rects.second.second;
  EXPECT_EQ(narrowBox.right - narrowBox.left, 18);
  EXPECT_EQ(narrowArrows.left, narrowBox.right);
  // The arrows must be at least 12 pixels wide and exactly as high as the box. The key press after
  // that shows that this layout still counts, from 59 down to 58.
  EXPECT_GE(narrowArrows.right - narrowArrows.left, 12);
  EXPECT_EQ(narrowArrows.bottom - narrowArrows.top, narrowBox.bottom - narrowBox.top);
  driver->Run([&] { ::SendMessageW(Of("秒编辑框"), WM_KEYDOWN, VK_DOWN, 0); });
  EXPECT_EQ(driver->ReadText(KindsWindow(), "秒编辑框"), "58");
}

TEST_F(KindsFixture, TextLimitHoldsTypingButNotTheProgramsWrites) {
  driver->Type(KindsWindow(), "限长框", "一二三四五六");
  // The limit counts characters and not bytes: four ideographs are kept, which are eight bytes of
  // the program's text.
  EXPECT_EQ(driver->ReadText(KindsWindow(), "限长框"), "一二三四");
  Write("限长框", TextProperty, "甲乙丙丁戊己");
  EXPECT_EQ(driver->ReadText(KindsWindow(), "限长框"), "甲乙丙丁戊己");
  // A limit written later holds the next typing; zero or less lifts it.
  Write("限长框", TextLimitProperty, 2);
  // Typing replaces the six characters written before, so the new limit of 2 is measured against
  // the new text only.
  driver->Type(KindsWindow(), "限长框", "12345");
  EXPECT_EQ(driver->ReadText(KindsWindow(), "限长框"), "12");
  Write("限长框", TextLimitProperty, -5);
  driver->Type(KindsWindow(), "限长框", "12345");
  EXPECT_EQ(driver->ReadText(KindsWindow(), "限长框"), "12345");
}

TEST_F(KindsFixture, AButtonTallerThanWideWrapsItsCaption) {
  // This button is 21 wide and 41 high. The one it is compared with is 80 by 24 and belongs to
  // ProbeWindow, hence HandleOf in the next line.
  EXPECT_TRUE(OnGui([] { return ::GetWindowLongW(Of("竖按钮"), GWL_STYLE) & BS_MULTILINE; }));
  EXPECT_FALSE(OnGui([] { return ::GetWindowLongW(HandleOf("按钮"), GWL_STYLE) & BS_MULTILINE; }));
}

// ---------------------------------------------------------------- texts too long for their controls

const Form& WrapWindow() {
  // The sizes are chosen around two lines of text. The first button is 40 high and the second 24.
  // The first label has a 16-pixel font in a height of 24, too little for the 32 that two lines
  // need, and the second label has 40 for the smaller default font.
  static const Form form{
      "WrapWindow",
      "换行窗口",
      80,
      80,
      480,
      200,
      {
          {ControlKind::Button, "双行按钮", "", 10, 10, 96, 40, "强制聊天和查看在不在线"},
          {ControlKind::Button, "窄按钮", "", 120, 10, 60, 24, "图片查看操作方法"},
          {ControlKind::Label,
           "一行标签",
           "",
           10,
           60,
           96,
           24,
           "她/他的名字：",
           nullptr,
           NoStyle,
           {"宋体", 16}},
          {ControlKind::Label, "两行标签", "", 120, 60, 60, 40, "第一步：填写方程"},
          {ControlKind::Label, "居中标签", "", 200, 60, 60, 20, "第一步：填写方程", nullptr, Centered},
      }};
  return form;
}

// Buttons wrap where their height holds two lines of their font; left-aligned
// labels one line high do not wrap, so their text starts in view and nothing
// falls below them.
TEST_F(Win32Fixture, TextsTooLongForTheirControlsWrapOnlyWhereTheHeightHoldsTwoLines) {
  driver->Run([] { OpenWindow(WrapWindow(), Modeless); });
  // Returns only the bits under the mask. The type of a static control is a number in the low bits
  // and not a set of flags, and SS_LEFT is 0, so it can be recognised only by masking with
  // SS_TYPEMASK and comparing.
  auto style = [&](const char* control, LONG mask) {
    return OnGui([&] {
      return ::GetWindowLongW(reinterpret_cast<HWND>(NativeControlHandle(WrapWindow(), control)), GWL_STYLE) &
             mask;
    });
  };
  const struct {
    const char* control;
    LONG mask, expected;
  } cases[] = {
      {"双行按钮", BS_MULTILINE, BS_MULTILINE},     {"窄按钮", BS_MULTILINE, 0},
      {"一行标签", SS_TYPEMASK, SS_LEFTNOWORDWRAP}, {"两行标签", SS_TYPEMASK, SS_LEFT},
      {"居中标签", SS_TYPEMASK, SS_CENTER},
  };
  for (const auto& c : cases) EXPECT_EQ(style(c.control, c.mask), c.expected) << c.control;
  // A new height or font decides again.
  driver->Run([] { WriteControlProperty(WrapWindow(), "双行按钮", HeightProperty, 24); });
  EXPECT_EQ(style("双行按钮", BS_MULTILINE), 0);
  driver->Run([] { WriteControlProperty(WrapWindow(), "一行标签", HeightProperty, 40); });
  // Two lines of the 16-pixel font need 32, and the label now has 40, so it wraps.
  EXPECT_EQ(style("一行标签", SS_TYPEMASK), SS_LEFT);
  driver->Run([] { WriteFontMember(WrapWindow(), "一行标签", FontMember::Height, 24); });
  // The height is still 40, but two lines of the larger font need about 48, so the label goes back
  // to one line. The font alone must bring this about, without a write to the size.
  EXPECT_EQ(style("一行标签", SS_TYPEMASK), SS_LEFTNOWORDWRAP);
}

// ---------------------------------------------------------------- fonts

// The family name in the 'name' table of the font selected into `dc`.
std::wstring FamilyOf(HDC dc) {
  const DWORD name = 0x656D616E;  // 'name', as GetFontData reads tags
  // The first call has no buffer and only asks for the table's size. A font without such a table
  // answers GDI_ERROR, and fewer than 6 bytes cannot hold the table's header.
  const DWORD size = ::GetFontData(dc, name, 0, nullptr, 0);
  if (size == GDI_ERROR || size < 6) return L"";
  std::vector<unsigned char> t(size);
  ::GetFontData(dc, name, 0, t.data(), size);
  // Font tables keep the high byte first. A place outside the table reads as 0, so a damaged
  // offset or length yields a wrong name, which fails the comparison, and not a read past the
  // buffer.
  auto u16 = [&](size_t at) {
    return at + 1 < t.size() ? static_cast<unsigned>(t[at] << 8 | t[at + 1]) : 0u;
  };
  const unsigned count = u16(2), strings = u16(4);
  for (unsigned i = 0; i < count; ++i) {
    // The records follow the 6-byte header and are 12 bytes long, so the third one starts at 6 +
    // 24 = 30.
    const size_t r = 6 + i * 12;
    // Only one record is wanted: the Windows platform, Unicode, American English, and name number
    // 1, the family. Fonts often carry the same name in other languages too, and taking the first
    // record found would make the result depend on their order.
    if (u16(r) != 3 || u16(r + 2) != 1 || u16(r + 4) != 0x409 || u16(r + 6) != 1) continue;
    std::wstring family;
    // The length is in bytes and the text is UTF-16, hence steps of two. The record's offset
    // counts from the start of the string area, not from the start of the table.
    for (unsigned k = 0; k + 1 < u16(r + 8); k += 2)
      family += static_cast<wchar_t>(u16(strings + u16(r + 10) + k));
    return family;
  }
  return L"";
}

// What one font request really led to, measured on the screen's device context: the font that was
// chosen, and the sizes that decide whether the forms' texts fit.
struct FaceProbe {
  std::wstring family;
  int lineHeight, dateWidth, blanksWidth;
  bool bitmaps;  // the face carries drawn bitmaps for small sizes
};

FaceProbe ProbeFace(const LOGFONTW& logFont) {
  HFONT font = ::CreateFontIndirectW(&logFont);
  HDC dc = ::GetDC(nullptr);
  // The old font is kept so that it can be selected again before DeleteObject, since a font must
  // not be deleted while a device context still uses it.
  HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  // The date has 14 digits and 6 ideographs. At 12 pixels, with half an em for a digit, that is 14
  // x 6 + 6 x 12 = 156, and the 16 blanks give 96. A font with blanks or digits of another width
  // shows up in one of the two.
  const std::wstring date = L"2026年12月29日23时28分28秒", blanks(16, L' ');
  SIZE dateSize{}, blanksSize{};
  ::GetTextExtentPoint32W(dc, date.c_str(), static_cast<int>(date.size()), &dateSize);
  ::GetTextExtentPoint32W(dc, blanks.c_str(), static_cast<int>(blanks.size()), &blanksSize);
  const DWORD bitmapLocations = 0x434C4245;  // 'EBLC'
  // Both answers have to be ruled out below: GDI_ERROR is a large positive number, so a test for
  // more than 0 alone would take a font without the table for one that has it.
  const DWORD bitmapBytes = ::GetFontData(dc, bitmapLocations, 0, nullptr, 0);
  FaceProbe out{FamilyOf(dc), tm.tmHeight, static_cast<int>(dateSize.cx), static_cast<int>(blanksSize.cx),
                bitmapBytes != GDI_ERROR && bitmapBytes > 0};
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  ::DeleteObject(font);
  return out;
}

// The faces the forms name, and the system's message face, each drawn by the
// font chosen for it, whatever else the machine has installed.
TEST(Win32Fonts, EveryFaceTheProgramNamesIsDrawnByItsStandIn) {
  const struct {
    const wchar_t* face;
    const wchar_t* family;
    int line, date, blanks;  // at 12 px; 0: not measured
  } cases[] = {
      // SimSun's and SimHei's metrics: CJK 1 em, ASCII 0.5 em, a line of 1 em.
      {L"宋体", L"Quillora Song", 12, 156, 96},         {L"新宋体", L"Quillora Song", 12, 156, 96},
      {L"SimSun", L"Quillora Song", 12, 156, 96},       {L"NSimSun", L"Quillora Song", 12, 156, 96},
      {L"MS Shell Dlg", L"Quillora Song", 12, 156, 96}, {L"黑体", L"Quillora Hei", 12, 156, 96},
      {L"SimHei", L"Quillora Hei", 12, 156, 96},           {L"华文细黑", L"WenQuanYi Micro Hei", 0, 0, 0},
      {L"微软雅黑", L"WenQuanYi Micro Hei", 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Windows weighs the character set as well as the name when it picks a font, so the same face
    // could lead to two different fonts. Both requests must end at the same one.
    for (const BYTE charset : {BYTE(DEFAULT_CHARSET), BYTE(GB2312_CHARSET)}) {
      LOGFONTW f{};
      // A negative height asks for characters of 12 pixels. A positive one would mean the height
      // of the whole line cell, with the leading counted in.
      f.lfHeight = -12;
      f.lfWeight = FW_NORMAL;
      f.lfCharSet = charset;
      ::lstrcpynW(f.lfFaceName, c.face, LF_FACESIZE);
      const FaceProbe got = ProbeFace(f);
      // The face is traced by the code of its first character, so the message stays readable where
      // the output cannot show Chinese.
      SCOPED_TRACE(testing::Message() << "face U+" << std::hex << static_cast<int>(c.face[0]) << " charset "
                                      << std::dec << static_cast<int>(charset));
      EXPECT_EQ(got.family, c.family);
      // 宋体's stand-in draws small ideographs from hand-drawn bitmaps.
      if (std::wstring(c.family) == L"Quillora Song") {
        EXPECT_TRUE(got.bitmaps);
      }
      // Rows with 0 check only the family, so this has to come before the measurements, which
      // would otherwise be compared with 0.
      if (!c.line) continue;
      EXPECT_EQ(got.lineHeight, c.line);
      EXPECT_EQ(got.dateWidth, c.date);
      EXPECT_EQ(got.blanksWidth, c.blanks);
    }
  }
}

TEST_F(Win32Fixture, ControlsWithoutAFontOfTheirFormDrawInSong12) {
  const LOGFONTW f = OnGui([] {
    LOGFONTW out{};
    // The font belongs to the control, so it is only described here and not deleted. A control
    // with no font set answers null; the description then stays all zero, and the checks below
    // fail.
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(HandleOf("按钮"), WM_GETFONT, 0, 0));
    ::GetObjectW(font, sizeof out, &out);
    return out;
  });
  EXPECT_EQ(std::wstring(f.lfFaceName), L"宋体");
  EXPECT_EQ(f.lfHeight, -12);
  EXPECT_EQ(f.lfCharSet, GB2312_CHARSET);
  // The description is turned into a font again and measured, so the test covers the font that is
  // really drawn and not just the name that was asked for.
  EXPECT_EQ(ProbeFace(f).blanksWidth, 96);
}

TEST_F(KindsFixture, TransparentLabelShowsItsParentAndLeavesNoOldText) {
  const COLORREF green = RGB(0, 160, 0);
  // Counts the pixels in the rows 12 to 45 of the card, split into those of the card's green
  // picture and all others. The coordinates are the card's, where the label begins at (10, 10).
  auto pixels = [&](int left, int right) {
    return OnGui([&] {
      HWND card = Of("卡片");
      ::RedrawWindow(card, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      HDC dc = ::GetDC(card);
      int ink = 0, picture = 0;
      for (int x = left; x < right; ++x)
        for (int y = 12; y < 46; ++y) (::GetPixel(dc, x, y) == green ? picture : ink)++;
      ::ReleaseDC(card, dc);
      return std::make_pair(ink, picture);
    });
  };
  // Past the end of the text, inside the label: the picture, not the window's grey.
  EXPECT_EQ(pixels(175, 188).first, 0);
  // The columns 110 to 149 hold the fifth character, from 106, and the sixth, from 130. The ASSERT
  // after this matters because finding no ink later means something only if there was some before.
  const auto before = pixels(110, 150);
  ASSERT_GT(before.first, 0);  // the fifth and sixth characters
  driver->Run([] { WriteText(KindsWindow(), "透明标签", "一"); });
  // One more round trip to the GUI thread lies between the write and the next look at the pixels.
  driver->Run([] {});
  EXPECT_EQ(pixels(110, 150).first, 0);
}

// A row caption under a rule of dashes that comes later in the form, a
// button with a small page box inside it, later too, and a link with no
// caption over the end of an edit box.
const Form& OverlapWindow() {
  // The places matter to the pixel. The rule runs over the top 8 rows of the caption's place, the
  // page box lies wholly within the button, and the link covers the columns 250 to 285 of an edit
  // box that reaches from 190 to 290.
  static const Form form{"OverlapWindow",
                         "重叠",
                         60,
                         60,
                         300,
                         140,
                         {
                             {ControlKind::TransparentLabel, "行标题", "", 0, 8, 56, 32, "加法："},
                             {ControlKind::Label, "横线", "", 0, 8, 200, 8, "————————————————————"},
                             {ControlKind::Button, "聊天按钮", "", 100, 40, 80, 32, "聊天"},
                             {ControlKind::Browser, "页框", "", 132, 56, 24, 16},
                             {ControlKind::Edit, "号码框", "", 190, 40, 100, 32, "1234567890123456"},
                             {ControlKind::Hyperlink, "链接", "", 250, 48, 36, 16},
                         }};
  return form;
}

TEST_F(Win32Fixture, DecorationsLieUnderTheTextsTheyOverlap) {
  driver->Run([] { OpenWindow(OverlapWindow(), Modeless); });
  // Pixels of the window's client area that are not its background, and
  // those that are white, in [left, right) x [top, bottom).
  auto count = [&](int left, int top, int right, int bottom) {
    return OnGui([&] {
      HWND h = reinterpret_cast<HWND>(GetWindowHandle(OverlapWindow()));
      ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      HDC dc = ::GetDC(h);
      // The sample is taken at (250, 100), below all the controls, the lowest of which end at 72.
      // A control added there would spoil every count.
      const COLORREF background = ::GetPixel(dc, 250, 100);
      int ink = 0, white = 0;
      for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y) {
          const COLORREF p = ::GetPixel(dc, x, y);
          ink += p != background;
          white += p == RGB(255, 255, 255);
        }
      ::ReleaseDC(h, dc);
      return std::make_pair(ink, white);
    });
  };
  // The rule's rows: drawn beyond the caption, left out of the caption's
  // place, where only the caption's own text shows.
  EXPECT_GT(count(60, 8, 200, 16).first, 0);
  // The caption's three characters of 12 pixels end at 36, so from there to the label's edge at 56
  // there is neither text nor, if the rule is kept out, any dash.
  EXPECT_EQ(count(36, 8, 56, 16).first, 0);
  EXPECT_GT(count(0, 8, 28, 16).first, 0);
  // The page box's white lies under the button.
  EXPECT_EQ(count(132, 56, 156, 72).second, 0);
  // The captionless link lies under the edit box: nowhere in its place does
  // the window's background show through the box.
  EXPECT_EQ(count(252, 50, 284, 62).first, 32 * 12);
}

// ---------------------------------------------------------------- windows

TEST_F(Win32Fixture, ModalWindowDisablesTheOthersUntilItCloses) {
  // The handler of this button stays inside the modal window's loop until that window closes.
  // Click must come back all the same, and the calls to OnGui below are carried out from within
  // that loop.
  driver->Click(ProbeWindow(), "模态按钮");
  ASSERT_TRUE(driver->IsOpen(ModalChild()));
  EXPECT_FALSE(OnGui([] { return ::IsWindowEnabled(ProbeHandle()) != FALSE; }));
  EXPECT_TRUE(OnGui(
      [] { return ::IsWindowEnabled(reinterpret_cast<HWND>(GetWindowHandle(ModalChild()))) != FALSE; }));
  // A modal window is top-level, owned by nobody.
  EXPECT_EQ(
      OnGui([] { return ::GetWindow(reinterpret_cast<HWND>(GetWindowHandle(ModalChild())), GW_OWNER); }),
      nullptr);
  driver->CloseWindow(ModalChild());
  EXPECT_FALSE(driver->IsOpen(ModalChild()));
  // The probe window has to be usable again as soon as the modal one is gone; otherwise the user
  // would be left with a window that takes no input.
  EXPECT_TRUE(OnGui([] { return ::IsWindowEnabled(ProbeHandle()) != FALSE; }));
}

BOOL CALLBACK FindBox(HWND h, LPARAM found) {
  wchar_t name[16] = {};
  ::GetClassNameW(h, name, 16);
  // #32770 is the class Windows gives its dialogs, message boxes among them. The buffer cuts
  // longer class names at 15 characters, and those cannot match. Returning FALSE ends the search
  // at the first hit.
  if (std::wstring_view(name) != L"#32770") return TRUE;
  *reinterpret_cast<HWND*>(found) = h;
  return FALSE;
}

TEST_F(Win32Fixture, MessageBoxIsARealBoxOwnedByTheActiveWindow) {
  g_answer = -1;
  driver->Click(ProbeWindow(), "信息按钮");
  ASSERT_TRUE(driver->PendingMessageBox().has_value());
  EXPECT_EQ(driver->PendingMessageBox()->title, "待更新");
  // The search goes through the windows of the current thread, so it has to run on the GUI thread;
  // on the test's thread it would not find the box.
  const HWND box = OnGui([] {
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&found));
    return found;
  });
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(OnGui([&] {
              wchar_t title[64] = {};
              ::GetWindowTextW(box, title, 64);
              return std::wstring(title);
            }),
            L"待更新");
  EXPECT_EQ(OnGui([&] { return ::GetWindow(box, GW_OWNER); }), OnGui([] { return ProbeHandle(); }));
  EXPECT_FALSE(OnGui([] { return ::IsWindowEnabled(ProbeHandle()) != FALSE; }));
  driver->AnswerMessageBox(OkButtonResult);
  // The handler stores its answer after ShowMessageBox returns, so this also shows that it went on
  // running once the box was gone.
  EXPECT_EQ(g_answer, OkButtonResult);
  EXPECT_FALSE(driver->PendingMessageBox().has_value());
  EXPECT_TRUE(OnGui([] { return ::IsWindowEnabled(ProbeHandle()) != FALSE; }));
}

TEST_F(Win32Fixture, WindowHasTheFormsOuterSize) {
  const RECT r = OnGui([] {
    RECT rect{};
    ::GetWindowRect(ProbeHandle(), &rect);
    return rect;
  });
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 40);
  // GetWindowRect measures the window with its frame and title bar, so the form's width and height
  // are those of the whole window and not of the area inside.
  EXPECT_EQ(r.right - r.left, 520);
  EXPECT_EQ(r.bottom - r.top, 420);
}

TEST_F(Win32Fixture, FocusStartsAtTheFirstControlAndTabFollowsTheForm) {
  // GetFocus answers for the calling thread only, so asking on the test's thread would give null.
  auto focused = [&] { return OnGui([] { return ::GetFocus(); }); };
  EXPECT_EQ(focused(), OnGui([] { return HandleOf("单行框"); }));
  // The key is posted and not sent. A sent message goes straight to the window procedure and does
  // not pass the message loop, where moving on by Tab is usually handled.
  driver->Run([] { ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_TAB, 0); });
  EXPECT_EQ(focused(), OnGui([] { return HandleOf("多行框"); }));
  // A button passes Tab on; the next stop skips labels and the group box.
  driver->Run([] {
    ::SetFocus(HandleOf("按钮"));
    ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_TAB, 0);
  });
  EXPECT_EQ(focused(), OnGui([] { return HandleOf("选择框"); }));
}

TEST_F(Win32Fixture, TabShowsOnlyTheCurrentPage) {
  auto shown = [&](const char* control) {
    // IsWindowVisible also looks at the windows a control lies in, so a label counts as hidden
    // when only its page is.
    return OnGui([&] { return ::IsWindowVisible(HandleOf(control)) != FALSE; });
  };
  EXPECT_TRUE(shown("一页标签"));
  EXPECT_FALSE(shown("二页标签"));
  driver->Run([] { WriteControlProperty(ProbeWindow(), "选择夹", CurrentPageProperty, 1); });
  EXPECT_FALSE(shown("一页标签"));
  EXPECT_TRUE(shown("二页标签"));
  EXPECT_EQ(driver->Read(ProbeWindow(), "选择夹", CurrentPageProperty).Integer(), 1);
  EXPECT_EQ(g_changed, 0);  // the program's own choice raises nothing

  // A click on a page is a click on its tab: shown, and the tab says so once.
  driver->Click(ProbeWindow(), "第一页");
  EXPECT_TRUE(shown("一页标签"));
  EXPECT_FALSE(shown("二页标签"));
  EXPECT_EQ(driver->Read(ProbeWindow(), "选择夹", CurrentPageProperty).Integer(), 0);
  // The real tab control is asked too. Showing the other page without moving the marked tab would
  // satisfy the property check alone.
  EXPECT_EQ(OnGui([] { return ::SendMessageW(HandleOf("选择夹"), TCM_GETCURSEL, 0, 0); }), 0);
  EXPECT_EQ(g_changed, 1);
  driver->Click(ProbeWindow(), "第一页");  // already in view: nothing happens
  EXPECT_EQ(g_changed, 1);
  // While the tab is disabled, a click on one of its pages must change neither the page nor the
  // count.
  driver->Run([] { WriteControlProperty(ProbeWindow(), "选择夹", DisabledProperty, 1); });
  driver->Click(ProbeWindow(), "第二页");
  EXPECT_TRUE(shown("一页标签"));
  EXPECT_EQ(g_changed, 1);
}

// Both buttons lie in the same group box, and that shared parent makes them exclude each other.
// Choosing the second must clear the first without a click on it.
TEST_F(Win32Fixture, OneRadioButtonCheckedPerContainer) {
  driver->Click(ProbeWindow(), "单选1");
  EXPECT_EQ(driver->Read(ProbeWindow(), "单选1", CheckedProperty).Integer(), 1);
  driver->Click(ProbeWindow(), "单选2");
  EXPECT_EQ(driver->Read(ProbeWindow(), "单选1", CheckedProperty).Integer(), 0);
  EXPECT_EQ(driver->Read(ProbeWindow(), "单选2", CheckedProperty).Integer(), 1);
}

TEST_F(Win32Fixture, MenuLabelAndPictureReachTheirHandlers) {
  driver->SelectMenu(ProbeWindow(), "打开菜单项");
  EXPECT_EQ(g_menu, 1);
  driver->MouseDown(ProbeWindow(), "标签");
  driver->MouseDown(ProbeWindow(), "图片框");
  // The label and the picture box share one handler, so 2 means one call from each.
  EXPECT_EQ(g_mouse, 2);
}

TEST_F(Win32Fixture, HyperlinkOnlyRecordsItsAddressUnderADriver) {
  driver->Click(ProbeWindow(), "链接");
  // The ASSERT protects the index in the next line. The count of 1 relies on the record being
  // empty when a test starts.
  ASSERT_EQ(RecordedSystem().openedUrls.size(), 1u);
  EXPECT_EQ(RecordedSystem().openedUrls[0], "https://example.invalid/");
}

TEST_F(Win32Fixture, LunarKindsTakeWritesWithoutHarm) {
  // 2023-03-15, the 24th of the second lunar month of 2023; ten days later
  // the 4th of the leap month that follows it, counted as month 2 again.
  struct Case {
    double day;
    int lunarYear, lunarMonth, lunarDay;
  } cases[] = {{45000.0, 2023, 2, 24}, {45010.0, 2023, 2, 4}};
  for (const Case& c : cases) {
    driver->Run([&] { WriteControlProperty(ProbeWindow(), "农历月历", DateValueProperty, c.day); });
    // Moving the control comes after setting its date, so the checks below also show that a change
    // of place leaves the date and its lunar parts as they were.
    driver->Run([] { WriteControlProperty(ProbeWindow(), "农历月历", LeftProperty, 20); });
    EXPECT_EQ(driver->Read(ProbeWindow(), "农历月历", LeftProperty).Integer(), 20);
    EXPECT_EQ(driver->Read(ProbeWindow(), "农历月历", DateValueProperty).Number(), c.day);
    EXPECT_EQ(driver->Read(ProbeWindow(), "农历月历", LunarYearProperty).Integer(), c.lunarYear) << c.day;
    EXPECT_EQ(driver->Read(ProbeWindow(), "农历月历", LunarMonthProperty).Integer(), c.lunarMonth) << c.day;
    EXPECT_EQ(driver->Read(ProbeWindow(), "农历月历", LunarDayProperty).Integer(), c.lunarDay) << c.day;
  }
  EXPECT_TRUE(driver->IsOpen(ProbeWindow()));
}

TEST_F(Win32Fixture, ExitProgramEndsOnlyTheGuiThread) {
  driver->Type(ProbeWindow(), "单行框", "留下");
  driver->Click(ProbeWindow(), "结束按钮");
  ASSERT_TRUE(driver->Ended());
  EXPECT_EQ(driver->ExitCode(), 3);
  EXPECT_TRUE(g_exitRoutineRan);
  // What the user typed is still there to read.
  EXPECT_EQ(driver->ReadText(ProbeWindow(), "单行框"), "留下");
}

// ---------------------------------------------------------------- picture of a window

const Form& PictureWindow() {
  static const Form form{"PictureWindow",
                         "合同窗口：一元二次方程",
                         80,
                         80,
                         360,
                         200,
                         {{ControlKind::Label,
                           "标签1",
                           "",
                           16,
                           16,
                           320,
                           40,
                           "一元二次方程求解器",
                           nullptr,
                           NoStyle,
                           {"宋体", 24, 700}},
                          {ControlKind::Edit, "编辑框1", "", 16, 70, 200, 24, "农历二〇二六年冬月"},
                          {ControlKind::Button, "按钮1", "", 230, 70, 100, 24, "求解"}}};
  return form;
}

TEST_F(Win32Fixture, PictureOfAWindowWithChineseText) {
  driver->Run([] { OpenWindow(PictureWindow(), Modeless); });
  // RunDirectory has no backslash at its end, so the path supplies its own. The picture goes to a
  // screenshots folder two levels above the program, which must exist or be made by the call.
  const std::string path = TextToUtf8(RunDirectory()) + "\\..\\..\\screenshots\\contract-window.png";
  ASSERT_TRUE(SaveWindowPicture(PictureWindow(), path));
  const Bytes png = ReadBytesFromFile(Utf8ToText(path));
  // An ASSERT, because the next check takes the first four bytes, and a file that cannot be read
  // gives an empty result.
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(Bytes(png.begin(), png.begin() + 4), (Bytes{0x89, 'P', 'N', 'G'}));
}

// ---------------------------------------------------------------- files

TEST(Win32System, RunDirectoryIsTheExecutablesFolder) {
  const Text dir = RunDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_NE(dir.back(), '\\');
  // This ties the test to the name of its own executable; renaming the program in the build means
  // changing it here.
  EXPECT_TRUE(FileExists(dir + "\\win32_test.exe"));
}

TEST(Win32System, FilesWithChineseNamesAndTheHiddenAttribute) {
  const Text path = RunDirectory() + "\\皮肤库测试.bin";
  // The 0 and the 255 are there on purpose: handling the data as text would stop at the one or
  // convert the other.
  const Bytes first{1, 2, 3, 0, 255};
  ASSERT_TRUE(WriteBytesToFile(path, first));
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadBytesFromFile(path), first);
  // 2 is the hidden attribute. Windows can refuse to create a file anew over a hidden one, which
  // is why the second write below is tried with the attribute still set.
  ASSERT_TRUE(SetFileAttributes(path, 2));
  // Wine reports every plain file as archived as well.
  EXPECT_EQ(GetFileAttributes(path) & ~FILE_ATTRIBUTE_ARCHIVE, 2);
  // A hidden file can be written again.
  const Bytes second{9, 8, 7};
  EXPECT_TRUE(WriteBytesToFile(path, second));
  EXPECT_EQ(ReadBytesFromFile(path), second);
  EXPECT_TRUE(SetFileAttributes(path, 0));
  const std::u16string wide = TextToWide(path);
  ::DeleteFileW(std::wstring(wide.begin(), wide.end()).c_str());
  EXPECT_FALSE(FileExists(path));
  // For a file that does not exist, the attributes are -1 and the content is empty, so neither
  // call needs a check beforehand.
  EXPECT_EQ(GetFileAttributes(path), -1);
  EXPECT_TRUE(ReadBytesFromFile(path).empty());
}

// An address longer than the system takes never reaches ShellExecuteW (which
// under Wine overwrites its stack from about 990 characters on); the longest
// that does fit is handed over safely: Wine knows no handler for the scheme,
// so nothing opens either way.
TEST(Win32System, AnAddressOnlyReachesTheShellWhenItFits) {
  // With a driver about, OpenUrl would only record the address and report success, and the shell
  // would not be reached at all.
  ASSERT_FALSE(RecordingSystem());
  const Text prefix = "tencent://message/?uin=";
  struct Case {
    const char* description;
    size_t digits;
  } cases[] = {
      {"the longest that fits", MaxSystemAddressLength - prefix.size()},
      {"one digit more", MaxSystemAddressLength - prefix.size() + 1},
      {"2,000 digits", 2000},
      {"10,000 digits", 10000},
  };
  // All four give false, so the result does not tell a refusal by length from a scheme without a
  // handler. What the test adds is that the program survives the longest address handed over.
  for (const auto& c : cases) EXPECT_FALSE(OpenUrl(prefix + Text(c.digits, '1'))) << c.description;
}

// The clock is set from local time twice, as SetLocalTime asks: its first call
// converts with the daylight-saving setting of the old moment.
std::vector<SYSTEMTIME> g_clockCalls;
bool g_clockRefuses = false;
// Has the signature of SetLocalTime and takes its place, so the machine's clock is not touched.
// The answer can be switched to a refusal to see whether a second try follows.
BOOL WINAPI RecordClockCall(const SYSTEMTIME* st) {
  g_clockCalls.push_back(*st);
  return g_clockRefuses ? FALSE : TRUE;
}

TEST(Win32System, TheClockIsSetFromLocalTimeTwice) {
  ASSERT_FALSE(RecordingSystem());
  SetLocalClockSetterForTest(&RecordClockCall);
  struct Case {
    const char* description;
    DateTime moment;
    bool refuses;
    size_t calls;
    bool result;
  } cases[] = {
      {"into summer time", MakeDateTime(2026, 3, 29, 2, 30, 0), false, 2, true},
      {"out of summer time", MakeDateTime(2026, 10, 25, 2, 30, 15), false, 2, true},
      {"the system refuses: no second try", MakeDateTime(2026, 3, 29, 2, 30, 0), true, 1, false},
      {"a year the system cannot hold", MakeDateTime(1500, 1, 1), false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    g_clockCalls.clear();
    g_clockRefuses = c.refuses;
    EXPECT_EQ(SetSystemDateTime(c.moment), c.result);
    ASSERT_EQ(g_clockCalls.size(), c.calls);
    // Both calls must carry the same local time. Only the daylight-saving rule in force differs
    // between them, so shifting the second value by an hour would undo the purpose of repeating
    // it.
    for (const SYSTEMTIME& st : g_clockCalls) {
      EXPECT_EQ(st.wYear, YearOf(c.moment));
      EXPECT_EQ(st.wMonth, MonthOf(c.moment));
      EXPECT_EQ(st.wDay, DayOf(c.moment));
      EXPECT_EQ(st.wHour, HourOf(c.moment));
      EXPECT_EQ(st.wMinute, MinuteOf(c.moment));
      EXPECT_EQ(st.wSecond, SecondOf(c.moment));
    }
  }
  // Null takes the recorder out again, so later tests do not run against it.
  SetLocalClockSetterForTest(nullptr);
}

TEST(Win32System, SkinLibraryThatCannotServeGivesMinusOne) {
  EXPECT_EQ(AttachSkinLibrary(RunDirectory() + "\\无此皮肤库.dll", Bytes{1, 2, 3}), -1);
  // A library that loads but has no skin entry point.
  wchar_t system[MAX_PATH] = {};
  const UINT n = ::GetSystemDirectoryW(system, MAX_PATH);
  // kernel32.dll is present on any Windows system and loads without trouble, so this gets past the
  // loading and fails only at the search for the entry point.
  const Text kernel = WideToText(std::u16string(system, system + n)) + "\\kernel32.dll";
  EXPECT_EQ(AttachSkinLibrary(kernel, Bytes{}), -1);
}

// ---------------------------------------------------------------- HTTP on the loopback address

class Winsock {
 public:
  // Each WSAStartup needs its own WSACleanup. The tests declare this object before their server,
  // so it is destroyed after it, and the sockets are closed while Winsock is still running.
  Winsock() {
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~Winsock() { ::WSACleanup(); }
};

// Answers one request with `response`; a null response reads the request and
// then says nothing until the client gives up.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::string response, bool answers = true)
      : response_(std::move(response)), answers_(answers) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // The address starts as zeros, so the port is 0 and the system picks a free one; getsockname
    // then tells which. Test programs that run side by side therefore do not collide.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    int length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts last, when the listener and the port are set. Since the socket is already
    // listening, a client may connect as soon as the constructor returns, even before Serve gets
    // to accept.
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    // Serve waits in accept until a client comes, and this join waits for Serve. A test that makes
    // a server must therefore connect to it once, or it will not end.
    thread_.join();
    ::closesocket(listener_);
  }
  Text Address(const char* path = "/status") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    SOCKET client = ::accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    // The limit of 20 seconds on a read is longer than the 12 seconds that the test with the
    // silent server allows. There it has to be the client that gives up, not this side.
    DWORD limit = 20000;
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit);
    std::string request;
    char buffer[4096];
    // A request ends with an empty line. It may arrive in several pieces, so the search runs over
    // everything collected so far and not over the last piece.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const int got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    if (answers_) {
      // send may take only part of the data, which matters for the answers of a megabyte, so the
      // loop goes on from where the last call stopped.
      for (size_t sent = 0; sent < response_.size();) {
        const int n = ::send(client, response_.data() + sent, static_cast<int>(response_.size() - sent), 0);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::shutdown(client, SD_SEND);
    }
    // Reads until the client closes its side. Closing a socket while data is still unread can
    // reset the connection and cost the client the end of the answer. With a silent server, this
    // is where it waits.
    while (::recv(client, buffer, sizeof buffer, 0) > 0) {
    }
    ::closesocket(client);
  }

  std::string response_;
  bool answers_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::thread thread_;
};

// The length is that of the body in bytes, four for "在线". Connection: close fits a server that
// takes one request and then ends.
std::string HttpResponse(const char* status, const std::string& body) {
  return std::string("HTTP/1.1 ") + status + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

struct DownloadRow {
  const char* description;
  std::string response;
  Bytes expected;
};

// No driver is made here, so the downloads are real ones. The member keeps Winsock running for the
// whole of a test, the server included.
class Download : public ::testing::TestWithParam<DownloadRow> {
  Winsock winsock_;
};

TEST_P(Download, GivesTheBodyOrNothing) {
  LoopbackServer server(GetParam().response);
  EXPECT_EQ(DownloadBytes(server.Address()), GetParam().expected);
}

// The cap is 1024 x 1024 bytes. A body of just that size comes through whole, and one byte more
// gives nothing at all rather than a shortened body. An error status gives nothing either, though
// it has a body of its own.
INSTANTIATE_TEST_SUITE_P(
    Loopback, Download,
    ::testing::Values(DownloadRow{"body", HttpResponse("200 OK", "在线"), TextToBytes("在线")},
                      DownloadRow{"not_found", HttpResponse("404 Not Found", "gone"), Bytes{}},
                      DownloadRow{"over_the_cap", HttpResponse("200 OK", std::string(1024 * 1024 + 1, 'x')),
                                  Bytes{}},
                      DownloadRow{"at_the_cap", HttpResponse("200 OK", std::string(1024 * 1024, 'y')),
                                  Bytes(1024 * 1024, 'y')}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(Win32Download, NobodyListeningGivesNothing) {
  Winsock winsock;
  // The socket is bound only to learn a port that is free at the moment and is closed again at
  // once, so the connection is refused there.
  SOCKET probe = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  int length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::closesocket(probe);  // a port nobody listens on
  EXPECT_TRUE(DownloadBytes("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/").empty());
  EXPECT_TRUE(DownloadBytes("not an address").empty());
}

TEST(Win32Download, ASilentServerTimesOut) {
  Winsock winsock;
  LoopbackServer server("", false);
  const ULONGLONG start = ::GetTickCount64();
  EXPECT_TRUE(DownloadBytes(server.Address()).empty());
  // The server would keep the connection for 20 seconds, so an end before 12 shows that the
  // download stops waiting by itself.
  EXPECT_LT(::GetTickCount64() - start, 12000u);
}

// Under a driver only the loopback address is really asked; any other one is
// recorded and answered from the test's table, so no test reaches further.
TEST(Win32Download, UnderADriverOnlyTheLoopbackAddressIsFetched) {
  Winsock winsock;
  // The driver is made but not started: its existence alone switches the system calls to
  // recording, and no window is needed.
  auto driver = MakeUiDriver();
  LoopbackServer server(HttpResponse("200 OK", "本机"));
  RecordedSystem().downloadResponses["http://example.invalid/a"] = TextToBytes("表中");
  EXPECT_EQ(DownloadBytes(server.Address()), TextToBytes("本机"));
  EXPECT_EQ(DownloadBytes("http://example.invalid/a"), TextToBytes("表中"));
  // Not in the table: nothing, at once, even for an address that resolves.
  const ULONGLONG start = ::GetTickCount64();
  EXPECT_TRUE(DownloadBytes("http://10.255.255.1:81/").empty());
  // The host begins with the word localhost but is another machine, so a comparison of only the
  // start of the name would wrongly let it through.
  EXPECT_TRUE(DownloadBytes("https://LOCALHOST.example.invalid/").empty());
  EXPECT_TRUE(DownloadBytes("not an address").empty());
  // A real attempt at the unreachable address above would run into the connection's timeout, so
  // staying under a second shows that none was made.
  EXPECT_LT(::GetTickCount64() - start, 1000u);
  // The record holds all five requests in the order they were made, the one really fetched and the
  // malformed one included.
  EXPECT_EQ(RecordedSystem().downloads,
            (std::vector<Text>{server.Address(), "http://example.invalid/a", "http://10.255.255.1:81/",
                               "https://LOCALHOST.example.invalid/", "not an address"}));
}

// Over the limit a download asks nobody and fails; under a driver neither
// kind of refused request is recorded.
TEST(Win32System, AnOverLongAddressIsNeitherFetchedNorRecorded) {
  Winsock winsock;
  LoopbackServer server(HttpResponse("200 OK", "在线"));
  const Text longPath = "/pa?p=2:" + Text(10000, '1') + ":41";
  EXPECT_TRUE(DownloadBytes(server.Address(longPath.c_str())).empty());
  // The server was not asked: it still answers its first request.
  EXPECT_EQ(DownloadBytes(server.Address()), TextToBytes("在线"));

  // The driver is made only now, so the downloads above were real, and what follows is recorded
  // instead.
  auto driver = MakeUiDriver();
  EXPECT_FALSE(OpenUrl("tencent://message/?uin=" + Text(10000, '1')));
  EXPECT_TRUE(DownloadBytes("http://example.invalid" + longPath).empty());
  EXPECT_TRUE(OpenUrl("tencent://message/?uin=123"));
  // The short address shows that recording works, so the lack of the long one in the list means
  // that it was refused and not that nothing is recorded.
  EXPECT_EQ(RecordedSystem().openedUrls, std::vector<Text>{"tencent://message/?uin=123"});
  EXPECT_TRUE(RecordedSystem().downloads.empty());
}

}  // namespace
