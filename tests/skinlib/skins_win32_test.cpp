// The program's skins on real windows: the embedded library written next to
// the program and loaded from there, the main window and the picker in the
// skins, a later call changing the open windows, and what is no skin leaving
// the program in the system's look. Pictures go to SCREENSHOT_DIR.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "services/assets.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/skins.h"
#include "shell/shell_windows.h"
#include "skinlib/skin_format.h"
#include "tests/skinlib/window_pixels.h"

namespace {

Bytes SkinAsset(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "skins/skin%02d.she", number);
  return AssetBytes(name);
}

skinfile::Skin Skin(int number) {
  const Bytes bytes = SkinAsset(number);
  return *skinfile::ParseSkin(bytes.data(), bytes.size());
}

Text LibraryPath() {
  return RunDirectory() + "\\SkinH_EL.dll";
}
std::wstring Wide(const Text& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

void RemoveLibraryFile() {
  const std::wstring path = Wide(LibraryPath());
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::DeleteFileW(path.c_str());
}

std::string Shot(const char* name) {
  return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
}

struct WindowSearch {
  const wchar_t* title;
  const wchar_t* className;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND h, LPARAM p) {
  auto& s = *reinterpret_cast<WindowSearch*>(p);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(h, &pid);
  wchar_t text[128] = {}, cls[64] = {};
  ::GetWindowTextW(h, text, 128);
  ::GetClassNameW(h, cls, 64);
  if (pid != ::GetCurrentProcessId() || !::IsWindowVisible(h) || std::wstring(text) != s.title) return TRUE;
  if (s.className && std::wstring(cls) != s.className) return TRUE;
  s.found = h;
  return FALSE;
}

// A visible top-level window of this process, by title and, if given, class.
HWND ProgramWindow(const wchar_t* title, const wchar_t* className = nullptr) {
  WindowSearch search{title, className, nullptr};
  ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The pixel once the GUI thread has painted it as wanted, or as it is after
// two seconds.
COLORREF SettledPixel(HWND h, int x, int y, COLORREF wanted) {
  COLORREF c = CLR_INVALID;
  for (int i = 0; i < 100; ++i) {
    const Picture p = CaptureClient(h);
    c = p.width > x && p.height > y ? p.At(x, y) : CLR_INVALID;
    if (c == wanted) break;
    ::Sleep(20);
  }
  return c;
}

// Places of the two windows where nothing but the background shows: the gap
// between the main window's tab control and its steps box, and the picker's
// right margin.
constexpr POINT kMainGap{412, 150};
constexpr POINT kPickerMargin{310, 100};

void ExpectSkin(HWND h, POINT at, int skin, const char* what) {
  const COLORREF wanted = SkinBackground(Skin(skin), at.y);
  EXPECT_EQ(SettledPixel(h, at.x, at.y, wanted), wanted) << what << " in skin " << skin;
}

void ExpectSystemLook(HWND h, POINT at, const char* what) {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(SettledPixel(h, at.x, at.y, face), face) << what;
}

class ProgramSkins : public ::testing::Test {
 protected:
  void SetUp() override { driver = MakeUiDriver(); }
  void TearDown() override { driver->Stop(); }

  HWND StartMainWindow() {
    driver->Start([] { OpenWindow(MainWindow(), Modeless); });
    EXPECT_TRUE(driver->IsOpen(MainWindow()));
    return ProgramWindow(L"Quillora", L"QuilloraWindow");
  }

  std::unique_ptr<UiDriver> driver;
};

// First, while the library has not been loaded into this process yet.
TEST_F(ProgramSkins, AFileThatIsNoLibraryIsLeftAsItIsAndTheProgramKeepsWorking) {
  RemoveLibraryFile();
  const Bytes notALibrary = {'n', 'o', 't', ' ', 'a', ' ', 'l', 'i', 'b', 'r', 'a', 'r', 'y'};
  ASSERT_TRUE(WriteBytesToFile(LibraryPath(), notALibrary));
  HWND main = StartMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ReadBytesFromFile(LibraryPath()), notALibrary);
  EXPECT_EQ(::GetModuleHandleW(L"SkinH_EL.dll"), nullptr);
  ExpectSystemLook(main, kMainGap, "main window");
  driver->Click(MainWindow(), "按钮5");
  EXPECT_TRUE(driver->IsOpen(SkinPickerWindow()));
  driver->Click(SkinPickerWindow(), "按钮3");
  EXPECT_TRUE(driver->IsOpen(SkinPickerWindow()));
  driver->CloseWindow(SkinPickerWindow());
  driver->Stop();
  RemoveLibraryFile();
}

TEST_F(ProgramSkins, TheLibraryIsWrittenHiddenAndLoadedFromTheProgramsDirectory) {
  RemoveLibraryFile();
  HWND main = StartMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ReadBytesFromFile(LibraryPath()), AssetBytes("SkinH_EL.dll"));
  EXPECT_EQ(::GetFileAttributesW(Wide(LibraryPath()).c_str()) & ~FILE_ATTRIBUTE_ARCHIVE,
            FILE_ATTRIBUTE_HIDDEN);
  HMODULE loaded = ::GetModuleHandleW(L"SkinH_EL.dll");
  ASSERT_NE(loaded, nullptr);
  wchar_t file[MAX_PATH] = {};
  ::GetModuleFileNameW(loaded, file, MAX_PATH);
  EXPECT_EQ(::lstrcmpiW(file, Wide(LibraryPath()).c_str()), 0);
  ExpectSkin(main, kMainGap, 24, "main window");
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(MainWindow(), Shot("skins-main-window-skin24")));
}

