// The character score window on the headless back end.
#include <gtest/gtest.h>

#include <cmath>

#include "fun/character_score_window.h"
#include "fun_test_support.h"
#include "fun/fun_windows.h"

namespace {

class CharacterScoreTest : public FunWindowTest {
 protected:
  void SetUp() override {
    // Must come first: it creates the driver that Open uses.
    FunWindowTest::SetUp();
    Open(CharacterScoreWindow());
  }
  // Returns what the label shows after the click, which is the earlier score if the name was
  // blank.
  Text Score(const Text& name) {
    driver->Type(CharacterScoreWindow(), "编辑框1", name);
    driver->Click(CharacterScoreWindow(), "按钮1");
    return driver->ReadText(CharacterScoreWindow(), "标签2");
  }
};

TEST_F(CharacterScoreTest, ScoresOfNames) {
  struct Case {
    const char* description;
    Text name;
    const char* score;
  } cases[] = {
      {"王: -51 - 11 over 2", "王", "31"},
      {"王小明: -275 over 6", "王小明", "45.8"},
      {"small letters a to c keep their codes", "abc", "98"},
      {"o and m lowered by 100", "Tom", "34.7"},
      {"the blank goes first", "e e", "1"},
      {"~ is 126, lowered", "~", "26"},
      {"d is 100, not lowered", "d", "100"},
      {"张三: -40.25 rounds away from zero", "张三", "40.3"},
      {"a full-width blank goes too", "王　", "31"},
      {"a tab and a line break are no blanks: 9 - 62 + 13 + 10 over 5", "\t王\r\n", "6"},
      {"a tab alone is a name", "\t", "9"},
      {"digits", "0", "48"},
      {"byte 127", "\x7F", "27"},
      {"a zero byte adds nothing but counts", Text("a\0b", 3), "65"},
      {"many bytes", Text(200000, 'z'), "22"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToUtf8(Score(c.name)), c.score) << c.description;
}

TEST_F(CharacterScoreTest, AnEmptyOrBlankNameLeavesTheScore) {
  EXPECT_EQ(driver->ReadText(CharacterScoreWindow(), "标签2"), "");
  EXPECT_EQ(Score(""), "");
  EXPECT_EQ(Score("王"), "31");
  for (const char* blank : {"", " ", "   ", "　", "  　 "})
    EXPECT_EQ(Score(blank), "31") << TextToUtf8(blank);
  EXPECT_FALSE(driver->PendingMessageBox().has_value());
}

// Signed bytes reach down to -128, hence the limit of 128. A lone blank leaves no bytes to average
// and must still give a finite number.
TEST(CharacterScoreValue, EveryByteAloneGivesAFiniteScoreUpTo128) {
  for (int b = 1; b < 256; ++b) {
    const double s = CharacterScore(Text(1, static_cast<char>(b)));
    EXPECT_TRUE(std::isfinite(s) && s >= 0 && s <= 128) << b;
  }
}

}  // namespace
