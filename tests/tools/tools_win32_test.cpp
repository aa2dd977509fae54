// The three tool windows on real Win32 controls: their results read back from
// the controls, and a picture of each.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing.h"
#include "platform/ui_core.h"
#include "tools/tools_windows.h"
#include "tools/inverse_graph_window.h"

namespace {

// Takes each tool window through one realistic use and saves it as a PNG. A test opens its window
// in Start, types and clicks through the driver, checks the controls or the canvas record, and
// only then saves the picture. Shot builds the file path and creates the screenshot directory
// first, which does nothing if it already exists. The plotter test also clears the process-wide
// UseCustomColor at its start and end.
std::string Shot(const char* name) {
  std::filesystem::create_directories(SCREENSHOT_DIR);
  return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
}

TEST(ToolWindows, PlotterDrawsThreeCurvesOverTheGrid) {
  UseCustomColor = 0;
  auto driver = MakeUiDriver();
  driver->Start([] {
    // A fixed seed makes the two random curve colours repeatable from run to run.
    SeedRandom(2026);
    OpenWindow(InverseGraphWindow(), Modeless);
  });
  ASSERT_TRUE(driver->IsOpen(InverseGraphWindow()));
  auto plot = [&](const char* k) {
    driver->Type(InverseGraphWindow(), "编辑框1", k);
    driver->Click(InverseGraphWindow(), "按钮1");
    EXPECT_FALSE(driver->PendingMessageBox().has_value()) << k;
  };
  // Two curves in random colours, the third in the colour picked.
  plot("1");
  plot("-2");
  driver->Click(InverseGraphWindow(), "单选框1");
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "单选框1", CheckedProperty).Integer(), 1);
  driver->Run(
      [] { WriteControlProperty(InverseGraphWindow(), "颜色选择器1", SelectedColorProperty, 0x0000FFu); });
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "颜色选择器1", SelectedColorProperty).Integer(), 0x0000FF);
  plot("0.3");

  std::vector<runtime::CanvasOp> ops;
  driver->Run([&] { ops = runtime::FindInstance(InverseGraphWindow())->Find("画板1")->canvas; });
  // The grid and axes account for 146 operations and each curve for 798, so 2540 in all.
  ASSERT_EQ(ops.size(), 146u + 3 * 798u);
  EXPECT_EQ(ops.back().pen, 0x0000FFu);
  const Text used = driver->ReadText(InverseGraphWindow(), "编辑框2");
  // Two entries of seven digits and a slash make 16 characters. The third curve used the picked
  // colour, which is not listed.
  EXPECT_EQ(used.size(), 2 * 8u) << used;
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(InverseGraphWindow(), Shot("inverse-graph-window")));
  driver->Stop();
  UseCustomColor = 0;
}

TEST(ToolWindows, CalculatorWithAllFourRowsComputed) {
  // Control names come first in each row, then the two operands and the expected text.
  struct Row {
    const char *left, *right, *result, *button, *left_text, *right_text, *expected;
  } rows[] = {
      {"编辑框1", "编辑框2", "编辑框3", "按钮1", "3", "4", "7"},
      {"编辑框6", "编辑框5", "编辑框4", "按钮2", "3", "4", "12"},
      {"编辑框9", "编辑框8", "编辑框7", "按钮3", "7", "2", "3.5"},
      {"编辑框10", "编辑框11", "编辑框12", "按钮4", "2", "5", "-3"},
  };
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(CalculatorWindow(), Modeless); });
  ASSERT_TRUE(driver->IsOpen(CalculatorWindow()));
  for (const Row& r : rows) {
    driver->Type(CalculatorWindow(), r.left, r.left_text);
    driver->Type(CalculatorWindow(), r.right, r.right_text);
    driver->Click(CalculatorWindow(), r.button);
  }
  // Results are read in a second loop, once all rows are computed, so the picture and the checks
  // show the same final state.
  for (const Row& r : rows) EXPECT_EQ(driver->ReadText(CalculatorWindow(), r.result), r.expected) << r.button;
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(CalculatorWindow(), Shot("calculator-window")));
  driver->Stop();
}

TEST(ToolWindows, AtomicMassAnswersCopper) {
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(AtomicMassWindow(), Modeless); });
  ASSERT_TRUE(driver->IsOpen(AtomicMassWindow()));
  driver->Type(AtomicMassWindow(), "编辑框1", "Cu");
  driver->Click(AtomicMassWindow(), "按钮1");
  // Copper's mass has a fraction, so this also shows the decimal point reaching the real control.
  EXPECT_EQ(driver->ReadText(AtomicMassWindow(), "编辑框4"), "63.5");
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(AtomicMassWindow(), Shot("atomic-mass-window")));
  driver->Stop();
}

}  // namespace
