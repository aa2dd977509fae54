// The window runtime's contract, run on both back ends: natively against the
// headless one and under Wine against real Win32 windows.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/system.h"
#include "platform/testing.h"
#include "tests/platform/unknown_controls.h"

namespace {

// The handlers are plain functions without arguments, so what they saw is kept in globals that the
// tests read. SetUp resets them before each test, except g_modalReturned, which OnOpenChildModal
// clears itself.
int g_created = 0;
int g_changed = 0;
int g_ticks = 0;
int g_clicks = 0;
int g_menuPicks = 0;
int g_mouseDowns = 0;
bool g_allowClose = true;
int g_lastAnswer = -1;
bool g_modalReturned = false;

void OnCreated() { ++g_created; }
void OnChanged() { ++g_changed; }
void OnTick() { ++g_ticks; }
void OnClick() { ++g_clicks; }
void OnMenuPick() { ++g_menuPicks; }
void OnMouseDown() { ++g_mouseDowns; }
bool CanClose() { return g_allowClose; }

// The handlers below open these forms and the forms hold pointers to the handlers, so one side has
// to be declared first.
extern const Form& ChildWindow();
extern const Form& ContractWindow();
extern const Form& InnerWindow();

// OpenWindow with Modal comes back when the window has closed, so the flag stays false for as long
// as the child is open. It tracks the child alone; the handlers that open the inner window leave
// it as it is.
void OnOpenChildModal() {
  g_modalReturned = false;
  OpenWindow(ChildWindow(), Modal);
  g_modalReturned = true;
}
void OnOpenInnerModal() { OpenWindow(InnerWindow(), Modal); }
void OnOpenInnerModeless() { OpenWindow(InnerWindow(), Modeless); }
// Until the box is answered the call doesn't return, and g_lastAnswer keeps its -1.
void OnAsk() { g_lastAnswer = ShowMessageBox("您确定要退出吗？", MessageBoxYesNoStyle); }
void OnStopTimer() { WriteControlProperty(ContractWindow(), "时钟1", TimerPeriodProperty, 0); }

// The static is built on the first call and each later call returns the same object, so tests and
// handlers name a window by calling its function. A row gives kind, name, parent, position, size,
// text and handler, then style and properties; an empty parent puts the control on the window
// itself. 按钮1 and 选择框1 share OnClick, so a click on either raises g_clicks.
const Form& ContractWindow() {
  static const Form form{
      "ContractWindow", "合同窗口", 50, 50, 400, 300,
      {
          {ControlKind::Edit, "编辑框1", "", 10, 10, 200, 24, "初始文本", &OnChanged},
          {ControlKind::Label, "标签1", "", 10, 40, 200, 24, "标签"},
          {ControlKind::Button, "按钮1", "", 10, 70, 80, 24, "按钮", &OnClick},
          {ControlKind::Button, "按钮2", "", 100, 70, 80, 24, "子窗口", &OnOpenChildModal},
          {ControlKind::Button, "按钮3", "", 190, 70, 80, 24, "问", &OnAsk},
          {ControlKind::Button, "按钮4", "", 280, 70, 80, 24, "停", &OnStopTimer},
          {ControlKind::Timer, "时钟1", "", 0, 0, 0, 0, "", &OnTick, NoStyle, {}, {{TimerPeriodProperty, 200}}},
          {ControlKind::Edit, "编辑框2", "", 10, 100, 200, 80, "", nullptr, MultiLine | ReadOnly | VerticalScroll},
          {ControlKind::Edit, "编辑框3", "", 220, 100, 160, 80, "", nullptr, MultiLine},
          {ControlKind::CheckBox, "选择框1", "", 10, 190, 100, 20, "选择", &OnClick},
          {ControlKind::Label, "标签2", "", 120, 190, 100, 20, "按下", nullptr, NoStyle, {}, {}, &OnMouseDown},
          {ControlKind::Menu, "菜单1", "", 0, 0, 0, 0, "菜单"},
          {ControlKind::MenuItem, "菜单项1", "菜单1", 0, 0, 0, 0, "选项", &OnMenuPick},
      },
      &OnCreated,
      &CanClose,
  };
  return form;
}

// 编辑框1, 按钮1, 标签2 and 菜单项1 exist here as in ContractWindow, so ExpectUnreachable can try either
// window by the same names. A control is thus found by its form and name together.
const Form& ChildWindow() {
  static const Form form{
      "ChildWindow", "子窗口", 80, 80, 240, 120,
      {
          {ControlKind::Edit, "编辑框1", "", 10, 10, 150, 24, "子"},
          {ControlKind::Button, "按钮1", "", 10, 40, 100, 24, "模态", &OnOpenInnerModal},
          {ControlKind::Button, "按钮2", "", 120, 40, 100, 24, "非模态", &OnOpenInnerModeless},
          // What ExpectUnreachable tries besides the button and the edit box.
          {ControlKind::Label, "标签2", "", 170, 10, 50, 20, "按下", nullptr, NoStyle, {}, {}, &OnMouseDown},
          {ControlKind::Menu, "菜单1", "", 0, 0, 0, 0, "菜单"},
          {ControlKind::MenuItem, "菜单项1", "菜单1", 0, 0, 0, 0, "选项", &OnMenuPick},
      }};
  return form;
}

const Form& InnerWindow() {
  static const Form form{"InnerWindow", "内窗口", 110, 110, 200, 100,
                         {{ControlKind::Edit, "编辑框1", "", 10, 10, 150, 24, "内"}}};
  return form;
}

// Two pages on a tab control, a button on each: only the page in view can be
// reached.
const Form& PagedWindow() {
  // The second button uses OnMenuPick instead of OnClick, so g_clicks counts the first page's
  // button and g_menuPicks the second's.
  static const Form form{
      "PagedWindow", "分页窗口", 60, 60, 300, 200,
      {
          {ControlKind::Tab, "选择夹1", "", 10, 10, 280, 160, ""},
          {ControlKind::TabPage, "第一页", "选择夹1", 0, 0, 280, 160, "第一页"},
          {ControlKind::Button, "按钮1", "第一页", 10, 30, 80, 24, "一", &OnClick},
          {ControlKind::TabPage, "第二页", "选择夹1", 0, 0, 280, 160, "第二页"},
          {ControlKind::Button, "按钮2", "第二页", 10, 30, 80, 24, "二", &OnMenuPick},
      }};
  return form;
}

// A modal window whose created handler at once opens another modal window,
// opened from a button of a modeless window.
const Form& NestingWindow() {
  static const Form form{"NestingWindow", "嵌套窗口", 90, 90, 220, 100,
                         {{ControlKind::Edit, "编辑框1", "", 10, 10, 150, 24, "嵌"}},
                         &OnOpenInnerModal};
  return form;
}
void OnOpenNestingModal() { OpenWindow(NestingWindow(), Modal); }
const Form& OpenerWindow() {
  static const Form form{"OpenerWindow", "开窗口", 70, 70, 200, 100,
                         {{ControlKind::Button, "按钮1", "", 10, 10, 100, 24, "打开", &OnOpenNestingModal}}};
  return form;
}

// Each test gets its own driver with ContractWindow open. GoogleTest runs TearDown even after a
// failed ASSERT in the test body, so the driver is stopped in that case too.
class Contract : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before Start, because opening the window already runs OnCreated.
    g_created = g_changed = g_ticks = g_clicks = g_menuPicks = g_mouseDowns = 0;
    g_allowClose = true;
    g_lastAnswer = -1;
    driver = MakeUiDriver();
    driver->Start([] { OpenWindow(ContractWindow(), Modeless); });
  }
  void TearDown() override { driver->Stop(); }
  std::unique_ptr<UiDriver> driver;
};

