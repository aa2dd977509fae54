// The help pages: the hub, one how-to window per tool and a page of pictures
// for each. Their texts and pictures are fixed in the forms; the behaviour is
// opening the next window, and on the two messenger pages placing the badges
// and the caret over the blanks of the texts. The two character-score pages
// open modelessly, so the hub stays usable beside them.
#include <algorithm>
#include <string_view>
#include <vector>

#include "services/assets.h"
#include "shell/shell_windows.h"

namespace {

// Declared ahead because the references run both ways: the click handlers name these functions as
// template arguments, while the forms defined further down take the handlers' addresses. The
// unnamed namespace reopened below is the same one, so each definition matches its declaration
// here. A new page needs a line here before a handler can open it.
const Form& QuadraticHowToWindow();
const Form& LinearSystemHowToWindow();
const Form& AtomicMassHowToWindow();
const Form& RelationshipHowToWindow();
const Form& QqChatHowToWindow();
const Form& QqOnlineHowToWindow();
const Form& CharacterScoreHowToWindow();
const Form& QuadraticHowToPictureWindow();
const Form& LinearSystemHowToPictureWindow();
const Form& AtomicMassHowToPictureWindow();
const Form& RelationshipHowToPictureWindow();
const Form& QqChatHowToPictureWindow();
const Form& QqOnlineHowToPictureWindow();
const Form& CharacterScoreHowToPictureWindow();

// A picture that sits over a label's text: centred in the label's `run`-th
// run of blanks (0-based, runs of two or more), or just after the text's last
// line when `run` is kAfterText. The places come from the label's own font, so
// the pictures cover blanks, not words, whatever face draws the label.
struct TextAnchor {
  const char* picture;
  const char* label;
  int run;
};
constexpr int kAfterText = -1;

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0;;) {
    const size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 2;
  }
}

void PlaceOverText(Window window, const TextAnchor& anchor) {
  const Text text = ReadText(window, anchor.label);
  const std::vector<std::string_view> lines = LinesOf(text);
  size_t line = lines.size() - 1;
  Text before;  // the text left of the picture on its line
  std::string_view blanks;
  if (anchor.run == kAfterText) {
    before = Text(lines[line]) + " ";  // one blank's room after the text
  } else {
    int runs = 0;
    bool found = false;
    for (line = 0; line < lines.size() && !found; ++line) {
      const std::string_view current = lines[line];
      for (size_t i = 0; i < current.size() && !found;) {
        if (current[i] != ' ') {
          // A double-byte character's second byte may look like anything: skip it whole.
          i += static_cast<unsigned char>(current[i]) >= 0x81 ? 2 : 1;
          continue;
        }
        size_t j = i;
        while (j < current.size() && current[j] == ' ') ++j;
        if (j - i >= 2 && runs++ == anchor.run) {
          before = Text(current.substr(0, i));
          blanks = current.substr(i, j - i);
          found = true;
        }
        i = j;
      }
    }
    if (!found) return;
    --line;
  }
  const int left = ReadControlProperty(window, anchor.label, LeftProperty).Integer();
  const int top = ReadControlProperty(window, anchor.label, TopProperty).Integer();
  const int width = ReadControlProperty(window, anchor.picture, WidthProperty).Integer();
  const int height = ReadControlProperty(window, anchor.picture, HeightProperty).Integer();
  const TextExtent lead = MeasureControlText(window, anchor.label, before);
  const TextExtent room = MeasureControlText(window, anchor.label, blanks);
  const int x = left + lead.width + std::max(0, (room.width - width) / 2);
  const int y = top + static_cast<int>(line) * lead.lineHeight + (lead.lineHeight - height) / 2;
  MoveControl(window, anchor.picture, x, y, width, height);
}

