// The relationship test window on the headless back end.
#include <gtest/gtest.h>

#include "fun/fun_assets.h"
#include "fun/relationship_test_window.h"
#include "fun_test_support.h"
#include "platform/system_record.h"
#include "fun/fun_windows.h"

namespace {

// Drives the relationship window through the test driver: two names are typed, the button is
// pressed, and the stroke labels and message boxes that follow are compared with worked cases. The
// fixture opens the window for each test and takes the driver from its base class. A press can
// leave a message box pending, so a test answers it, through AnswerBoxes or by hand, before it
// presses again. The last test needs no window and compares the verdict table itself, entry by
// entry.
class RelationshipWindow : public FunWindowTest {
 protected:
  void SetUp() override {
    FunWindowTest::SetUp();
    Open(RelationshipTestWindow());
  }

  // Several tests call this repeatedly on one open window, so their expectations hold only if Type
  // replaces the text a box already has. It does not answer the box that the press may bring up;
  // that is left to the caller.
  void Test(const char* yours, const char* theirs) {
    driver->Type(RelationshipTestWindow(), "编辑框1", yours);
    driver->Type(RelationshipTestWindow(), "编辑框2", theirs);
    driver->Click(RelationshipTestWindow(), "按钮1");
  }

  // Answers every box that follows one press and gives their texts.
  std::vector<Text> AnswerBoxes() {
    std::vector<Text> shown;
    // Each box is answered before the next is asked for, so the loop ends once a press has nothing
    // more to show.
    while (auto box = driver->PendingMessageBox()) {
      EXPECT_EQ(box->style, MessageBoxOkStyle);
      EXPECT_EQ(box->title, "Quillora");
      shown.push_back(box->text);
      driver->AnswerMessageBox(OkButtonResult);
      // Keeps a window that goes on raising boxes from hanging the test. The check comes after the
      // answer, so the 31st box is still recorded and closed.
      if (shown.size() > 30) break;
    }
    return shown;
  }

