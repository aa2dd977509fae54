// The lunar calendar clock tool and the two lunar-calendar controls on the
// headless back end: the virtual clock drives the ticks, and the clock
// settings and shutdowns are recorded, never done.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "lunar/lunar_calendar.h"
#include "lunar/lunar_names.h"
#include "calendar/lunar_clock_window.h"
#include "services/assets.h"
#include "platform/headless/headless.h"
#include "platform/lunar_controls.h"
#include "platform/testing.h"
#include "platform/ui_core.h"
#include "tests/lunar/calendar_test_support.h"

namespace {

// The window is named by a call rather than kept in a variable, so the fixture's helpers work the
// same before opening, after closing and after reopening.
Window Tool() {
  return LunarClockWindow();
}
// Both sides of a comparison go through this, literals included. Text holds Chinese characters as
// two-byte code-page-936 pairs, which is why byte counts such as 11 or 19 appear below; UTF-8
// keeps a failure message readable.
std::string U(const Text& text) {
  return TextToUtf8(text);
}

// Indexed by Page, so the names and the enumerators must stay in the same order. The enumerators
// also equal the tab's page numbers, counted from 0, which TabRule compares directly.
constexpr const char* kPages[] = {"LunarPage", "SolarPage", "CalendarCardPage", "TimePage", "TasksPage"};
enum Page { LunarPage, SolarPage, CardPage, TimePage, TasksPage };

// These variables belong to the program and not to the window, so they outlive a closed window and
// would carry over from one test to the next. Everything goes to 0 before a window opens, which
// lets a test see that opening turns ClockFollowsSystem to 1.
void ResetToolState() {
  ClockFollowsSystem = ClockHour = ClockMinute = ClockSecond = 0;
  EyeReminderOn = TaskReminderOn = ShutdownOn = TimeFreezeOn = EyeReminderCount = 0;
}

// Adds nothing between the parts, because each essay paragraph already carries its own line
// breaks.
Text Joined(const std::vector<Text>& parts) {
  Text out;
  for (const Text& p : parts) out += p;
  return out;
}

// Expected values come from the same FourPillarsOf the program can call, so the tests check which
// moment reaches the conversion, not the pillar arithmetic itself. Four pillars of 4 bytes and
// three blanks make 19 bytes; a moment beyond the calendar leaves just the three blanks.
Text PillarsOf(DateTime moment) {
  const auto p = FourPillarsOf(moment);
  return p[0] + " " + p[1] + " " + p[2] + " " + p[3];
}

// Groups four control properties so that one comparison covers position and size together. The
// defaulted equality serves EXPECT_EQ, and PrintTo below shows the numbers when it fails.
struct Place {
  int left, top, width, height;
  bool operator==(const Place&) const = default;
};

void PrintTo(const Place& p, std::ostream* os) {
  *os << "(" << p.left << ", " << p.top << ", " << p.width << ", " << p.height << ")";
}

// Each test gets its own driver and starts from zeroed tool variables. A test normally calls
// OpenAt first, then acts through the short helpers, which address the tool's window by control
// name. Time stands still unless Seconds moves it, so the values expected right after opening are
// exact.
class LunarClock : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToolState();
    driver = MakeUiDriver();
  }
  void TearDown() override { driver->Stop(); }

  // The clock must be set before the session starts, because the window fills its boxes, calendars
  // and card from the clock as it opens. The ASSERT ends just this helper, so a test whose window
  // failed to open still runs on.
  void OpenAt(DateTime moment) {
    SetVirtualClock(moment);
    driver->Start([] { OpenWindow(LunarClockWindow(), Modeless); });
    ASSERT_TRUE(driver->IsOpen(Tool()));
  }
  // The session is already running after CloseWindow, so the window is opened inside Run instead
  // of Start. The virtual clock and the tool variables keep their values, which is what the
  // reopening test depends on.
  void Reopen() {
    driver->Run([] { OpenWindow(LunarClockWindow(), Modeless); });
  }

  // Turns milliseconds into days, the unit of a DateTime. No offset is added, so the virtual clock
  // and DateTime share the same day zero; half a day is 43200000 ms, which gives 0.5.
  DateTime Now() const { return VirtualClockMs() / 1000 / 86400.0; }
  PropertyValue Read(const char* control, Property p) { return driver->Read(Tool(), control, p); }
  int ReadInt(const char* control, Property p) { return Read(control, p).Integer(); }
  double ReadNumber(const char* control, Property p) { return Read(control, p).Number(); }
  Text ReadText(const char* control) { return driver->ReadText(Tool(), control); }
  void Type(const char* control, std::string_view text) { driver->Type(Tool(), control, text); }
  void Click(const char* control) { driver->Click(Tool(), control); }
  void Select(Page page) { driver->Click(Tool(), kPages[page]); }
  // Goes forward in steps of one second instead of one jump, so the window's timer gets its turn
  // at every second. The tasks fire on one exact second, and the time freeze puts the clock back
  // during a tick, so the next step must start from the held time.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) driver->AdvanceClock(1000);
  }
  bool Visible(const char* control) { return ReadInt(control, VisibleProperty) == 1; }
  // The control stores the opposite flag, so 0 means that it can be used.
  bool Enabled(const char* control) { return ReadInt(control, DisabledProperty) == 0; }
  Place PlaceOf(const char* control) {
    return {ReadInt(control, LeftProperty), ReadInt(control, TopProperty), ReadInt(control, WidthProperty),
            ReadInt(control, HeightProperty)};
  }
  // Copies the drawing operations while inside the session, so the result stays valid after later
  // ticks and can be compared with a newer drawing. The list is empty when the window or the
  // canvas is not there; callers check the size or use at(), which throws on a missing entry.
  std::vector<runtime::CanvasOp> ClockDrawing() {
    std::vector<runtime::CanvasOp> ops;
    driver->Run([&] {
      if (runtime::WindowInstance* w = runtime::FindInstance(LunarClockWindow()))
        if (runtime::ControlState* c = w->Find("画板1")) ops = c->canvas;
    });
    return ops;
  }
  // Splits the list's text at its line breaks. An empty text gives no lines, but a trailing break
  // counts as one more empty line: "a\r\n" gives "a" and "". A size of 24 therefore also shows
  // that the text does not end in a break.
  std::vector<Text> TermLines() {
    std::vector<Text> lines;
    const Text items = Read("选择列表框1", ListItemsProperty).AsText();
    size_t start = 0;
    while (start <= items.size() && !items.empty()) {
      const size_t end = items.find("\r\n", start);
      lines.push_back(items.substr(start, end == Text::npos ? Text::npos : end - start));
      if (end == Text::npos) break;
      start = end + 2;
    }
    return lines;
  }
  // The message box now open, answered with OK; nullopt when none is open.
  std::optional<ShownMessageBox> TakeBox() {
    // The box is fetched before it is answered, so its text, title and style can still be examined
    // after it has closed.
    auto box = driver->PendingMessageBox();
    if (box) driver->AnswerMessageBox(OkButtonResult);
    return box;
  }

  // Made anew in SetUp. A test that needs several sessions must reset this before making the next
  // driver, as the interval test does.
  std::unique_ptr<UiDriver> driver;
};

// ---------------------------------------------------------------- opening

TEST_F(LunarClock, OpensOnTheLunarPageWithEveryBoxFilled) {
  const DateTime opened = MakeDateTime(2012, 5, 1, 8, 30, 15);  // a Tuesday, 农历四月十一
  OpenAt(opened);
  EXPECT_EQ(U(ReadText("")), U("农历时钟工具"));
  EXPECT_EQ(ReadInt("选择夹1", CurrentPageProperty), 0);
  EXPECT_EQ(PlaceOf("选择夹1"), (Place{4, 4, 380, 326}));
  // The window is 14 pixels wider and 38 higher than the tab: 380 + 14 = 394 and 326 + 38 = 364.
  // The same margins hold for the other pages in kPageCases.
  EXPECT_EQ(PlaceOf(""), (Place{50, 50, 394, 364}));
  // Compares the whole record, so this also shows that the setting was made exactly once.
  EXPECT_EQ(RecordedSystem().visualStyles, std::vector<int>{1});
  EXPECT_EQ(ClockFollowsSystem, 1);

  // The lunar month calendar on today, in the solar view.
  EXPECT_EQ(ReadNumber("农历月历1", DateValueProperty), opened);
  // View 1 lays the calendar out by solar months and view 0 by lunar months; the two radio buttons
  // switch between them.
  EXPECT_EQ(ReadInt("农历月历1", CalendarViewProperty), 1);
  EXPECT_EQ(ReadInt("单选框1", CheckedProperty), 1);
  EXPECT_EQ(ReadInt("单选框2", CheckedProperty), 0);
  EXPECT_TRUE(Visible("农历月历1"));
  EXPECT_FALSE(Visible("编辑框农历"));

  // Both converters: the upper on this moment, the lower on the date box's
  // first day, today, at this time.
  EXPECT_EQ(U(ReadText("公历柱编辑框")), U(PillarsOf(opened)));
  EXPECT_EQ(ReadNumber("农历日期框1", DateValueProperty), MakeDateTime(2012, 5, 1));
  EXPECT_EQ(U(ReadText("立春编辑框3")), U(PillarsOf(opened)));
  EXPECT_EQ(U(ReadText("公历秒1")), U("15"));

  // The card.
  EXPECT_EQ(U(ReadText("透明标签1")), U("2012年5月"));
  EXPECT_EQ(U(ReadText("透明标签2")), U("1"));
  EXPECT_EQ(U(ReadText("透明标签3")), U("星期二"));
  EXPECT_EQ(U(ReadText("透明标签5")), U("农历:二零一二年四月十一"));
  EXPECT_EQ(U(ReadText("透明标签6")), U("四柱:" + PillarsOf(opened)));
  EXPECT_EQ(U(ReadText("透明标签4")), U("时间:时 时 分分秒秒"));  // until the first tick

  // The task times: now, an hour ahead, ten minutes ahead, now.
  EXPECT_EQ(U(ReadText("编辑框2")), U("2012年5月1日8时30分15秒"));
  EXPECT_EQ(U(ReadText("编辑框4")), U("2012年5月1日9时30分15秒"));
  EXPECT_EQ(U(ReadText("编辑框6")), U("2012年5月1日8时40分15秒"));
  EXPECT_EQ(U(ReadText("编辑框7")), U("2012年5月1日8时30分15秒"));
  // This box keeps the full moment, time included, while the lower converter's date box above
  // starts at midnight. Confirming a clock setting later takes the day from here and the time from
  // the three time boxes.
  EXPECT_EQ(ReadNumber("公历日期框1", DateValueProperty), opened);

  // The essays wait in their hidden boxes, the caret at the beginning.
  EXPECT_EQ(ReadText("编辑框农历"), Joined(LunarCalendarEssay()) + "    ");
  EXPECT_EQ(ReadText("编辑框公历"), Joined(SolarCalendarEssay()));
  EXPECT_EQ(ReadInt("编辑框农历", SelectionStartProperty), 1);

  // The set-time boxes keep their form texts until the first tick.
  EXPECT_EQ(U(ReadText("公历时编辑框1")), U("23"));
  // The first tick reads 8:30:16, a second after opening, so the seconds box shows 16 while the
  // task times above still hold 15.
  Seconds(1);
  EXPECT_EQ(U(ReadText("公历时编辑框1")), U("8"));
  EXPECT_EQ(U(ReadText("公历分编辑框1")), U("30"));
  EXPECT_EQ(U(ReadText("公历秒编辑框1")), U("16"));
  EXPECT_EQ(U(ReadText("透明标签4")), U("08:30:16"));
}

