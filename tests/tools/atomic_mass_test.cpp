// The atomic-mass lookup on the headless back end.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "tools/tools_windows.h"

namespace {

// Drives the atomic-mass window through a UI driver and checks what its answer box shows. LookUp
// is the path the lookup tests share: it types a question, clicks the button and reads the answer
// box back. That box keeps its text between lookups, so the tests depend on what was left in it:
// one clears it before each question, another relies on an old answer staying. Each test gets its
// own driver and window from the fixture.
struct ElementRow {
  const char* name;
  const char* symbol;
  const char* mass;
};

// The table as the textbook page gives it.
const ElementRow kElements[] = {
    {"氢", "H", "1"},    {"氦", "He", "4"},   {"碳", "C", "12"},   {"氮", "N", "14"},    {"氧", "O", "16"},
    {"氟", "F", "19"},   {"氖", "Ne", "20"},  {"钠", "Na", "23"},  {"镁", "Mg", "24"},   {"铝", "AL", "27"},
    {"硅", "Si", "28"},  {"磷", "P", "31"},   {"硫", "S", "32"},   {"氯", "Cl", "35.5"}, {"氩", "Ar", "40"},
    {"钾", "K", "39"},   {"钙", "Ca", "40"},  {"锰", "Mn", "55"},  {"铁", "Fe", "56"},   {"铜", "Cu", "63.5"},
    {"锌", "Zn", "65"},  {"银", "Ag", "108"}, {"钡", "Ba", "137"}, {"铂", "Pt", "195"},  {"金", "Au", "197"},
    {"汞", "Hg", "201"}, {"碘", "I", "127"},  {"铅", "Pb", "207"}, {"锡", "Sn", "118"},
};

class AtomicMass : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = MakeUiDriver();
    driver->Start([] { OpenWindow(AtomicMassWindow(), Modeless); });
  }
  // Stopping here rather than in the test bodies also covers a test that a failed ASSERT ends
  // early.
  void TearDown() override { driver->Stop(); }

  // Returns whatever the answer box holds after the click, so the result may be the answer to an
  // earlier question when the typed text matches nothing.
  Text LookUp(std::string_view typed) {
    driver->Type(AtomicMassWindow(), "编辑框1", typed);
    driver->Click(AtomicMassWindow(), "按钮1");
    return driver->ReadText(AtomicMassWindow(), "编辑框4");
  }

  std::unique_ptr<UiDriver> driver;
};

TEST_F(AtomicMass, OpensEmpty) {
  EXPECT_EQ(driver->ReadText(AtomicMassWindow(), ""), "相对原子质量");
  EXPECT_EQ(driver->ReadText(AtomicMassWindow(), "编辑框1"), "");
  EXPECT_EQ(driver->ReadText(AtomicMassWindow(), "编辑框4"), "");
  EXPECT_EQ(driver->ReadText(AtomicMassWindow(), "按钮1"), "查看相对原子质量");
}

TEST_F(AtomicMass, EveryElementByNameAndBySymbol) {
  for (const ElementRow& e : kElements) {
    // Cleared between questions, so a stale answer cannot pass for a new one.
    driver->Type(AtomicMassWindow(), "编辑框4", "");
    EXPECT_EQ(LookUp(e.name), e.mass) << TextToUtf8(e.name);
    driver->Type(AtomicMassWindow(), "编辑框4", "");
    EXPECT_EQ(LookUp(e.symbol), e.mass) << e.symbol;
  }
}

// Matching is exact and case-sensitive: the table spells aluminium "AL", so "Al" and "al" both
// miss.
TEST_F(AtomicMass, InputsNotInTheTableLeaveThePreviousAnswer) {
  struct Case {
    const char* description;
    std::string typed;
  } cases[] = {
      {"aluminium in mixed case", "Al"},
      {"aluminium in small letters", "al"},
      {"hydrogen in a small letter", "h"},
      {"a name with a trailing blank", "铝 "},
      {"a symbol with a leading blank", " H"},
      {"a full-width symbol", "Ｈ"},
      {"a two-character text", "氢氧"},
      {"an unknown element", "Xx"},
      {"a number", "56"},
      {"an empty box", ""},
      {"the first byte of a name", std::string("铁").substr(0, 1)},
      {"a very long text", std::string(100000, 'H')},
  };
  // Sets the known answer that the loop below expects to survive. It is an ASSERT because without
  // "56" in the box no later comparison would mean anything.
  ASSERT_EQ(LookUp("铁"), "56");
  // No case resets the box, so a single wrong match would also fail the cases after it.
  for (const Case& c : cases) EXPECT_EQ(LookUp(c.typed), "56") << c.description;
  EXPECT_FALSE(driver->PendingMessageBox().has_value());
}

TEST_F(AtomicMass, TheAnswerReplacesWhateverTheMassBoxShows) {
  driver->Type(AtomicMassWindow(), "编辑框4", "我猜是 12");
  EXPECT_EQ(LookUp("Cu"), "63.5");
  EXPECT_EQ(LookUp("钙"), "40");
  EXPECT_EQ(LookUp("Ar"), "40");
  EXPECT_EQ(LookUp("AL"), "27");
}

}  // namespace
