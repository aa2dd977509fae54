// The about, version and update-notes pages: fixed texts of their forms.
#include "shell/shell_windows.h"

namespace {
// Does nothing when it runs, but the version form names it as its creation handler, so removing it
// means changing that form too.
void VersionWindow_OnCreated() {}
}  // namespace

// The form is a function-local static: the first call builds it, and later calls return a
// reference to that same object.
const Form& AboutWindow() {
  static const Form form{
      "AboutWindow", "关于软件", 50, 50, 380, 181,
      {
          {ControlKind::Label, "标签2", "", 8, 8, 128, 48, "关于本软件"},
          {ControlKind::Label, "标签1", "", 8, 64, 352, 56,
           "本软件用C++语言编写，绝对没有病毒，杀毒软件报毒只是误报。\r\n", nullptr, NoStyle,
           {"华文细黑", 19, 700}},
      }};
  return form;
}

const Form& VersionWindow() {
  static const Form form{
      "VersionWindow", "版本", 50, 50, 360, 153,
      {{ControlKind::Label, "标签1", "", 24, 16, 296, 88, "QuilloraV1.1", nullptr, NoStyle, {"新宋体", 32, 700}}},
      &VersionWindow_OnCreated};
  return form;
}

const Form& UpdateNotesWindow() {
  // The empty braces after the styles hold the font's place, so the colour pairs land in the
  // property list. Adjacent literals join, so "5." and the text after it form one line.
  static const Form form{
      "UpdateNotesWindow", "", 50, 50, 194, 150,
      {
          {ControlKind::TransparentLabel, "透明标签1", "", 0, -8, 144, 56, "QuilloraV1.1：", nullptr, NoStyle,
           {"新宋体", 13, 700}},
          {ControlKind::Edit, "编辑框1", "", 8, 40, 176, 64,
           "1.改进了“待更新”的画面\r\n2.改了进入软件的页面\r\n3.增加了“简单的计算器”\r\n4.增加了“人品查看器”\r\n5."
           "增加了“反比例函数图像”",
           nullptr, MultiLine | VerticalScroll, {},
           {{TextColorProperty, 0x0000FF}, {BackgroundColorProperty, 0x00FFFF}}},
      }};
  return form;
}
