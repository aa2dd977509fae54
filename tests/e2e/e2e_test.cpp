// The real program, started as a pupil starts it: through the opening to the
// main window, the exit question answered No and then Yes, exit code 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/program_process.h"
#include "tests/e2e/screen_capture.h"

namespace {

// The exit question is a standard dialog of the program.
HWND FindDialog(DWORD pid) { return WaitForVisibleWindow(pid, nullptr, L"#32770", 10000); }

TEST(EndToEnd, OpeningThenMainWindowThenExitQuestion) {
  ProgramProcess program(QUILLORA_EXE);
  ASSERT_TRUE(program.started());
  HWND main = WaitForVisibleWindow(program.id(), L"Quillora", nullptr, 30000);
  ASSERT_NE(main, nullptr) << "the main window never showed";
  Sleep(1000);  // let the skin and the first paint settle
  EXPECT_TRUE(SaveScreenRectangle(main, std::string(SCREENSHOT_DIR) + "/e2e-main-window.png"));

  // No keeps the window.
  PostMessageW(main, WM_CLOSE, 0, 0);
  HWND box = FindDialog(program.id());
  ASSERT_NE(box, nullptr) << "no exit question";
  EXPECT_TRUE(SaveScreenRectangle(box, std::string(SCREENSHOT_DIR) + "/e2e-exit-question.png"));
  PostMessageW(box, WM_COMMAND, IDNO, 0);
  Sleep(500);
  EXPECT_TRUE(IsWindow(main));
  DWORD code = 12345;
  EXPECT_FALSE(program.WaitForExit(300, code));

  // Yes ends the program with exit code 0.
  PostMessageW(main, WM_CLOSE, 0, 0);
  box = FindDialog(program.id());
  ASSERT_NE(box, nullptr);
  PostMessageW(box, WM_COMMAND, IDYES, 0);
  ASSERT_TRUE(program.WaitForExit(15000, code)) << "the program did not end";
  EXPECT_EQ(code, 0u);
}

// ---------------------------------------------------------------- messenger windows

// Opens a menu entry by the keyboard, as a user without a mouse would: the
// menu key (SC_KEYMENU, as F10 gives) selects the first menu of the bar, then
// the arrow keys walk to the entry. The menus' own data lies in the program's process, out
// of this one's reach, so they are walked by position.
void PressMenuKeys(HWND main, const std::vector<WPARAM>& keys) {
  PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, 0);
  Sleep(300);
  for (WPARAM key : keys) {
    PostMessageW(main, WM_KEYDOWN, key, 1);
    PostMessageW(main, WM_KEYUP, key, 0xC0000001);
    Sleep(200);
  }
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> all;
  EnumChildWindows(window, &CollectChild, reinterpret_cast<LPARAM>(&all));
  return all;
}

std::wstring ClassOf(HWND w) {
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  return name;
}

// The first descendant of this class (any when nullptr), with this text
// and of this size in pixels when they are given.
HWND FindChild(HWND window, const wchar_t* className, const wchar_t* text = nullptr, SIZE size = {}) {
  for (HWND child : Descendants(window)) {
    if (className && _wcsicmp(ClassOf(child).c_str(), className) != 0) continue;
    wchar_t caption[64] = {};
    GetWindowTextW(child, caption, 64);
    RECT r{};
    GetWindowRect(child, &r);
    if (text && std::wstring(caption) != text) continue;
    if (size.cx && (r.right - r.left != size.cx || r.bottom - r.top != size.cy)) continue;
    return child;
  }
  return nullptr;
}

// Whether the window's thread still takes and answers messages.
bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

// Ten thousand digits in the number box of each messenger window, then its
// chat button or its status picture pressed: nothing may reach the system
// that it cannot take, and the program goes on as before.
TEST(EndToEnd, TenThousandDigitsInEachMessengerNumberBox) {
  ProgramProcess program(QUILLORA_EXE);
  ASSERT_TRUE(program.started());
  HWND main = WaitForVisibleWindow(program.id(), L"Quillora", nullptr, 30000);
  ASSERT_NE(main, nullptr) << "the main window never showed";
  const std::wstring digits(10000, L'1');

  struct Case {
    const char* name;
    std::vector<WPARAM> menuKeys;
    const wchar_t* title;
    bool pressPicture;  // false: the chat button
  } cases[] = {
      // 技术 is the fifth menu; 强制聊天 the first entry of its first submenu, QQ技术.
      {"chat", {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RIGHT, VK_RETURN}, L"强制聊天", false},
      {"online",
       {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN},
       L"查看在线和强制聊天",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressMenuKeys(main, c.menuKeys);
    HWND window = WaitForVisibleWindow(program.id(), c.title, nullptr, 10000);
    ASSERT_NE(window, nullptr) << "the window never showed";

    HWND edit = FindChild(window, L"Edit");
    ASSERT_NE(edit, nullptr);
    DWORD_PTR result = 0;
    ASSERT_NE(SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(digits.c_str()),
                                  SMTO_ABORTIFHUNG, 20000, &result),
              0);
    if (c.pressPicture) {
      HWND picture = FindChild(window, nullptr, nullptr, SIZE{88, 32});
      ASSERT_NE(picture, nullptr);
      PostMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
      PostMessageW(picture, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    } else {
      HWND button = FindChild(window, L"Button", L"聊天");
      ASSERT_NE(button, nullptr);
      PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    }
    Sleep(1000);
    DWORD code = 0;
    ASSERT_FALSE(program.WaitForExit(0, code)) << "the program ended, with code " << code;
    EXPECT_TRUE(Answers(window));
    EXPECT_TRUE(Answers(main));
    DWORD_PTR length = 0;
    SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    EXPECT_EQ(length, 10000u);
    EXPECT_TRUE(
        SaveScreenRectangle(window, std::string(SCREENSHOT_DIR) + "/e2e-long-number-" + c.name + ".png"));

    PostMessageW(window, WM_CLOSE, 0, 0);
    for (int waited = 0; IsWindow(window) && waited < 10000; waited += 100) Sleep(100);
    EXPECT_FALSE(IsWindow(window));
  }
  EXPECT_TRUE(Answers(main));

  PostMessageW(main, WM_CLOSE, 0, 0);
  HWND box = FindDialog(program.id());
  ASSERT_NE(box, nullptr) << "no exit question";
  PostMessageW(box, WM_COMMAND, IDYES, 0);
  DWORD code = 12345;
  ASSERT_TRUE(program.WaitForExit(15000, code)) << "the program did not end";
  EXPECT_EQ(code, 0u);
}

}  // namespace