TEST_F(Contract, CreatedOnceWithFormValues) {
  EXPECT_EQ(g_created, 1);
  EXPECT_TRUE(driver->IsOpen(ContractWindow()));
  EXPECT_EQ(driver->ReadText(ContractWindow(), "编辑框1"), "初始文本");
  // An empty control name stands for the window itself, here for its caption.
  EXPECT_EQ(driver->ReadText(ContractWindow(), ""), "合同窗口");
  EXPECT_EQ(driver->Read(ContractWindow(), "按钮1", WidthProperty).Integer(), 80);
}

// A name that the form lacks reads as empty, takes no writes and no clicks,
// and measures nothing; each use is reported, and an unguarded one fails the
// test that made it.
TEST_F(Contract, UnknownControlNamesAreReported) {
  UnknownControlsExpected expected;
  // Starts at 1 by 1 so that the zeros below have to come from the call.
  TextExtent unknown{1, 1};
  EXPECT_EQ(driver->ReadText(ContractWindow(), "无此控件"), "");
  EXPECT_EQ(expected.Count(), 1);
  driver->Run([&] {
    WriteText(ContractWindow(), "无此控件", "文本");
    unknown = MeasureControlText(ContractWindow(), "无此控件", "中文");
  });
  // The write and the measuring add one report each, 1 + 2 = 3; the read and the click after them
  // make it 5.
  EXPECT_EQ(expected.Count(), 3);
  EXPECT_EQ(driver->ReadText(ContractWindow(), "无此控件"), "");
  EXPECT_EQ(unknown.width, 0);
  EXPECT_EQ(unknown.lineHeight, 0);
  EXPECT_FALSE(driver->Click(ContractWindow(), "无此控件"));
  EXPECT_EQ(expected.Count(), 5);
  // The form decides, open or not: a closed window's known names are no slip.
  EXPECT_EQ(driver->ReadText(ChildWindow(), "无此控件"), "");
  EXPECT_EQ(expected.Count(), 6);
  EXPECT_EQ(driver->ReadText(ChildWindow(), "编辑框1"), "");
  EXPECT_EQ(expected.Count(), 6);
}

