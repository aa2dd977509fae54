// The inverse-proportion plotter. The grid, ticks and axes are drawn once when
// the window opens; every press of the plot button adds the two branches of
// y = k/x as polylines, one point per pixel column, over whatever is there.
#include "tools/inverse_graph_window.h"

#include <cmath>

#include "tools/tools_windows.h"

int UseCustomColor = 0;

namespace {

constexpr const char* kCanvas = "画板1";
constexpr const char* kUsedColors = "编辑框2";
constexpr int kGridSpacing = 22;
// One unit of k is this many square pixels.
constexpr double kPixelsPerUnitSquared = 500;
// Random colours stay in these ranges, so every entry of the used-colour list
// is seven digits long and a search for "T/" finds only an equal entry.
constexpr int kRedLow = 20, kRedHigh = 210;
constexpr int kGreenLow = 20, kGreenHigh = 220;
constexpr int kBlueLow = 20, kBlueHigh = 150;
// Draws before the palette counts as used up; at that point nearly all five
// million colours are taken (a miss this long is otherwise beyond chance).
constexpr int kColorDrawLimit = 1000;

int CanvasWidth() {
  return ReadControlProperty(InverseGraphWindow(), kCanvas, WidthProperty).Integer();
}
int CanvasHeight() {
  return ReadControlProperty(InverseGraphWindow(), kCanvas, HeightProperty).Integer();
}

void SetPen(ColorValue color, int width) {
  WriteControlProperty(InverseGraphWindow(), kCanvas, PenColorProperty, color);
  WriteControlProperty(InverseGraphWindow(), kCanvas, PenWidthProperty, width);
}
void SetPenWidth(int width) {
  WriteControlProperty(InverseGraphWindow(), kCanvas, PenWidthProperty, width);
}

// The picker's colour as a ColorValue, whatever number the control holds.
ColorValue PickerColor() {
  const double value =
      ReadControlProperty(InverseGraphWindow(), "颜色选择器1", SelectedColorProperty).Number();
  // Only the low three bytes are a colour; a number beyond any colour is black.
  const bool inRange = std::isfinite(value) && std::fabs(value) < 4294967296.0;
  return inRange ? static_cast<ColorValue>(static_cast<std::int64_t>(value) & 0xFFFFFF) : 0;
}

void Line(int x1, int y1, int x2, int y2) {
  DrawCanvasLine(InverseGraphWindow(), kCanvas, x1, y1, x2, y2);
}

// One branch of the hyperbola. `x` is shared with the other branch of the
// same curve: the second branch's first test sees the first branch's last x.
struct Branch {
  int startX, startY;  // the start corner, the polyline's first point
  int direction;       // +1 rightward from the origin, -1 leftward
  double oddSign;      // y = cy + oddSign * K/n + offset
  double oddOffset, evenOffset;
};

bool InBounds(const Branch& b, int x) {
  return b.direction > 0 ? x <= CanvasWidth() : x >= 0;
}

void DrawBranch(const Branch& b, std::int32_t K, int cx, int cy, int& x) {
  int px = b.startX, py = b.startY;
  int n = 0;
  // x moves two columns an iteration toward the bound, so the branch ends
  // after about half the canvas width whatever K is.
  do {
    ++n;
    x = cx + b.direction * n;
    const int oddY = TruncateToInteger(cy + b.oddSign * (K / static_cast<double>(n)) + b.oddOffset);
    Line(px, py, x, oddY);
    ++n;
    const int evenX = cx + b.direction * n;
    const int evenY = TruncateToInteger(cy + b.oddSign * (K / static_cast<double>(n)) + b.evenOffset);
    Line(x, oddY, evenX, evenY);
    px = evenX, py = evenY;
  } while (InBounds(b, x));
}

void InverseGraphWindow_OnCreated() {
  DrawGraphGrid();
  const int W = CanvasWidth(), H = CanvasHeight();
  SetPenWidth(3);  // still black from the grid's last tick
  Line(TruncateToInteger(W / 2.0), 0, TruncateToInteger(W / 2.0), H);
  Line(0, TruncateToInteger(H / 2.0), W, TruncateToInteger(H / 2.0));
  SetPenWidth(2);  // every curve's width
}

void InverseGraphWindow_PlotButton_OnClicked() {
  const double k = TextToNumber(ReadText(InverseGraphWindow(), "编辑框1"));
  DrawHyperbola(TruncateToInteger(k * kPixelsPerUnitSquared));
}

void InverseGraphWindow_CustomColorRadio_OnClicked() {
  UseCustomColor = UseCustomColor ? 0 : 1;
  WriteControlProperty(InverseGraphWindow(), "单选框1", CheckedProperty, UseCustomColor);
}

}  // namespace

