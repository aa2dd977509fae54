// 人品计算器: every blank removed, each byte's signed code added up (codes
// above 100 lowered by 100), the mean rounded to one place and made positive.
#include "fun/character_score_window.h"

#include "fun/fun_windows.h"

double CharacterScore(std::string_view name) {
  // Wider than the bytes' sum ever needs for a name, so a pasted book cannot
  // overflow it either.
  long long sum = 0;
  const int n = TextLength(name);
  for (int i = 1; i <= n; ++i) {
    const int c = CharCode(TextMiddle(name, i, 1), 1);
    sum += c > 100 ? c - 100 : c;
  }
  const double mean = static_cast<double>(sum) / n;
  return AbsoluteValue(RoundNumber(mean, 1));
}

namespace {

void CharacterScoreWindow_ComputeButton_OnClicked() {
  Window window = CharacterScoreWindow();
  const Text name = RemoveAllSpaces(ReadText(window, "编辑框1"));
  if (CompareTexts(name, "") == 0) return;
  WriteText(window, "标签2", NumberToText(CharacterScore(name)));
}

}  // namespace

const Form& CharacterScoreWindow() {
  // clang-format off
  static const Form form{
      "CharacterScoreWindow", "人品计算器", 50, 50, 380, 250,
      {
          {ControlKind::GroupBox, "分组框1", "", 24, 24, 312, 96, "请输入您的大名："},
          {ControlKind::Edit, "编辑框1", "分组框1", 24, 24, 256, 56, "", nullptr, NoStyle, {"宋体", 48}},
          {ControlKind::Button, "按钮1", "", 112, 128, 128, 32, "计算", &CharacterScoreWindow_ComputeButton_OnClicked},
          {ControlKind::Label, "标签1", "", 48, 176, 48, 32, "得分："},
          {ControlKind::Label, "标签2", "", 96, 171, 224, 40, "", nullptr, NoStyle, {"宋体", 40},
           {{TextColorProperty, MakeColor(0, 0, 255)}}},
      }};
  // clang-format on
  return form;
}
