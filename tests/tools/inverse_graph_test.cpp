// The inverse-proportion plotter on the headless back end: every drawing call
// is read back from the canvas's record.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <set>

#include "platform/testing.h"
#include "platform/ui_core.h"
#include "shell/shell_windows.h"
#include "tools/tools_windows.h"
#include "tools/inverse_graph_window.h"

namespace {

using runtime::CanvasOp;

// Checks the plotter by the list of line operations its canvas records, so coordinates, pens and
// order are compared exactly without looking at pixels. The canvas is 793 by 530, and its centre
// (396, 265) is half of each, cut to whole pixels. The fixture opens the window, Plot returns just
// the operations one press added, and UsedColors reads the list the window keeps of its random
// colours. UseCustomColor lives outside the window, so the fixture clears it before and after each
// test.
constexpr int W = 793, H = 530, cx = 396, cy = 265;

struct Segment {
  int x1, y1, x2, y2;
};

std::string Describe(const CanvasOp& op) {
  return "(" + std::to_string(op.x1) + ", " + std::to_string(op.y1) + ") to (" + std::to_string(op.x2) +
         ", " + std::to_string(op.y2) + ")";
}

// Direction counts: a segment with its ends swapped fails. The checks are non-fatal, so one call
// reports every coordinate that differs.
void ExpectSegment(const CanvasOp& op, Segment s) {
  EXPECT_EQ(op.kind, CanvasOp::Line);
  EXPECT_EQ(op.x1, s.x1) << Describe(op);
  EXPECT_EQ(op.y1, s.y1) << Describe(op);
  EXPECT_EQ(op.x2, s.x2) << Describe(op);
  EXPECT_EQ(op.y2, s.y2) << Describe(op);
}

// The entries of the used-colour list, oldest first.
std::vector<Text> ColorEntries(const Text& list) {
  std::vector<Text> out;
  size_t start = 0;
  // For "255/128/" this gives 255 and 128 and leaves start at 8, the length of the list. Text
  // after the last slash would leave start short and fail the check below; an empty list gives no
  // entries.
  for (size_t slash; (slash = list.find('/', start)) != Text::npos; start = slash + 1)
    out.push_back(list.substr(start, slash - start));
  EXPECT_EQ(start, list.size()) << "the list ends in a slash: " << list;
  return out;
}

class InverseGraph : public ::testing::Test {
 protected:
  void SetUp() override {
    UseCustomColor = 0;  // the process-wide option, as at the program's start
    driver = MakeUiDriver();
    driver->Start([] { OpenWindow(InverseGraphWindow(), Modeless); });
    ASSERT_TRUE(driver->IsOpen(InverseGraphWindow()));
  }
  void TearDown() override {
    driver->Stop();
    // Cleared again so that a test which switched the option on does not affect whatever runs next
    // in this process.
    UseCustomColor = 0;
  }

  // Returns a copy taken inside driver->Run, so later plotting does not change a result already
  // held. Without an open window the list is empty.
  std::vector<CanvasOp> Ops() {
    std::vector<CanvasOp> ops;
    driver->Run([&] {
      if (auto* w = runtime::FindInstance(InverseGraphWindow())) ops = w->Find("画板1")->canvas;
    });
    return ops;
  }

  // Types k, presses the plot button and gives what that press drew.
  std::vector<CanvasOp> Plot(std::string_view k) {
    // The record keeps growing, so its length before the press marks where the new operations
    // begin. A refused k adds nothing and gives an empty vector.
    const size_t before = Ops().size();
    driver->Type(InverseGraphWindow(), "编辑框1", k);
    driver->Click(InverseGraphWindow(), "按钮1");
    std::vector<CanvasOp> ops = Ops();
    // The min keeps the start iterator within the vector even if the record were shorter than
    // before.
    return std::vector<CanvasOp>(ops.begin() + static_cast<long>(std::min(before, ops.size())), ops.end());
  }

