// The linear-system window: its eight canvas lines, the refusal, and any box
// contents.
#include "solvers/linear_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/ui_core.h"
#include "shell/shell_windows.h"
#include "solvers/solvers_windows.h"

namespace {

// Expected and actual text both pass through this conversion, so they are compared in one encoding
// and print readably on failure.
std::string U8(std::string_view text) {
  return TextToUtf8(text);
}
std::vector<std::string> U8(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  for (const std::string& t : texts) out.push_back(U8(t));
  return out;
}

// Each test begins with the solver window open above the main window and nothing calculated. A
// failed ASSERT in SetUp skips the test body, yet TearDown still stops the driver.
class LinearSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = MakeUiDriver();
    driver->Start([] { OpenWindow(MainWindow(), Modeless); });
    // From the main window's menu, as the user opens it: modal.
    driver->SelectMenu(MainWindow(), "二元一次方程");
    ASSERT_TRUE(driver->IsOpen(LinearSystemWindow()));
  }
  void TearDown() override { driver->Stop(); }

  // ① a1 x + b1 y = c1, ② a2 x + b2 y = c2, typed into their boxes; then the button.
  void Solve(const std::vector<std::string>& boxes) {
    // The box numbers do not follow the order of the equations: a1, b1, c1 sit in boxes 1, 3, 6
    // and a2, b2, c2 in 2, 4, 5. The list given to Solve must hold six entries in equation order.
    const char* names[] = {"编辑框1", "编辑框3", "编辑框6", "编辑框2", "编辑框4", "编辑框5"};
    for (int i = 0; i < 6; ++i) driver->Type(LinearSystemWindow(), names[i], boxes[i]);
    driver->Click(LinearSystemWindow(), "按钮1");
  }

  // The text lines on the canvas, top to bottom, with their font sizes.
  std::vector<std::string> CanvasLines(std::vector<int>* sizes = nullptr) {
    std::vector<std::string> lines;
    // The canvas is read from its recorded drawing operations, not from pixels, which gives the
    // exact text and font size of each line.
    driver->Run([&] {
      runtime::WindowInstance* w = runtime::FindInstance(LinearSystemWindow());
      runtime::ControlState* canvas = w ? w->Find("画板1") : nullptr;
      // Without the window or its canvas the result is an empty list.
      if (!canvas) return;
      // Below any valid position, so a first line at y = 0 passes the strict comparison.
      int lastY = -1;
      for (const runtime::CanvasOp& op : canvas->canvas) {
        if (op.kind != runtime::CanvasOp::TextLine) continue;
        EXPECT_EQ(op.x1, 0);
        EXPECT_GT(op.y1, lastY);  // each line below the one before
        lastY = op.y1;
        lines.push_back(U8(op.text));
        // Sizes are appended, so the caller passes an empty vector.
        if (sizes) sizes->push_back(op.fontSize);
      }
    });
    return lines;
  }

  std::unique_ptr<UiDriver> driver;
};

TEST_F(LinearSystem, WindowAsTheFormGivesIt) {
  EXPECT_EQ(U8(driver->ReadText(LinearSystemWindow(), "")), U8("解二元一次方程组（等式的） 显示步骤"));
  EXPECT_EQ(driver->Read(LinearSystemWindow(), "", WidthProperty).Integer(), 284);
  EXPECT_EQ(driver->Read(LinearSystemWindow(), "", HeightProperty).Integer(), 504);
  EXPECT_EQ(U8(driver->ReadText(LinearSystemWindow(), "按钮1")), U8("计算结果"));
  EXPECT_EQ(U8(driver->ReadText(LinearSystemWindow(), "透明标签10")), U8("①"));
  EXPECT_EQ(U8(driver->ReadText(LinearSystemWindow(), "透明标签11")), U8("②"));
  EXPECT_TRUE(CanvasLines().empty());
}