TEST_F(LunarClock, FormHoldsTheTimeZonesAndTheTaskCaptions) {
  OpenAt(MakeDateTime(2012, 5, 1, 8, 0, 0));
  const Text zones = Read("组合框1", ListItemsProperty).AsText();
  // Counting starts at 1 because the lines are separated, not ended, by breaks: 77 breaks make 78
  // zones. The search goes on 2 bytes after each hit to step over the break just found.
  int lines = 1;
  for (size_t i = zones.find("\r\n"); i != Text::npos; i = zones.find("\r\n", i + 2)) ++lines;
  EXPECT_EQ(lines, 78);
  EXPECT_EQ(U(ReadText("组合框1")), U("(GMT+08:00)北京，重庆，香港特别行政区，乌鲁木齐"));
  EXPECT_EQ(ReadInt("组合框1", SelectedIndexProperty), 59);
  // -1 stands for no selection, so this list opens with nothing chosen.
  EXPECT_EQ(ReadInt("组合框2", SelectedIndexProperty), -1);
  // Room for the boxes laid over the captions: 28 blanks, and 5 for the interval.
  EXPECT_EQ(ReadText("标签11"), "自" + SpaceText(28) + "起，每隔" + SpaceText(5) + "分钟提醒一次。");
  EXPECT_EQ(ReadText("标签15"), "将时间一直固定在:" + SpaceText(28) + "不变!");
  for (const char* box : {"编辑框2", "编辑框3", "编辑框4", "编辑框5", "编辑框6", "编辑框7"})
    EXPECT_EQ(ReadInt(box, BackgroundColorProperty), 0xC0C0C0) << box;
  EXPECT_EQ(ReadInt("透明标签2", TextColorProperty), 0x808000);  // a Tuesday
}

// ---------------------------------------------------------------- the tab rule

struct PageCase {
  // One row for each page: the place expected for the tab, the outer size of the window, and
  // whether the card with its labels shows. The description also names the test.
  const char* description;
  Page page;
  Place tab;
  int windowWidth, windowHeight;
  bool cardShown;
};

// Each window size is the tab's size plus 14 and 38 pixels. For the card page that is 250 + 14 =
// 264 by 290 + 38 = 328. A change to a tab's size therefore has to change both halves of its row.
const PageCase kPageCases[] = {
    {"Solar", SolarPage, {4, 4, 287, 218}, 301, 256, false},
    {"CalendarCard", CardPage, {4, 4, 250, 290}, 264, 328, true},
    {"Time", TimePage, {4, 4, 410, 312}, 424, 350, false},
    {"Tasks", TasksPage, {4, 4, 380, 286}, 394, 324, false},
    {"LunarAgain", LunarPage, {4, 4, 380, 326}, 394, 364, false},
};

// Without this, gtest would print a failing parameter as raw bytes, since it knows no other way to
// show the struct. The same holds for the other case types below.
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.description;
}

// Takes the window helpers from LunarClock and the table row from the gtest interface, so each
// page runs in its own fresh session.
class TabRule : public LunarClock, public ::testing::WithParamInterface<PageCase> {};

TEST_P(TabRule, SizesTheTabAndTheWindowAndPlacesTheCardLabels) {
  const PageCase& c = GetParam();
  OpenAt(MakeDateTime(2012, 5, 1, 8, 0, 0));
  // Where the user dragged the window, it stays: only its size follows the page.
  driver->Run([] { MoveControl(LunarClockWindow(), "", 130, 95, 394, 364); });
  // The window opens on the lunar page, so pressing that tab at once would be no change of page.
  // Going by way of the tasks page makes the return a real switch that has to restore the lunar
  // sizes.
  if (c.page == LunarPage) Select(TasksPage);
  Select(c.page);
  EXPECT_EQ(ReadInt("选择夹1", CurrentPageProperty), c.page);
  EXPECT_EQ(PlaceOf("选择夹1"), c.tab);
  EXPECT_EQ(PlaceOf(""), (Place{130, 95, c.windowWidth, c.windowHeight}));
  EXPECT_EQ(Visible("图片框4"), c.cardShown);
  // The card's labels are not hidden on other pages but shrunk to one pixel at (1, 1). Their
  // place, and not their visibility, therefore tells whether the card is laid out.
  EXPECT_EQ(PlaceOf("透明标签2"), c.cardShown ? (Place{52, 54, 81, 58}) : (Place{1, 1, 1, 1}));
  EXPECT_EQ(PlaceOf("透明标签6"), c.cardShown ? (Place{8, 189, 168, 18}) : (Place{1, 1, 1, 1}));
}

// The description ends up in the test's name, and gtest needs those names to differ within a
// suite, so no two rows may share one.
INSTANTIATE_TEST_SUITE_P(LunarClock, TabRule, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return NameOf(info.param.description); });

TEST_F(LunarClock, TimePageComesBackInFollowingLayoutButKeepsModifyMode) {
  OpenAt(MakeDateTime(2012, 5, 1, 8, 0, 0));
  Select(TimePage);
  EXPECT_FALSE(Enabled("公历日期框1"));
  // Button 11 starts modify mode: the clock stops following the system, and the confirm button 9,
  // the cancel button 1 and the date box become usable.
  Click("按钮11");
  EXPECT_EQ(ClockFollowsSystem, 0);
  EXPECT_TRUE(Enabled("按钮9"));
  Select(TasksPage);
  Select(TimePage);
  // Coming back to the page lays out its buttons as if the clock were being followed, yet
  // ClockFollowsSystem stays 0 below. Buttons and variable disagree here on purpose of the test,
  // so code that needs the real mode has to read the variable.
  EXPECT_TRUE(Enabled("按钮11"));
  EXPECT_FALSE(Enabled("按钮1"));
  EXPECT_FALSE(Enabled("按钮9"));
  EXPECT_FALSE(Enabled("公历日期框1"));
  EXPECT_EQ(ClockFollowsSystem, 0);
}

TEST_F(LunarClock, ControlsOfAPageNotShownCannotBePressed) {
  OpenAt(MakeDateTime(2012, 5, 1, 8, 0, 0));
  Click("按钮8");  // on the card page, while the lunar page is in front
  EXPECT_FALSE(Visible("图片框5"));
  Select(CardPage);
  Click("按钮8");
  EXPECT_TRUE(Visible("图片框5"));
}

// ---------------------------------------------------------------- lunar and solar pages

TEST_F(LunarClock, LunarExplanationCoversTheCalendarThenGivesItBack) {
  OpenAt(MakeDateTime(2012, 5, 1, 8, 0, 0));
  Click("按钮公历说明");
  EXPECT_TRUE(Visible("编辑框农历"));
  EXPECT_FALSE(Visible("农历月历1"));
  EXPECT_EQ(PlaceOf("编辑框农历"), (Place{7, 27, 365, 262}));
  const Text essay = ReadText("编辑框农历");
  // Comparing just the first paragraph is enough to tell that the box shows the lunar essay; its
  // full content is checked when the window opens.
  EXPECT_EQ(essay.substr(0, LunarCalendarEssay()[0].size()), LunarCalendarEssay()[0]);
  Click("按钮公历说明");
  EXPECT_FALSE(Visible("编辑框农历"));
  EXPECT_TRUE(Visible("农历月历1"));
  // Leaving with the essay open and coming back shows the calendar.
  Click("按钮公历说明");
  Select(SolarPage);
  Select(LunarPage);
  EXPECT_TRUE(Visible("农历月历1"));
  EXPECT_FALSE(Visible("编辑框农历"));
}

TEST_F(LunarClock, ViewSwitchesAndTodayButtons) {
  OpenAt(MakeDateTime(2012, 5, 1, 8, 0, 0));
  Click("单选框2");
  EXPECT_EQ(ReadInt("农历月历1", CalendarViewProperty), 0);
  EXPECT_EQ(ReadInt("单选框1", CheckedProperty), 0);
  Click("单选框1");
  EXPECT_EQ(ReadInt("农历月历1", CalendarViewProperty), 1);

  // Moves the calendar well away from today, so that the today button has something to change.
  Type("农历月历1", "2020-06-01");
  Seconds(5);
  Click("按钮2");
  // The today button takes the full moment of the press, 8:00:05 after five ticks, and not
  // midnight of the day. The solar page's button behaves alike.
  EXPECT_EQ(ReadNumber("农历月历1", DateValueProperty), MakeDateTime(2012, 5, 1, 8, 0, 5));
  Select(SolarPage);
  Click("按钮5");
  EXPECT_EQ(ReadNumber("月历1", DateValueProperty), MakeDateTime(2012, 5, 1, 8, 0, 5));
}

