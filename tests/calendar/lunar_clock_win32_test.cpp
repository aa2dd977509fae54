// The lunar calendar clock tool on real Win32 controls: each page after a
// tick of the real timer, the card's four-pillar panel and solar-term list,
// a picture of each, and the contrast of every text its two month calendars
// draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include "lunar/lunar_calendar.h"
#include "calendar/lunar_clock_window.h"
#include "platform/lunar_controls.h"
#include "platform/testing.h"
#include "platform/ui_core.h"
#include "platform/win32/lunar_controls.h"
#include "platform/win32/windows_api.h"
#include "tests/skinlib/window_pixels.h"

namespace {

// Builds the path of a picture, so "lunar-clock-card" gives SCREENSHOT_DIR/lunar-clock-card.png.
// The directory is made on every call, which does no harm when it already exists.
std::string Shot(const char* name) {
  std::filesystem::create_directories(SCREENSHOT_DIR);
  return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
}

// Goes from the window's instance to the named control's state to its native handle. A missing
// window or control gives nullptr, so a caller that sends messages to the result needs both to
// exist.
HWND HandleOf(const char* control) {
  runtime::WindowInstance* w = runtime::FindInstance(LunarClockWindow());
  runtime::ControlState* c = w ? w->Find(control) : nullptr;
  return c ? reinterpret_cast<HWND>(c->native) : nullptr;
}

// As a click on a page's caption does: the tab control changes its page and
// tells its parent.
void SelectPage(UiDriver& driver, int page) {
  driver.Run([page] {
    HWND tab = HandleOf("选择夹1");
    // A fatal assertion only returns from the lambda it stands in. The messages below are skipped
    // and the failure is recorded, but the calling test goes on.
    ASSERT_NE(tab, nullptr);
    ::SendMessageW(tab, TCM_SETCURSEL, page, 0);
    // TCM_SETCURSEL changes the tab without raising TCN_SELCHANGE, so the notification is sent by
    // hand; without it the parent would never hear of the new page. SendMessageW returns only
    // after the message is handled, so the header may live on the stack.
    NMHDR header{tab, static_cast<UINT_PTR>(::GetDlgCtrlID(tab)), static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageW(::GetParent(tab), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  });
}

// Each test gets its own driver and a newly opened window, so a page or date picked in one test is
// not the starting point of the next.
class LunarClockWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    // These flags live outside the fixture and would keep their values from one test to the next,
    // so they are cleared before the window opens.
    EyeReminderOn = TaskReminderOn = ShutdownOn = TimeFreezeOn = 0;
    driver = MakeUiDriver();
    driver->Start([] { OpenWindow(LunarClockWindow(), Modeless); });
    // A fatal failure here skips the test body, while TearDown still runs and stops the driver.
    ASSERT_TRUE(driver->IsOpen(LunarClockWindow()));
  }
  void TearDown() override { driver->Stop(); }
  std::unique_ptr<UiDriver> driver;
};

TEST_F(LunarClockWin32, EveryPageAfterATick) {
  // The window takes a different size on each page, so every row pairs a page index with the width
  // and height expected once that page is shown.
  const struct {
    int page;
    int width, height;
    const char* shot;
  } pages[] = {{0, 394, 364, "lunar-clock-lunar"},
               {1, 301, 256, "lunar-clock-solar"},
               {2, 264, 328, "lunar-clock-card"},
               {3, 424, 350, "lunar-clock-time"},
               {4, 394, 324, "lunar-clock-tasks"}};
  for (const auto& p : pages) {
    SelectPage(*driver, p.page);
    driver->AdvanceClock(1200);
    // The checks in this loop don't stop the test, so one bad page leaves the others checked; the
    // picture's name in the message tells which page failed.
    EXPECT_EQ(driver->Read(LunarClockWindow(), "选择夹1", CurrentPageProperty).Integer(), p.page) << p.shot;
    EXPECT_EQ(driver->Read(LunarClockWindow(), "", WidthProperty).Integer(), p.width) << p.shot;
    EXPECT_EQ(driver->Read(LunarClockWindow(), "", HeightProperty).Integer(), p.height) << p.shot;
    EXPECT_TRUE(SaveWindowPicture(LunarClockWindow(), Shot(p.shot))) << p.shot;
  }
  // The tick wrote the digital time and the world clocks.
  EXPECT_EQ(driver->ReadText(LunarClockWindow(), "透明标签4").size(), 8u);
  // The text must differ from the bare caption, which shows that something was written to the
  // label without tying the test to a certain time.
  EXPECT_NE(driver->ReadText(LunarClockWindow(), "标签6"), "中国北京标准时间:");
}

TEST_F(LunarClockWin32, CardPanelsAndEssays) {
  SelectPage(*driver, 2);
  driver->Click(LunarClockWindow(), "按钮8");
  EXPECT_EQ(driver->Read(LunarClockWindow(), "图片框5", VisibleProperty).Integer(), 1);
  EXPECT_EQ(driver->ReadText(LunarClockWindow(), "公历柱编辑框").size(), 19u);
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(LunarClockWindow(), Shot("lunar-clock-pillars")));
  driver->Click(LunarClockWindow(), "按钮7");
  EXPECT_EQ(driver->Read(LunarClockWindow(), "选择列表框1", VisibleProperty).Integer(), 1);
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(LunarClockWindow(), Shot("lunar-clock-terms")));
  SelectPage(*driver, 0);
  driver->Click(LunarClockWindow(), "单选框2");
  EXPECT_EQ(driver->Read(LunarClockWindow(), "农历月历1", CalendarViewProperty).Integer(), 0);
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(LunarClockWindow(), Shot("lunar-clock-lunar-view")));
  driver->Click(LunarClockWindow(), "按钮公历说明");
  EXPECT_EQ(driver->Read(LunarClockWindow(), "编辑框农历", VisibleProperty).Integer(), 1);
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(LunarClockWindow(), Shot("lunar-clock-essay")));
}

