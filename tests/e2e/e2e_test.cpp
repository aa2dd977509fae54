// The real program, started as a pupil starts it: through the opening to the
// main window, the exit question answered No and then Yes, exit code 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/e2e/program_process.h"
#include "tests/e2e/screen_capture.h"

namespace {

// The exit question is a standard dialog of the program.
HWND FindDialog(DWORD pid) { return WaitForVisibleWindow(pid, nullptr, L"#32770", 10000); }

TEST(EndToEnd, OpeningThenMainWindowThenExitQuestion) {
  ProgramProcess program(QUILLORA_EXE);
  ASSERT_TRUE(program.started());
  HWND main = WaitForVisibleWindow(program.id(), L"Quillora", nullptr, 30000);
  ASSERT_NE(main, nullptr) << "the main window never showed";
  Sleep(1000);  // let the skin and the first paint settle
  EXPECT_TRUE(SaveScreenRectangle(main, std::string(SCREENSHOT_DIR) + "/e2e-main-window.png"));

  // No keeps the window.
  PostMessageW(main, WM_CLOSE, 0, 0);
  HWND box = FindDialog(program.id());
  ASSERT_NE(box, nullptr) << "no exit question";
  EXPECT_TRUE(SaveScreenRectangle(box, std::string(SCREENSHOT_DIR) + "/e2e-exit-question.png"));
  PostMessageW(box, WM_COMMAND, IDNO, 0);
  Sleep(500);
  EXPECT_TRUE(IsWindow(main));
  DWORD code = 12345;
  EXPECT_FALSE(program.WaitForExit(300, code));

  // Yes ends the program with exit code 0.
  PostMessageW(main, WM_CLOSE, 0, 0);
  box = FindDialog(program.id());
  ASSERT_NE(box, nullptr);
  PostMessageW(box, WM_COMMAND, IDYES, 0);
  ASSERT_TRUE(program.WaitForExit(15000, code)) << "the program did not end";
  EXPECT_EQ(code, 0u);
}

}  // namespace