TEST_F(LunarClock, SolarExplanationWritesTheCardAndHidesTheSpinnerUntilPressedAgain) {
  OpenAt(MakeDateTime(2012, 5, 1, 8, 0, 0));
  Select(SolarPage);
  Click("按钮4");
  // Pressing the explanation button on the solar page also rewrites the card's month label, which
  // belongs to another page, with 公元 in front.
  EXPECT_EQ(U(ReadText("透明标签1")), U("公元2012年5月"));
  EXPECT_TRUE(Visible("编辑框公历"));
  EXPECT_EQ(PlaceOf("编辑框公历"), (Place{4, 23, 277, 154}));
  EXPECT_FALSE(Visible("编辑框1"));
  EXPECT_FALSE(Visible("组合框2"));
  EXPECT_TRUE(Visible("月历1"));
  // 今天 hides the essay only; the spinner and the list stay hidden.
  Click("按钮5");
  EXPECT_FALSE(Visible("编辑框公历"));
  EXPECT_FALSE(Visible("编辑框1"));
  // The next press shows the essay again (it is hidden), the one after brings them back.
  Click("按钮4");
  Click("按钮4");
  EXPECT_TRUE(Visible("编辑框1"));
  EXPECT_TRUE(Visible("组合框2"));
  // The card keeps the written year until its next minute.
  Select(CardPage);
  EXPECT_EQ(U(ReadText("透明标签1")), U("公元2012年5月"));
  // Sixty ticks are enough for the card's next refresh, which writes the label again in its usual
  // form.
  Seconds(60);
  EXPECT_EQ(U(ReadText("透明标签1")), U("2012年5月"));
}

// ---------------------------------------------------------------- card page switching

TEST_F(LunarClock, FourPillarsButtonSwitchesPanelAndCardAndRewritesThePillars) {
  OpenAt(MakeDateTime(2012, 5, 1, 8, 0, 0));
  Type("农历月历1", "2012-05-21");  // 闰四月初一
  Select(CardPage);
  // A marker text that no conversion can give. It shows that button 8 itself recomputes the
  // pillars, since without that "old" would still be there.
  driver->Run([] { WriteText(LunarClockWindow(), "公历柱编辑框", "old"); });
  Click("按钮8");
  EXPECT_TRUE(Visible("图片框5"));
  EXPECT_FALSE(Visible("图片框4"));
  EXPECT_EQ(PlaceOf("图片框5"), (Place{36, 49, 183, 213}));
  EXPECT_EQ(PlaceOf("透明标签4"), (Place{1, 1, 1, 1}));
  // The label follows the date picked on the lunar page and shows the leap month by its plain
  // number: 21 May 2012, the first day of the leap fourth month, reads 4月1日.
  EXPECT_EQ(U(ReadText("透明标签11")), U("农历日期:2012年4月1日"));
  // The upper converter has its own date and time boxes, still at the opening moment as no tick
  // has passed. The day picked in the month calendar must not reach it.
  EXPECT_EQ(U(ReadText("公历柱编辑框")), U(PillarsOf(MakeDateTime(2012, 5, 1, 8, 0, 0))));
  Click("按钮8");
  EXPECT_FALSE(Visible("图片框5"));
  EXPECT_TRUE(Visible("图片框4"));
  EXPECT_EQ(PlaceOf("透明标签4"), (Place{9, 144, 168, 24}));
}

TEST_F(LunarClock, RefreshClosesTheTermListAndLeavingKeepsThePanel) {
  OpenAt(MakeDateTime(2012, 5, 1, 8, 0, 0));
  Select(CardPage);
  Click("按钮7");
  EXPECT_TRUE(Visible("选择列表框1"));
  // Refresh closes the term list and brings back the card picture in its place.
  Click("按钮10");
  EXPECT_FALSE(Visible("选择列表框1"));
  EXPECT_TRUE(Visible("图片框4"));

  Click("按钮8");
  Select(TimePage);
  EXPECT_FALSE(Visible("图片框4"));
  Select(CardPage);
  EXPECT_TRUE(Visible("图片框4"));
  // Returning to the page shows the card picture again but does not close the panel, so both are
  // visible at the same place. Opening the panel directly, as the test above does, hides the
  // picture instead.
  EXPECT_TRUE(Visible("图片框5"));
  EXPECT_EQ(PlaceOf("图片框4"), PlaceOf("图片框5"));
}

// ---------------------------------------------------------------- four pillars

class FourPillars : public LunarClock {
 protected:
  // Brings the converters to the front as a user would, since controls on a page not shown take no
  // presses. After this the boxes still hold the opening time, because opening the panel moves no
  // clock.
  void OpenPanel(DateTime at) {
    OpenAt(at);
    Select(CardPage);
    Click("按钮8");
  }
};

TEST_F(FourPillars, SecondsBoxRecomputesTheUpperConverterOnly) {
  // A minute before 立春, so that the new seconds cross into a new year and month pillar.
  const DateTime lichun = SolarTermDate(2012, 1);
  // Uses the computed moment of the term, so the test holds to the second. It needs a term that
  // does not fall in minute 0, where the minute before would be -1.
  OpenPanel(MakeDateTime(2012, 2, 4, HourOf(lichun), MinuteOf(lichun) - 1, SecondOf(lichun)));
  const Text lower = ReadText("立春编辑框3");
  const Text before = ReadText("公历柱编辑框");
  Type("公历分编辑框", NumberToText(MinuteOf(lichun)));
  // Second 59 is at or after the term's own second within the same minute, so the new moment
  // surely lies past 立春. Typing here must redo the upper converter with the minute entered just
  // before.
  Type("公历秒编辑框", "59");
  EXPECT_EQ(U(ReadText("公历柱编辑框")),
            U(PillarsOf(MakeDateTime(2012, 2, 4, HourOf(lichun), MinuteOf(lichun), 59))));
  EXPECT_NE(ReadText("公历柱编辑框"), before);  // across 立春: a new year and month pillar
  EXPECT_EQ(ReadText("立春编辑框3"), lower);
}

TEST_F(FourPillars, DayFromTheDateBoxAloneAndTimeFromTheBoxes) {
  OpenPanel(MakeDateTime(2012, 5, 1, 8, 0, 0));
  Type("公历时编辑框", "3");
  // The typed text carries 15:45, but the time must come from the boxes: hour 3 as typed, minute
  // and second 0 from opening. Only the day of this box counts.
  Type("公历日期框", "2013-07-09 15:45:00");
  EXPECT_EQ(U(ReadText("公历柱编辑框")), U(PillarsOf(MakeDateTime(2013, 7, 9, 3, 0, 0))));
  // The lower converter reads its own box, never the month calendar.
  const Text lower = ReadText("立春编辑框3");
  driver->Run([] {
    WriteControlProperty(LunarClockWindow(), "农历月历1", DateValueProperty, MakeDateTime(2020, 1, 1));
  });
  Type("立春编辑框3", "old");
  // Typing a second makes the lower converter compute again. It must give its earlier text; had it
  // read the month calendar, now on 1 January 2020, the pillars would be those of another day.
  Type("公历秒1", "0");
  EXPECT_EQ(ReadText("立春编辑框3"), lower);
  Type("农历日期框1", "2012-05-21");
  EXPECT_EQ(U(ReadText("立春编辑框3")), U(PillarsOf(MakeDateTime(2012, 5, 21, 8, 0, 0))));
}

// The three times are texts exactly as typed, and expected is the moment whose pillars must appear
// after the conversion, carrying and clamping.
struct PillarInputCase {
  const char* description;
  const char* hour;
  const char* minute;
  const char* second;
  DateTime expected;
};

// Each text becomes a whole number that is added to 1 May 2012 at midnight, with no limit to 23 or
// 59. So 25 hours give 2 May 1:00, and -30 minutes give 30 April 23:30. 2147483647 seconds are
// 24855 days, 3 hours, 14 minutes and 7 seconds, which leads to 19 May 2080. In the last row the
// hours alone, some 245000 years, outweigh the negative seconds.
const PillarInputCase kPillarInputs[] = {
    {"FractionCutTowardZero", "7.9", "0", "0", MakeDateTime(2012, 5, 1, 7, 0, 0)},
    {"NoNumberIsZero", "abc", "", " ", MakeDateTime(2012, 5, 1, 0, 0, 0)},
    {"HourBeyondTheDayCarriesOver", "25", "0", "0", MakeDateTime(2012, 5, 2, 1, 0, 0)},
    {"NegativeMinutesGoBack", "0", "-30", "0", MakeDateTime(2012, 4, 30, 23, 30, 0)},
    // Cut to the largest whole number, 2147483647 seconds after midnight.
    {"SecondsPastTheLargestWholeNumberSaturate", "0", "0", "3000000000", MakeDateTime(2080, 5, 19, 3, 14, 7)},
    {"NegativeSecondsSaturateToo", "0", "0", "-3e9", MakeDateTime(1944, 4, 12, 20, 45, 52)},
    // Carried far beyond the last day a DateTime can hold: that day.
    {"HugeNumbersEndOnTheLastDay", "1e999", "1e300", "-1e300", MaxDateTime},
};

void PrintTo(const PillarInputCase& c, std::ostream* os) {
  *os << c.description;
}

class PillarInput : public FourPillars, public ::testing::WithParamInterface<PillarInputCase> {};

TEST_P(PillarInput, GoesThroughTheConversionsUnchecked) {
  const PillarInputCase& c = GetParam();
  OpenPanel(MakeDateTime(2012, 5, 1, 8, 0, 0));
  Type("公历时编辑框", c.hour);
  Type("公历分编辑框", c.minute);
  // The seconds go in last, so the pillars read next come from all three texts and not from a
  // half-finished entry.
  Type("公历秒编辑框", c.second);
  const Text out = ReadText("公历柱编辑框");
  EXPECT_EQ(U(out), U(PillarsOf(c.expected)));
  // Four pillars of two characters, one blank between neighbours, or blanks
  // alone where the moment lies beyond the calendar's years.
  EXPECT_TRUE(out.size() == 19 || out == "   ") << U(out);
}

INSTANTIATE_TEST_SUITE_P(LunarClock, PillarInput, ::testing::ValuesIn(kPillarInputs),
                         [](const auto& info) { return NameOf(info.param.description); });

// ---------------------------------------------------------------- the card

