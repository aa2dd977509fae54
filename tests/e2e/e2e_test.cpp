// The real program, started as a pupil starts it: through the opening to the
// main window, the exit question answered No and then Yes, exit code 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/e2e/screen_capture.h"

namespace {

// A visible top-level window of the process, by title or by window class.
struct Search {
  DWORD pid;
  std::wstring title;
  std::wstring className;
  HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<Search*>(p);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid != s->pid || !IsWindowVisible(w)) return TRUE;
  wchar_t text[256] = {};
  if (!s->title.empty()) GetWindowTextW(w, text, 256);
  else GetClassNameW(w, text, 256);
  if ((s->title.empty() ? s->className : s->title) != text) return TRUE;
  s->found = w;
  return FALSE;
}

// Polls, since the program takes its time through the opening.
HWND WaitForWindow(DWORD pid, const std::wstring& title, const std::wstring& className, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 100) {
    Search s{pid, title, className};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&s));
    if (s.found) return s.found;
    Sleep(100);
  }
  return nullptr;
}

class Program {
 public:
  Program() {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    std::wstring cmd = L"\"" + std::wstring(QUILLORA_EXE, QUILLORA_EXE + sizeof(QUILLORA_EXE) - 1) + L"\"";
    started_ = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_);
  }
  ~Program() {
    if (!started_) return;
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return started_; }
  DWORD id() const { return pi_.dwProcessId; }
  bool WaitForExit(int ms, DWORD& code) {
    if (WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(pi_.hProcess, &code);
    return true;
  }

 private:
  PROCESS_INFORMATION pi_{};
  bool started_ = false;
};

// The exit question is a standard dialog of the program.
HWND FindDialog(DWORD pid) { return WaitForWindow(pid, L"", L"#32770", 10000); }

TEST(EndToEnd, OpeningThenMainWindowThenExitQuestion) {
  Program program;
  ASSERT_TRUE(program.started());
  HWND main = WaitForWindow(program.id(), L"Quillora", L"", 30000);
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

}  // namespace
