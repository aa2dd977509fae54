/*
 * Starts a program as a child process, waits for its exit, and finds its top-level windows by
 * process id, title and class. Waiting for a window is polling: each round lists the windows
 * afresh and takes the first visible match.
 */
#include "tests/e2e/program_process.h"

ProgramProcess::ProgramProcess(const char* exePath) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  std::wstring cmd = L"\"";
  for (const char* p = exePath; *p; ++p) cmd += static_cast<wchar_t>(*p);  // an ASCII build path
  cmd += L"\"";
  // The path is quoted because it may contain blanks, and passed through data() because
  // CreateProcessW may write to the command line.
  started_ = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_);
}

ProgramProcess::~ProgramProcess() {
  if (!started_) return;
  // A wait of 0 ms just asks whether the process is still running.
  if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
  CloseHandle(pi_.hThread);
  CloseHandle(pi_.hProcess);
}

// On a timeout this returns false and leaves code untouched.
bool ProgramProcess::WaitForExit(DWORD ms, DWORD& code) {
  if (WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return false;
  return GetExitCodeProcess(pi_.hProcess, &code);
}

namespace {

struct FoundWindows {
  DWORD pid;
  const wchar_t* title;
  const wchar_t* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<FoundWindows*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  wchar_t text[256] = {}, cls[64] = {};
  GetWindowTextW(w, text, 256);
  GetClassNameW(w, cls, 64);
  if (owner == s->pid && (!s->title || std::wstring(text) == s->title) &&
      (!s->className || std::wstring(cls) == s->className))
    s->found.push_back(w);
  // TRUE keeps the enumeration going, so all matches are collected.
  return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOf(DWORD pid, const wchar_t* title, const wchar_t* className) {
  FoundWindows s{pid, title, className, {}};
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND VisibleWindowOf(DWORD pid, const wchar_t* title, const wchar_t* className) {
  for (HWND w : WindowsOf(pid, title, className))
    if (IsWindowVisible(w)) return w;
  return nullptr;
}

HWND WaitForVisibleWindow(DWORD pid, const wchar_t* title, const wchar_t* className, int timeoutMs) {
  // Counts the sleeps alone, so the real wait can run somewhat longer than timeoutMs.
  for (int waited = 0; waited < timeoutMs; waited += 100) {
    if (HWND w = VisibleWindowOf(pid, title, className)) return w;
    Sleep(100);
  }
  return nullptr;
}