TEST(CardNames, LunarMonthsDaysAndWeekdays) {
  // One number is given to three functions, each with its own range: days 1 to 30, months 1 to 12,
  // weekdays 1 to 7 with 1 for Sunday. Outside its range a function gives an empty text, which is
  // why 8 has a day and a month but no weekday.
  struct Case {
    int n;
    const char *day, *month, *weekday;
  } cases[] = {
      {0, "", "", ""},
      {1, "初一", "正", "星期日"},
      {2, "初二", "二", "星期一"},
      {7, "初七", "七", "星期六"},
      {8, "初八", "八", ""},
      {10, "初十", "十", ""},
      {11, "十一", "十一", ""},
      {12, "十二", "腊", ""},
      {15, "十五", "", ""},
      {20, "二十", "", ""},
      {21, "廿一", "", ""},
      {29, "廿九", "", ""},
      {30, "三十", "", ""},
      {31, "", "", ""},
      {-1, "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U(LunarDayName(c.n)), U(c.day)) << c.n;
    EXPECT_EQ(U(LunarMonthName(c.n)), U(c.month)) << c.n;
    EXPECT_EQ(U(WeekdayName(c.n)), U(c.weekday)) << c.n;
  }
  EXPECT_EQ(U(LunarDateText(2010, 3, 21)), U("农历:二零一零年三月廿一"));
  // Month 13 and day 0 have no names, so just the year digits and the fixed characters are left.
  // The year is written digit by digit, 2010 as 二零一零.
  EXPECT_EQ(U(LunarDateText(2010, 13, 0)), U("农历:二零一零年月"));
}

// What the card shows for one moment. The two colours are separate because an ordinary weekday
// paints the day number and the weekday name differently, while Saturday and Sunday use 255 for
// both.
struct CardCase {
  const char* description;
  DateTime now;
  const char* weekday;
  ColorValue dayColor, weekdayColor;
  const char* lunarLine;
};

// The lunar year does not change with the solar one: 22 January 2012 is still in the twelfth month
// of 2011, and 2012 begins a day later. The leap month's first day reads like that of the ordinary
// fourth month. For 2150 the weekday and colours still work, but the lunar line keeps just its
// label.
const CardCase kCardCases[] = {
    {"Saturday", MakeDateTime(2012, 5, 5, 12, 0, 0), "星期六", 255, 255, "农历:二零一二年四月十五"},
    {"Sunday", MakeDateTime(2012, 5, 6, 12, 0, 0), "星期日", 255, 255, "农历:二零一二年四月十六"},
    {"Monday", MakeDateTime(2012, 5, 7, 12, 0, 0), "星期一", 0x808000, 0, "农历:二零一二年四月十七"},
    {"LeapMonthUnmarked", MakeDateTime(2012, 5, 21, 12, 0, 0), "星期一", 0x808000, 0,
     "农历:二零一二年四月初一"},
    {"LastDayOfTheLunarYear", MakeDateTime(2012, 1, 22, 12, 0, 0), "星期日", 255, 255,
     "农历:二零一一年腊月廿九"},
    {"LunarNewYear", MakeDateTime(2012, 1, 23, 12, 0, 0), "星期一", 0x808000, 0, "农历:二零一二年正月初一"},
    {"EleventhMonth", MakeDateTime(2020, 12, 15, 12, 0, 0), "星期二", 0x808000, 0,
     "农历:二零二零年十一月初一"},
    {"BeyondTheCalendar", MakeDateTime(2150, 6, 1, 12, 0, 0), "星期一", 0x808000, 0, "农历:"},
};

void PrintTo(const CardCase& c, std::ostream* os) {
  *os << c.description;
}

class Card : public LunarClock, public ::testing::WithParamInterface<CardCase> {};

TEST_P(Card, ShowsTheDayItsLunarDateAndWeekendColours) {
  const CardCase& c = GetParam();
  OpenAt(c.now);
  EXPECT_EQ(U(ReadText("透明标签3")), U(c.weekday));
  // ColorValue is unsigned and the property is read as an int, so the cast keeps the comparison
  // between equal types.
  EXPECT_EQ(ReadInt("透明标签2", TextColorProperty), static_cast<int>(c.dayColor));
  EXPECT_EQ(ReadInt("透明标签3", TextColorProperty), static_cast<int>(c.weekdayColor));
  EXPECT_EQ(U(ReadText("透明标签5")), U(c.lunarLine));
  EXPECT_EQ(U(ReadText("透明标签2")), std::to_string(DayOf(c.now)));
}

INSTANTIATE_TEST_SUITE_P(LunarClock, Card, ::testing::ValuesIn(kCardCases),
                         [](const auto& info) { return NameOf(info.param.description); });

TEST_F(LunarClock, CardTurnsToTheNextDayAtTheFirstMinuteAfterMidnight) {
  OpenAt(MakeDateTime(2012, 5, 31, 23, 59, 30));
  EXPECT_EQ(U(ReadText("透明标签5")), U("农历:二零一二年四月十一"));
  EXPECT_EQ(U(ReadText("透明标签1")), U("2012年5月"));
  Seconds(59);  // 00:00:29: the card lags
  EXPECT_EQ(U(ReadText("透明标签2")), U("31"));
  EXPECT_EQ(U(ReadText("透明标签4")), U("00:00:29"));
  // The card is refreshed 60 seconds after opening and not when the clock's minute changes: opened
  // at 23:59:30, it passes midnight unchanged and turns at 00:00:30. The digital time is written
  // on every tick and runs ahead of it.
  Seconds(1);
  EXPECT_EQ(U(ReadText("透明标签5")), U("农历:二零一二年四月十二"));
  EXPECT_EQ(U(ReadText("透明标签1")), U("2012年6月"));
  EXPECT_EQ(U(ReadText("透明标签2")), U("1"));
  EXPECT_EQ(U(ReadText("透明标签3")), U("星期五"));
  EXPECT_EQ(U(ReadText("透明标签6")), U("四柱:" + PillarsOf(MakeDateTime(2012, 6, 1, 0, 0, 30))));
}

// ---------------------------------------------------------------- solar terms

// A line of the term list: the term's name, month, day and time.
Text TermLine(int year, int term) {
  // Terms are numbered from 1, 立春, to 24, 大寒, and all belong to the same calendar year. The last
  // two therefore fall in January, before 立春, and the list is not in order of date.
  const DateTime at = SolarTermDate(year, term);
  return SolarTermName(term) + ":" + NumberToText(MonthOf(at)) + "月" + NumberToText(DayOf(at)) + "日" +
         NumberToText(HourOf(at)) + "时" + NumberToText(MinuteOf(at)) + "分" + NumberToText(SecondOf(at)) +
         "秒";
}

TEST_F(LunarClock, TermListShowsTheYearOfTheLunarCalendarAndTogglesWithEachPress) {
  OpenAt(MakeDateTime(2012, 5, 1, 8, 0, 0));
  Select(CardPage);
  Click("按钮8");  // the panel goes when the list comes
  Click("按钮7");
  EXPECT_TRUE(Visible("选择列表框1"));
  EXPECT_FALSE(Visible("图片框5"));
  EXPECT_EQ(PlaceOf("选择列表框1"), (Place{34, 48, 202, 217}));
  std::vector<Text> lines = TermLines();
  ASSERT_EQ(lines.size(), 24u);
  // Each line: the term's month, day and time in the lunar calendar's year.
  EXPECT_EQ(U(lines[0]), U(TermLine(2012, 1)));
  // Eleven bytes: four Chinese characters of two bytes each and the three single bytes ":", "2"
  // and "4".
  EXPECT_EQ(U(lines[0].substr(0, 11)), U("立春:2月4日"));
  EXPECT_EQ(U(lines[23].substr(0, 5)), U("大寒:"));
  // The property is a text with a digit for each line, 1 for a ticked one, so finding no 1 means
  // that nothing is ticked.
  EXPECT_EQ(Read("选择列表框1", CheckedItemsProperty).AsText().find('1'), Text::npos);
  // A term the user ticked is unticked again by the next press.
  driver->Run([] {
    // 3 + 21 = 24 digits, one for each term, with the first and third ticked.
    WriteControlProperty(LunarClockWindow(), "选择列表框1", CheckedItemsProperty, "101" + Text(21, '0'));
  });
  Click("按钮7");
  EXPECT_FALSE(Visible("选择列表框1"));
  EXPECT_EQ(TermLines().size(), 24u);  // filled again on the press that hides it
  EXPECT_EQ(Read("选择列表框1", CheckedItemsProperty).AsText().find('1'), Text::npos);
  driver->Run([] { WriteControlProperty(LunarClockWindow(), "选择列表框1", CheckedItemsProperty, "1"); });
  Click("按钮7");
  EXPECT_TRUE(Visible("选择列表框1"));
  EXPECT_EQ(Read("选择列表框1", CheckedItemsProperty).AsText().find('1'), Text::npos);

  Select(LunarPage);
  Type("农历月历1", "2020-06-01");
  Select(CardPage);
  Click("按钮7");
  lines = TermLines();
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(U(lines[21]), U(TermLine(2020, 22)));
  // Guards the comparison before it: if the term fell on the same second in both years, a list
  // left over from 2012 would pass unnoticed.
  EXPECT_NE(U(lines[21]), U(TermLine(2012, 22)));
}

TEST_F(LunarClock, LunarCalendarKeepsTheTermListWithinTheCoveredYears) {
  OpenAt(MakeDateTime(2012, 5, 1, 8, 0, 0));
  for (const char* day : {"1700-01-01", "9999-12-31"}) {
    Select(LunarPage);
    Type("农历月历1", day);
    Select(CardPage);
    // The list is still open from the round before, and button 7 toggles it. Refreshing first
    // closes it, so each round opens it anew.
    Click("按钮10");
    Click("按钮7");
    const std::vector<Text> lines = TermLines();
    ASSERT_EQ(lines.size(), 24u);
    // The terms of the year the calendar kept, each within that year.
    const int year = YearOf(Read("农历月历1", DateValueProperty).Number());
    for (int term = 1; term <= 24; ++term) {
      EXPECT_EQ(U(lines[term - 1]), U(TermLine(year, term))) << day;
      EXPECT_EQ(YearOf(SolarTermDate(year, term)), year) << day << " " << term;
    }
  }
}

// ---------------------------------------------------------------- the clock

struct Point {
  int x, y;
};
// The hour hand moves in steps of 3 degrees: hour on a 12-hour dial times 10, plus minute / 6 in
// whole numbers, minus 30 to count from 3 o'clock. For 10:20 that is 100 + 3 - 30 = 73 steps or
// 219 degrees, with the end at (58.35, 63.23), cut to (58, 63).
struct HandCase {
  const char* description;
  DateTime at;  // the moment of the tick
  Point hour, minute, second, tail;
};

// Ends of the hands on the 169-pixel canvas, centre (84, 84): hour 33,
// minute 45, second 51 pixels long, the tail 9 pixels behind. Each end is cut
// toward zero, so a hand that points straight up or down may end a pixel
// left of the centre line (83.9999999956 is 83).
const HandCase kHandCases[] = {
    {"Noon", MakeDateTime(2012, 5, 1, 12, 0, 0), {83, 51}, {84, 39}, {84, 33}, {83, 93}},
    {"Midnight", MakeDateTime(2012, 5, 1, 0, 0, 0), {84, 51}, {84, 39}, {84, 33}, {83, 93}},
    {"ThreeInTheAfternoon", MakeDateTime(2012, 5, 1, 15, 0, 0), {117, 84}, {84, 39}, {84, 33}, {83, 93}},
    // 60 + 5 - 30 = 35 steps of 3 degrees: 105 degrees from 3 o'clock, the
    // end at (75.459, 115.876).
    {"HalfPastSix", MakeDateTime(2012, 5, 1, 6, 30, 45), {75, 115}, {84, 129}, {33, 84}, {93, 83}},
    // Minute end (122.971, 106.5), second end (128.167, 58.5): cut, not rounded.
    {"TwentyPastTen", MakeDateTime(2012, 5, 1, 10, 20, 10), {58, 63}, {122, 106}, {128, 58}, {76, 88}},
    // 19 o'clock counts as 7; hour end (56.324, 101.973), second end (49.874, 121.900).
    {"SevenFiftyFivePm", MakeDateTime(2012, 5, 1, 19, 55, 37), {56, 101}, {61, 45}, {49, 121}, {90, 77}},
};

void PrintTo(const HandCase& c, std::ostream* os) {
  *os << c.description;
}

class Hands : public LunarClock, public ::testing::WithParamInterface<HandCase> {};

// Checks one hand as a line from the centre (84, 84) to its end. The name is there just to tell in
// a failure message which of the four lines was wrong.
void ExpectHand(const runtime::CanvasOp& op, Point end, ColorValue pen, int penWidth, const char* hand) {
  EXPECT_EQ(op.kind, runtime::CanvasOp::Line) << hand;
  EXPECT_EQ(op.x1, 84) << hand;
  EXPECT_EQ(op.y1, 84) << hand;
  EXPECT_EQ(op.x2, end.x) << hand;
  EXPECT_EQ(op.y2, end.y) << hand;
  EXPECT_EQ(op.pen, pen) << hand;
  EXPECT_EQ(op.penWidth, penWidth) << hand;
}

TEST_P(Hands, PointFromTheCentreWithTheirPens) {
  const HandCase& c = GetParam();
  // Opens one second early, because the drawing is made on a tick. The single tick that follows
  // then reads exactly the moment in the table; for midnight the window opens on the evening
  // before.
  OpenAt(AddToDateTime(c.at, SecondsUnit, -1));
  Seconds(1);
  const std::vector<runtime::CanvasOp> ops = ClockDrawing();
  // The order is fixed, and later drawings cover earlier ones, so the hub must come last to hide
  // the meeting point of the lines. The ASSERT protects the indexing below.
  ASSERT_EQ(ops.size(), 5u);  // cleared, then four lines and the hub
  ExpectHand(ops[0], c.hour, 0, 3, "hour");
  ExpectHand(ops[1], c.minute, 0, 2, "minute");
  ExpectHand(ops[2], c.second, 0x0080FF, 1, "second");
  ExpectHand(ops[3], c.tail, 0x0080FF, 1, "tail");
  const runtime::CanvasOp& hub = ops[4];
  EXPECT_EQ(hub.kind, runtime::CanvasOp::Ellipse);
  EXPECT_EQ(hub.pen, 0xC0C0C0u);
  EXPECT_EQ(hub.brush, 0x606060u);
  EXPECT_EQ(hub.penWidth, 1);
  // A box from 81 to 87 is 6 pixels wide and centred on 84, the point where the hands start.
  EXPECT_EQ(hub.x1, 81);
  EXPECT_EQ(hub.y1, 81);
  EXPECT_EQ(hub.x2, 87);
  EXPECT_EQ(hub.y2, 87);
}

INSTANTIATE_TEST_SUITE_P(LunarClock, Hands, ::testing::ValuesIn(kHandCases),
                         [](const auto& info) { return NameOf(info.param.description); });

TEST_F(LunarClock, HourHandMovesOnlyEverySixMinutes) {
  OpenAt(MakeDateTime(2012, 5, 1, 6, 29, 59));
  std::vector<std::pair<int, int>> hourEnds;
  for (int minute = 0; minute < 13; ++minute) {
    Seconds(60);
    // The hour hand is the first operation of each drawing.
    const runtime::CanvasOp hour = ClockDrawing().at(0);
    hourEnds.emplace_back(hour.x2, hour.y2);
  }
  // 06:30:59 ... 06:42:59: the hand steps at 06:36 and 06:42.
  for (int i = 1; i < 13; ++i) {
    // The hand depends on minute / 6 in whole numbers: 30 to 35 give 5, 36 to 41 give 6, and 42
    // gives 7. The end must change at exactly those two minutes and stay put at the others.
    const bool steps = i == 6 || i == 12;
    EXPECT_EQ(hourEnds[i] != hourEnds[i - 1], steps) << "06:" << 30 + i;
  }
}

TEST_F(LunarClock, DigitalTimeHasLeadingZerosAndTheBoxesHaveNone) {
  OpenAt(MakeDateTime(2012, 5, 1, 9, 5, 6));
  Seconds(1);
  EXPECT_EQ(U(ReadText("透明标签4")), U("09:05:07"));
  EXPECT_EQ(U(ReadText("公历时编辑框1")), U("9"));
  EXPECT_EQ(U(ReadText("公历分编辑框1")), U("5"));
  EXPECT_EQ(U(ReadText("公历秒编辑框1")), U("7"));
  // The variables hold plain numbers, so the leading zeros exist in the digital text alone.
  EXPECT_EQ(ClockHour, 9);
  EXPECT_EQ(ClockSecond, 7);
}

TEST_F(LunarClock, WorldClocksUseFixedOffsetsAndTheirOwnWeekdays) {
  OpenAt(MakeDateTime(2012, 5, 1, 4, 59, 59));
  Seconds(1);
  EXPECT_EQ(U(ReadText("标签5")), U("2012年5月1日5时0分0秒 星期二"));
  // At 5:00 local time the other clocks stand 8, 16 and 13 hours behind, all still on 30 April.
  // Each weekday has to come from the shifted moment, since the local one is already Tuesday. The
  // date is in May, and the 8 hours show that no summer time is added.
  EXPECT_EQ(U(ReadText("标签6")), U("2012年4月30日21时0分0秒 星期一"));
  EXPECT_EQ(U(ReadText("标签7")), U("2012年4月30日13时0分0秒 星期一"));
  EXPECT_EQ(U(ReadText("标签10")), U("2012年4月30日16时0分0秒 星期一"));
  EXPECT_EQ(U(ReadText("标签2")), U("英国伦敦标准时间:"));
}

TEST_F(LunarClock, ModifyModeStandsTheClockOnTheTypedTime) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Seconds(1);
  Select(TimePage);
  Click("按钮11");
  Type("公历时编辑框1", "1");
  Seconds(1);
  const runtime::CanvasOp one = ClockDrawing().at(0);
  Type("公历时编辑框1", "13");
  Seconds(1);
  const std::vector<runtime::CanvasOp> thirteen = ClockDrawing();
  // Hours 1 and 13 point the same way on a 12-hour dial, while ClockHour keeps the 13 that a clock
  // setting needs.
  EXPECT_EQ(thirteen.at(0).x2, one.x2);
  EXPECT_EQ(thirteen.at(0).y2, one.y2);
  EXPECT_EQ(ClockHour, 13);
  // Standing still: the same hands seconds later, while the digital time and
  // the world clocks go on with the system time.
  Seconds(3);
  const std::vector<runtime::CanvasOp> later = ClockDrawing();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(later.at(i).x2, thirteen.at(i).x2) << i;
  EXPECT_EQ(U(ReadText("公历时编辑框1")), U("13"));
  // Six ticks have passed since opening: one before modify mode, one after each typed hour, and
  // three more.
  EXPECT_EQ(U(ReadText("透明标签4")), U("10:00:06"));
  EXPECT_EQ(U(ReadText("标签5")), U("2012年5月1日10时0分6秒 星期二"));
}

