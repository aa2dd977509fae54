// The real Quillora.exe with the real library: started with no library file
// beside it, it writes the file, hidden and byte for byte the library we
// built, loads it, and shows its main window in skin 24.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "skinlib/skin_format.h"
#include "tests/skinlib/window_pixels.h"

namespace {

std::wstring WindowsPath(const char* path) {
  std::wstring w(path, path + std::strlen(path));
  for (auto& ch : w)
    if (ch == L'/') ch = L'\\';
  if (!w.empty() && w[0] == L'\\') w = L"Z:" + w;  // a host path, seen through Wine's drive Z:
  return w;
}

std::vector<unsigned char> FileBytes(const std::wstring& path) {
  HANDLE f = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return {};
  std::vector<unsigned char> bytes(::GetFileSize(f, nullptr));
  DWORD got = 0;
  ::ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  ::CloseHandle(f);
  bytes.resize(got);
  return bytes;
}

struct Search {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK MatchMainWindow(HWND h, LPARAM p) {
  auto& s = *reinterpret_cast<Search*>(p);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(h, &pid);
  wchar_t cls[64] = {}, title[64] = {};
  ::GetClassNameW(h, cls, 64);
  ::GetWindowTextW(h, title, 64);
  if (pid != s.pid || !::IsWindowVisible(h) || std::wstring(cls) != L"QuilloraWindow" ||
      std::wstring(title) != L"Quillora")
    return TRUE;
  s.found = h;
  return FALSE;
}

// The program, ended when the test is done with it.
class Program {
 public:
  explicit Program(const std::wstring& exe) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    std::wstring command = L"\"" + exe + L"\"";
    started_ =
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_);
  }
  ~Program() {
    if (!started_) return;
    ::TerminateProcess(pi_.hProcess, 0);
    ::WaitForSingleObject(pi_.hProcess, 10000);
    ::CloseHandle(pi_.hThread);
    ::CloseHandle(pi_.hProcess);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return started_; }
  // Polls: the program takes its time through the opening.
  HWND WaitForMainWindow(int timeoutMs) const {
    for (int waited = 0; waited < timeoutMs; waited += 100) {
      Search s{pi_.dwProcessId, nullptr};
      ::EnumWindows(&MatchMainWindow, reinterpret_cast<LPARAM>(&s));
      if (s.found) return s.found;
      ::Sleep(100);
    }
    return nullptr;
  }

 private:
  BOOL started_ = FALSE;
  PROCESS_INFORMATION pi_{};
};

TEST(RealProgram, WritesTheLibraryHiddenLoadsItAndShowsSkin24) {
  const std::wstring exe = WindowsPath(QUILLORA_EXE);
  const std::wstring library = exe.substr(0, exe.find_last_of(L'\\')) + L"\\SkinH_EL.dll";
  ::SetFileAttributesW(library.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::DeleteFileW(library.c_str());
  ASSERT_EQ(::GetFileAttributesW(library.c_str()), INVALID_FILE_ATTRIBUTES);

  Program program(exe);
  ASSERT_TRUE(program.started());
  HWND main = program.WaitForMainWindow(30000);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(::GetFileAttributesW(library.c_str()) & ~FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_HIDDEN);
  const std::vector<unsigned char> built = FileBytes(WindowsPath(SKINH_EL_DLL));
  ASSERT_FALSE(built.empty());
  EXPECT_TRUE(FileBytes(library) == built);

  std::ifstream in(std::string(SKIN_DIR) + "/skin24.she", std::ios::binary);
  const std::vector<unsigned char> skinBytes{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
  const auto skin = skinfile::ParseSkin(skinBytes.data(), skinBytes.size());
  ASSERT_TRUE(skin.has_value());
  // The gap between the tab control and the steps box shows the background.
  POINT gap{412, 150};
  ::ClientToScreen(main, &gap);
  const COLORREF wanted = SkinBackground(*skin, 150);
  COLORREF seen = CLR_INVALID;
  for (int i = 0; i < 100 && seen != wanted; ++i) {
    seen = ScreenPixel(gap);
    if (seen != wanted) ::Sleep(50);
  }
  EXPECT_EQ(seen, wanted);
  EXPECT_NE(seen, ::GetSysColor(COLOR_BTNFACE));
}

}  // namespace