TEST_F(ProgramSkins, ThePickerSwitchesTheLookOfEveryOpenWindow) {
  HWND main = StartMainWindow();
  ASSERT_NE(main, nullptr);
  driver->Click(MainWindow(), "按钮5");
  HWND picker = ProgramWindow(L"皮肤更换");
  ASSERT_NE(picker, nullptr);
  // Opened after skin 24 was applied, and shown in it.
  ExpectSkin(picker, kPickerMargin, 24, "picker");
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWindowPicture(SkinPickerWindow(), Shot("skins-picker-skin24")));
  for (int k : {1, 32, 9}) {
    driver->Click(SkinPickerWindow(), "按钮" + NumberToText(k));
    ExpectSkin(main, kMainGap, k, "main window");
    ExpectSkin(picker, kPickerMargin, k, "picker");
    if (k == 9) continue;
    driver->AdvanceClock(300);
    char name[48];
    std::snprintf(name, sizeof name, "skins-main-window-skin%02d", k);
    EXPECT_TRUE(SaveWindowPicture(MainWindow(), Shot(name)));
    std::snprintf(name, sizeof name, "skins-picker-skin%02d", k);
    EXPECT_TRUE(SaveWindowPicture(SkinPickerWindow(), Shot(name)));
  }
  driver->CloseWindow(SkinPickerWindow());
  // The exit question is a window created after the call: the skin's too.
  driver->CloseWindow(MainWindow());
  ASSERT_TRUE(driver->PendingMessageBox().has_value());
  HWND question = ProgramWindow(L"Quillora", L"#32770");
  ASSERT_NE(question, nullptr);
  driver->AdvanceClock(300);
  EXPECT_TRUE(SaveWholeWindow(question, Shot("skins-exit-question-skin09")));
  EXPECT_EQ(SettledPixel(question, 2, 2, Skin(9).palette.window), Skin(9).palette.window);
  driver->AnswerMessageBox(NoButtonResult);
  EXPECT_TRUE(driver->IsOpen(MainWindow()));
}

TEST_F(ProgramSkins, NoSkinNullDataAndGarbageLeaveTheSystemLook) {
  HWND main = StartMainWindow();
  ASSERT_NE(main, nullptr);
  ExpectSkin(main, kMainGap, 24, "main window");
  struct Case {
    const char* description;
    void (*apply)();
  } cases[] = {
      {"skin number 0", [] { ApplySkin(0); }},
      {"skin number 34", [] { ApplySkin(34); }},
      {"garbage bytes", [] { AttachSkinLibrary(LibraryPath(), Bytes(3000, 0x5A)); }},
      {"a skin cut short",
       [] {
         Bytes cut = SkinAsset(5);
         cut.pop_back();
         AttachSkinLibrary(LibraryPath(), cut);
       }},
  };
  for (const Case& c : cases) {
    driver->Run([] { ApplySkin(12); });
    ExpectSkin(main, kMainGap, 12, c.description);
    driver->Run(c.apply);
    ExpectSystemLook(main, kMainGap, c.description);
    driver->Click(MainWindow(), "按钮5");
    EXPECT_TRUE(driver->IsOpen(SkinPickerWindow())) << c.description;
    driver->CloseWindow(SkinPickerWindow());
  }
  int result = -2;
  driver->Run([&] { result = AttachSkinLibrary(LibraryPath(), Bytes(3000, 0x5A)); });
  EXPECT_EQ(result, 0);
}

}  // namespace