TEST_F(Contract, AnUnknownControlNameFailsTheTest) {
  // No UnknownControlsExpected is in scope here, so each use fails the test and the macro catches
  // that failure. The form for all threads also catches a failure raised on a thread other than
  // the test's own.
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(driver->ReadText(ContractWindow(), "无此控件"),
                                         "ContractWindow has no control named");
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(driver->Run([] { WriteText(ContractWindow(), "无此控件", "文本"); }),
                                         "ContractWindow has no control named");
}

TEST_F(Contract, WritesTakeEffectAtOnceAndRaiseChanged) {
  Text seen;
  driver->Run([&] {
    Text t = "一元二次方程√±≥＜";
    WriteText(ContractWindow(), "编辑框1", t);
    t[0] = 'x';  // the control holds its own copy
    seen = ReadText(ContractWindow(), "编辑框1");
  });
  EXPECT_EQ(seen, "一元二次方程√±≥＜");
  EXPECT_EQ(g_changed, 1);
  driver->Type(ContractWindow(), "编辑框1", "王小明");
  EXPECT_EQ(driver->ReadText(ContractWindow(), "编辑框1"), "王小明");
  // The bound allows for one change per typed character as well as one for the whole text.
  EXPECT_GE(g_changed, 2);
  driver->Run([] { WriteText(ContractWindow(), "标签1", "关于本软件"); });
  EXPECT_EQ(driver->ReadText(ContractWindow(), "标签1"), "关于本软件");
  const Text longText(20000, 'a');
  driver->Run([&] { WriteText(ContractWindow(), "编辑框2", longText + "\r\n" + "第二行"); });
  EXPECT_EQ(driver->ReadText(ContractWindow(), "编辑框2"), longText + "\r\n第二行");
}