// The label grows, down to the control below it at most, until its last
// line fits: a face whose lines are taller than the forms' 12 pixels would
// otherwise push the last line out of the label's bottom.
void HoldEveryLine(Window window, const char* label, const char* below) {
  const int lines = static_cast<int>(LinesOf(ReadText(window, label)).size());
  const int top = ReadControlProperty(window, label, TopProperty).Integer();
  const int height = ReadControlProperty(window, label, HeightProperty).Integer();
  const int room = ReadControlProperty(window, below, TopProperty).Integer() - top;
  const int needed = lines * MeasureControlText(window, label, "").lineHeight;
  if (needed <= height) return;
  MoveControl(window, label, ReadControlProperty(window, label, LeftProperty).Integer(), top,
              ReadControlProperty(window, label, WidthProperty).Integer(),
              std::max(height, std::min(needed, room)));
}

// The page comes in as a function, not as a form, so nothing is built before the click. The first
// click constructs the page's form and fetches its pictures; later clicks reuse it. As both
// arguments are fixed at compile time, each handler is a plain function without parameters, whose
// address a form can store.
template <const Form& (*WindowOf)(), ModalFlag Mode = Modal>
void Open() {
  // The form is a static object, so the reference stays valid after this call returns, while a
  // modeless window may still be open.
  OpenWindow(WindowOf(), Mode);
}

void HelpHubWindow_QuadraticButton_OnClicked() { Open<QuadraticHowToWindow>(); }
void HelpHubWindow_LinearSystemButton_OnClicked() { Open<LinearSystemHowToWindow>(); }
void HelpHubWindow_RelationshipButton_OnClicked() { Open<RelationshipHowToWindow>(); }
void HelpHubWindow_QqChatButton_OnClicked() { Open<QqChatHowToWindow>(); }
void HelpHubWindow_QqOnlineButton_OnClicked() { Open<QqOnlineHowToWindow>(); }
void HelpHubWindow_AtomicMassButton_OnClicked() { Open<AtomicMassHowToWindow>(); }
// The mode is written out here and again for the picture page below; without the second argument
// the page would be modal.
void HelpHubWindow_CharacterScoreButton_OnClicked() { Open<CharacterScoreHowToWindow, Modeless>(); }
// The only one of the eight hub buttons without a page to open: its message box tells the user to
// ask instead.
void HelpHubWindow_InverseGraphButton_OnClicked() {
  ShowMessageBox("不想写，不懂的来问我", MessageBoxOkStyle, "不懂的来问我");
}

// Second and last step of the path from the hub: each how-to page has one button, leading to its
// picture page, and the picture pages have no buttons.
void QuadraticHowToWindow_PictureButton_OnClicked() { Open<QuadraticHowToPictureWindow>(); }
void LinearSystemHowToWindow_PictureButton_OnClicked() { Open<LinearSystemHowToPictureWindow>(); }
void AtomicMassHowToWindow_PictureButton_OnClicked() { Open<AtomicMassHowToPictureWindow>(); }
void RelationshipHowToWindow_PictureButton_OnClicked() { Open<RelationshipHowToPictureWindow>(); }
void QqChatHowToWindow_PictureButton_OnClicked() { Open<QqChatHowToPictureWindow>(); }
void QqOnlineHowToWindow_PictureButton_OnClicked() { Open<QqOnlineHowToPictureWindow>(); }
void CharacterScoreHowToWindow_PictureButton_OnClicked() { Open<CharacterScoreHowToPictureWindow, Modeless>(); }

// The badges and the caret of the two messenger pages lie in the blanks their
// texts leave for them. The forms place them for the 12-pixel face they were
// laid out in; these places follow the face that really draws the labels.
void QqOnlineHowToWindow_OnCreated() {
  static const TextAnchor anchors[] = {
      {"图片框1", "标签2", 0},
      {"图片框2", "标签2", 1},
      {"图片框3", "透明标签2", 0},
      {"图片框4", "透明标签2", kAfterText},
      {"图片框5", "透明标签3", 0},
  };
  for (const TextAnchor& a : anchors) PlaceOverText(QqOnlineHowToWindow(), a);
  HoldEveryLine(QqOnlineHowToWindow(), "透明标签2", "透明标签3");
}

