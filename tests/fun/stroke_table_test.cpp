// The stroke table as the program loads it, and the lookup's byte search.
#include "fun/stroke_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fun/fun_assets.h"
#include "fun_test_support.h"
#include "pngwindow/toolkit_headless.h"
#include "services/text.h"
#include "shell/program.h"
#include "shell/shell_windows.h"

namespace {

// Checks the stroke lookup from two sides: against a separate parse of the loaded asset, and
// against a tiny table that shows how a raw byte search behaves. Lookups read the global
// StrokeTableText, which the tests load, replace or free, so the lookup fixtures free it after
// each test. The last test runs the whole program and follows the same global from start-up to
// exit.
struct Entry {
  Text character;
  int count;
};

// The entries read one by one, as a person would read the table.
std::vector<Entry> Entries(const Text& table) {
  std::vector<Entry> out;
  size_t at = 0;
  while (at < table.size()) {
    const size_t comma = table.find(',', at);
    // The shortest entry is two character bytes and one digit, so a comma closer than three bytes,
    // or none at all, ends the parse. This also keeps std::stoi from being given an empty string.
    if (comma == Text::npos || comma < at + 3) break;
    // For "鞍15," the comma lies four bytes on, which leaves 4 - 2 = 2 digits to convert.
    out.push_back({table.substr(at, 2), std::stoi(table.substr(at + 2, comma - at - 2))});
    at = comma + 1;
  }
  return out;
}

class StrokeTableTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so one test's table does not reach the next.
  void TearDown() override { FreeStrokeTable(); }
};

TEST_F(StrokeTableTest, LoadsTheWholeAssetAsText) {
  InitStrokeTableModule();
  // Without this, an empty asset would satisfy the size comparisons below.
  ASSERT_FALSE(StrokeTable().empty());
  EXPECT_EQ(StrokeTableText.size(), StrokeTable().size());
  EXPECT_EQ(StrokeTableText, Text(StrokeTable().begin(), StrokeTable().end()));
  // Loading again replaces the text rather than adding to it.
  InitStrokeTableModule();
  EXPECT_EQ(StrokeTableText.size(), StrokeTable().size());
  FreeStrokeTable();
  EXPECT_TRUE(StrokeTableText.empty());
  EXPECT_EQ(LookUpStrokeCount("王"), 0);
  FreeStrokeTable();  // freeing an empty table is harmless
}

TEST_F(StrokeTableTest, EveryCharacterOfTheTableFindsItsOwnCount) {
  InitStrokeTableModule();
  const std::vector<Entry> entries = Entries(StrokeTableText);
  // The parse stops silently at a malformed entry; the exact number keeps a shortened list from
  // passing the loop below.
  ASSERT_EQ(entries.size(), 6725u);
  for (const Entry& e : entries)
    ASSERT_EQ(LookUpStrokeCount(e.character), e.count) << TextToUtf8(e.character);
}

TEST_F(StrokeTableTest, CharactersOfTheNamesInTheGames) {
  InitStrokeTableModule();
  struct Case {
    const char* character;
    int count;
  } cases[] = {{"王", 4},  {"李", 7}, {"张", 7},  {"三", 3}, {"四", 5}, {"刘", 6},
               {"德", 15}, {"华", 6}, {"爨", 30}, {"一", 1}, {"小", 3}, {"明", 8}};
  for (const auto& c : cases) EXPECT_EQ(LookUpStrokeCount(c.character), c.count) << TextToUtf8(c.character);
}

TEST_F(StrokeTableTest, RadicalFormsAndCharactersOutsideTheTableCountZero) {
  InitStrokeTableModule();
  for (const char* absent : {"丶", "亻", "氵", "艹", "虍", "呒", "，", "　", "Ａ", "\x81\x40"})
    EXPECT_EQ(LookUpStrokeCount(absent), 0) << TextToUtf8(absent);
}

// A small table of our own, to pin down the search itself.
class StrokeLookupOnFixture : public StrokeTableTest {
 protected:
  // Bypasses the loader, so the searches below depend on these three entries alone.
  void SetUp() override { StrokeTableText = "鞍15,一1,爨30,"; }  // B0B0 "15," D2BB "1," ...
};

// Reading starts after the two matched bytes and runs to the next comma. B0 31 matches the end of
// 鞍 and the 1 of 15, which leaves "5"; BB 31 uses up the only digit of 一, which leaves nothing and
// gives 0.
TEST_F(StrokeLookupOnFixture, PlainByteSearch) {
  struct Case {
    const char* description;
    Text piece;
    int count;
  } cases[] = {
      {"a character", "鞍", 15},
      {"only the first two bytes count", "鞍一", 15},
      {"two-digit count", "爨", 30},
      {"empty piece", "", 0},
      {"ASCII letters", "ab", 0},
      {"ASCII first, then a character's lead byte", "a\xB0", 0},
      {"byte 127 goes on to the search and is absent", "\x7F\x31", 0},
      {"a character not in the table", "王", 0},
      {"last byte of 鞍 and the first digit of 15: the rest, 5",
       "\xB0"
       "1",
       5},
      {"last byte of 一 and its only digit: nothing left",
       "\xBB"
       "1",
       0},
      {"last byte and a digit that does not follow it",
       "\xB0"
       "3",
       0},
  };
  for (const auto& c : cases) EXPECT_EQ(LookUpStrokeCount(c.piece), c.count) << c.description;
}

TEST_F(StrokeLookupOnFixture, ATableWithoutItsLastCommaNeverReadsPastTheEnd) {
  StrokeTableText = "鞍15,爨30";
  EXPECT_EQ(LookUpStrokeCount("鞍"), 15);
  // The digits 30 are there, but no comma ends them, so the count is 0. The last entry of a table
  // needs its comma too.
  EXPECT_EQ(LookUpStrokeCount("爨"), 0);
}

// Start-up loads the table before the first window; the exit routine frees it.
class StrokeTableLifetime : public FunWindowTest {};

TEST_F(StrokeTableLifetime, LoadedBeforeTheToolkitStartsAndFreedAtExit) {
  // Static so that the captureless lambda below can write to it; it is set to 0 by hand because a
  // static keeps its value between runs.
  static size_t sizeWhenToolkitStarted;
  sizeWhenToolkitStarted = 0;
  // Must come before the hook is set, since replacing the record would wipe the hook.
  RecordedToolkit() = ToolkitRecord{};
  RecordedToolkit().onStartup = [] { sizeWhenToolkitStarted = StrokeTableText.size(); };
  driver->Start([] { ProgramEntry(); });
  EXPECT_EQ(RecordedToolkit().startups, 1);
  EXPECT_EQ(sizeWhenToolkitStarted, StrokeTable().size());
  driver->AdvanceClock(500);
  ASSERT_TRUE(driver->IsOpen(MainWindow()));
  driver->CloseWindow(MainWindow());
  ASSERT_TRUE(driver->PendingMessageBox().has_value());
  // Closing the main window only asks; the program ends, and frees the table, after Yes.
  driver->AnswerMessageBox(YesButtonResult);
  ASSERT_TRUE(driver->Ended());
  EXPECT_TRUE(StrokeTableText.empty());
  RecordedToolkit().onStartup = nullptr;
}

}  // namespace