// A user's typing stops at the length a box of its kind takes; the program's
// own writes keep their whole text, and its appends to a multi-line box too.
TEST_F(Contract, TypingStopsAtTheBoxsLimitWritesDoNot) {
  struct Case {
    const char* description;
    const char* box;
    int limit;
  } cases[] = {
      {"single-line box", "编辑框1", SingleLineTypingLimit},
      {"multi-line box", "编辑框3", MultiLineTypingLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // 233 characters over the limit, so a cut at the limit shows in the text. ASCII digits take
    // one byte each, so bytes and characters agree in the sizes below.
    const Text huge(c.limit + 233, '7');
    EXPECT_TRUE(driver->Type(ContractWindow(), c.box, huge));
    EXPECT_EQ(driver->ReadText(ContractWindow(), c.box), huge.substr(0, c.limit));
    driver->Run([&] { WriteText(ContractWindow(), c.box, huge); });
    EXPECT_EQ(driver->ReadText(ContractWindow(), c.box), huge);
  }
  driver->Run([] {
    for (int i = 0; i < 3; ++i) AppendEditText(ContractWindow(), "编辑框3", Text(MultiLineTypingLimit, '8') + "\r\n");
  });
  const Text grown = driver->ReadText(ContractWindow(), "编辑框3");
  // The box still holds the limit + 233 characters written above, and each of the three appends
  // adds the limit plus 2 for the line break.
  EXPECT_EQ(grown.size(), static_cast<size_t>(MultiLineTypingLimit + 233 + 3 * (MultiLineTypingLimit + 2)));
  EXPECT_EQ(grown.substr(grown.size() - 4), "88\r\n");
}

// Appending to a box adds to what it shows, the user's own typing included,
// and raises one change as a write does.
TEST_F(Contract, AppendsJoinWhatTheBoxShows) {
  EXPECT_TRUE(driver->Type(ContractWindow(), "编辑框1", "王"));
  driver->Run([] { AppendEditText(ContractWindow(), "编辑框3", "第一行"); });
  // Type replaces the contents, so 第一行 is gone and the next append joins onto 你好.
  EXPECT_TRUE(driver->Type(ContractWindow(), "编辑框3", "你好"));
  const int before = g_changed;
  driver->Run([] {
    AppendEditText(ContractWindow(), "编辑框3", "\r\n第二行");
    AppendEditText(ContractWindow(), "编辑框1", "小明");
  });
  EXPECT_EQ(driver->ReadText(ContractWindow(), "编辑框3"), "你好\r\n第二行");
  EXPECT_EQ(driver->ReadText(ContractWindow(), "编辑框1"), "王小明");
  EXPECT_EQ(g_changed, before + 1);  // 编辑框1's handler counts
}

TEST_F(Contract, ClicksReachHandlers) {
  EXPECT_TRUE(driver->Click(ContractWindow(), "按钮1"));
  EXPECT_EQ(g_clicks, 1);
  EXPECT_TRUE(driver->SelectMenu(ContractWindow(), "菜单项1"));
  EXPECT_EQ(g_menuPicks, 1);
  EXPECT_TRUE(driver->MouseDown(ContractWindow(), "标签2"));
  EXPECT_EQ(g_mouseDowns, 1);
  driver->Run([] { WriteControlProperty(ContractWindow(), "按钮1", DisabledProperty, 1); });
  EXPECT_FALSE(driver->Click(ContractWindow(), "按钮1"));
  EXPECT_EQ(g_clicks, 1);
  // The check box shares OnClick with 按钮1, so a click here raises g_clicks too; the box's own
  // state is what tells that it was ticked.
  EXPECT_TRUE(driver->Click(ContractWindow(), "选择框1"));
  EXPECT_EQ(driver->Read(ContractWindow(), "选择框1", CheckedProperty).Integer(), 1);
}

// What a user can do to a window that cannot take input: nothing.
void ExpectUnreachable(UiDriver& driver, Window window) {
  EXPECT_FALSE(driver.IsUsable(window));
  // The window has to be open and to have 按钮1, 菜单项1, 标签2 and 编辑框1, since an unknown name would be
  // refused for another reason and reported. The counters are compared with their values on entry,
  // so a test may call this after clicks have been counted.
  const int clicks = g_clicks, picks = g_menuPicks, downs = g_mouseDowns;
  EXPECT_FALSE(driver.Click(window, "按钮1"));
  EXPECT_FALSE(driver.SelectMenu(window, "菜单项1"));
  EXPECT_FALSE(driver.MouseDown(window, "标签2"));
  EXPECT_FALSE(driver.Type(window, "编辑框1", "键入"));
  // false means that the request couldn't reach the window at all; a window that is asked and
  // refuses gives true, as in CanCloseAnswerKeepsWindowOpen.
  EXPECT_FALSE(driver.CloseWindow(window));
  EXPECT_EQ(g_clicks, clicks);
  EXPECT_EQ(g_menuPicks, picks);
  EXPECT_EQ(g_mouseDowns, downs);
  EXPECT_NE(driver.ReadText(window, "编辑框1"), "键入");
  EXPECT_TRUE(driver.IsOpen(window));
}

TEST_F(Contract, AModalWindowDisablesTheOthersUntilItCloses) {
  EXPECT_TRUE(driver->IsUsable(ContractWindow()));
  // Click returns while OnOpenChildModal is still inside OpenWindow, so the test can go on to work
  // with the child.
  EXPECT_TRUE(driver->Click(ContractWindow(), "按钮2"));
  EXPECT_TRUE(driver->IsUsable(ChildWindow()));
  ExpectUnreachable(*driver, ContractWindow());
  EXPECT_TRUE(driver->Type(ChildWindow(), "编辑框1", "改"));
  EXPECT_EQ(driver->ReadText(ChildWindow(), "编辑框1"), "改");
  // Timers of a disabled window keep running.
  const int ticks = g_ticks;
  // 1050 ms hold five full periods of the 200 ms timer, which leaves ample room for the one tick
  // asked for.
  driver->AdvanceClock(1050);
  EXPECT_GT(g_ticks, ticks);

  EXPECT_TRUE(driver->CloseWindow(ChildWindow()));
  EXPECT_TRUE(g_modalReturned);
  EXPECT_TRUE(driver->IsUsable(ContractWindow()));
  EXPECT_FALSE(driver->IsUsable(ChildWindow()));  // closed
  EXPECT_TRUE(driver->Click(ContractWindow(), "按钮1"));
  EXPECT_EQ(g_clicks, 1);
}

TEST_F(Contract, NestedModalWindowsGiveInputBackOneByOne) {
  driver->Click(ContractWindow(), "按钮2");
  EXPECT_TRUE(driver->Click(ChildWindow(), "按钮1"));
  EXPECT_TRUE(driver->IsUsable(InnerWindow()));
  ExpectUnreachable(*driver, ChildWindow());
  ExpectUnreachable(*driver, ContractWindow());
  // The inner window gives input back to the child alone; the contract window stays disabled until
  // the child, which disabled it, has closed.
  EXPECT_TRUE(driver->CloseWindow(InnerWindow()));
  EXPECT_TRUE(driver->IsUsable(ChildWindow()));
  EXPECT_FALSE(driver->IsUsable(ContractWindow()));
  EXPECT_FALSE(g_modalReturned);
  EXPECT_TRUE(driver->CloseWindow(ChildWindow()));
  EXPECT_TRUE(g_modalReturned);
  EXPECT_TRUE(driver->IsUsable(ContractWindow()));
}

TEST_F(Contract, AModelessWindowBesideAModalOneTakesInput) {
  driver->Click(ContractWindow(), "按钮2");
  EXPECT_TRUE(driver->Click(ChildWindow(), "按钮2"));
  EXPECT_FALSE(g_modalReturned);  // the child's handler returned; its own loop goes on
  EXPECT_TRUE(driver->IsUsable(InnerWindow()));
  EXPECT_TRUE(driver->IsUsable(ChildWindow()));
  EXPECT_FALSE(driver->IsUsable(ContractWindow()));
  EXPECT_TRUE(driver->Type(InnerWindow(), "编辑框1", "键入"));
  EXPECT_EQ(driver->ReadText(InnerWindow(), "编辑框1"), "键入");
  // Closing the modal window frees the window it disabled and leaves the modeless one open, though
  // a handler of the closed window opened it.
  EXPECT_TRUE(driver->CloseWindow(ChildWindow()));
  EXPECT_TRUE(driver->IsUsable(ContractWindow()));
  EXPECT_TRUE(driver->IsUsable(InnerWindow()));
  EXPECT_TRUE(driver->CloseWindow(InnerWindow()));
}

TEST_F(Contract, AWindowDisabledByTheProgramTakesNoInput) {
  // Disabling the window by its empty name shuts out input just as an open modal window does, and
  // writing 0 undoes it.
  driver->Run([] { WriteControlProperty(ContractWindow(), "", DisabledProperty, 1); });
  ExpectUnreachable(*driver, ContractWindow());
  driver->Run([] { WriteControlProperty(ContractWindow(), "", DisabledProperty, 0); });
  EXPECT_TRUE(driver->IsUsable(ContractWindow()));
  EXPECT_TRUE(driver->Click(ContractWindow(), "按钮1"));
  EXPECT_EQ(g_clicks, 1);
}

TEST_F(Contract, OnlyThePageInViewTakesInput) {
  driver->Run([] { OpenWindow(PagedWindow(), Modeless); });
  EXPECT_TRUE(driver->Click(PagedWindow(), "按钮1"));
  EXPECT_FALSE(driver->Click(PagedWindow(), "按钮2"));
  EXPECT_EQ(g_clicks, 1);
  EXPECT_EQ(g_menuPicks, 0);
  // Clicking a page by its name brings it into view. Pages count from 0, so the second one reads
  // as 1.
  EXPECT_TRUE(driver->Click(PagedWindow(), "第二页"));
  EXPECT_EQ(driver->Read(PagedWindow(), "选择夹1", CurrentPageProperty).Integer(), 1);
  EXPECT_TRUE(driver->Click(PagedWindow(), "按钮2"));
  EXPECT_FALSE(driver->Click(PagedWindow(), "按钮1"));
  EXPECT_EQ(g_clicks, 1);
  EXPECT_EQ(g_menuPicks, 1);
}

TEST_F(Contract, AModalWindowOpenedWhileItsOpenerIsCreatedKeepsBothModal) {
  driver->Run([] { OpenWindow(OpenerWindow(), Modeless); });
  // The click opens NestingWindow, whose created handler opens InnerWindow before it returns. Two
  // modal windows are now open at once, and the one opened last has the input.
  EXPECT_TRUE(driver->Click(OpenerWindow(), "按钮1"));
  ASSERT_TRUE(driver->IsOpen(InnerWindow()));
  EXPECT_TRUE(driver->IsUsable(InnerWindow()));
  EXPECT_FALSE(driver->IsUsable(NestingWindow()));
  EXPECT_FALSE(driver->IsUsable(OpenerWindow()));
  EXPECT_TRUE(driver->CloseWindow(InnerWindow()));
  // The window that opened it is modal in its turn.
  EXPECT_TRUE(driver->IsUsable(NestingWindow()));
  EXPECT_FALSE(driver->IsUsable(OpenerWindow()));
  EXPECT_FALSE(driver->IsUsable(ContractWindow()));
  EXPECT_TRUE(driver->CloseWindow(NestingWindow()));
  EXPECT_TRUE(driver->IsUsable(OpenerWindow()));
  EXPECT_TRUE(driver->IsUsable(ContractWindow()));
}

TEST_F(Contract, ModalOpenReturnsOnlyAfterClose) {
  driver->Click(ContractWindow(), "按钮2");
  EXPECT_TRUE(driver->IsOpen(ChildWindow()));
  EXPECT_FALSE(g_modalReturned);
  driver->Run([] { WriteText(ChildWindow(), "编辑框1", "改"); });
  driver->CloseWindow(ChildWindow());
  EXPECT_FALSE(driver->IsOpen(ChildWindow()));
  EXPECT_TRUE(g_modalReturned);
  EXPECT_EQ(driver->ReadText(ChildWindow(), "编辑框1"), "");  // gone with its window
  driver->Click(ContractWindow(), "按钮2");
  EXPECT_EQ(driver->ReadText(ChildWindow(), "编辑框1"), "子");  // afresh from the form
  driver->CloseWindow(ChildWindow());
}

TEST_F(Contract, CanCloseAnswerKeepsWindowOpen) {
  g_allowClose = false;
  EXPECT_TRUE(driver->CloseWindow(ContractWindow()));  // asked, and refused
  EXPECT_TRUE(driver->IsOpen(ContractWindow()));
  // CanClose is asked again at the next attempt, so the same window closes once the answer has
  // changed.
  g_allowClose = true;
  driver->CloseWindow(ContractWindow());
  EXPECT_FALSE(driver->IsOpen(ContractWindow()));
}

TEST_F(Contract, MessageBoxWaitsForTheAnswer) {
  driver->Click(ContractWindow(), "按钮3");
  auto box = driver->PendingMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "您确定要退出吗？");
  EXPECT_EQ(box->style, MessageBoxYesNoStyle);
  EXPECT_EQ(g_lastAnswer, -1);
  driver->AnswerMessageBox(NoButtonResult);
  EXPECT_EQ(g_lastAnswer, NoButtonResult);
  EXPECT_FALSE(driver->PendingMessageBox().has_value());
  driver->Click(ContractWindow(), "按钮3");
  driver->AnswerMessageBox(YesButtonResult);
  EXPECT_EQ(g_lastAnswer, YesButtonResult);
}