TEST_F(LinearSystem, EightLinesOfElimination) {
  // x comes from ① × b2 - ② × b1 and y from ② × a1 - ① × a2. In the first case that is (1·-1 -
  // 2·1)x = 3·-1 - 0·1, so -3x = -3 and x = 1; then (-1·1 - 1·2)y = 0·1 - 3·2, so -3y = -6 and y =
  // 2. The second case has a1 = 0, which elimination has to handle without dividing by a1.
  const struct {
    const char* description;
    std::vector<std::string> boxes;
    std::vector<std::string> lines;
  } cases[] = {
      {"x + y = 3, 2x - y = 0",
       {"1", "1", "3", "2", "-1", "0"},
       {"①×-1－②×1", "    得：-3x=-3   ③", "解③：x=1", "②×1－①×2", "    得：-3y=-6   ④", "解④：y=2",
        "解⑤：y=2", "x=1"}},
      {"y = 2, x + y = 3",
       {"0", "1", "2", "1", "1", "3"},
       {"①×1－②×1", "    得：-1x=-1   ③", "解③：x=1", "②×0－①×1", "    得：-1y=-2   ④", "解④：y=2",
        "解⑤：y=2", "x=1"}},
      {"3x = 1, y = 0: a quotient that is not whole",
       {"3", "0", "1", "0", "1", "0"},
       {"①×1－②×0", "    得：3x=1   ③", "解③：x=0.333333333333333", "②×3－①×0", "    得：3y=0   ④",
        "解④：y=0", "解⑤：y=0", "x=0.333333333333333"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    std::vector<int> sizes;
    Solve(c.boxes);
    EXPECT_EQ(CanvasLines(&sizes), U8(c.lines));
    // The parentheses matter: eight elements of 16, where braces would make a list of the two
    // numbers 8 and 16.
    EXPECT_EQ(sizes, std::vector<int>(8, 16));
    // A second click gives the same lines on a cleared canvas.
    driver->Click(LinearSystemWindow(), "按钮1");
    EXPECT_EQ(CanvasLines(), U8(c.lines));
  }
}

// Six different values, so any two boxes swapped on the way to their coefficients would show.
TEST_F(LinearSystem, BoxesIntoTheirCoefficients) {
  Solve({"1", "2", "3", "4", "5", "6"});
  const double read[] = {LinearSystemA1, LinearSystemB1, LinearSystemC1,
                         LinearSystemA2, LinearSystemB2, LinearSystemC2};
  EXPECT_EQ(std::vector<double>(std::begin(read), std::end(read)), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST_F(LinearSystem, NoSingleSolution) {
  const std::vector<std::string> unsolved = {U8("暂时解决不了")};
  // The determinant a1·b2 - a2·b1 is 1·2 - 2·1 = 0.
  Solve({"1", "1", "1", "2", "2", "3"});  // parallel lines
  EXPECT_EQ(CanvasLines(), unsolved);
  // A solvable system between two refusals: its eight lines must replace the refusal, and the next
  // refusal must replace them.
  Solve({"1", "1", "1", "2", "-1", "0"});
  EXPECT_EQ(CanvasLines().size(), 8u);
  Solve({"", "", "", "", "", ""});  // all empty: the determinant is 0
  EXPECT_EQ(CanvasLines(), unsolved);
}

// No particular answer is expected for odd input, only one of the two complete outcomes: all eight
// lines or the single refusal. Empty text, non-numbers, values beyond the range of a double and a
// text of 100000 digits all have to end in one of them.
TEST_F(LinearSystem, AnyBoxContents) {
  const std::string values[] = {
      "", "abc", "1e30", "-1e300", "1e400", "-1e400", "1e-300", "NaN", std::string(100000, '7'), "0.1"};
  for (const std::string& v : values) {
    // 0 to 5 put the value into that one box of an otherwise solvable system; 6 puts it into all
    // six at once.
    for (int which = 0; which < 7; ++which) {
      std::vector<std::string> boxes = {"1", "1", "3", "2", "-1", "0"};
      for (int i = 0; i < 6; ++i)
        if (which == i || which == 6) boxes[i] = v;
      // Shortened so that the text of 100000 digits does not flood a failure message.
      SCOPED_TRACE(v.substr(0, 20) + " in box " + std::to_string(which));
      Solve(boxes);
      const std::vector<std::string> lines = CanvasLines();
      EXPECT_TRUE(lines.size() == 8 || (lines.size() == 1 && lines[0] == U8("暂时解决不了")));
    }
  }
}

}  // namespace
