// Applying skins on the headless back end: the library file written next to
// the program only when missing, the call the library gets, and the picker's
// 32 buttons.
#include "shell/skins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "services/assets.h"
#include "platform/system.h"
#include "platform/system_record.h"
#include "platform/testing.h"
#include "shell/main_window.h"
#include "shell/shell_windows.h"

namespace {

// The number is padded to two digits, so 5 names skins/skin05.she and 24 names skins/skin24.she.
// The tests compare whole assets, so a skin applied under the wrong number shows up as different
// bytes.
Bytes SkinAsset(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "skins/skin%02d.she", number);
  return AssetBytes(name);
}

// Built from the recorded run directory, so call it only once a driver has been made for the test.
Text LibraryPath() {
  return RecordedSystem().runDirectory + "\\SkinH_EL.dll";
}

// Matches whole log entries, not parts of them: "file" does not count an entry that merely
// contains it.
long Count(const std::vector<Text>& log, const char* entry) {
  return std::count(log.begin(), log.end(), entry);
}

// Each test gets its own driver but starts it itself, because some must first put files into the
// record. TearDown also runs after a failed ASSERT, so the driver is stopped either way.
class Skins : public ::testing::Test {
 protected:
  void SetUp() override { driver = MakeUiDriver(); }
  void TearDown() override { driver->Stop(); }
  std::unique_ptr<UiDriver> driver;
};

TEST_F(Skins, MissingLibraryIsWrittenHiddenBeforeTheFirstSkin) {
  driver->Start([] {
    ApplySkin(5);
    ApplySkin(6);
  });
  const SystemRecord& sys = RecordedSystem();
  // Fatal on purpose: the at() calls below throw when the key is absent.
  ASSERT_EQ(sys.files.count(LibraryPath()), 1u);
  EXPECT_EQ(sys.files.at(LibraryPath()), AssetBytes("SkinH_EL.dll"));
  // 2 is the Windows hidden attribute, and the equality also rules out further attribute bits such
  // as read-only.
  EXPECT_EQ(sys.fileAttributes.at(LibraryPath()), 2);
  // Written and hidden once, before the first call; the second finds it.
  EXPECT_EQ(sys.log, (std::vector<Text>{"file", "attributes", "skin", "skin"}));
  ASSERT_EQ(sys.skinCalls.size(), 2u);
  EXPECT_EQ(sys.skinCalls[0].libraryPath, LibraryPath());
  EXPECT_EQ(sys.skinCalls[0].data, SkinAsset(5));
  EXPECT_EQ(sys.skinCalls[1].data, SkinAsset(6));
}

// Presence alone decides whether the library is written. Even an empty file is kept, gets no
// attributes, and its path still goes into a skin call.
TEST_F(Skins, ExistingFileIsUsedUnchangedWhateverItHolds) {
  struct Case {
    const char* description;
    Bytes contents;
  } cases[] = {
      {"other bytes", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'D', 'L', 'L'}},
      {"an empty file", {}},
      {"the library itself", AssetBytes("SkinH_EL.dll")},
  };
  for (const Case& c : cases) {
    // A driver per case: the check for exactly one skin call holds only if the calls of the case
    // before are not in the record.
    auto session = MakeUiDriver();
    // Planted after the driver is made and before it starts, so the file is already there when
    // ApplySkin looks for it.
    RecordedSystem().files[LibraryPath()] = c.contents;
    session->Start([] { ApplySkin(24); });
    const SystemRecord& sys = RecordedSystem();
    EXPECT_EQ(sys.files.at(LibraryPath()), c.contents) << c.description;
    EXPECT_EQ(sys.fileAttributes.count(LibraryPath()), 0u) << c.description;
    EXPECT_EQ(Count(sys.log, "file") + Count(sys.log, "attributes"), 0) << c.description;
    ASSERT_EQ(sys.skinCalls.size(), 1u) << c.description;
    EXPECT_EQ(sys.skinCalls[0].data, SkinAsset(24)) << c.description;
    session->Stop();
  }
}