  Text Label(const char* name) { return driver->ReadText(RelationshipTestWindow(), name); }
};

// One press and its outcome. The labels are the two stroke totals as text, and the verdict is the
// text of the single box expected, compared exactly, so a closing blank counts.
struct VerdictCase {
  const char* description;
  const char* yours;
  const char* theirs;
  const char* yourLabel;
  const char* theirLabel;
  const char* verdict;  // nullptr: no verdict
};

TEST_F(RelationshipWindow, TotalsAndVerdicts) {
  // Totals add up over two-byte pieces: 刘德华 is 6 + 15 + 6 = 27 against 4 for 王, and the difference
  // 23 gives 克星. The sign of the difference does not matter. Names of 3, 5, 8 or more bytes total
  // 0 here, even when they contain characters that are in the stroke table.
  const VerdictCase cases[] = {
      {"difference 3", "王", "李", "4划", "7划", "知心朋友"},
      {"difference 2", "张三", "李四", "10划", "12划", "水火不相容"},
      {"the same, swapped", "李四", "张三", "12划", "10划", "水火不相容"},
      {"two equal names", "王小明", "王小明", "15划", "15划", "亲密无间"},
      {"three characters", "刘德华", "王", "27划", "4划", "克星"},
      {"difference 29: no verdict", "爨", "一", "30划", "1划", nullptr},
      {"difference 26: no verdict", "王", "爨", "4划", "30划", nullptr},
      {"difference 25, the last verdict", "爨", "四", "30划", "5划", "忠心的人"},
      {"difference 18, the one that does not recur", "爨", "李四", "30划", "12划", "狼心狗肺的人"},
      {"a verdict ending in a blank", "李", "Tom", "7划", "0划", "面和心不合 "},
      {"5 bytes with a blank", "张 三", "王", "0划", "4划", "心上人"},
      {"four characters", "欧阳小明", "王", "0划", "4划", "心上人"},
      {"ASCII piece counts 0", "ab张", "李", "7划", "7划", "亲密无间"},
      {"ASCII names of 3 and 4 bytes", "Tom", "Anna", "0划", "0划", "亲密无间"},
      {"a blank before the name is not trimmed", " 王", "王", "0划", "4划", "心上人"},
      {"full-width punctuation counts 0", "王，", "王", "4划", "4划", "亲密无间"},
      {"a very long name",
       "王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王王", "一", "0划",
       "1划", "你们有缘分，永远在一起"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    Test(c.yours, c.theirs);
    // Answering first also leaves no box behind to be mistaken for the result of the next case.
    const std::vector<Text> shown = AnswerBoxes();
    EXPECT_EQ(TextToUtf8(Label("标签3")), TextToUtf8(c.yourLabel));
    EXPECT_EQ(TextToUtf8(Label("标签4")), TextToUtf8(c.theirLabel));
    if (c.verdict) {
      // An ASSERT because shown[0] is read next; on failure it leaves the test, and the remaining
      // cases do not run.
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(TextToUtf8(shown[0]), TextToUtf8(c.verdict));
    } else {
      // A difference above 25 has no verdict and so no box, yet both labels were still updated.
      EXPECT_TRUE(shown.empty());
    }
  }
}

TEST_F(RelationshipWindow, DigitAfterACharacterReadsInsideAnEntry) {
  // 1王1王 is 31 CD F5 31 CD F5: the pieces "1" + a lead byte (0), the trail
  // byte of 王 with the digit 1, and 王 (4). The middle piece first occurs in
  // the table as the end of 磅 (B0 F5) with the 1 of its 15: it reads 5.
  Test("1王1王", "王");
  const std::vector<Text> shown = AnswerBoxes();
  EXPECT_EQ(TextToUtf8(Label("标签3")), TextToUtf8("9划"));
  ASSERT_EQ(shown.size(), 1u);
  // The total is 0 + 5 + 4 = 9 against 4 for 王, so the difference 5 selects this verdict.
  EXPECT_EQ(TextToUtf8(shown[0]), TextToUtf8("帮你做事的人"));
}

TEST_F(RelationshipWindow, AnEmptyNameAsksForNamesAndKeepsTheLabels) {
  Test("王", "李");
  // Closes the verdict box of the first press; otherwise the loop would find it in place of the
  // request for names. The labels now hold 4划 and 7划, which each later press must leave alone.
  AnswerBoxes();
  struct Case {
    const char* description;
    const char* yours;
    const char* theirs;
  } cases[] = {
      {"both empty", "", ""},
      {"only the second", "王", ""},
      {"only the first", "", "李"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // Starts the focus away from the first box, so that its move there after the answer can be
    // seen.
    driver->Run([] { SetControlFocus(RelationshipTestWindow(), "编辑框2"); });
    Test(c.yours, c.theirs);
    auto box = driver->PendingMessageBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(TextToUtf8(box->text), TextToUtf8("请输入名字！"));
    EXPECT_EQ(box->style, MessageBoxOkStyle);
    // The focus must not move while the box is still open; it goes to the first name only after
    // the answer, even when the second name is the missing one.
    EXPECT_EQ(TextToUtf8(HeadlessFocusedControl(RelationshipTestWindow())), TextToUtf8("编辑框2"));
    driver->AnswerMessageBox(OkButtonResult);
    // The request for names is the only box: no verdict may follow it.
    EXPECT_FALSE(driver->PendingMessageBox().has_value());
    EXPECT_EQ(TextToUtf8(HeadlessFocusedControl(RelationshipTestWindow())), TextToUtf8("编辑框1"));
    EXPECT_EQ(TextToUtf8(Label("标签3")), TextToUtf8("4划"));
    EXPECT_EQ(TextToUtf8(Label("标签4")), TextToUtf8("7划"));
  }
}

TEST_F(RelationshipWindow, OpensWithEmptyBoxesAndTheAuthorsSettings) {
  Window w = RelationshipTestWindow();
  EXPECT_EQ(TextToUtf8(driver->ReadText(w, "")), TextToUtf8("测试你和她/他的关系"));
  for (const char* empty : {"编辑框1", "编辑框2", "标签3", "标签4"})
    EXPECT_EQ(driver->ReadText(w, empty), "") << empty;
  EXPECT_EQ(driver->ReadText(w, "编辑框3"), AuthorMessengerNumber);
  // The number field and the browser control are hidden, but both are still used: one holds a
  // text, the other receives the contact link.
  EXPECT_EQ(driver->Read(w, "编辑框3", VisibleProperty).Integer(), 0);
  EXPECT_EQ(driver->Read(w, "超文本浏览框1", VisibleProperty).Integer(), 0);
  EXPECT_EQ(driver->Read(w, "按钮2", PictureProperty).AsBytes(), ContactBadgePicture());
  EXPECT_EQ(TextToUtf8(driver->ReadText(w, "标签6")),
            TextToUtf8(
                JoinTexts({"制作：", AuthorName, "    qq:", AuthorMessengerNumber, "  欢迎访问我的空间："})));
  EXPECT_EQ(driver->ReadText(w, "超级链接框1"), AuthorPageAddress);
}

TEST_F(RelationshipWindow, ContactButtonAndPageLink) {
  driver->Click(RelationshipTestWindow(), "按钮2");
  const Text link = JoinTexts({"tencent://Message/?Uin=", AuthorMessengerNumber});
  EXPECT_EQ(driver->Read(RelationshipTestWindow(), "超文本浏览框1", BrowserAddressProperty).AsText(), link);
  driver->Click(RelationshipTestWindow(), "超级链接框1");
  const SystemRecord& sys = RecordedSystem();
  // Guards the two indexes below. Addresses are recorded in the order of the clicks, so the
  // contact link comes before the page.
  ASSERT_EQ(sys.openedUrls.size(), 2u);
  EXPECT_EQ(sys.openedUrls[0], link);
  EXPECT_EQ(sys.openedUrls[1], AuthorPageAddress);
  EXPECT_FALSE(driver->PendingMessageBox().has_value());
}

TEST(RelationshipVerdictTable, EachDifferenceHasItsVerdict) {
  // By difference 0 to 25; four of them end in a blank.
  const char* const expected[26] = {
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
  for (int k = 0; k < 26; ++k)
    EXPECT_EQ(TextToUtf8(RelationshipVerdicts[k]), TextToUtf8(expected[k])) << "difference " << k;
}

}  // namespace