void QqOnlineHowToPictureWindow_OnCreated() {
  static const TextAnchor anchors[] = {
      {"图片框4", "标签5", 0},
      {"图片框5", "标签5", kAfterText},
      {"图片框6", "标签7", 0},
      {"图片框7", "标签7", 1},
      {"图片框9", "标签10", 0},
  };
  for (const TextAnchor& a : anchors) PlaceOverText(QqOnlineHowToPictureWindow(), a);
}

// The pages' other events are bound and do nothing.
void HelpHubWindow_RuleLabel1_OnMouseDown() {}
// An OnCreated handler belongs to the form, not to a control, so it stands after the control list
// in the form's initialiser.
void QuadraticHowToPictureWindow_OnCreated() {}
void LinearSystemHowToPictureWindow_OnCreated() {}
void LinearSystemHowToPictureWindow_Picture1_OnMouseDown() {}
void LinearSystemHowToPictureWindow_Picture4_OnMouseDown() {}
void AtomicMassHowToWindow_StepsLabel_OnFeedback() {}
void AtomicMassHowToPictureWindow_Step2Label_OnFeedback() {}
void AtomicMassHowToPictureWindow_Picture2_OnMouseDown() {}
void QqOnlineHowToWindow_Picture1_OnMouseDown() {}
void QqOnlineHowToWindow_Picture2_OnMouseDown() {}
void QqOnlineHowToWindow_Picture4_OnMouseDown() {}
void QqOnlineHowToPictureWindow_NoteLabel_OnMouseDown() {}
void QqOnlineHowToPictureWindow_Picture4_OnMouseDown() {}
void QqOnlineHowToPictureWindow_Picture5_OnMouseDown() {}
void CharacterScoreHowToPictureWindow_OnCreated() {}
void CharacterScoreHowToPictureWindow_Step1Label_OnMouseDown() {}
void CharacterScoreHowToPictureWindow_Step2Label_OnMouseDown() {}
void CharacterScoreHowToPictureWindow_Step3Label_OnMouseDown() {}
void CharacterScoreHowToPictureWindow_Picture1_OnMouseDown() {}
void CharacterScoreHowToPictureWindow_Picture2_OnMouseDown() {}
void CharacterScoreHowToPictureWindow_Picture3_OnMouseDown() {}

ControlRow Label(const char* name, int x, int y, int w, int h, const char* text, Handler onMouseDown = nullptr) {
  return {ControlKind::Label, name, "", x, y, w, h, text, nullptr, NoStyle, {}, {}, onMouseDown};
}
ControlRow Clear(const char* name, int x, int y, int w, int h, const char* text, Handler onMouseDown = nullptr) {
  return {ControlKind::TransparentLabel, name, "", x, y, w, h, text, nullptr, NoStyle, {}, {}, onMouseDown};
}
ControlRow Button(const char* name, int x, int y, int w, int h, const char* text, Handler onClicked) {
  return {ControlKind::Button, name, "", x, y, w, h, text, onClicked};
}
// A picture box showing one of the help pictures.
ControlRow Picture(const char* name, int x, int y, int w, int h, const char* picture,
                    Handler onMouseDown = nullptr) {
  return {ControlKind::PictureBox, name, "", x, y, w, h, "", nullptr, Stretch, {},
          {{PictureProperty, AssetBytes(Text("help/") + picture + ".jpg")}}, onMouseDown};
}

// Dividing lines are ordinary label text, so their length is set in characters and has to suit the
// label: kRule36 goes into labels 360 wide, kRule69 into labels 660 wide.
const char* const kRule74 = "__________________________________________________________________________";
const char* const kRule36 = "————————————————————————————————————";
const char* const kRule69 =
    "—————————————————————————————————————————————————————————————————————";

}  // namespace