TEST_F(LunarClockWin32, CalendarAndDateBoxPickDays) {
  const DateTime before = driver->Read(LunarClockWindow(), "农历月历1", DateValueProperty).Number();
  // A click on the first day of the grid's last row.
  driver->Run([] {
    HWND calendar = HandleOf("农历月历1");
    RECT client;
    ::GetClientRect(calendar, &client);
    ::SendMessageW(calendar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, client.bottom - 10));
  });
  const DateTime clicked = driver->Read(LunarClockWindow(), "农历月历1", DateValueProperty).Number();
  // Cells count from 0 in rows of seven, so 5 * 7 = 35 is the first cell of the sixth row. That
  // day can belong to the following month, which is why the Page Down check starts from the
  // clicked date and not from the earlier one.
  EXPECT_EQ(DatePartOf(clicked), LunarMonthGridOf(before, 1).cells[35].day);
  // Taking the date part away from each value leaves only the time of day to compare.
  EXPECT_EQ(clicked - DatePartOf(clicked), before - DatePartOf(before));  // the time of day stays
  // Page Down: the same day of the next month, or its last.
  driver->Run([] { ::SendMessageW(HandleOf("农历月历1"), WM_KEYDOWN, VK_NEXT, 0); });
  const DateTime next = driver->Read(LunarClockWindow(), "农历月历1", DateValueProperty).Number();
  // Day 1 is used because the clicked day may not exist in the next month, as with the 31st. For a
  // click in December the month passed is 13, so the check counts on MakeDateTime carrying it into
  // January.
  EXPECT_EQ(MonthOf(next), MonthOf(MakeDateTime(YearOf(clicked), MonthOf(clicked) + 1, 1)));
  EXPECT_TRUE(SaveWindowPicture(LunarClockWindow(), Shot("lunar-clock-picked")));

  // The date box: 初一 of its month, chosen from the day list, with the event.
  SelectPage(*driver, 2);
  driver->Click(LunarClockWindow(), "按钮8");
  driver->Run([] {
    HWND box = HandleOf("农历日期框1");
    // The day list is the box's child with id 3, and the same id goes into the WM_COMMAND below.
    // CB_SETCURSEL sends no CBN_SELCHANGE itself, so the box has to be told; index 0 is day 1.
    HWND days = ::GetDlgItem(box, 3);
    ::SendMessageW(days, CB_SETCURSEL, 0, 0);
    ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(3, CBN_SELCHANGE), reinterpret_cast<LPARAM>(days));
  });
  EXPECT_EQ(driver->Read(LunarClockWindow(), "农历日期框1", LunarDayProperty).Integer(), 1);
  const DateTime firstDay = driver->Read(LunarClockWindow(), "农历日期框1", DateValueProperty).Number();
  // The expected pillars are worked out from the box's date and the hour, minute and second fields
  // as they now read, so the test holds on any day. The clock must not be advanced between the
  // choice and this comparison, or the fields could move on from the time the pillars were made
  // for.
  const auto p = FourPillarsOf(
      MakeDateTime(YearOf(firstDay), MonthOf(firstDay), DayOf(firstDay),
                   TruncateToInteger(TextToNumber(driver->ReadText(LunarClockWindow(), "公历时1"))),
                   TruncateToInteger(TextToNumber(driver->ReadText(LunarClockWindow(), "公历分1"))),
                   TruncateToInteger(TextToNumber(driver->ReadText(LunarClockWindow(), "公历秒1")))));
  EXPECT_EQ(driver->ReadText(LunarClockWindow(), "立春编辑框3"), p[0] + " " + p[1] + " " + p[2] + " " + p[3]);
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(LunarClockWindow(), Shot("lunar-clock-date-box")));
}