TEST_F(LunarClock, HourBoxTakesTwoCharactersAndAnyNumberDrawsAHand) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Select(TimePage);
  Click("按钮11");
  Type("公历时编辑框1", "123");
  EXPECT_EQ(U(ReadText("公历时编辑框1")), U("12"));
  // A program's write is not a user's typing: the limit leaves it alone.
  driver->Run([] { WriteText(LunarClockWindow(), "公历时编辑框1", "2147483647"); });
  driver->Run([] { WriteText(LunarClockWindow(), "公历分编辑框1", "-2147483648"); });
  Seconds(1);
  const std::vector<runtime::CanvasOp> ops = ClockDrawing();
  ASSERT_EQ(ops.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    const double length = std::hypot(ops[i].x2 - 84, ops[i].y2 - 84);
    // The longest hand is 51 pixels. Cutting the ends to whole pixels can move them slightly
    // outward to the left or upward, so one pixel of slack is allowed.
    EXPECT_LE(length, 52) << i;
  }
}

// ---------------------------------------------------------------- setting the clock

TEST_F(LunarClock, ConfirmSetsTheTypedDateAndTimeThenFollowsTheClock) {
  OpenAt(MakeDateTime(2012, 6, 3, 14, 0, 0));
  Select(TimePage);
  Click("按钮11");
  EXPECT_TRUE(Enabled("按钮1"));
  EXPECT_TRUE(Enabled("公历日期框1"));
  EXPECT_FALSE(Enabled("按钮11"));
  EXPECT_EQ(ReadInt("公历时编辑框1", InputModeProperty), NormalInput);
  Type("公历时编辑框1", "8");
  Type("公历分编辑框1", "30");
  Type("公历秒编辑框1", "0");
  Type("公历日期框1", "2012-05-01");
  // Two ticks between typing and confirming: a tick that still wrote the boxes would replace the
  // typed 8 by 14.
  Seconds(2);
  EXPECT_EQ(U(ReadText("公历时编辑框1")), U("8"));  // left to the user meanwhile
  Click("按钮9");
  ASSERT_EQ(RecordedSystem().clockSettings.size(), 1u);
  // The day comes from the date box and the time from the three boxes, joined into one moment.
  // Nothing of the old 3 June 14:00 may be left in it.
  EXPECT_EQ(::Shown(RecordedSystem().clockSettings[0]), U("2012年5月1日8时30分0秒"));
  EXPECT_EQ(ClockFollowsSystem, 1);
  EXPECT_TRUE(Enabled("按钮11"));
  EXPECT_FALSE(Enabled("按钮9"));
  EXPECT_FALSE(Enabled("公历日期框1"));
  // The clock variables read the clock anew: already the time just set.
  EXPECT_EQ(ClockHour, 8);
  EXPECT_EQ(ClockMinute, 30);
  EXPECT_EQ(ClockSecond, 0);
  EXPECT_EQ(U(DateTimeToText(Now())), U("2012年5月1日8时30分0秒"));
  // The boxes, the digital time and the card follow it from the next tick.
  Seconds(1);
  EXPECT_EQ(U(ReadText("公历时编辑框1")), U("8"));
  EXPECT_EQ(U(ReadText("公历分编辑框1")), U("30"));
  EXPECT_EQ(U(ReadText("公历秒编辑框1")), U("1"));
  EXPECT_EQ(U(ReadText("透明标签4")), U("08:30:01"));
  EXPECT_EQ(ClockSecond, 1);
}

