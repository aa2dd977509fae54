// 查看在线和强制聊天: every change of the number fetches the messenger's
// online-status picture for it (the grey badge when nothing comes back), and
// pressing the picture opens a chat with the number through the system.
#include "fun/fun_assets.h"
#include "fun/messenger_links.h"
#include "platform/system.h"
#include "fun/fun_windows.h"

namespace {

void QqOnlineChatWindow_OnCreated() {}

void QqOnlineChatWindow_NumberEdit_OnChanged() {
  Window window = QqOnlineChatWindow();
  const Bytes body = DownloadBytes(StatusPictureAddress(ReadText(window, "编辑框1")));
  // Only an empty body, or one whose first byte is zero, counts as nothing.
  const bool gotSomething = CompareTexts(BytesToText(body), "") != 0;
  WriteControlProperty(window, "图片框1", PictureProperty, gotSomething ? body : StatusNotEnabledPicture());
}

void QqOnlineChatWindow_StatusPicture_OnMouseDown() {
  OpenUrl(SystemChatLink(ReadText(QqOnlineChatWindow(), "编辑框1")));
}

}  // namespace

const Form& QqOnlineChatWindow() {
  // clang-format off
  static const Form form{
      "QqOnlineChatWindow", "查看在线和强制聊天", 50, 50, 380, 250,
      {
          {ControlKind::Label, "标签2", "", 72, 8, 256, 64, "QQ强制聊天", nullptr, NoStyle, {"新宋体", 37},
           {{TextColorProperty, MakeColor(255, 0, 0)}}},
          {ControlKind::GroupBox, "分组框1", "", 8, 72, 360, 136, "QQ强制聊天"},
          {ControlKind::Label, "标签1", "分组框1", 8, 40, 72, 24, "输入qq号"},
          {ControlKind::Edit, "编辑框1", "分组框1", 48, 64, 200, 32, "", &QqOnlineChatWindow_NumberEdit_OnChanged},
          {ControlKind::PictureBox, "图片框1", "分组框1", 264, 64, 88, 32, "", nullptr, NoStyle, {},
           {{PictureProperty, StatusNotEnabledPicture()}}, &QqOnlineChatWindow_StatusPicture_OnMouseDown},
      },
      &QqOnlineChatWindow_OnCreated};
  // clang-format on
  return form;
}
