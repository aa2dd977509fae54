// 强制聊天: the chat button hands the messenger's chat link for the typed
// number to a small browser box, which passes it on to the messenger.
#include "fun/messenger_links.h"
#include "fun/fun_windows.h"

namespace {

void QqChatWindow_ChatButton_OnClicked() {
  Window window = QqChatWindow();
  WriteControlProperty(window, "超文本浏览框1", BrowserAddressProperty,
                       BrowserChatLink(ReadText(window, "编辑框1")));
}

}  // namespace

const Form& QqChatWindow() {
  // clang-format off
  static const Form form{
      "QqChatWindow", "强制聊天", 50, 50, 380, 124,
      {
          {ControlKind::TransparentLabel, "透明标签1", "", 8, 24, 64, 32, "QQ号码："},
          {ControlKind::Edit, "编辑框1", "", 72, 24, 176, 32, ""},
          {ControlKind::Button, "按钮1", "", 264, 24, 80, 32, "聊天", &QqChatWindow_ChatButton_OnClicked},
          // Part of the window's look since its first version; it has no address.
          {ControlKind::Hyperlink, "超级链接框1", "", 216, 32, 40, 16, ""},
          {ControlKind::Browser, "超文本浏览框1", "", 296, 40, 24, 16, ""},
      }};
  // clang-format on
  return form;
}
