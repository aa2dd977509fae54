// The main window and the information pages on real Win32 controls: their
// texts read back from the controls, and a picture of each.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "shell/shell_windows.h"
#include "calendar/calendar_windows.h"

namespace {

// Opens the forms on real controls and checks them through the same driver calls as the headless
// tests. Each test makes and stops its own driver, reads texts back, lets some real time pass so
// that the window can paint, and saves a picture under SCREENSHOT_DIR with the name given to Shot.
std::string Shot(const char* name) { return std::string(SCREENSHOT_DIR) + "/" + name + ".png"; }

TEST(ShellWindows, MainWindowShowsItsMenusAndButtons) {
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(MainWindow(), Modeless); });
  ASSERT_TRUE(driver->IsOpen(MainWindow()));
  EXPECT_EQ(driver->ReadText(MainWindow(), ""), "Quillora");
  EXPECT_EQ(driver->ReadText(MainWindow(), "按钮2"), "日历");
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(MainWindow(), Shot("main-window")));
  // No keeps it open; the box is answered through the real dialog.
  driver->CloseWindow(MainWindow());
  // The box has to be there before it is answered, and the answer No must leave the window open.
  ASSERT_TRUE(driver->PendingMessageBox().has_value());
  driver->AnswerMessageBox(NoButtonResult);
  EXPECT_TRUE(driver->IsOpen(MainWindow()));
  driver->Stop();
}

TEST(ShellWindows, InformationPages) {
  struct Case {
    const Form& (*window)();
    const char* control;
    const char* text;
    const char* shot;
  } cases[] = {
      {&AboutWindow, "标签2", "关于本软件", "about-window"},
      {&VersionWindow, "标签1", "QuilloraV1.1", "version-window"},
      {&UpdateNotesWindow, "透明标签1", "QuilloraV1.1：", "update-notes-window"},
  };
  for (const auto& c : cases) {
    // A new driver for each page, so that no page shares the screen with the one before.
    auto driver = MakeUiDriver();
    driver->Start([] {});
    driver->Run([&] { OpenWindow(c.window(), Modeless); });
    EXPECT_EQ(driver->ReadText(c.window(), c.control), c.text) << c.shot;
    driver->AdvanceClock(300);
    EXPECT_TRUE(SaveWindowPicture(c.window(), Shot(c.shot))) << c.shot;
    driver->Stop();
  }
}

}  // namespace

namespace {

TEST(ShellWindows, ClockWindowTicksOnRealTimers) {
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(ClockWindow(), Modeless); });
  // Real timers give no exact tick count, so the test only asks for change: 1500 ms covers one
  // one-second tick, and 2200 ms more cover at least another.
  driver->AdvanceClock(1500);
  const Text first = driver->ReadText(ClockWindow(), "标签1");
  const double firstColour = driver->Read(ClockWindow(), "", BackgroundColorProperty).Number();
  EXPECT_NE(first, "时间");
  EXPECT_TRUE(SaveWindowPicture(ClockWindow(), Shot("clock-window-1")));
  driver->AdvanceClock(2200);
  const Text second = driver->ReadText(ClockWindow(), "标签1");
  EXPECT_NE(second, first);
  EXPECT_NE(driver->Read(ClockWindow(), "", BackgroundColorProperty).Number(), firstColour);
  EXPECT_TRUE(SaveWindowPicture(ClockWindow(), Shot("clock-window-2")));
  driver->Stop();
}

}  // namespace