TEST_F(Skins, NumbersWithoutSkinCallTheLibraryWithNoData) {
  driver->Start([] {
    // 0 and 34 lie just outside the numbers that have a skin, 1 to 33; -1 and 1000000 lie further
    // out.
    for (int n : {0, -1, 34, 1000000}) ApplySkin(n);
    ApplySkin(33);
  });
  const auto& calls = RecordedSystem().skinCalls;
  ASSERT_EQ(calls.size(), 5u);
  // The library is still called for such a number, with empty data, rather than the call being
  // skipped.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(calls[i].data.empty()) << i;
  EXPECT_EQ(calls[4].data, SkinAsset(33));  // applied by number, though no button offers it
}

TEST_F(Skins, MainWindowAppliesSkin24BeforeOpeningTheStartPage) {
  driver->Start([] { OpenWindow(MainWindow(), Modeless); });
  const SystemRecord& sys = RecordedSystem();
  ASSERT_EQ(sys.skinCalls.size(), 1u);
  EXPECT_EQ(sys.skinCalls[0].data, SkinAsset(StartupSkinNumber));
  // The log holds the order across different kinds of action: the skin call comes after the
  // library is in place and before the start page's address is opened.
  EXPECT_EQ(sys.log, (std::vector<Text>{"file", "attributes", "skin", "url"}));
}

TEST_F(Skins, PickerButtonKAppliesSkinKAndThePickerStaysOpen) {
  driver->Start([] { OpenWindow(MainWindow(), Modeless); });
  // The picker is opened through the main window's own button, so the startup skin call is already
  // in the record.
  driver->Click(MainWindow(), "按钮5");
  ASSERT_TRUE(driver->IsOpen(SkinPickerWindow()));
  for (int k = 1; k <= 32; ++k) {
    const Text name = "按钮" + NumberToText(k);
    driver->Click(SkinPickerWindow(), name);
    const auto& calls = RecordedSystem().skinCalls;
    // One call from startup plus one per click: after button 1 there are 2 calls, after button 32
    // there are 33.
    ASSERT_EQ(calls.size(), static_cast<size_t>(k + 1)) << k;  // skin 24 came first
    EXPECT_EQ(calls.back().data, SkinAsset(k)) << k;
    EXPECT_TRUE(driver->IsOpen(SkinPickerWindow())) << k;
  }
  // All 33 calls share the one file written at startup.
  EXPECT_EQ(Count(RecordedSystem().log, "file"), 1);
}

TEST_F(Skins, PickerFormHasThirtyTwoButtonsInRowsOfSix) {
  driver->Start([] { OpenWindow(SkinPickerWindow(), Modeless); });
  // An empty control name addresses the window itself, here its title and below its size.
  EXPECT_EQ(driver->ReadText(SkinPickerWindow(), ""), "皮肤更换");
  const Form& form = SkinPickerWindow();
  EXPECT_EQ(form.controls.size(), 32u);
  EXPECT_EQ(driver->Read(SkinPickerWindow(), "", WidthProperty).Integer(), 330);
  EXPECT_EQ(driver->Read(SkinPickerWindow(), "", HeightProperty).Integer(), 209);
  for (int k = 1; k <= 32; ++k) {
    const Text name = "按钮" + NumberToText(k);
    EXPECT_EQ(driver->ReadText(SkinPickerWindow(), name), "皮肤" + NumberToText(k));
    // Column is (k - 1) % 6 and row is (k - 1) / 6, so button 7 starts the second row at left 8,
    // top 40.
    EXPECT_EQ(driver->Read(SkinPickerWindow(), name, LeftProperty).Integer(), 8 + 48 * ((k - 1) % 6)) << k;
    EXPECT_EQ(driver->Read(SkinPickerWindow(), name, TopProperty).Integer(), 16 + 24 * ((k - 1) / 6)) << k;
    EXPECT_EQ(driver->Read(SkinPickerWindow(), name, WidthProperty).Integer(), 48) << k;
    EXPECT_EQ(driver->Read(SkinPickerWindow(), name, HeightProperty).Integer(), 24) << k;
  }
  // Literal positions back up the formula: for 32, 31 % 6 = 1 gives 8 + 48 = 56, and 31 / 6 = 5
  // gives 16 + 120 = 136.
  EXPECT_EQ(driver->Read(SkinPickerWindow(), "按钮32", LeftProperty).Integer(), 56);
  EXPECT_EQ(driver->Read(SkinPickerWindow(), "按钮32", TopProperty).Integer(), 136);
}

}  // namespace