// WCAG's relative luminance of a colour and the contrast ratio of two.
double Luminance(COLORREF c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}
double Contrast(COLORREF a, COLORREF b) {
  const double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A patch of a picture: its background (the colour most of it has) and its
// ink (the colour standing out most from that), with their contrast; 1 for a
// patch without ink.
struct Ink {
  COLORREF background = 0, ink = 0;
  double contrast = 1;
};
Ink InkOf(const Picture& p, RECT r) {
  std::map<COLORREF, int> counts;
  for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, p.height); ++y)
    for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, p.width); ++x) ++counts[p.At(x, y)];
  Ink out;
  if (counts.empty()) return out;
  out.background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                     return a.second < b.second;
                   })->first;
  for (const auto& [colour, n] : counts)
    if (Contrast(colour, out.background) > out.contrast)
      out.ink = colour, out.contrast = Contrast(colour, out.background);
  return out;
}

// What a pupil reads stands 4.5 : 1 at least against its ground (WCAG AA for
// small text); the days of the months before and after 3 : 1 at least and
// plainly lighter than every text of the month: this much less contrast.
constexpr double kReadable = 4.5, kOtherMonths = 3.0, kPlainlyLighter = 1.4;

struct Readings {
  double weakestOfMonth = 100, strongestOfOthers = 0;
  void Month(const Ink& ink, const std::string& what) {
    EXPECT_GE(ink.contrast, kReadable) << what << std::hex << " ink " << ink.ink << " on " << ink.background;
    if (ink.contrast < weakestOfMonth) weakestOfMonth = ink.contrast, weakest = what;
  }
  void Other(const Ink& ink, const std::string& what) {
    EXPECT_GE(ink.contrast, kOtherMonths) << what << std::hex << " ink " << ink.ink << " on " << ink.background;
    if (ink.contrast > strongestOfOthers) strongestOfOthers = ink.contrast, strongest = what;
  }
  std::string weakest, strongest;
  void ExpectOthersLighter(const char* calendar) const {
    EXPECT_GT(strongestOfOthers, 0) << calendar << ": no day of another month seen";
    EXPECT_GE(weakestOfMonth / std::max(strongestOfOthers, 1.0), kPlainlyLighter)
        << calendar << ": " << weakest << " against " << strongest;
  }
};

// A day far from the real today, so that no today frame is in the month shown.
const DateTime kShownDay = MakeDateTime(2012, 5, 15);

