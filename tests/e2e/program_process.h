// The real program as a separate process, and its top-level windows, for the
// tests that drive Quillora.exe from outside.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class ProgramProcess {
 public:
  explicit ProgramProcess(const char* exePath);
  ~ProgramProcess();  // a program still running is ended
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool started() const { return started_; }
  DWORD id() const { return pi_.dwProcessId; }
  bool WaitForExit(DWORD ms, DWORD& code);

 private:
  PROCESS_INFORMATION pi_{};
  bool started_ = false;
};

// The process's top-level windows with this title and/or window class
// (nullptr matches any), visible or not.
std::vector<HWND> WindowsOf(DWORD pid, const wchar_t* title, const wchar_t* className = nullptr);
// The first visible one, or nullptr.
HWND VisibleWindowOf(DWORD pid, const wchar_t* title, const wchar_t* className = nullptr);
// Polls for a visible one, since the program takes its time through the opening.
HWND WaitForVisibleWindow(DWORD pid, const wchar_t* title, const wchar_t* className, int timeoutMs);
