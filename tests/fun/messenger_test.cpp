// The messenger windows and their links on the headless back end.
#include <gtest/gtest.h>

#include "fun/fun_assets.h"
#include "fun/messenger_links.h"
#include "fun_test_support.h"
#include "platform/system_record.h"
#include "shell/windows.h"

namespace {

// Letters, digits and the four marks - . _ ~ pass through; the other bytes tried become % and two
// upper-case hex digits. The encoding works on the GBK bytes of the text, so one Chinese character
// gives two groups: 张 is D5 C5 and becomes %D5%C5.
TEST(PercentEncode, KeepsUnreservedBytesAndEncodesTheRest) {
  struct Case {
    const char* description;
    // A Text and not a char pointer, since one input holds a zero byte: Text("\r\n\0", 3) passes
    // the length, where a plain literal would end at the zero.
    Text in;
    const char* out;
  } cases[] = {
      {"empty", "", ""},
      {"digits pass", "0123456789", "0123456789"},
      {"letters and - . _ ~ pass", "Az-._~", "Az-._~"},
      {"a blank", "1 2", "1%202"},
      {"what could end or extend the address", "&=?#/:;@+%", "%26%3D%3F%23%2F%3A%3B%40%2B%25"},
      {"quotes and angle brackets", "\"'<>", "%22%27%3C%3E"},
      {"line breaks and a zero byte", Text("\r\n\0", 3), "%0D%0A%00"},
      {"a Chinese character, byte by byte", "张", "%D5%C5"},
      {"byte 255", "\xFF", "%FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentEncode(c.in), c.out) << c.description;
}

// The typed number lands between fixed parts of three addresses, so a separator inside it has to
// arrive encoded. In the status address the fields are parted by colons: "1:99" must become
// 2:1%3A99:41, otherwise the 99 would read as a field of its own.
TEST(MessengerLinks, NoTypedTextAddsPartsToAnAddress) {
  struct Case {
    const char* description;
    const char* number;
    // The browser and system links differ in the case of Message and Uin, so the two expectations
    // can't be merged.
    const char* browser;
    const char* system;
    const char* status;
  } cases[] = {
      {"a number", "123", "tencent://Message/?Uin=123", "tencent://message/?uin=123",
       "http://wpa.qq.com/pa?p=2:123:41"},
      {"empty", "", "tencent://Message/?Uin=", "tencent://message/?uin=", "http://wpa.qq.com/pa?p=2::41"},
      {"a further query part", "1&Menu=yes", "tencent://Message/?Uin=1%26Menu%3Dyes",
       "tencent://message/?uin=1%26Menu%3Dyes", "http://wpa.qq.com/pa?p=2:1%26Menu%3Dyes:41"},
      {"a fragment and a path", "1#x/../y", "tencent://Message/?Uin=1%23x%2F..%2Fy",
       "tencent://message/?uin=1%23x%2F..%2Fy", "http://wpa.qq.com/pa?p=2:1%23x%2F..%2Fy:41"},
      {"the query's own separator", "1:99", "tencent://Message/?Uin=1%3A99", "tencent://message/?uin=1%3A99",
       "http://wpa.qq.com/pa?p=2:1%3A99:41"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(BrowserChatLink(c.number), c.browser);
    EXPECT_EQ(SystemChatLink(c.number), c.system);
    EXPECT_EQ(StatusPictureAddress(c.number), c.status);
  }
}

class QqChat : public FunWindowTest {
 protected:
  // The base set-up goes first, because Open and the tests work with what the base fixture
  // provides, such as the driver.
  void SetUp() override {
    FunWindowTest::SetUp();
    Open(QqChatWindow());
  }
};

TEST_F(QqChat, ChatButtonWritesTheLinkIntoTheBrowserBox) {
  EXPECT_EQ(TextToUtf8(driver->ReadText(QqChatWindow(), "")), TextToUtf8("强制聊天"));
  // One window serves all three numbers, so each press has to replace the address left by the one
  // before. The empty number is not refused: it gives a link that ends in "Uin=".
  for (const char* number : {"123", "", "12 34&x"}) {
    driver->Type(QqChatWindow(), "编辑框1", number);
    driver->Click(QqChatWindow(), "按钮1");
    EXPECT_EQ(driver->Read(QqChatWindow(), "超文本浏览框1", BrowserAddressProperty).AsText(),
              BrowserChatLink(number));
  }
  const SystemRecord& sys = RecordedSystem();
  // The record gathers addresses in the order of the presses. The size is asserted first because
  // the lines below index into it.
  ASSERT_EQ(sys.openedUrls.size(), 3u);
  EXPECT_EQ(sys.openedUrls[0], "tencent://Message/?Uin=123");
  EXPECT_EQ(sys.openedUrls[1], "tencent://Message/?Uin=");
  EXPECT_EQ(sys.openedUrls[2], "tencent://Message/?Uin=12%2034%26x");
  EXPECT_TRUE(sys.downloads.empty());
}

TEST_F(QqChat, TheLinkBoxWithoutAnAddressOpensNothing) {
  driver->Click(QqChatWindow(), "超级链接框1");
  EXPECT_TRUE(RecordedSystem().openedUrls.empty());
}

class QqOnline : public FunWindowTest {
 protected:
  void SetUp() override {
    FunWindowTest::SetUp();
    Open(QqOnlineChatWindow());
  }
  Bytes Picture() { return driver->Read(QqOnlineChatWindow(), "图片框1", PictureProperty).AsBytes(); }
  // Stores the body under the full address the window will ask for. It has to run before the
  // number is typed, since typing is what sends the request.
  void Answer(const char* number, Bytes body) {
    RecordedSystem().downloadResponses[StatusPictureAddress(number)] = std::move(body);
  }
};

TEST_F(QqOnline, OpensWithTheGreyBadgeAndNoRequest) {
  EXPECT_EQ(TextToUtf8(driver->ReadText(QqOnlineChatWindow(), "")), TextToUtf8("查看在线和强制聊天"));
  EXPECT_EQ(Picture(), StatusNotEnabledPicture());
  // Without this check the comparison above would also pass if both pictures were empty.
  EXPECT_FALSE(StatusNotEnabledPicture().empty());
  EXPECT_TRUE(RecordedSystem().downloads.empty());
}

TEST_F(QqOnline, EveryChangeMakesItsOwnRequest) {
  // Type puts in the whole text as one change, so "123" gives one request and not three. Emptying
  // the box is a change too and requests the address with nothing between the colons.
  for (const char* typed : {"1", "12", "123", ""}) driver->Type(QqOnlineChatWindow(), "编辑框1", typed);
  const std::vector<Text> expected = {
      "http://wpa.qq.com/pa?p=2:1:41",
      "http://wpa.qq.com/pa?p=2:12:41",
      "http://wpa.qq.com/pa?p=2:123:41",
      "http://wpa.qq.com/pa?p=2::41",
  };
  EXPECT_EQ(RecordedSystem().downloads, expected);
  // No network: the grey badge after every change.
  EXPECT_EQ(Picture(), StatusNotEnabledPicture());
}

TEST_F(QqOnline, TheBodyIsShownAndNothingUsableFallsBackToTheBadge) {
  // The first zero is the eighth of these 14 bytes. Comparing the whole body therefore also shows
  // that zeros further on don't cut the picture short; a zero in first place is what leads to the
  // badge.
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
  struct Case {
    const char* description;
    const char* number;
    Bytes body;
    bool shown;  // false: the grey badge
  } cases[] = {
      {"a picture", "123", gif, true},
      {"a body that is no picture is shown all the same", "124", {'<', 'h', 't', 'm', 'l', '>'}, true},
      {"an empty body", "125", {}, false},
      {"a body starting with a zero byte", "126", {0, 'G', 'I', 'F'}, false},
      {"a single byte", "127", {'x'}, true},
  };
  // The last case leaves a downloaded body on show, which gives the failed request after the loop
  // something to replace.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    Answer(c.number, c.body);
    driver->Type(QqOnlineChatWindow(), "编辑框1", c.number);
    EXPECT_EQ(Picture(), c.shown ? c.body : StatusNotEnabledPicture());
  }
  // A failed request after a good one puts the badge back.
  driver->Type(QqOnlineChatWindow(), "编辑框1", "999");
  EXPECT_EQ(Picture(), StatusNotEnabledPicture());
}

TEST_F(QqOnline, PressingThePictureOpensAChatThroughTheSystem) {
  struct Case {
    const char* number;
    const char* link;
  } cases[] = {
      {"123", "tencent://message/?uin=123"},
      {"", "tencent://message/?uin="},
      {"1?uin=2", "tencent://message/?uin=1%3Fuin%3D2"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that a size of 1 below means the press opened one address and the
    // typing before it opened none.
    RecordedSystem().openedUrls.clear();
    driver->Type(QqOnlineChatWindow(), "编辑框1", c.number);
    // The window reacts to the mouse button going down on the picture, so the test sends that and
    // not a click.
    driver->MouseDown(QqOnlineChatWindow(), "图片框1");
    ASSERT_EQ(RecordedSystem().openedUrls.size(), 1u) << c.number;
    EXPECT_EQ(RecordedSystem().openedUrls[0], c.link);
  }
  EXPECT_FALSE(driver->PendingMessageBox().has_value());
}

}  // namespace