  Text UsedColors() { return driver->ReadText(InverseGraphWindow(), "编辑框2"); }

  // Writes the property directly instead of working the control, which also lets a test set the
  // colour whether or not the option is on.
  void PickColor(ColorValue color) {
    driver->Run(
        [color] { WriteControlProperty(InverseGraphWindow(), "颜色选择器1", SelectedColorProperty, color); });
  }

  std::unique_ptr<UiDriver> driver;
};

TEST_F(InverseGraph, OpensWithItsForm) {
  EXPECT_EQ(driver->ReadText(InverseGraphWindow(), ""), "数学工具--画反比例函数图像 ");
  EXPECT_EQ(driver->ReadText(InverseGraphWindow(), "编辑框1"), "1");
  EXPECT_EQ(driver->ReadText(InverseGraphWindow(), "编辑框2"), "");
  // The list of used colours is a hidden box, yet its text can still be read, which UsedColors
  // relies on.
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "编辑框2", VisibleProperty).Integer(), 0);
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "单选框1", CheckedProperty).Integer(), 0);
  EXPECT_EQ(driver->ReadText(InverseGraphWindow(), "按钮1"), "画反比例函数图像");
  EXPECT_EQ(driver->ReadText(InverseGraphWindow(), "标签2"), "警告:输入的数值不能太大或太小");
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "画板1", WidthProperty).Integer(), W);
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "画板1", HeightProperty).Integer(), H);
}

// Each of 36 steps, 22 pixels apart, records four lines: a vertical and a horizontal grid line,
// then a tick on each axis. With the two axes that makes 146 operations, the count other tests
// take as the empty plot. Horizontal lines from i = 25 on (y = 550) lie below the canvas but are
// still recorded.
TEST_F(InverseGraph, GridTicksAndAxesAreDrawnOnceAtCreation) {
  const std::vector<CanvasOp> ops = Ops();
  ASSERT_EQ(ops.size(), 36u * 4 + 2);
  for (int i = 0; i < 36; ++i) {
    SCOPED_TRACE(i);
    const int a = 22 * i;
    const CanvasOp* it = &ops[4 * i];
    for (int j = 0; j < 2; ++j) {
      EXPECT_EQ(it[j].pen, 0xC0C0C0u);
      EXPECT_EQ(it[j].penWidth, 0);
    }
    ExpectSegment(it[0], {a, 0, a, H});
    ExpectSegment(it[1], {0, a, W, a});
    for (int j = 2; j < 4; ++j) {
      EXPECT_EQ(it[j].pen, 0u);
      EXPECT_EQ(it[j].penWidth, 2);
    }
    // Ticks are 5 pixels long, to the right of the vertical axis and upward from the horizontal
    // one, since y grows downward.
    ExpectSegment(it[2], {cx, a, cx + 5, a});
    ExpectSegment(it[3], {a, cy, a, cy - 5});
  }
  EXPECT_EQ(ops[143].x1, 770);  // the last grid line
  for (int j = 144; j < 146; ++j) {
    EXPECT_EQ(ops[j].pen, 0u);
    EXPECT_EQ(ops[j].penWidth, 3);
  }
  ExpectSegment(ops[144], {cx, 0, cx, H});
  ExpectSegment(ops[145], {0, cy, W, cy});
  // Curves then draw with width 2.
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "画板1", PenWidthProperty).Integer(), 2);
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "画板1", PenColorProperty).Integer(), 0);
}

// ------------------------------------------------------------ plotting

struct PointCheck {
  size_t segment;  // the point a segment of the first branch ends at
  int x, y;
};

// K is k times 500 with the fraction cut off: 0.0025 gives 1.25 and so 1. A branch's first segment
// comes from a corner, (0, 0) for the first branch and (W, H) for the second, and ends one column
// from the centre.
struct PlotCase {
  const char* description;
  std::string k;
  std::int32_t K;
  Segment firstBranchStart, secondBranchStart;
  std::optional<PointCheck> point{};
};

