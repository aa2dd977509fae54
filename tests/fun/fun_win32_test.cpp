// The four windows on real Win32 controls, each with a result shown: what the
// controls hold read back, and a picture of each.
#include <gtest/gtest.h>

#include "fun/fun_assets.h"
#include "fun/messenger_links.h"
#include "fun/stroke_table.h"
#include "loopback_server.h"
#include "platform/system_record.h"
#include "platform/testing.h"
#include "fun/fun_windows.h"

namespace {

std::string Shot(const char* name) {
  return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
}

class FunWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = MakeUiDriver();
    driver->Start([] { InitStrokeTableModule(); });
  }
  void TearDown() override {
    driver->Stop();
    FreeStrokeTable();
  }
  void Open(Window window) {
    driver->Run([&] { OpenWindow(window, Modeless); });
    ASSERT_TRUE(driver->IsOpen(window));
  }
  void Picture(Window window, const char* name) {
    driver->AdvanceClock(300);
    EXPECT_TRUE(SaveWindowPicture(window, Shot(name))) << name;
  }
  std::unique_ptr<UiDriver> driver;
};

TEST_F(FunWindows, RelationshipTest) {
  Window w = RelationshipTestWindow();
  Open(w);
  driver->Type(w, "编辑框1", "张三");
  driver->Type(w, "编辑框2", "李四");
  driver->Click(w, "按钮1");
  auto box = driver->PendingMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(TextToUtf8(box->text), TextToUtf8("水火不相容"));
  driver->AnswerMessageBox(OkButtonResult);
  EXPECT_EQ(TextToUtf8(driver->ReadText(w, "标签3")), TextToUtf8("10划"));
  EXPECT_EQ(TextToUtf8(driver->ReadText(w, "标签4")), TextToUtf8("12划"));
  Picture(w, "relationship-test-window");
  // The contact badge hands its link on; under a test driver nothing opens.
  driver->Click(w, "按钮2");
  ASSERT_FALSE(RecordedSystem().openedUrls.empty());
  EXPECT_EQ(RecordedSystem().openedUrls.back().rfind("tencent://Message/?Uin=", 0), 0u);
}

TEST_F(FunWindows, CharacterScore) {
  Window w = CharacterScoreWindow();
  Open(w);
  driver->Type(w, "编辑框1", "王小明");
  driver->Click(w, "按钮1");
  EXPECT_EQ(driver->ReadText(w, "标签2"), "45.8");
  Picture(w, "character-score-window");
}

TEST_F(FunWindows, QqChat) {
  Window w = QqChatWindow();
  Open(w);
  driver->Type(w, "编辑框1", "123");
  driver->Click(w, "按钮1");
  ASSERT_FALSE(RecordedSystem().openedUrls.empty());
  EXPECT_EQ(RecordedSystem().openedUrls.back(), "tencent://Message/?Uin=123");
  Picture(w, "qq-chat-window");
}

TEST_F(FunWindows, QqOnlineChat) {
  // The status service is the test's own server on the loopback address: it
  // answers 123 with a picture, 124 with a page that is no picture, and any
  // other number with an error.
  ASSERT_GT(LoopbackServerPort(), 0) << "no server port in " << HTTP_PORT_FILE;
  StatusServiceHost = LoopbackServerHost().c_str();
  Window w = QqOnlineChatWindow();
  Open(w);
  Picture(w, "qq-online-chat-window-badge");
  driver->Type(w, "编辑框1", "123");
  ASSERT_FALSE(RecordedSystem().downloads.empty());
  EXPECT_EQ(RecordedSystem().downloads.back(), StatusPictureAddress("123"));
  EXPECT_EQ(driver->Read(w, "图片框1", PictureProperty).AsBytes(), ContactBadgePicture());
  Picture(w, "qq-online-chat-window");
  // A body that is no picture leaves the box empty and the window alive.
  driver->Type(w, "编辑框1", "124");
  EXPECT_TRUE(driver->IsOpen(w));
  Picture(w, "qq-online-chat-window-no-picture");
  // An error from the service puts the grey badge back.
  driver->Type(w, "编辑框1", "125");
  EXPECT_EQ(driver->Read(w, "图片框1", PictureProperty).AsBytes(), StatusNotEnabledPicture());
  driver->MouseDown(w, "图片框1");
  EXPECT_EQ(RecordedSystem().openedUrls.back(), "tencent://message/?uin=125");
}

}  // namespace