// Stands outside the unnamed namespace, so other source files can open the hub; the other pages
// can be reached only through its buttons. Like each page, it keeps its form in a function-local
// static: built on the first call, then returned by reference, the same object every time.
const Form& HelpHubWindow() {
  static const Form form{
      "HelpHubWindow", "有问题看这", 50, 50, 380, 250,
      {
          Button("按钮3", 24, 24, 96, 40, "一元二次方程", &HelpHubWindow_QuadraticButton_OnClicked),
          Button("按钮2", 24, 80, 96, 40, "二元一次方程", &HelpHubWindow_LinearSystemButton_OnClicked),
          Button("按钮4", 24, 144, 96, 40, "测姻缘", &HelpHubWindow_RelationshipButton_OnClicked),
          Button("按钮6", 144, 24, 96, 40, "强制聊天", &HelpHubWindow_QqChatButton_OnClicked),
          Button("按钮5", 144, 80, 96, 40, "强制聊天和查看在不在线", &HelpHubWindow_QqOnlineButton_OnClicked),
          Button("按钮1", 144, 144, 96, 40, "相对原子质量", &HelpHubWindow_AtomicMassButton_OnClicked),
          Button("按钮8", 256, 24, 96, 40, "人品查看器", &HelpHubWindow_CharacterScoreButton_OnClicked),
          Button("按钮7", 256, 80, 96, 40, "反比例函数", &HelpHubWindow_InverseGraphButton_OnClicked),
          Clear("透明标签1", 16, 176, 328, 16, kRule74, &HelpHubWindow_RuleLabel1_OnMouseDown),
          Clear("透明标签2", 16, 184, 328, 16, kRule74),
          Clear("透明标签3", 16, 192, 328, 16, kRule74),
          Clear("透明标签4", 16, 200, 328, 16, kRule74),
      }};
  return form;
}