void PrintTo(const PlotCase& c, std::ostream* out) {
  *out << c.description;
}

constexpr std::int32_t kMax = INT_MAX, kMin = INT_MIN;

// With k = 1, K is 500: the first branch begins at y = 265 - 500 - 1 = -236 and the second at 265
// + 500 + 2 = 767. For negative K the second offset is 1, giving 766. At the largest K the second
// y would pass INT_MAX, so it is expected to stop there.
const PlotCase kPlots[] = {
    // The form's k, and the examples of small and negative k.
    {"InitialK", "1", 500, {0, 0, 397, -236}, {W, H, 395, 767}},
    {"SmallKCrossesTheCanvas", "0.1", 50, {0, 0, 397, 214}, {W, H, 395, 317}},
    {"NegativeK", "-1", -500, {0, 0, 395, -236}, {W, H, 397, 766}},
    {"ThirdPointCutTowardZero", "2", 1000, {0, 0, 397, -736}, {W, H, 395, 1267}, PointCheck{2, 399, -69}},
    {"SmallestPositiveK", "0.0025", 1, {0, 0, 397, 263}, {W, H, 395, 268}},
    {"SmallestNegativeK", "-0.002", -1, {0, 0, 395, 263}, {W, H, 397, 267}},
    {"NumberBeforeGarbage", "  3abc", 1500, {0, 0, 397, -1236}, {W, H, 395, 1767}},
    // K saturates at the ends of the 32-bit range and is drawn like any K.
    {"LargestExactK", "4294967.294", kMax, {0, 0, 397, 265 - kMax - 1}, {W, H, 395, kMax}},
    {"JustBelowTheLargest", "4294967.292", kMax - 1, {0, 0, 397, 265 - (kMax - 1) - 1}, {W, H, 395, kMax}},
    {"HugeK", "1e300", kMax, {0, 0, 397, 265 - kMax - 1}, {W, H, 395, kMax}},
    {"InfiniteK", "1e999", kMax, {0, 0, 397, 265 - kMax - 1}, {W, H, 395, kMax}},
    {"HugeNegativeK", "-1e300", kMin, {0, 0, 395, 265 + kMin - 1}, {W, H, 397, kMax}},
    {"NegativeInfiniteK", "-1e999", kMin, {0, 0, 395, 265 + kMin - 1}, {W, H, 397, kMax}},
    {"FourHundredDigits", "1" + std::string(400, '0'), kMax, {0, 0, 397, 265 - kMax - 1}, {W, H, 395, kMax}},
};

class Plotting : public InverseGraph, public ::testing::WithParamInterface<PlotCase> {};

