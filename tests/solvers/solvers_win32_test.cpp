// The solvers on real Win32 controls, driven as a user would: the quadratic
// solver on the main window, then the linear-system window from the menu;
// their texts read back from the controls and a picture of each window.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing.h"
#include "platform/ui_core.h"
#include "shell/shell_windows.h"
#include "solvers/solvers_windows.h"

namespace {

std::string Shot(const char* name) {
  return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
}
std::string U8(std::string_view text) {
  return TextToUtf8(text);
}

int CanvasTextLines(UiDriver& driver) {
  int lines = 0;
  driver.Run([&] {
    runtime::WindowInstance* w = runtime::FindInstance(LinearSystemWindow());
    runtime::ControlState* canvas = w ? w->Find("画板1") : nullptr;
    if (!canvas) return;
    for (const runtime::CanvasOp& op : canvas->canvas) lines += op.kind == runtime::CanvasOp::TextLine;
  });
  return lines;
}

TEST(SolversWin32, SolvedWindows) {
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(MainWindow(), Modeless); });
  ASSERT_TRUE(driver->IsOpen(MainWindow()));

  driver->Type(MainWindow(), "a值编辑框", "1");
  driver->Type(MainWindow(), "b值编辑框", "-2");
  driver->Type(MainWindow(), "c值编辑框", "-2");
  driver->Click(MainWindow(), "计算图形按钮");
  EXPECT_FALSE(driver->PendingMessageBox().has_value());
  EXPECT_EQ(U8(driver->ReadText(MainWindow(), "显示结果标签")), U8("此方程有两个根"));
  EXPECT_EQ(U8(driver->ReadText(MainWindow(), "X1编辑框")), U8("1+√3"));
  EXPECT_EQ(U8(driver->ReadText(MainWindow(), "X2编辑框")), U8("1-√3"));
  const Text steps = driver->ReadText(MainWindow(), "编辑框1");
  EXPECT_EQ(steps.rfind("∵△=b^2-4ac=-2^2-4×1×-2≥0", 0), 0u) << U8(steps);
  EXPECT_NE(steps.find("\r\nX1=\r\n1+√3\r\nX2=\r\n1-√3"), Text::npos) << U8(steps);
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(MainWindow(), Shot("quadratic-solved")));

  // x + y = 3, 2x − y = 0, from the menu of the main window.
  driver->SelectMenu(MainWindow(), "二元一次方程");
  ASSERT_TRUE(driver->IsOpen(LinearSystemWindow()));
  const char* boxes[][2] = {{"编辑框1", "1"}, {"编辑框3", "1"},  {"编辑框6", "3"},
                            {"编辑框2", "2"}, {"编辑框4", "-1"}, {"编辑框5", "0"}};
  for (const auto& [box, text] : boxes) driver->Type(LinearSystemWindow(), box, text);
  driver->Click(LinearSystemWindow(), "按钮1");
  EXPECT_EQ(CanvasTextLines(*driver), 8);
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(LinearSystemWindow(), Shot("linear-system-solved")));
  driver->Stop();
}

}  // namespace