namespace {

const Form& QuadraticHowToWindow() {
  static const Form form{"QuadraticHowToWindow", "一元一次方程的操作方法", 50, 50, 191, 146,
                         {
                             Label("标签1", 8, 8, 170, 20, "一元二次方程的操作方法："),
                             Label("标签2", 8, 32, 170, 40, "第一步：填写方程\r\n第二步：按计算结果"),
                             Button("按钮1", 32, 80, 120, 24, "图片查看操作方法",
                                    &QuadraticHowToWindow_PictureButton_OnClicked),
                         }};
  return form;
}

// Each note stands beside its own copy of the formula picture: the picture ends at 8 + 150 = 158
// and the note starts at 164. The two rules at y = 120 and 140 part these notes from the steps.
// The last label's text is two adjacent literals, which the compiler joins into one.
const Form& LinearSystemHowToWindow() {
  static const Form form{
      "LinearSystemHowToWindow", "二元一次方程的操作方法", 50, 50, 380, 391,
      {
          Label("标签1", 8, 8, 60, 20, "提示："),
          Picture("图片框1", 8, 32, 150, 30, "formula"),
          Clear("透明标签1", 164, 40, 200, 20, "中的“√”是根号来的"),
          Picture("图片框2", 8, 72, 150, 30, "formula"),
          Clear("透明标签2", 164, 76, 200, 40, "中的“^2”是2次方来的，^表示几次方的意思"),
          Label("标签2", 8, 120, 360, 16, kRule36),
          Label("标签3", 8, 140, 360, 16, kRule36),
          Label("标签4", 8, 164, 100, 20, "操作方法："),
          Label("标签5", 8, 188, 360, 110,
                "第一：输入二元一次方程\r\n第二：按开始计算\r\n\r\n\r\n注：“开始计算”旁边的两个空格是两个根来的，"
                "右面\r\n是过程"),
          Button("按钮1", 120, 310, 120, 26, "图片查看操作方法", &LinearSystemHowToWindow_PictureButton_OnClicked),
      }};
  return form;
}

// The second label is spelled out but fills the same fields as Label would, its handler included.
const Form& AtomicMassHowToWindow() {
  static const Form form{"AtomicMassHowToWindow", "相对原子质量的操作方法", 50, 50, 282, 163,
                         {
                             Label("标签1", 8, 8, 250, 20, "相对原子的操作方法："),
                             {ControlKind::Label, "标签2", "", 8, 32, 260, 40,
                              "第一步：输入元素名称\r\n第二步：点击“查看相对原子质量", nullptr, NoStyle, {}, {},
                              &AtomicMassHowToWindow_StepsLabel_OnFeedback},
                             Button("按钮1", 72, 84, 120, 26, "图片查看操作方法",
                                    &AtomicMassHowToWindow_PictureButton_OnClicked),
                         }};
  return form;
}

// The button at y = 84 clears the steps, whose label ends at 32 + 40 = 72.
const Form& RelationshipHowToWindow() {
  static const Form form{"RelationshipHowToWindow", "测姻缘的操作方法", 50, 50, 273, 166,
                         {
                             Label("标签1", 8, 8, 250, 20, "测姻缘的操作方法："),
                             Label("标签2", 8, 32, 250, 40, "第一步：输入你的名字和他（她）的名字\r\n第二步：点击测试"),
                             Button("按钮1", 68, 84, 120, 26, "图片查看操作方法",
                                    &RelationshipHowToWindow_PictureButton_OnClicked),
                         }};
  return form;
}

// The empty lines inside the second label set the note apart from the steps, so one label 120 high
// holds both.
const Form& QqChatHowToWindow() {
  static const Form form{
      "QqChatHowToWindow", "强制聊天的操作方法", 50, 50, 380, 250,
      {
          Clear("透明标签1", 8, 8, 300, 20, "强制聊天的操作方法："),
          Clear("透明标签2", 8, 32, 360, 120,
                "第一步：输入号码\r\n第二步：点解“聊天”\r\n\r\n\r\n\r\n注：如果对方点击了“不接任何临时会话消息”就不能"
                "聊天了"),
          Button("按钮1", 120, 168, 120, 26, "图片查看操作方法", &QqChatHowToWindow_PictureButton_OnClicked),
      }};
  return form;
}

const Form& QqOnlineHowToWindow() {
  static const Form form{
      "QqOnlineHowToWindow", "强制聊天和查看在不在线的操作方法", 50, 50, 378, 469,
      {
          Label("标签1", 8, 8, 200, 20, "强制聊天操作方法："),
          Label("标签2", 8, 32, 360, 80,
                "第一步：输入号码\r\n\r\n\r\n\r\n第二步：点击                或                 就可以强制聊天"),
          Picture("图片框1", 105, 76, 46, 20, "online_badge", &QqOnlineHowToWindow_Picture1_OnMouseDown),
          Picture("图片框2", 216, 76, 46, 20, "offline_badge", &QqOnlineHowToWindow_Picture2_OnMouseDown),
          Clear("透明标签1", 8, 124, 200, 20, "查看是否在线"),
          Clear("透明标签2", 8, 148, 360, 110,
                "第一步：输入号码\r\n\r\n\r\n第二步：输入完后系统自动查询的，在线的显示：                \r\n\r\n\r\n"
                "\r\n不在线的显示："),
          Picture("图片框3", 297, 180, 46, 20, "online_badge"),
          Picture("图片框4", 98, 228, 46, 20, "offline_badge", &QqOnlineHowToWindow_Picture4_OnMouseDown),
          Clear("透明标签3", 8, 268, 360, 110,
                "注：输入号码的时候最好一个数字一个数字的输入（等到    闪的时候才输入），\r\n输入号码的时候也可以连续输"
                "入，这样的话会导致软件卡住，不过系统会帮你输入的（等2~4分钟），系统输入完号码之后，软件会运作的，大家"
                "不用担心会卡死！"),
          Picture("图片框5", 316, 268, 8, 12, "caret"),
          Clear("透明标签4", 8, 384, 360, 20, "如果对方点击了“不接任何临时会话消息”就不能聊天了"),
          Button("按钮1", 128, 408, 120, 26, "图片查看操作方法", &QqOnlineHowToWindow_PictureButton_OnClicked),
      },
      &QqOnlineHowToWindow_OnCreated};
  return form;
}

// The label's third field holds the name of the group box and must match it exactly; controls
// outside a group leave that field empty. The group box entry stops after its caption, so its
// remaining fields take their defaults.
const Form& CharacterScoreHowToWindow() {
  static const Form form{
      "CharacterScoreHowToWindow", "", 50, 50, 258, 169,
      {
          {ControlKind::GroupBox, "分组框1", "", 8, 8, 232, 80, "方法"},
          {ControlKind::Label, "标签1", "分组框1", 12, 20, 210, 54, "第一步：输入你的名字\r\n第二步：点击计算\r\n第三步：看得分"},
          Button("按钮1", 68, 96, 120, 26, "图片查看方法", &CharacterScoreHowToWindow_PictureButton_OnClicked),
      }};
  return form;
}

// ---------------------------------------------------------------- picture pages

const Form& QuadraticHowToPictureWindow() {
  static const Form form{"QuadraticHowToPictureWindow", "", 50, 50, 380, 250,
                         {
                             Label("标签1", 8, 8, 70, 20, "第一步："),
                             Picture("图片框1", 80, 8, 290, 100, "quadratic_step1"),
                             Label("标签2", 8, 112, 70, 20, "第二步："),
                             Picture("图片框2", 80, 112, 220, 108, "quadratic_step2"),
                         },
                         &QuadraticHowToPictureWindow_OnCreated};
  return form;
}

const Form& LinearSystemHowToPictureWindow() {
  static const Form form{
      "LinearSystemHowToPictureWindow", "", 50, 50, 558, 445,
      {
          Label("标签1", 8, 8, 70, 20, "第一步："),
          Picture("图片框1", 80, 8, 220, 110, "linear_step1", &LinearSystemHowToPictureWindow_Picture1_OnMouseDown),
          Label("标签2", 8, 128, 70, 20, "第二步："),
          Picture("图片框2", 80, 128, 220, 110, "linear_step2"),
          Label("标签3", 8, 248, 70, 20, "根："),
          Picture("图片框3", 80, 248, 220, 110, "linear_roots"),
          Label("标签4", 316, 8, 70, 20, "过程："),
          Picture("图片框4", 316, 32, 230, 160, "linear_steps", &LinearSystemHowToPictureWindow_Picture4_OnMouseDown),
      },
      &LinearSystemHowToPictureWindow_OnCreated};
  return form;
}

const Form& AtomicMassHowToPictureWindow() {
  static const Form form{
      "AtomicMassHowToPictureWindow", "", 50, 50, 336, 179,
      {
          Label("标签1", 8, 8, 70, 20, "第一步："),
          Picture("图片框1", 80, 8, 170, 60, "atomic_step1"),
          {ControlKind::Label, "标签2", "", 8, 80, 70, 20, "第二步：", nullptr, NoStyle, {}, {},
           &AtomicMassHowToPictureWindow_Step2Label_OnFeedback},
          Picture("图片框2", 80, 80, 150, 60, "atomic_step2", &AtomicMassHowToPictureWindow_Picture2_OnMouseDown),
      }};
  return form;
}

const Form& RelationshipHowToPictureWindow() {
  static const Form form{"RelationshipHowToPictureWindow", "", 50, 50, 525, 266,
                         {
                             Label("标签1", 8, 8, 70, 20, "第一步："),
                             Picture("图片框1", 80, 8, 230, 100, "relationship_step1"),
                             Label("标签2", 8, 120, 70, 20, "第二步："),
                             Picture("图片框2", 80, 120, 322, 104, "relationship_step2"),
                         }};
  return form;
}

const Form& QqChatHowToPictureWindow() {
  static const Form form{"QqChatHowToPictureWindow", "", 50, 50, 380, 303,
                         {
                             Label("标签1", 8, 8, 200, 20, "强制聊天的操作方法："),
                             Label("标签2", 8, 36, 70, 20, "第一步："),
                             Picture("图片框1", 80, 36, 250, 80, "qqchat_step1"),
                             Label("标签3", 8, 124, 70, 20, "第二步："),
                             Picture("图片框2", 80, 124, 170, 80, "qqchat_step2"),
                             Picture("图片框3", 256, 124, 110, 80, "qqchat_result"),
                             Label("标签4", 8, 216, 360, 36, "注：如果对方点击了“不接任何临时会话消息”就不能聊天了"),
                         }};
  return form;
}

const Form& QqOnlineHowToPictureWindow() {
  static const Form form{
      "QqOnlineHowToPictureWindow", "", 50, 50, 680, 527,
      {
          Label("标签1", 8, 8, 120, 20, "查看是否在线："),
          Label("标签2", 8, 32, 70, 20, "第一步："),
          Picture("图片框1", 80, 32, 170, 80, "qqonline_step1"),
          Label("标签3", 260, 32, 200, 20, "填写完了，系统会自动显示"),
          Picture("图片框2", 260, 56, 170, 80, "qqonline_online"),
          Label("标签4", 440, 84, 20, 20, "或"),
          Picture("图片框3", 466, 56, 170, 80, "qqonline_offline"),
          Label("标签5", 8, 148, 400, 20, "注：在线显示：                 不在线显示："),
          Picture("图片框4", 120, 144, 46, 20, "online_badge", &QqOnlineHowToPictureWindow_Picture4_OnMouseDown),
          Picture("图片框5", 272, 144, 46, 20, "offline_badge", &QqOnlineHowToPictureWindow_Picture5_OnMouseDown),
          Label("标签6", 8, 176, 660, 16, kRule69),
          Label("标签7", 8, 200, 520, 20, "号码输入完毕以后点击                或                 就可以强制聊天了"),
          Picture("图片框6", 153, 196, 46, 20, "online_badge"),
          Picture("图片框7", 264, 196, 46, 20, "offline_badge"),
          Picture("图片框8", 80, 228, 110, 80, "qqchat_result"),
          Label("标签8", 8, 320, 520, 20, "如果对方点击了“不接任何临时会话消息”就不能聊天了"),
          Label("标签9", 8, 344, 660, 16, kRule69),
          Label("标签10", 8, 368, 660, 110,
                "注：输入号码的时候最好一个数字一个数字的输入（等到    闪的时候才输入），输\r\n入号码的时候也可以连续输"
                "入，这样的话会导致软件卡住，不过系统会帮你输入的（等2~4分钟），系统输入完号码之后，软件会运作的，大家"
                "不用担心会卡死！",
                &QqOnlineHowToPictureWindow_NoteLabel_OnMouseDown),
          Picture("图片框9", 316, 368, 8, 12, "caret"),
      },
      &QqOnlineHowToPictureWindow_OnCreated};
  return form;
}

// The third picture starts at x = 110, not 80, because its label is wider and ends at 8 + 100 =
// 108. All six controls and the form itself carry a handler, so removing one of those empty
// functions means editing its entry here too.
const Form& CharacterScoreHowToPictureWindow() {
  static const Form form{
      "CharacterScoreHowToPictureWindow", "", 50, 50, 480, 328,
      {
          Label("标签1", 8, 8, 70, 20, "第一步：", &CharacterScoreHowToPictureWindow_Step1Label_OnMouseDown),
          Picture("图片框1", 80, 8, 150, 80, "score_step1", &CharacterScoreHowToPictureWindow_Picture1_OnMouseDown),
          Label("标签2", 8, 100, 70, 20, "第二步：", &CharacterScoreHowToPictureWindow_Step2Label_OnMouseDown),
          Picture("图片框2", 80, 100, 150, 80, "score_step2", &CharacterScoreHowToPictureWindow_Picture2_OnMouseDown),
          Label("标签3", 8, 192, 100, 20, "第三步：查看", &CharacterScoreHowToPictureWindow_Step3Label_OnMouseDown),
          Picture("图片框3", 110, 192, 150, 80, "score_step3", &CharacterScoreHowToPictureWindow_Picture3_OnMouseDown),
      },
      &CharacterScoreHowToPictureWindow_OnCreated};
  return form;
}

}  // namespace