TEST_P(Plotting, DrawsBothBranchesColumnByColumn) {
  const PlotCase& c = GetParam();
  const std::vector<CanvasOp> ops = Plot(c.k);
  ASSERT_FALSE(driver->PendingMessageBox().has_value());

  // Left-going branches stop at x = -1 after 199 iterations, right-going ones
  // at x = 795 after 200; two segments an iteration.
  const bool negative = c.K < 0;
  // The first branch is the one above the horizontal axis: it runs right for positive K and left
  // for negative K.
  const int firstDir = negative ? -1 : 1;
  // Either sign gives 400 + 398 = 798 segments; only the order of the two counts changes.
  const size_t firstCount = 2 * (negative ? 199 : 200), secondCount = 2 * (negative ? 200 : 199);
  ASSERT_EQ(ops.size(), firstCount + secondCount);
  ExpectSegment(ops[0], c.firstBranchStart);
  ExpectSegment(ops[firstCount], c.secondBranchStart);
  if (c.point) {
    EXPECT_EQ(ops[c.point->segment].x2, c.point->x);
    EXPECT_EQ(ops[c.point->segment].y2, c.point->y);
  }
  EXPECT_EQ(ops[firstCount - 1].x2, negative ? -2 : 796);
  EXPECT_EQ(ops.back().x2, negative ? 796 : -2);

  const Text list = UsedColors();
  const std::vector<Text> entries = ColorEntries(list);
  ASSERT_EQ(entries.size(), 1u) << list;
  // At these K the second branch's y is clamped: for kMax the first product is kMax - 265, far
  // outside the tolerance below, so the hyperbola check is skipped.
  const bool saturated = c.K == kMax || c.K == kMin || c.K == kMax - 1;
  for (size_t i = 0; i < ops.size(); ++i) {
    SCOPED_TRACE(i);
    const CanvasOp& op = ops[i];
    EXPECT_EQ(op.pen, static_cast<ColorValue>(std::stoul(entries[0])));
    EXPECT_EQ(op.penWidth, 2);
    const bool second = i >= firstCount;
    const int dir = second ? -firstDir : firstDir;
    // Counts columns from 1 within the branch, so n is also the distance from the centre line.
    const int n = static_cast<int>(i - (second ? firstCount : 0)) + 1;
    // One point per column, each segment starting where the last ended.
    EXPECT_EQ(op.x2, cx + dir * n);
    // The first segment of a branch is left out because it starts at a corner, not at an earlier
    // point.
    if (n > 1) {
      EXPECT_EQ(op.x1, ops[i - 1].x2);
      EXPECT_EQ(op.y1, ops[i - 1].y2);
    }
    // On the hyperbola (x - cx)(cy - y) = K, up to the branches' small offsets.
    if (!saturated) {
      const long long product = static_cast<long long>(op.x2 - cx) * (cy - op.y2);
      // A y offset of up to 2 and a cut fraction below 1 are both multiplied by n, hence 3n. For k
      // = 2 at n = 3, y is -69 and the product 3 * 334 = 1002, off by 2 where 9 is allowed.
      EXPECT_LE(std::llabs(product - c.K), 3LL * n) << Describe(op);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(InverseGraph, Plotting, ::testing::ValuesIn(kPlots),
                         [](const auto& info) { return std::string(info.param.description); });

struct ZeroCase {
  const char* description;
  std::string k;
};

// All of these end as K = 0. 0.001 gives 0.5 and -0.0019 gives -0.95, both cut to 0, while the
// words nan and inf count as text without a number.
const ZeroCase kZeroKs[] = {
    {"Zero", "0"},
    {"HalfCutToZero", "0.001"},
    {"NegativeJustAboveMinusOne", "-0.0019"},
    {"NegativeZero", "-0"},
    {"Empty", ""},
    {"Garbage", "abc"},
    {"NanWord", "nan"},
    {"InfinityWord", "inf"},
    {"TinyLongText", "0." + std::string(20000, '0') + "1"},
};

void PrintTo(const ZeroCase& c, std::ostream* out) {
  *out << c.description;
}

class ZeroK : public InverseGraph, public ::testing::WithParamInterface<ZeroCase> {};

// The colour is chosen before k is refused: nothing is drawn, but the list gains an entry and the
// pen already has that colour.
TEST_P(ZeroK, IsRefusedWithTheMessageAndSpendsAColor) {
  const std::vector<CanvasOp> ops = Plot(GetParam().k);
  const auto box = driver->PendingMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(TextToUtf8(box->text), TextToUtf8("k不能为 0 的老师没教过?上课没听讲"));
  EXPECT_EQ(box->style, MessageBoxOkStyle);
  EXPECT_EQ(box->title, "Quillora");  // no title of its own
  driver->AnswerMessageBox(OkButtonResult);
  EXPECT_TRUE(ops.empty());
  EXPECT_EQ(Ops().size(), 146u);

  const std::vector<Text> entries = ColorEntries(UsedColors());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "画板1", PenColorProperty).AsText(), entries[0]);

  // The window goes on plotting.
  EXPECT_EQ(Plot("1").size(), 798u);
  // One entry from the refused press and one from the curve just drawn.
  EXPECT_EQ(ColorEntries(UsedColors()).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(InverseGraph, ZeroK, ::testing::ValuesIn(kZeroKs),
                         [](const auto& info) { return std::string(info.param.description); });

// ------------------------------------------------------------ colours

TEST_F(InverseGraph, RandomColorsAreInRangeAndNeverRepeat) {
  // The same seed before every plot: the generator gives the colours used
  // before first, and only the used-colour list moves each plot past them.
  std::vector<ColorValue> pens;
  for (int i = 0; i < 60; ++i) {
    driver->Run([] { SeedRandom(20260101); });
    pens.push_back(Plot("1").front().pen);
  }
  const std::vector<Text> entries = ColorEntries(UsedColors());
  ASSERT_EQ(entries.size(), pens.size());
  std::set<Text> distinct;
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i]);
    EXPECT_EQ(entries[i].size(), 7u);
    EXPECT_TRUE(distinct.insert(entries[i]).second);
    const ColorValue color = static_cast<ColorValue>(std::stoul(entries[i]));
    EXPECT_EQ(color, pens[i]);
    const int red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    EXPECT_TRUE(red >= 20 && red <= 210) << red;
    EXPECT_TRUE(green >= 20 && green <= 220) << green;
    EXPECT_TRUE(blue >= 20 && blue <= 150) << blue;
  }
}