TEST_F(Contract, TimersFireAtTheirPeriodAndStopAtZero) {
  driver->AdvanceClock(1050);
  const int ticks = g_ticks;
  // 1050 / 200 gives 5 full periods. The bounds 3 and 6 leave room for real window timers, whose
  // ticks can come late or be merged.
  EXPECT_GE(ticks, 3);
  EXPECT_LE(ticks, 6);
  driver->Click(ContractWindow(), "按钮4");
  // Read again after the click, since more ticks may have come before the handler set the period
  // to 0.
  const int stopped = g_ticks;
  driver->AdvanceClock(600);
  EXPECT_EQ(g_ticks, stopped);
}

TEST_F(Contract, TextMeasuresInTheControlsOwnFont) {
  TextExtent chinese, latin, both, empty, large;
  driver->Run([&] {
    chinese = MeasureControlText(ContractWindow(), "标签1", "中文");
    // Two letters and two spaces are four half ems of 6 pixels, 24 in the in-memory model, so
    // trailing spaces count in the width.
    latin = MeasureControlText(ContractWindow(), "标签1", "ab  ");
    both = MeasureControlText(ContractWindow(), "标签1", "中文ab  ");
    empty = MeasureControlText(ContractWindow(), "标签1", "");
    // This comes after the measurements above, which need the form's own font. In the in-memory
    // model 中文 then grows from 2 * 12 = 24 to 2 * 24 = 48.
    WriteFontMember(ContractWindow(), "标签1", FontMember::Height, 24);
    large = MeasureControlText(ContractWindow(), "标签1", "中文");
  });
  EXPECT_GT(latin.width, 0);
  EXPECT_EQ(both.width, chinese.width + latin.width);
  EXPECT_EQ(empty.width, 0);
  EXPECT_GT(empty.lineHeight, 0);
  EXPECT_EQ(empty.lineHeight, chinese.lineHeight);
  EXPECT_GT(large.width, chinese.width);
  EXPECT_GT(large.lineHeight, chinese.lineHeight);
#ifndef _WIN32
  // The in-memory model is the forms' own face: a Chinese character one em,
  // anything else half an em, a line one em, 12 pixels unless named.
  EXPECT_EQ(chinese.width, 24);
  EXPECT_EQ(latin.width, 24);
  EXPECT_EQ(chinese.lineHeight, 12);
  EXPECT_EQ(large.width, 48);
  EXPECT_EQ(large.lineHeight, 24);
#endif
}