TEST_F(LunarClock, AMomentTheSystemCannotTakeIsAskedForButLeavesTheClock) {
  OpenAt(MakeDateTime(2012, 6, 3, 14, 0, 0));
  Select(TimePage);
  Click("按钮11");
  // Windows counts system time from the year 1601, so this day lies just before what it can take.
  // The request is still made and recorded; it is the clock that does not move.
  Type("公历日期框1", "1600-12-31");
  Type("公历时编辑框1", "8");
  // Typing sets the clock variable at once, without waiting for a tick. After the press it must be
  // 14 again, as it is then read from the real clock.
  EXPECT_EQ(ClockHour, 8);
  Click("按钮9");
  ASSERT_EQ(RecordedSystem().clockSettings.size(), 1u);
  EXPECT_EQ(YearOf(RecordedSystem().clockSettings[0]), 1600);
  EXPECT_EQ(ClockHour, 14);  // read from the clock, which stayed
  EXPECT_EQ(U(DateTimeToText(Now())), U("2012年6月3日14时0分0秒"));
}

TEST_F(LunarClock, CancelLeavesTheClockAndResumesFollowing) {
  OpenAt(MakeDateTime(2012, 6, 3, 14, 0, 0));
  Select(TimePage);
  Click("按钮11");
  Type("公历时编辑框1", "8");
  // Button 1 leaves modify mode without asking for a setting. The typed hour stays in its box
  // until the next tick writes the system's hour over it.
  Click("按钮1");
  EXPECT_TRUE(RecordedSystem().clockSettings.empty());
  EXPECT_EQ(ClockFollowsSystem, 1);
  EXPECT_FALSE(Enabled("按钮1"));
  Seconds(1);
  EXPECT_EQ(U(ReadText("公历时编辑框1")), U("14"));
}

TEST_F(LunarClock, DateBoxKeepsTheDayOfTheWindowsCreation) {
  OpenAt(MakeDateTime(2012, 5, 1, 23, 59, 50));
  Seconds(20);  // 00:00:10 of May 2
  Select(TimePage);
  Click("按钮11");
  Click("按钮9");
  ASSERT_EQ(RecordedSystem().clockSettings.size(), 1u);
  // The ticks keep the time boxes current but do not touch the date box. After midnight,
  // confirming without picking a date therefore asks for the day before: 1 May at 0:00:10.
  EXPECT_EQ(::Shown(RecordedSystem().clockSettings[0]), U("2012年5月1日0时0分10秒"));
}

TEST_F(LunarClock, ATimeThatNamesNoMomentLeavesTheClockAlone) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Select(TimePage);
  // Unlike the pillar converters, where hour 25 carries over into the next day and "abc" counts as
  // 0, a clock setting refuses such hours. Each round presses button 11 again, because confirming
  // ends modify mode even when nothing was set.
  for (const char* hour : {"25", "ab", "", "-1"}) {
    Click("按钮11");
    Type("公历时编辑框1", hour);
    Click("按钮9");
    EXPECT_EQ(ClockFollowsSystem, 1) << hour;
  }
  EXPECT_TRUE(RecordedSystem().clockSettings.empty());
}

// ---------------------------------------------------------------- timed tasks

class Tasks : public LunarClock {
 protected:
  // Ticks the task boxes and presses start, which takes the ticked state over into the task
  // variables. Times and intervals that matter from the first tick should be typed before this
  // call.
  void StartTasks(std::initializer_list<const char*> boxes) {
    Select(TasksPage);
    for (const char* box : boxes) Click(box);
    Click("按钮3");
  }
};

TEST_F(Tasks, EyeRestRemindsOnEachDueSecondAndTheBarCountsBetween) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Select(TasksPage);
  Type("编辑框3", "1");
  StartTasks({"选择框1"});
  EXPECT_EQ(EyeReminderOn, 1);
  // The bar's length is the interval in seconds, here 1 minute times 60.
  EXPECT_EQ(ReadInt("进度条1", MaximumProperty), 60);
  Seconds(30);
  EXPECT_EQ(ReadInt("进度条1", PositionProperty), 30);
  Seconds(29);
  EXPECT_FALSE(driver->PendingMessageBox());
  EXPECT_EQ(ReadInt("进度条1", PositionProperty), 59);
  // A reminder falls due at the start time plus the interval times the count plus one: 10:01:00
  // with the count at 0, 10:02:00 with it at 1. The bar stands full while the box is open and goes
  // back to 0 once it is answered.
  for (int reminder = 1; reminder <= 2; ++reminder) {
    Seconds(1);  // 10:01:00, then 10:02:00
    auto box = driver->PendingMessageBox();
    ASSERT_TRUE(box) << reminder;
    EXPECT_EQ(EyeReminderCount, reminder);  // raised before the box opened
    EXPECT_EQ(U(box->text), U("你已经在电脑前面连续工作1分钟了，为了保护眼睛\r\n和你的身体，请注意休息！"));
    EXPECT_EQ(U(box->title), U("休息一会吧！"));
    EXPECT_EQ(box->style, MessageBoxInformationStyle);
    EXPECT_EQ(ReadInt("进度条1", PositionProperty), 60);
    driver->AnswerMessageBox(OkButtonResult);
    EXPECT_EQ(ReadInt("进度条1", PositionProperty), 0);
    Seconds(59);
    EXPECT_EQ(ReadInt("进度条1", PositionProperty), 59);
  }
  EXPECT_EQ(EyeReminderOn, 1);
}

TEST_F(Tasks, EyeRestStartedAfterItsDueSecondNeverReminds) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Select(TasksPage);
  Type("编辑框3", "1");
  // The task starts at 10:01:30, half a minute after the first due second. As the count rises just
  // with a reminder, the due moment stays at 10:01:00 and cannot be met again. The bar keeps
  // counting from the start time: 90 + 300 = 390, well past its maximum.
  Seconds(90);
  StartTasks({"选择框1"});
  Seconds(300);
  EXPECT_FALSE(driver->PendingMessageBox());
  EXPECT_EQ(EyeReminderCount, 0);
  EXPECT_EQ(ReadInt("进度条1", PositionProperty), 390);
}

TEST_F(Tasks, EyeRestMessageShowsTheIntervalAsTyped) {
  // All three read as the number 1, so the reminder comes after 60 seconds, but the message
  // repeats the text and not the number.
  for (const char* typed : {" 1", "1.0", "1分"}) {
    ResetToolState();
    driver.reset();  // one session at a time: the old one goes before the new one installs itself
    driver = MakeUiDriver();
    OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
    Select(TasksPage);
    Type("编辑框3", typed);
    StartTasks({"选择框1"});
    Seconds(60);
    auto box = TakeBox();
    ASSERT_TRUE(box) << typed;
    EXPECT_EQ(U(box->text), U("你已经在电脑前面连续工作" + Text(typed) +
                              "分钟了，为了保护眼睛\r\n和你的身体，请注意休息！"));
  }
}

TEST_F(Tasks, AppointmentRemindsOnceOnItsSecond) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Select(TasksPage);
  Type("编辑框4", "2012年5月1日10时0分5秒");
  // The blanks on both sides must reach the message untouched.
  Type("编辑框5", "  交作业  ");
  StartTasks({"选择框2"});
  // Five seconds from the start at 10:00:00 to the appointment.
  EXPECT_EQ(ReadInt("进度条2", MaximumProperty), 5);
  Seconds(4);
  EXPECT_EQ(ReadInt("进度条2", PositionProperty), 4);
  EXPECT_FALSE(driver->PendingMessageBox());
  Seconds(1);
  auto box = driver->PendingMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(U(box->text), U("  交作业  "));
  EXPECT_EQ(U(box->title), U("别忘了！"));
  EXPECT_EQ(box->style, MessageBoxInformationStyle);
  // The flag is still on while the box waits, so code that runs meanwhile sees an active
  // appointment. After the answer, flag and bar both go to 0 and later ticks leave them there.
  EXPECT_EQ(TaskReminderOn, 1);  // cleared only once the box is closed
  driver->AnswerMessageBox(OkButtonResult);
  EXPECT_EQ(TaskReminderOn, 0);
  EXPECT_EQ(ReadInt("进度条2", PositionProperty), 0);
  Seconds(10);
  EXPECT_EQ(ReadInt("进度条2", PositionProperty), 0);
  EXPECT_FALSE(driver->PendingMessageBox());
}