TEST_F(InverseGraph, AColorAlreadyInTheListIsDrawnAgain) {
  // The colours the generator gives first and second after this seed.
  constexpr std::uint64_t seed = 424242;
  ColorValue first = 0, second = 0;
  driver->Run([&] {
    SeedRandom(seed);
    auto draw = [] {
      // The order red, green, blue and the three ranges have to match the plotter's own draws, or
      // the predicted colours would differ from the plotted ones.
      const int r = RandomInteger(20, 210), g = RandomInteger(20, 220), b = RandomInteger(20, 150);
      return MakeColor(r, g, b);
    };
    first = draw();
    second = draw();
    // Seeding again makes the plotter draw the first colour once more. It is already in the list
    // written below, so the plot has to move on to the second.
    SeedRandom(seed);
    WriteText(InverseGraphWindow(), "编辑框2", NumberToText(static_cast<long long>(first)) + "/");
  });
  ASSERT_NE(first, second);
  EXPECT_EQ(Plot("1").front().pen, second);
  EXPECT_EQ(UsedColors(), NumberToText(static_cast<long long>(first)) + "/" +
                              NumberToText(static_cast<long long>(second)) + "/");
}

TEST_F(InverseGraph, RadioButtonSwitchesTheCustomColorOnAndOff) {
  PickColor(0x0000FF);
  driver->Click(InverseGraphWindow(), "单选框1");
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "单选框1", CheckedProperty).Integer(), 1);
  // Any nonzero value counts as on, so the test does not ask for a particular one.
  EXPECT_NE(UseCustomColor, 0);
  for (const CanvasOp& op : Plot("1")) ASSERT_EQ(op.pen, 0x0000FFu);
  EXPECT_EQ(UsedColors(), "");  // the picker's colour is not recorded

  // A zero k takes the picker's colour too, and records nothing.
  PickColor(0x00FF00);
  Plot("0");
  driver->AnswerMessageBox(OkButtonResult);
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "画板1", PenColorProperty).Integer(), 0x00FF00);
  EXPECT_EQ(UsedColors(), "");

  driver->Click(InverseGraphWindow(), "单选框1");
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "单选框1", CheckedProperty).Integer(), 0);
  EXPECT_EQ(UseCustomColor, 0);
  const ColorValue random = Plot("-1").front().pen;
  ASSERT_EQ(ColorEntries(UsedColors()).size(), 1u);
  EXPECT_EQ(UsedColors(), NumberToText(static_cast<long long>(random)) + "/");
}