void DrawGraphGrid() {
  const int W = CanvasWidth(), H = CanvasHeight();
  const int N = TruncateToInteger(RoundNumber(W / static_cast<double>(kGridSpacing)));
  // Anchored at the top-left corner; the width's count serves both directions.
  for (int i = 1; i <= N; ++i) {
    const int a = kGridSpacing * (i - 1);
    SetPen(0xC0C0C0, 0);
    Line(a, 0, a, H);
    Line(0, a, W, a);
    SetPen(0, 2);
    Line(TruncateToInteger(W / 2.0), a, TruncateToInteger(W / 2.0 + 5), a);
    Line(a, TruncateToInteger(H / 2.0), a, TruncateToInteger(H / 2.0 - 5));
  }
}

void DrawHyperbola(std::int32_t K) {
  const int cx = TruncateToInteger(CanvasWidth() / 2.0);
  const int cy = TruncateToInteger(CanvasHeight() / 2.0);
  // The colour is spent before K is looked at, also when K turns out to be 0.
  const ColorValue color = UseCustomColor ? PickerColor() : PickUnusedRandomColor();
  WriteControlProperty(InverseGraphWindow(), kCanvas, PenColorProperty, color);
  if (K == 0) {
    ShowMessageBox("k不能为 0 的老师没教过?上课没听讲", MessageBoxOkStyle);
    return;
  }
  const int W = CanvasWidth(), H = CanvasHeight();
  int x = 0;
  if (K < 0) {
    DrawBranch({0, 0, -1, +1, -1, 0}, K, cx, cy, x);  // A, upper left
    DrawBranch({W, H, +1, -1, +1, 2}, K, cx, cy, x);  // B, lower right
  } else {
    DrawBranch({0, 0, +1, -1, -1, 0}, K, cx, cy, x);  // C, upper right
    DrawBranch({W, H, -1, +1, 2, 2}, K, cx, cy, x);   // D, lower left
  }
}

ColorValue PickUnusedRandomColor() {
  const Text used = ReadText(InverseGraphWindow(), kUsedColors);
  ColorValue color = 0;
  Text entry;
  for (int draw = 0; draw < kColorDrawLimit; ++draw) {
    const int red = RandomInteger(kRedLow, kRedHigh);
    const int green = RandomInteger(kGreenLow, kGreenHigh);
    const int blue = RandomInteger(kBlueLow, kBlueHigh);
    color = MakeColor(red, green, blue);
    entry = NumberToText(static_cast<long long>(color)) + "/";
    if (FindText(used, entry) == -1) {
      WriteText(InverseGraphWindow(), kUsedColors, used + entry);
      return color;
    }
  }
  // The palette is used up: a new round of colours starts with this one.
  WriteText(InverseGraphWindow(), kUsedColors, entry);
  return color;
}

// clang-format off
const Form& InverseGraphWindow() {
  static const Form form{
      "InverseGraphWindow", "数学工具--画反比例函数图像 ", 50, 50, 810, 630,
      {
          {ControlKind::Label, "标签1", "", 24, 20, 32, 24, "y = "},
          {ControlKind::Edit, "编辑框1", "", 65, 12, 81, 16, "1"},
          // The fraction bar under the k box: a one-pixel black strip.
          {ControlKind::Label, "线1", "", 65, 32, 84, 1, "", nullptr, NoStyle, {}, {{BackgroundColorProperty, 0}}},
          {ControlKind::Label, "标签3", "", 89, 35, 32, 16, "x"},
          {ControlKind::Label, "标签2", "", 160, 18, 184, 32, "警告:输入的数值不能太大或太小"},
          {ControlKind::Button, "按钮1", "", 376, 17, 112, 29, "画反比例函数图像",
           &InverseGraphWindow_PlotButton_OnClicked},
          {ControlKind::RadioButton, "单选框1", "", 517, 19, 184, 24, "自定义颜色",
           &InverseGraphWindow_CustomColorRadio_OnClicked, NoStyle, {}, {{CheckedProperty, 0}}},
          {ControlKind::ColorPicker, "颜色选择器1", "", 611, 18, 80, 24, "", nullptr, NoStyle, {},
           {{SelectedColorProperty, 0}}},
          {ControlKind::Edit, "编辑框2", "", 872, 8, 80, 24, "", nullptr, Hidden},
          {ControlKind::Canvas, "画板1", "", 5, 64, 793, 530},
      },
      &InverseGraphWindow_OnCreated};
  return form;
}
// clang-format on