TEST_F(Tasks, ShutdownIsAskedForOnItsSecondOnly) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Select(TasksPage);
  Type("编辑框6", "2012-05-01 10:00:03");
  StartTasks({"选择框3"});
  EXPECT_EQ(ReadInt("进度条3", MaximumProperty), 3);
  Seconds(2);
  // A reference to the live record and not a copy, so the sizes checked below grow with the ticks.
  const SystemRecord& sys = RecordedSystem();
  EXPECT_TRUE(sys.shutdowns.empty());
  Seconds(1);
  ASSERT_EQ(sys.shutdowns.size(), 1u);
  EXPECT_EQ(sys.shutdowns[0], (std::pair<int, bool>{1, true}));
  Seconds(2);
  EXPECT_EQ(sys.shutdowns.size(), 1u);
  // The task is not switched off after asking. It asks just once because the exact second passes,
  // while the bar goes on to 5 beyond its maximum of 3.
  EXPECT_EQ(ShutdownOn, 1);
  EXPECT_EQ(ReadInt("进度条3", PositionProperty), 5);
  EXPECT_TRUE(sys.clockSettings.empty());
}

TEST_F(Tasks, TheFreezePutsTheClockBackAtTheEndOfEveryTick) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Select(TasksPage);
  Type("编辑框6", "2012-05-01 10:00:03");
  Type("编辑框7", "2012年5月1日10时0分2秒");
  StartTasks({"选择框3", "选择框4"});
  const SystemRecord& sys = RecordedSystem();
  // The first tick reads 10:00:01; every later one reads 10:00:03, the
  // second after the held one, so the shutdown falls due on each of them.
  for (int tick = 1; tick <= 4; ++tick) {
    Seconds(1);
    // Tick 1 reads 10:00:01 and puts the clock to 10:00:02; from tick 2 on the clock goes from 2
    // to 3 and is put back. Four ticks thus give four clock settings but three shutdowns.
    EXPECT_EQ(U(DateTimeToText(Now())), U("2012年5月1日10时0分2秒")) << tick;
    EXPECT_EQ(sys.shutdowns.size(), static_cast<size_t>(tick - 1)) << tick;
    EXPECT_EQ(sys.clockSettings.size(), static_cast<size_t>(tick)) << tick;
  }
  for (DateTime set : sys.clockSettings) EXPECT_EQ(::Shown(set), U("2012年5月1日10时0分2秒"));
  // On a tick with both, the clock is held after the shutdown was asked for.
  ASSERT_GE(sys.log.size(), 4u);
  const std::vector<Text> tail(sys.log.end() - 4, sys.log.end());
  EXPECT_EQ(tail, (std::vector<Text>{"shutdown", "clock", "shutdown", "clock"}));
  // The shutdown bar counts ticks and not clock time: it stands at 4 although the clock never went
  // past 10:00:03.
  EXPECT_EQ(ReadInt("进度条3", PositionProperty), 4);
  Select(TimePage);
  // The time is read before the freeze puts the clock back, so the boxes show 3 while the clock
  // already holds 2.
  EXPECT_EQ(U(ReadText("公历秒编辑框1")), U("3"));
  EXPECT_EQ(U(ReadText("透明标签4")), U("10:00:03"));
}

TEST_F(Tasks, FreezeOnATextThatNamesNoMomentSetsNothing) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Select(TasksPage);
  Type("编辑框7", "明天");
  StartTasks({"选择框4"});
  Seconds(3);
  // The flag shows that the freeze is running; the text is judged at each tick, and with no moment
  // in it nothing is set.
  EXPECT_EQ(TimeFreezeOn, 1);
  EXPECT_TRUE(RecordedSystem().clockSettings.empty());
}

TEST_F(Tasks, CancelAllUnchecksButTasksRunUntilTheNextStart) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Select(TasksPage);
  Type("编辑框3", "1");
  // Held on the second before the first reminder falls due.
  Type("编辑框7", "2012年5月1日10时0分59秒");
  StartTasks({"选择框1", "选择框2", "选择框3", "选择框4"});
  Click("按钮6");
  for (const char* box : {"选择框1", "选择框2", "选择框3", "选择框4"})
    EXPECT_EQ(ReadInt(box, CheckedProperty), 0);
  EXPECT_EQ(EyeReminderOn + TaskReminderOn + ShutdownOn + TimeFreezeOn, 4);
  // The first tick reads 10:00:01 and sets the clock to 10:00:59; the second reads 10:01:00, the
  // first due second of the eye rest. The appointment and the shutdown keep their opening times,
  // an hour and ten minutes ahead, and stay out of the way.
  Seconds(2);
  ASSERT_TRUE(TakeBox());  // the eye rest goes on
  EXPECT_EQ(RecordedSystem().clockSettings.size(), 2u);  // and so does the freeze
  // Starting again takes over the boxes, now unticked, and that is what finally stops the tasks.
  Click("按钮3");
  EXPECT_EQ(EyeReminderOn + TaskReminderOn + ShutdownOn + TimeFreezeOn, 0);
  const size_t settings = RecordedSystem().clockSettings.size();
  Seconds(120);
  EXPECT_FALSE(driver->PendingMessageBox());
  EXPECT_EQ(RecordedSystem().clockSettings.size(), settings);
}

TEST_F(Tasks, ClosingStopsTheChecksAndReopeningResumesWithTheNewBoxes) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Select(TasksPage);
  Type("编辑框3", "1");
  StartTasks({"选择框1"});
  Seconds(30);
  driver->CloseWindow(Tool());
  ASSERT_FALSE(driver->IsOpen(Tool()));
  Seconds(60);  // past 10:01:00 with no window: no tick, no reminder
  EXPECT_FALSE(driver->PendingMessageBox());
  Reopen();  // 10:01:30: the start box now says so, the interval is 50 again
  EXPECT_EQ(ReadInt("选择框1", CheckedProperty), 0);
  // The running state is in the tool variables and survives the window, although the new window's
  // box is not ticked. The reminder is therefore still active with a start time of 10:01:30.
  EXPECT_EQ(EyeReminderOn, 1);
  EXPECT_EQ(ClockFollowsSystem, 1);
  Select(TasksPage);
  // With the interval back at 1 and the count still 0, the next reminder is due at 10:02:30, 60
  // ticks after reopening.
  Type("编辑框3", "1");
  Seconds(59);
  EXPECT_FALSE(driver->PendingMessageBox());
  Seconds(1);
  auto box = TakeBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(EyeReminderCount, 1);
}

TEST_F(Tasks, GarbageInEveryBoxNeitherCrashesNorActs) {
  OpenAt(MakeDateTime(2012, 5, 1, 10, 0, 0));
  Select(TasksPage);
  const Text longText(100000, 'x');
  const char* texts[] = {"", "nan", "垃圾", "2012年13月40日", "-1e999"};
  const char* boxes[] = {"编辑框2", "编辑框4", "编辑框6", "编辑框7"};
  for (int i = 0; i < 4; ++i) Type(boxes[i], texts[i + 1]);
  // 1e309 is beyond the largest double, about 1.8e308. The later -1e-300 is the other extreme, an
  // interval too small to last even a second. Neither may stop the ticks or raise a reminder.
  Type("编辑框3", "1e309");
  Type("编辑框5", longText);
  StartTasks({"选择框1", "选择框2", "选择框3", "选择框4"});
  Seconds(3);
  Type("编辑框3", "-1e-300");
  Type("编辑框2", longText);
  Seconds(3);
  EXPECT_FALSE(driver->PendingMessageBox());
  EXPECT_TRUE(RecordedSystem().shutdowns.empty());
  EXPECT_TRUE(RecordedSystem().clockSettings.empty());
  EXPECT_TRUE(driver->IsOpen(Tool()));
}

// ---------------------------------------------------------------- the lunar controls

struct LunarDayCase {
  // A date written to a control and the lunar parts expected afterwards. The leap month is given
  // by its plain number, as the month property does not mark it.
  const char* description;
  DateTime written;
  int year, month, day;
};

// Days outside the calendar become its nearest end, infinities included: lunar 1899-1-1 or
// 2100-12-29. NaN has no nearest end, so the control keeps the day it had, 1 May 2012 from
// opening, which is lunar 4-11.
const LunarDayCase kLunarDays[] = {
    {"Ordinary", MakeDateTime(2012, 5, 1, 8, 30, 0), 2012, 4, 11},
    {"LeapMonthHasItsNumber", MakeDateTime(2012, 5, 21), 2012, 4, 1},
    {"NewYear2020", MakeDateTime(2020, 1, 25), 2020, 1, 1},
    {"LeapSecondMonth2023", MakeDateTime(2023, 3, 22), 2023, 2, 1},
    {"BeforeTheCalendarTakesItsFirstDay", MakeDateTime(1850, 1, 1), 1899, 1, 1},
    {"EarliestDateTime", MinDateTime, 1899, 1, 1},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), 1899, 1, 1},
    {"AfterTheCalendarTakesItsLastDay", MakeDateTime(2200, 1, 1), 2100, 12, 29},
    {"PlusInfinity", std::numeric_limits<double>::infinity(), 2100, 12, 29},
    {"NaNKeepsTheDay", std::numeric_limits<double>::quiet_NaN(), 2012, 4, 11},
};

void PrintTo(const LunarDayCase& c, std::ostream* os) {
  *os << c.description;
}

class LunarControlDay : public LunarClock, public ::testing::WithParamInterface<LunarDayCase> {};

TEST_P(LunarControlDay, LunarPartsFollowTheSelectedDay) {
  const LunarDayCase& c = GetParam();
  OpenAt(MakeDateTime(2012, 5, 1, 8, 30, 0));
  const DateTime written = c.written;
  for (const char* control : {"农历月历1", "农历日期框1"}) {
    driver->Run([&] { WriteControlProperty(LunarClockWindow(), control, DateValueProperty, written); });
    EXPECT_EQ(ReadInt(control, LunarYearProperty), c.year) << control;
    EXPECT_EQ(ReadInt(control, LunarMonthProperty), c.month) << control;
    EXPECT_EQ(ReadInt(control, LunarDayProperty), c.day) << control;
    const DateTime kept = ReadNumber(control, DateValueProperty);
    EXPECT_GE(kept, FirstLunarControlDay()) << control;
    // The control may keep a time of day on its last day, so the upper bound is the start of the
    // day after and not the last day itself.
    EXPECT_LT(kept, LastLunarControlDay() + 1) << control;
  }
}

INSTANTIATE_TEST_SUITE_P(LunarClock, LunarControlDay, ::testing::ValuesIn(kLunarDays),
                         [](const auto& info) { return NameOf(info.param.description); });