TEST_F(LunarClockWin32, LunarCalendarTextsAreReadable) {
  for (int view : {1, 0}) {
    const std::string name = view ? "solar view" : "lunar view";
    driver->Run([&] {
      WriteControlProperty(LunarClockWindow(), "农历月历1", DateValueProperty, kShownDay);
      WriteControlProperty(LunarClockWindow(), "农历月历1", CalendarViewProperty, view);
    });
    driver->AdvanceClock(300);
    Picture shot;
    std::vector<RECT> cells;
    driver->Run([&] {
      HWND h = HandleOf("农历月历1");
      ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      shot = CaptureClient(h);
      for (int i = 0; i < 42; ++i) cells.push_back(win32::LunarCalendarCell(h, i));
    });
    ASSERT_GT(shot.width, 0) << name;
    Readings readings;
    // The title on the band, and the weekdays' names in the row below it.
    readings.Month(InkOf(shot, RECT{shot.width / 4, 2, shot.width * 3 / 4, 16}), name + " title");
    for (int d = 0; d < 7; ++d)
      readings.Month(InkOf(shot, RECT{cells[d].left, cells[d].top - 13, cells[d].right, cells[d].top - 1}),
                     name + " weekday " + std::to_string(d));
    // Each day's text above, its note below, inside the frames a cell may have.
    const LunarMonthGrid grid = LunarMonthGridOf(kShownDay, view);
    for (int i = 0; i < 42; ++i) {
      const RECT& c = cells[i];
      const int split = c.top + (c.bottom - c.top) * 3 / 5;
      const RECT parts[] = {{c.left + 3, c.top + 3, c.right - 3, split}, {c.left + 3, split, c.right - 3, c.bottom - 3}};
      for (const RECT& part : parts) {
        const Ink ink = InkOf(shot, part);
        const std::string what = name + " cell " + std::to_string(i) + (&part == parts ? " day" : " note");
        EXPECT_GT(ink.contrast, 1.0) << what << ": no ink";
        if (grid.cells[i].inMonth)
          readings.Month(ink, what);
        else
          readings.Other(ink, what);
      }
    }
    readings.ExpectOthersLighter(name.c_str());
  }
}

TEST_F(LunarClockWin32, SolarCalendarTextsAreReadable) {
  SelectPage(*driver, 1);
  driver->Run([&] {
    WriteControlProperty(LunarClockWindow(), "月历1", DateValueProperty, kShownDay);
    SYSTEMTIME today{};
    today.wYear = 2012, today.wMonth = 5, today.wDay = 15;
    ::SendMessageW(HandleOf("月历1"), MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(&today));
  });
  driver->AdvanceClock(300);
  // Each part of the calendar, as the calendar itself tells them apart: the
  // title's month and year, each weekday's name, each day, the today line.
  using Key = std::tuple<UINT, WORD, WORD, WORD, WORD>;
  std::map<Key, RECT> parts;
  Picture shot;
  driver->Run([&] {
    HWND h = HandleOf("月历1");
    ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    shot = CaptureClient(h);
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        MCHITTESTINFO info{};
        info.cbSize = MCHITTESTINFO_V1_SIZE;
        info.pt = POINT{x, y};
        ::SendMessageW(h, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        // The weekdays' names are one row, cut in seven below.
        const SYSTEMTIME st = info.uHit == MCHT_CALENDARDAY ? SYSTEMTIME{} : info.st;
        const RECT point{x, y, x + 1, y + 1};
        RECT& r = parts[Key{info.uHit, st.wYear, st.wMonth, st.wDay, st.wDayOfWeek}];
        ::UnionRect(&r, &r, &point);
      }
  });
  ASSERT_GT(shot.width, 0);
  Readings readings;
  int days = 0, others = 0;
  for (auto [key, rect] : parts) {
    const UINT hit = std::get<0>(key);
    // A day's place reaches up to the rule under the weekdays' names.
    if (hit == MCHT_CALENDARDATE || hit == MCHT_CALENDARDATEPREV || hit == MCHT_CALENDARDATENEXT) rect.top += 2;
    const std::string what = "hit " + std::to_string(hit) + " day " + std::to_string(std::get<3>(key));
    switch (hit) {
      case MCHT_TITLEMONTH:
      case MCHT_TITLEYEAR:
      case MCHT_TODAYLINK:
        readings.Month(InkOf(shot, rect), what);
        break;
      case MCHT_CALENDARDAY:
        for (int d = 0; d < 7; ++d) {
          const LONG w = rect.right - rect.left;
          const RECT name{rect.left + w * d / 7, rect.top, rect.left + w * (d + 1) / 7, rect.bottom};
          readings.Month(InkOf(shot, name), "weekday " + std::to_string(d));
        }
        break;
      case MCHT_CALENDARDATE:
        ++days;
        readings.Month(InkOf(shot, rect), what);
        break;
      case MCHT_CALENDARDATEPREV:
      case MCHT_CALENDARDATENEXT:
        ++others;
        readings.Other(InkOf(shot, rect), what);
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(days, 31);
  EXPECT_GT(others, 0);
  readings.ExpectOthersLighter("solar calendar");
}

}  // namespace
