// The lunar calendar clock tool on real Win32 controls: each page after a
// tick of the real timer, the card's four-pillar panel and solar-term list,
// and a picture of each.
#include <gtest/gtest.h>

#include <filesystem>

#include "lunar/lunar_calendar.h"
#include "calendar/lunar_clock_window.h"
#include "platform/lunar_controls.h"
#include "platform/testing.h"
#include "platform/ui_core.h"
#include "platform/win32/windows_api.h"

namespace {

std::string Shot(const char* name) {
  std::filesystem::create_directories(SCREENSHOT_DIR);
  return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
}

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
    ASSERT_NE(tab, nullptr);
    ::SendMessageW(tab, TCM_SETCURSEL, page, 0);
    NMHDR header{tab, static_cast<UINT_PTR>(::GetDlgCtrlID(tab)), static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageW(::GetParent(tab), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  });
}

class LunarClockWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    EyeReminderOn = TaskReminderOn = ShutdownOn = TimeFreezeOn = 0;
    driver = MakeUiDriver();
    driver->Start([] { OpenWindow(LunarClockWindow(), Modeless); });
    ASSERT_TRUE(driver->IsOpen(LunarClockWindow()));
  }
  void TearDown() override { driver->Stop(); }
  std::unique_ptr<UiDriver> driver;
};

TEST_F(LunarClockWin32, EveryPageAfterATick) {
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
    EXPECT_EQ(driver->Read(LunarClockWindow(), "选择夹1", CurrentPageProperty).Integer(), p.page) << p.shot;
    EXPECT_EQ(driver->Read(LunarClockWindow(), "", WidthProperty).Integer(), p.width) << p.shot;
    EXPECT_EQ(driver->Read(LunarClockWindow(), "", HeightProperty).Integer(), p.height) << p.shot;
    EXPECT_TRUE(SaveWindowPicture(LunarClockWindow(), Shot(p.shot))) << p.shot;
  }
  // The tick wrote the digital time and the world clocks.
  EXPECT_EQ(driver->ReadText(LunarClockWindow(), "透明标签4").size(), 8u);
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
  EXPECT_EQ(DatePartOf(clicked), LunarMonthGridOf(before, 1).cells[35].day);
  EXPECT_EQ(clicked - DatePartOf(clicked), before - DatePartOf(before));  // the time of day stays
  // Page Down: the same day of the next month, or its last.
  driver->Run([] { ::SendMessageW(HandleOf("农历月历1"), WM_KEYDOWN, VK_NEXT, 0); });
  const DateTime next = driver->Read(LunarClockWindow(), "农历月历1", DateValueProperty).Number();
  EXPECT_EQ(MonthOf(next), MonthOf(MakeDateTime(YearOf(clicked), MonthOf(clicked) + 1, 1)));
  EXPECT_TRUE(SaveWindowPicture(LunarClockWindow(), Shot("lunar-clock-picked")));

  // The date box: 初一 of its month, chosen from the day list, with the event.
  SelectPage(*driver, 2);
  driver->Click(LunarClockWindow(), "按钮8");
  driver->Run([] {
    HWND box = HandleOf("农历日期框1");
    HWND days = ::GetDlgItem(box, 3);
    ::SendMessageW(days, CB_SETCURSEL, 0, 0);
    ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(3, CBN_SELCHANGE), reinterpret_cast<LPARAM>(days));
  });
  EXPECT_EQ(driver->Read(LunarClockWindow(), "农历日期框1", LunarDayProperty).Integer(), 1);
  const DateTime firstDay = driver->Read(LunarClockWindow(), "农历日期框1", DateValueProperty).Number();
  const auto p = FourPillarsOf(
      MakeDateTime(YearOf(firstDay), MonthOf(firstDay), DayOf(firstDay),
                   TruncateToInteger(TextToNumber(driver->ReadText(LunarClockWindow(), "公历时1"))),
                   TruncateToInteger(TextToNumber(driver->ReadText(LunarClockWindow(), "公历分1"))),
                   TruncateToInteger(TextToNumber(driver->ReadText(LunarClockWindow(), "公历秒1")))));
  EXPECT_EQ(driver->ReadText(LunarClockWindow(), "立春编辑框3"), p[0] + " " + p[1] + " " + p[2] + " " + p[3]);
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(LunarClockWindow(), Shot("lunar-clock-date-box")));
}

}  // namespace