// The driver's clock, on both back ends: it starts at the moment a test run
// chooses, or at the fixed default, and never at the machine's own time.
void SetChosenMoment(const char* text) {
#ifdef _WIN32
  // On Windows _putenv_s with an empty value removes the variable, so nullptr leaves it unset on
  // both platforms.
  _putenv_s("QUILL_TEST_NOW", text ? text : "");
#else
  if (text)
    setenv("QUILL_TEST_NOW", text, 1);
  else
    unsetenv("QUILL_TEST_NOW");
#endif
}

// Text that can't be read as a moment has the same effect as no text: the clock starts at the
// fixed default, 2026-12-21 9:00:00.
struct ChosenMoment {
  const char* description;
  const char* chosen;  // nullptr: not set
  DateTime expected;
};

TEST(DriverClock, StartsAtTheChosenMomentAndRunsFromThere) {
  const char* outer = std::getenv("QUILL_TEST_NOW");
  // Copied, because a later change of the environment may invalidate the pointer from getenv.
  // After the loop outer just tells whether the variable was set.
  const std::string saved = outer ? outer : "";
  const ChosenMoment rows[] = {
      {"nothing chosen", nullptr, MakeDateTime(2026, 12, 21, 9, 0, 0)},
      {"a new year two seconds away", "2026-12-31 23:59:58", MakeDateTime(2026, 12, 31, 23, 59, 58)},
      {"the program's own form", "2024年2月29日9时5分3秒", MakeDateTime(2024, 2, 29, 9, 5, 3)},
      {"no date at all", "soon", MakeDateTime(2026, 12, 21, 9, 0, 0)},
  };
  for (const ChosenMoment& row : rows) {
    SCOPED_TRACE(row.description);
    // Set before the driver is made, so that its clock can start from it.
    SetChosenMoment(row.chosen);
    auto driver = MakeUiDriver();
    driver->Start([] {});
    DateTime start = 0, later = 0;
    driver->Run([&] { start = CurrentDateTime(); });
    driver->AdvanceClock(2000);
    driver->Run([&] { later = CurrentDateTime(); });
    driver->Stop();
    // Real windows run on real time: a second of slack for the start.
    EXPECT_LE(std::fabs(DateTimeDifference(start, row.expected, SecondsUnit)), 1.0);
    // AdvanceClock(2000) moves the clock by 2 s or, on real time, a little more. From 2026-12-31
    // 23:59:58 this passes into 2027, so the difference has to carry across the year.
    EXPECT_GE(DateTimeDifference(later, start, SecondsUnit), 2.0);
    EXPECT_LE(DateTimeDifference(later, start, SecondsUnit), 4.0);
  }
  // Puts the variable back as it was found, set or unset, so that later tests in the process don't
  // inherit the last row's value.
  SetChosenMoment(outer ? saved.c_str() : nullptr);
}

}  // namespace
