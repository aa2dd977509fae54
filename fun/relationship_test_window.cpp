// 测姻缘: the stroke totals of two names and the verdict their difference
// picks, and a contact badge that hands the author's chat link to a hidden
// browser box.
#include "fun/relationship_test_window.h"

#include <cmath>

#include "fun/fun_assets.h"
#include "fun/messenger_links.h"
#include "fun/stroke_table.h"
#include "fun/fun_windows.h"

// The extern declarations in the header give these constants external linkage; without them a
// const pointer would be visible in this file alone.
const char* const AuthorMessengerNumber = "00000";  // no messenger number starts with 0
const char* const AuthorName = "Quillora";
const char* const AuthorPageAddress = "https://quillora.example/";

// Indexed by the difference; 19 to 25 repeat 11 to 17, and four end in a blank.
const std::array<const char*, 26> RelationshipVerdicts = {
    "亲密无间",                // 0
    "你们有缘分，永远在一起",  // 1
    "水火不相容",              // 2
    "知心朋友",                // 3
    "心上人",                  // 4
    "帮你做事的人",            // 5
    "帮你的人",                // 6
    "面和心不合 ",             // 7
    "男女关系不正常",          // 8
    "情投意合 ",               // 9
    "关系马马虎虎",            // 10
    "尊敬你的人 ",             // 11
    "爱你的人",                // 12
    "适合你的人",              // 13
    "说你坏话的人",            // 14
    "克星",                    // 15
    "救星",                    // 16
    "忠心的人",                // 17
    "狼心狗肺的人",            // 18
    "尊敬你的人 ",             // 19
    "爱你的人",                // 20
    "适合你的人",              // 21
    "说你坏话的人",            // 22
    "克星",                    // 23
    "救星",                    // 24
    "忠心的人",                // 25
};

// Lengths and positions count bytes, two to a character, with positions starting at 1, so the
// second character begins at 3. The length alone picks the case: one ASCII letter and one two-byte
// character make 3 bytes and total 0, without any lookup.
int NameStrokeTotal(const Text& name) {
  switch (TextLength(name)) {
    case 2:
      return LookUpStrokeCount(TextLeft(name, 2));
    case 4:
      return LookUpStrokeCount(TextLeft(name, 2)) + LookUpStrokeCount(TextMiddle(name, 3, 2));
    case 6:
      return LookUpStrokeCount(TextLeft(name, 2)) + LookUpStrokeCount(TextMiddle(name, 3, 2)) +
             LookUpStrokeCount(TextRight(name, 2));
    default:
      return 0;
  }
}

namespace {

void RelationshipTestWindow_OnCreated() {}

// The message comes first and the focus moves afterwards. It goes to the first name's box even
// when the second name is the one that is empty.
void AskForNames() {
  ShowMessageBox("请输入名字！", MessageBoxOkStyle);
  SetControlFocus(RelationshipTestWindow(), "编辑框1");
}

void RelationshipTestWindow_TestButton_OnClicked() {
  Window window = RelationshipTestWindow();
  const Text yours = ReadText(window, "编辑框1");
  // AskForNames returns nothing, so this return just leaves the handler. The first name is checked
  // before the second is read, so two empty boxes bring one message.
  if (CompareTexts(yours, "") == 0) return AskForNames();
  const Text theirs = ReadText(window, "编辑框2");
  if (CompareTexts(theirs, "") == 0) return AskForNames();

  // A name of an unsupported length is not refused: it takes part with a total of 0. Against a
  // name of 8 strokes it still gets verdict 8.
  const int yourTotal = NameStrokeTotal(yours);
  const int theirTotal = NameStrokeTotal(theirs);
  // Both labels are written before the search for a verdict, so the totals are already filled in
  // when the message box opens, and they stay when no verdict fits.
  WriteText(window, "标签3", JoinTexts({NumberToText(yourTotal), "划"}));
  WriteText(window, "标签4", JoinTexts({NumberToText(theirTotal), "划"}));

  // Each difference is tested on its own; a whole d matches at most one.
  const double d = static_cast<double>(yourTotal) - theirTotal;
  for (int k = 0; k < static_cast<int>(RelationshipVerdicts.size()); ++k) {
    // Testing d - k and d + k makes the order of the names irrelevant. Totals of 8 and 13 give d =
    // -5, which meets k = 5 through d + k. At d = 0 both halves hold for k = 0, but the single
    // condition shows one box. A difference above 25 matches no entry and shows none.
    if (std::fabs(d - k) <= ZeroTolerance || std::fabs(d + k) <= ZeroTolerance)
      ShowMessageBox(RelationshipVerdicts[k], MessageBoxOkStyle);
  }
}

// The number comes from 编辑框3, a hidden and disabled box that the form fills with
// AuthorMessengerNumber. Writing the link as the browser box's address is what hands it on.
void RelationshipTestWindow_ContactButton_OnClicked() {
  Window window = RelationshipTestWindow();
  WriteControlProperty(window, "超文本浏览框1", BrowserAddressProperty,
                       BrowserChatLink(ReadText(window, "编辑框3")));
}

}  // namespace