// The numbers fit a colour keeping its low 24 bits: -1 becomes 0xFFFFFF and 0xFF0000FF becomes
// 0x0000FF. A text or a number far out of range gives black.
TEST_F(InverseGraph, AnyNumberInThePickerGivesAColor) {
  struct Case {
    const char* description;
    PropertyValue stored;
    ColorValue pen;
  } cases[] = {
      {"the system's colour", PropertyValue(-1), 0xFFFFFF},
      {"a colour with a high byte", PropertyValue(0xFF0000FFu), 0x0000FF},
      {"a text", PropertyValue("garbage"), 0},
      {"a huge number", PropertyValue(1e300), 0},
  };
  driver->Click(InverseGraphWindow(), "单选框1");
  for (const Case& c : cases) {
    driver->Run(
        [&] { WriteControlProperty(InverseGraphWindow(), "颜色选择器1", SelectedColorProperty, c.stored); });
    EXPECT_EQ(Plot("1").front().pen, c.pen) << c.description;
  }
}

// The option belongs to the process, while the button's state and the colour list belong to the
// window and start afresh when it is opened again.
TEST_F(InverseGraph, TheOptionOutlivesTheWindowButTheListDoesNot) {
  Plot("1");
  driver->Click(InverseGraphWindow(), "单选框1");
  driver->CloseWindow(InverseGraphWindow());
  ASSERT_FALSE(driver->IsOpen(InverseGraphWindow()));
  driver->Run([] { OpenWindow(InverseGraphWindow(), Modeless); });

  // Unchecked and with an empty list, yet curves take the picker's colour.
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "单选框1", CheckedProperty).Integer(), 0);
  EXPECT_EQ(UsedColors(), "");
  EXPECT_EQ(Ops().size(), 146u);
  PickColor(0x808000);
  EXPECT_EQ(Plot("1").front().pen, 0x808000u);
  EXPECT_EQ(UsedColors(), "");

  // The next click turns the option off and leaves the button unchecked.
  driver->Click(InverseGraphWindow(), "单选框1");
  // The click flips the option, not the button's own state: it was on, so it goes off, and the
  // button shows the new value.
  EXPECT_EQ(UseCustomColor, 0);
  EXPECT_EQ(driver->Read(InverseGraphWindow(), "单选框1", CheckedProperty).Integer(), 0);
}

TEST_F(InverseGraph, CurvesAccumulate) {
  // Reseeded alike, so that the second plot's first draw is the first's colour.
  driver->Run([] { SeedRandom(7); });
  const std::vector<CanvasOp> first = Plot("1");
  driver->Run([] { SeedRandom(7); });
  const std::vector<CanvasOp> again = Plot("1");
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].x2, again[i].x2);
    ASSERT_EQ(first[i].y2, again[i].y2);
  }
  EXPECT_NE(first.front().pen, again.front().pen);
  EXPECT_EQ(Ops().size(), 146u + 2 * 798u);
}

// ------------------------------------------------------------ the main window's menu

TEST(ToolMenus, TheMainWindowOpensEachToolFresh) {
  struct Case {
    const char* item;
    const Form& (*window)();
    const char* title;
  } cases[] = {
      {"反比例函数图像", &InverseGraphWindow, "数学工具--画反比例函数图像 "},
      {"计算器", &CalculatorWindow, "简单的计算器"},
      {"相对原子质量", &AtomicMassWindow, "相对原子质量"},
  };
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(MainWindow(), Modeless); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The second round proves freshness: the 9 typed in the first must be gone when the window
    // opens again.
    for (int round = 0; round < 2; ++round) {
      driver->SelectMenu(MainWindow(), c.item);
      ASSERT_TRUE(driver->IsOpen(c.window()));
      EXPECT_EQ(driver->ReadText(c.window(), ""), c.title);
      EXPECT_EQ(driver->ReadText(c.window(), "编辑框1"), c.window == &InverseGraphWindow ? "1" : "");
      driver->Type(c.window(), "编辑框1", "9");
      driver->CloseWindow(c.window());
      EXPECT_FALSE(driver->IsOpen(c.window()));
    }
  }
  driver->Stop();
}

}  // namespace