TEST_F(LunarClock, LunarPartsCannotBeWrittenAndTheBoxSaysOnlyWhenPicked) {
  OpenAt(MakeDateTime(2012, 5, 1, 8, 30, 0));
  driver->Run([] { WriteControlProperty(LunarClockWindow(), "农历月历1", LunarYearProperty, 1990); });
  EXPECT_EQ(ReadInt("农历月历1", LunarYearProperty), 2012);
  EXPECT_EQ(FirstLunarControlDay(), MakeDateTime(1899, 2, 10));
  EXPECT_EQ(LastLunarControlDay(), MakeDateTime(2101, 1, 28));

  Select(CardPage);
  Click("按钮8");
  // A marker that shows whether the date-changed event ran, as that event makes the lower
  // converter overwrite this box.
  Type("立春编辑框3", "old");
  // A program's write changes the day without the date-changed event...
  driver->Run([] {
    WriteControlProperty(LunarClockWindow(), "农历日期框1", DateValueProperty, MakeDateTime(2013, 1, 1));
  });
  EXPECT_EQ(U(ReadText("立春编辑框3")), U("old"));
  // ... a user's pick raises it; a text that names no day picks nothing.
  Type("农历日期框1", "垃圾");
  EXPECT_EQ(U(ReadText("立春编辑框3")), U("old"));
  EXPECT_EQ(ReadNumber("农历日期框1", DateValueProperty), MakeDateTime(2013, 1, 1));
  Type("农历日期框1", "2013年2月10日");
  // The picked text names just a day; the time 8:30:00 comes from the converter's own boxes,
  // filled at opening.
  EXPECT_EQ(U(ReadText("立春编辑框3")), U(PillarsOf(MakeDateTime(2013, 2, 10, 8, 30, 0))));
  EXPECT_EQ(ReadInt("农历日期框1", LunarMonthProperty), 1);
  EXPECT_EQ(ReadInt("农历日期框1", LunarDayProperty), 1);
}

TEST(LunarControlTexts, NamesAndTheDateBoxText) {
  // Names repeat every 60 years from 甲子, here 1984. 2012 is 28 years on: stem 28 mod 10 = 8 is 壬,
  // branch 28 mod 12 = 4 is 辰, both counted from 0. 1899 lies before 1984, so its remainder has to
  // be made positive: -85 becomes 35, which gives 己亥.
  EXPECT_EQ(U(LunarYearName(2012)), U("壬辰"));
  EXPECT_EQ(U(LunarYearName(1984)), U("甲子"));
  EXPECT_EQ(U(LunarYearName(1899)), U("己亥"));
  EXPECT_EQ(U(LunarMonthText(4, true)), U("闰四月"));
  EXPECT_EQ(U(LunarMonthText(12, false)), U("腊月"));
  EXPECT_EQ(U(LunarMonthText(13, false)), U(""));
  EXPECT_EQ(U(LunarDayName(20)), U("二十"));
  EXPECT_EQ(U(LunarDayName(0)), U(""));
  // The date box marks the leap month with 闰, unlike the card's lunar line and the month property.
  // A day outside the calendar gives an empty text.
  EXPECT_EQ(U(LunarDateBoxText(MakeDateTime(2012, 5, 21))), U("2012年闰四月初一"));
  EXPECT_EQ(U(LunarDateBoxText(MakeDateTime(1800, 1, 1))), U(""));
}

// Weeks begin on Sunday, so in May 2012 day d is in cell d + 1: the 1st in cell 2, the 5th in cell
// 6, the 21st in cell 22. A note is usually the lunar day, but a solar term or the first day of a
// lunar month takes its place.
TEST(LunarMonthGrid, SolarViewLaysOutTheSolarMonthWithLunarNotes) {
  const LunarMonthGrid grid = LunarMonthGridOf(MakeDateTime(2012, 5, 1, 8, 0, 0), 1);
  EXPECT_EQ(U(grid.title), U("2012年5月 壬辰年四月"));
  // May 2012 begins on a Tuesday: two days of April lead.
  EXPECT_FALSE(grid.cells[1].inMonth);
  EXPECT_EQ(U(grid.cells[1].main), U("30"));
  const LunarGridCell& first = grid.cells[2];
  EXPECT_TRUE(first.inMonth);
  EXPECT_TRUE(first.selected);
  EXPECT_EQ(U(first.main), U("1"));
  EXPECT_EQ(U(first.note), U("十一"));
  const LunarGridCell& lixia = grid.cells[6];  // 5 May, a Saturday
  EXPECT_TRUE(lixia.solarTerm);
  EXPECT_TRUE(lixia.weekend);
  EXPECT_EQ(U(lixia.note), U("立夏"));
  EXPECT_EQ(U(grid.cells[22].note), U("闰四月"));  // 21 May
  EXPECT_TRUE(grid.cells[22].monthStart);
  EXPECT_FALSE(lixia.monthStart);
  int inMonth = 0, selected = 0;
  for (const LunarGridCell& c : grid.cells) inMonth += c.inMonth, selected += c.selected;
  EXPECT_EQ(inMonth, 31);
  EXPECT_EQ(selected, 1);
}

// View 0 swaps the roles: cells count lunar days and the notes give solar ones. Cell k holds the
// day 20 + k of May, so cell 10 is the selected 30 May and cell 12 is 1 June, where the note names
// the new month instead of the day.
TEST(LunarMonthGrid, LunarViewLaysOutTheLunarMonthWithSolarNotes) {
  const LunarMonthGrid grid = LunarMonthGridOf(MakeDateTime(2012, 5, 30), 0);
  EXPECT_EQ(U(grid.title), U("壬辰年闰四月 2012年5月"));
  // 闰四月初一 is 21 May 2012, a Monday.
  EXPECT_FALSE(grid.cells[0].inMonth);
  const LunarGridCell& first = grid.cells[1];
  EXPECT_TRUE(first.inMonth);
  EXPECT_EQ(U(first.main), U("初一"));
  EXPECT_EQ(U(first.note), U("21"));
  EXPECT_EQ(U(grid.cells[12].note), U("6月"));  // 1 June
  EXPECT_TRUE(grid.cells[12].monthStart);
  EXPECT_FALSE(grid.cells[11].monthStart);
  EXPECT_TRUE(grid.cells[10].selected);
  int inMonth = 0;
  for (const LunarGridCell& c : grid.cells) inMonth += c.inMonth;
  // The leap month has its own length, so the flag has to be passed; the number 4 alone would mean
  // the ordinary fourth month.
  EXPECT_EQ(inMonth, LunarMonthDays(2012, 4, true));
  // Any number at all still gives a month of the covered days: NaN the first.
  const LunarMonthGrid earliest = LunarMonthGridOf(std::numeric_limits<double>::quiet_NaN(), 0);
  EXPECT_EQ(U(earliest.title), U("己亥年正月 1899年2月"));
  EXPECT_TRUE(earliest.cells[5].selected);  // 10 February 1899, a Friday
  EXPECT_EQ(U(earliest.cells[5].main), U("初一"));
}

// ---------------------------------------------------------------- essays and pictures

struct EssayCase {
  // The paragraphs come from a function pointer, so one loop can check both essays. The exact byte
  // total catches a lost or doubled character that the checks of form would let through.
  const char* description;
  std::vector<Text> (*paragraphs)();
  size_t count;
  size_t bytes;             // exactly this many in all
  size_t singleBreakAfter;  // 1-based; 0 none
};

TEST(Essays, ParagraphsInTheirFormAndSize) {
  const EssayCase cases[] = {{"lunar", &LunarCalendarEssay, 10, 3235, 0},
                             {"solar", &SolarCalendarEssay, 6, 2993, 2}};
  for (const EssayCase& c : cases) {
    const std::vector<Text> paragraphs = c.paragraphs();
    ASSERT_EQ(paragraphs.size(), c.count) << c.description;
    size_t total = 0;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      const Text& p = paragraphs[i];
      total += p.size();
      EXPECT_EQ(p.substr(0, 4), "    ") << c.description << i;
      // Together with the check before it, this means exactly four blanks of indentation.
      EXPECT_NE(p[4], ' ') << c.description << i;
      // The position counts from 1: for the solar essay 2 matches i = 1, the second paragraph.
      // With 0 nothing matches, as i + 1 is at least 1.
      const Text ending = i + 1 == c.singleBreakAfter ? "\r\n" : "\r\n\r\n";
      // Has to stop the test here, because the subtractions below are unsigned and would wrap
      // around for a paragraph that is too short.
      ASSERT_GE(p.size(), 4 + ending.size());
      EXPECT_EQ(p.substr(p.size() - ending.size()), ending) << c.description << i;
      // No further break may stand before the ending, so a paragraph with too many breaks fails as
      // well as one with too few.
      EXPECT_NE(p.substr(p.size() - ending.size() - 2, 2), "\r\n") << c.description << i;
      // Chinese prose: every byte above 0x7F is half of a code-page-936 pair.
      for (size_t k = 4; k < p.size() - ending.size(); ++k) {
        // Plain char may be signed, and then bytes above 0x7F would be negative and fail the range
        // check below.
        const unsigned char b = static_cast<unsigned char>(p[k]);
        if (b < 0x80) continue;
        ASSERT_TRUE(b >= 0x81 && b <= 0xFE && k + 1 < p.size()) << c.description << i;
        // Steps over the second half of the pair. That byte can itself be below 0x80 and look like
        // a plain letter, so it must not be judged on its own.
        ++k;
      }
    }
    EXPECT_EQ(total, c.bytes) << c.description;
  }
}

TEST(Pictures, CardBackdropAndClockFaceAreGifsOfTheirSizes) {
  const struct {
    const char* name;
    int width, height;
  } pictures[] = {{"calendar/card_backdrop.gif", 229, 260}, {"calendar/clock_face.gif", 170, 170}};
  for (const auto& p : pictures) {
    const Bytes& gif = AssetBytes(p.name);
    // A GIF starts with 6 bytes of signature and 7 of screen description, 13 in all. The ASSERT
    // keeps the reads up to byte 9 inside the data.
    ASSERT_GT(gif.size(), 13u) << p.name;
    EXPECT_EQ(Text(gif.begin(), gif.begin() + 3), "GIF") << p.name;
    // Sizes are stored with the low byte first. The backdrop's height of 260 is the bytes 4 and 1:
    // 4 + 1 * 256.
    EXPECT_EQ(gif[6] | (gif[7] << 8), p.width) << p.name;
    EXPECT_EQ(gif[8] | (gif[9] << 8), p.height) << p.name;
  }
}

}  // namespace