const Form& RelationshipTestWindow() {
  // The form below receives c_str() pointers into these two texts. They are static, and built
  // before the form, so that the pointers stay valid as long as the static form does.
  static const Text introduction = JoinTexts(
      {"本", AuthorName, "根据网上依据名字笔划测试制作，输入你们的名字，就可以知道你们的关系！据说很准唉！"});
  static const Text credit =
      JoinTexts({"制作：", AuthorName, "    ", "qq:", AuthorMessengerNumber, "  ", "欢迎访问我的空间："});
  // clang-format off
  static const Form form{
      "RelationshipTestWindow", "测试你和她/他的关系", 50, 50, 361, 285,
      {
          {ControlKind::GroupBox, "分组框1", "", 8, 32, 344, 216, "测姻缘"},
          {ControlKind::Label, "标签1", "", 24, 56, 88, 24, "你的名字：", nullptr, NoStyle, {"宋体", 16}},
          {ControlKind::Edit, "编辑框1", "", 129, 55, 127, 26, ""},
          {ControlKind::Label, "标签3", "", 272, 55, 56, 32, ""},
          {ControlKind::Label, "标签2", "", 24, 105, 96, 24, "她/他的名字：", nullptr, NoStyle, {"宋体", 16}},
          {ControlKind::Edit, "编辑框2", "", 129, 104, 127, 26, ""},
          {ControlKind::Label, "标签4", "", 272, 96, 64, 24, ""},
          {ControlKind::Button, "按钮1", "", 264, 136, 56, 32, "测试", &RelationshipTestWindow_TestButton_OnClicked},
          // The contact badge: a button that shows its picture in place of its caption.
          {ControlKind::PictureButton, "按钮2", "", 48, 144, 136, 24, "按钮",
           &RelationshipTestWindow_ContactButton_OnClicked, NoStyle, {}, {{PictureProperty, ContactBadgePicture()}}},
          {ControlKind::Edit, "编辑框3", "", 48, 144, 136, 16, AuthorMessengerNumber, nullptr, Hidden | Disabled},
          {ControlKind::Browser, "超文本浏览框1", "分组框1", 280, 112, 16, 8, "", nullptr, Hidden},
          {ControlKind::Label, "标签5", "", 16, 168, 328, 31, introduction.c_str(), nullptr, NoStyle, {},
           {{TextColorProperty, MakeColor(0, 0, 255)}}},
          {ControlKind::Label, "标签6", "", 24, 202, 272, 38, credit.c_str(), nullptr, NoStyle, {"宋体", 14},
           {{TextColorProperty, MakeColor(255, 0, 0)}}},
          {ControlKind::Hyperlink, "超级链接框1", "", 72, 216, 272, 16, AuthorPageAddress, nullptr, NoStyle, {},
           {{AddressProperty, AuthorPageAddress}}},
      },
      &RelationshipTestWindow_OnCreated};
  // clang-format on
  return form;
}
