// How long a window of the program goes without answering, on real windows
// under Wine. A watcher thread sends WM_NULL to the window under test every
// 10 ms with SendMessageTimeout; the longest wait for an answer while an
// action runs is that action's figure. The target is 1 s for every action.
//
// 1. Every edit box of every window: a paste of 10,000 and of 32,767
//    characters (through the clipboard, as a user pastes), then one more
//    keystroke at its end; then every button of the window pressed with the
//    boxes full, message boxes answered and any window it opened closed.
//    Boxes that a button shows are shown first, at the size the user sees.
// 2. The quadratic solver with coefficients as long as a box takes, and,
//    side by side in the same run, the same steps written as they were
//    before: the whole text again at every append.
// 3. The lunar clock window from the 日历 button to a window showing its
//    texts, and its two essays written as they were before (the whole text
//    again for every paragraph, into the narrow box) beside once.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/seconds.h"
#include "calendar/calendar_windows.h"
#include "fun/fun_windows.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/win32/win32_testing.h"
#include "shell/shell_windows.h"
#include "solvers/solvers_windows.h"
#include "tools/tools_windows.h"

namespace {

// Pings the target window while an action runs; the longest wait is kept.
class Watcher {
 public:
  Watcher() : thread_([this] { Loop(); }) {}
  ~Watcher() {
    stop_ = true;
    thread_.join();
  }
  // Starts watching `window`; Stop gives the longest wait since, in seconds.
  void Start(HWND window) {
    longestMs_ = 0;
    target_ = window;
  }
  double Stop() {
    target_ = nullptr;
    while (busy_) ::Sleep(1);
    return longestMs_ / 1000.0;
  }

 private:
  void Loop() {
    while (!stop_) {
      busy_ = true;
      if (HWND h = target_.load()) {
        const double start = Now();
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(h, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &result);
        const long long waited = static_cast<long long>((Now() - start) * 1000);
        if (target_.load() == h) longestMs_ = std::max(longestMs_.load(), waited);
      }
      busy_ = false;
      ::Sleep(10);
    }
  }

  std::atomic<HWND> target_{nullptr};
  std::atomic<long long> longestMs_{0};
  std::atomic<bool> stop_{false}, busy_{false};
  std::thread thread_;
};

struct Tool {
  const char* name;
  Window window;
  // Clicked first (pages, buttons), so that boxes shown only on request are
  // measured at the size a user finds them.
  std::vector<const char*> reveal = {};
};

const Tool kTools[] = {
    {"MainWindow", MainWindow()},
    {"LinearSystemWindow", LinearSystemWindow()},
    {"InverseGraphWindow", InverseGraphWindow()},
    {"CalculatorWindow", CalculatorWindow()},
    {"AtomicMassWindow", AtomicMassWindow()},
    {"LunarClockWindow", LunarClockWindow(), {"LunarPage", "按钮公历说明", "SolarPage", "按钮4"}},
    {"ClockWindow", ClockWindow()},
    {"RelationshipTestWindow", RelationshipTestWindow()},
    {"CharacterScoreWindow", CharacterScoreWindow()},
    {"QqChatWindow", QqChatWindow()},
    {"QqOnlineChatWindow", QqOnlineChatWindow()},
    {"HelpHubWindow", HelpHubWindow()},
    {"AboutWindow", AboutWindow()},
    {"VersionWindow", VersionWindow()},
    {"UpdateNotesWindow", UpdateNotesWindow()},
    {"SkinPickerWindow", SkinPickerWindow()},
};

void PutOnClipboard(const std::wstring& text) {
  if (!::OpenClipboard(nullptr)) return;
  ::EmptyClipboard();
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (memory) {
    std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(::GlobalLock(memory)));
    ::GlobalUnlock(memory);
    if (!::SetClipboardData(CF_UNICODETEXT, memory)) ::GlobalFree(memory);
  }
  ::CloseClipboard();
}

// Digits, the hardest text for the system's box to lay out (no break in it),
// and what every kind of box takes, a whole-number box too.
std::wstring Digits(int count) {
  std::wstring text;
  for (int i = 0; i < count; ++i) text += static_cast<wchar_t>(L'1' + i % 9);
  return text;
}

Text DigitText(int count) {
  Text text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('1' + i % 9);
  return text;
}

std::vector<std::string> ControlsOf(Window window, ControlKind kind) {
  std::vector<std::string> names;
  for (const auto& c : window.controls)
    if (c.kind == kind) names.push_back(c.name);
  return names;
}

const Form* g_opening = nullptr;
void OpenTheWindow() { OpenWindow(*g_opening, Modeless); }

void CloseOthers(UiDriver& driver, Window keep) {
  for (const Tool& t : kTools) {
    if (&t.window == &keep || !driver.IsOpen(t.window)) continue;
    for (int i = 0; i < 3 && driver.PendingMessageBox(); ++i) driver.AnswerMessageBox(NoButtonResult);
    driver.CloseWindow(t.window);
    if (driver.PendingMessageBox()) driver.AnswerMessageBox(YesButtonResult);
  }
}

struct Worst {
  double seconds = 0;
  std::string what;
  void Note(double s, const std::string& w) {
    if (s > seconds) seconds = s, what = w;
  }
};

// Pastes and a keystroke into every box, then every button; one line per box
// and one for the buttons. Returns the window's worst figure.
double MeasureWindow(Watcher& watcher, const Tool& tool) {
  auto driver = MakeUiDriver();
  g_opening = &tool.window;
  driver->Start(&OpenTheWindow);
  const HWND top = reinterpret_cast<HWND>(GetWindowHandle(tool.window));
  for (const char* control : tool.reveal) driver->Click(tool.window, control);
  Worst worst;
  std::vector<std::string> boxes = ControlsOf(tool.window, ControlKind::Edit);
  for (const std::string& box : boxes) {
    double figures[2][2] = {};
    const int sizes[] = {10000, 32767};
    for (int s = 0; s < 2; ++s) {
      PutOnClipboard(Digits(sizes[s]));
      HWND h = 0;
      driver->Run([&] { h = reinterpret_cast<HWND>(NativeControlHandle(tool.window, box)); });
      if (!h) continue;
      watcher.Start(top);
      driver->Run([h] {
        ::SendMessageW(h, EM_SETSEL, 0, -1);
        ::SendMessageW(h, WM_PASTE, 0, 0);
      });
      figures[s][0] = watcher.Stop();
      watcher.Start(top);
      driver->Run([h] {
        ::SendMessageW(h, EM_SETSEL, static_cast<WPARAM>(-1), -1);
        ::SendMessageW(h, WM_CHAR, L'7', 1);
      });
      figures[s][1] = watcher.Stop();
      CloseOthers(*driver, tool.window);
    }
    const int held = static_cast<int>(TextToWide(driver->ReadText(tool.window, box)).size());
    std::printf("  %-22s %-14s paste 10000 %6.3f s, key %6.3f s; paste 32767 %6.3f s, key %6.3f s; holds %d\n",
                tool.name, TextToUtf8(box).c_str(), figures[0][0], figures[0][1], figures[1][0], figures[1][1],
                held);
    for (auto& f : figures)
      for (double v : f) worst.Note(v, "typing into " + TextToUtf8(box));
  }
  Worst buttons;
  for (ControlKind kind : {ControlKind::Button, ControlKind::PictureButton}) {
    for (const std::string& button : ControlsOf(tool.window, kind)) {
      if (!driver->IsOpen(tool.window)) break;
      // A button on a page of a tab control is pressed with its page in view.
      for (const auto& row : tool.window.controls)
        if (row.name == button && row.parent && *row.parent) {
          for (const auto& page : tool.window.controls)
            if (page.kind == ControlKind::TabPage && std::string_view(page.name) == row.parent)
              driver->Click(tool.window, page.name);
        }
      watcher.Start(top);
      driver->Click(tool.window, button);
      const double s = watcher.Stop();
      buttons.Note(s, TextToUtf8(button));
      for (int i = 0; i < 3 && driver->PendingMessageBox(); ++i) driver->AnswerMessageBox(OkButtonResult);
      CloseOthers(*driver, tool.window);
    }
  }
  if (!buttons.what.empty())
    std::printf("  %-22s every button with the boxes full: longest %6.3f s (%s)\n", tool.name, buttons.seconds,
                buttons.what.c_str());
  worst.Note(buttons.seconds, "button " + buttons.what);
  driver->Stop();
  return worst.seconds;
}

// The steps as the solver writes them, and as they were written before: the
// whole text again at each of the solver's appends.
void MeasureSolver(Watcher& watcher) {
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(MainWindow(), Modeless); });
  const HWND top = reinterpret_cast<HWND>(GetWindowHandle(MainWindow()));
  std::printf("quadratic solver, a = 1, c = 1 and b of n digits placed in its box:\n");
  for (int digits : {WholeNumberTypingLimit, 1000, 2000}) {
    const Text b = DigitText(digits);
    driver->Run([&] {
      WriteText(MainWindow(), "a值编辑框", "1");
      WriteText(MainWindow(), "b值编辑框", b);
      WriteText(MainWindow(), "c值编辑框", "1");
    });
    watcher.Start(top);
    double start = Now();
    driver->Click(MainWindow(), "计算图形按钮");
    const double solve = Now() - start;
    const double solveAnswer = watcher.Stop();
    const Text steps = driver->ReadText(MainWindow(), "编辑框1");
    // The same steps, the whole text written at every append as before.
    std::vector<size_t> cuts;
    for (const char* mark : {"≥0", "\r\n∴由公式", "\r\n即x1=", "\r\n即x2=", "\r\nX1="}) {
      const size_t at = steps.find(mark);
      if (at != Text::npos) cuts.push_back(at);
    }
    cuts.push_back(steps.size());
    watcher.Start(top);
    start = Now();
    driver->Run([&] {
      for (size_t cut : cuts) WriteText(MainWindow(), "编辑框1", steps.substr(0, cut));
    });
    const double before = Now() - start;
    const double beforeAnswer = watcher.Stop();
    std::printf("  n = %5d: steps of %6zu bytes, solved in %7.3f s (no answer %7.3f s); "
                "written whole at each append %7.3f s (no answer %7.3f s), ratio %.1f\n",
                digits, steps.size(), solve, solveAnswer, before, beforeAnswer, before / std::max(solve, 1e-6));
  }
  driver->Stop();
}

void MeasureLunarClockOpening(Watcher& watcher) {
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(MainWindow(), Modeless); });
  const HWND main = reinterpret_cast<HWND>(GetWindowHandle(MainWindow()));
  std::printf("lunar clock window, from the %s button to the window painted with its texts, five times:\n",
              TextToUtf8("日历").c_str());
  std::vector<double> times;
  for (int round = 0; round < 5; ++round) {
    watcher.Start(main);
    const double start = Now();
    driver->Click(MainWindow(), "按钮2");
    driver->Run([] {
      if (HWND h = reinterpret_cast<HWND>(GetWindowHandle(LunarClockWindow())))
        ::RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    times.push_back(Now() - start);
    const double answer = watcher.Stop();
    const Text essay = driver->ReadText(LunarClockWindow(), "编辑框农历");
    std::printf("  opened in %6.3f s (main window without answer %6.3f s), lunar essay %zu bytes\n",
                times.back(), answer, essay.size());
    if (round + 1 < 5) driver->CloseWindow(LunarClockWindow());
  }
  std::sort(times.begin(), times.end());
  std::printf("  median %.3f s (target 0.5 s)\n", times[2]);
  // Where the time went before: each essay written whole again for every
  // paragraph into its narrow box, beside the same text written once.
  for (const char* box : {"编辑框农历", "编辑框公历"}) {
    const Text essay = driver->ReadText(LunarClockWindow(), box);
    std::vector<size_t> cuts;
    for (size_t at = essay.find("\r\n"); at != Text::npos; at = essay.find("\r\n", at + 2)) cuts.push_back(at);
    cuts.push_back(essay.size());
    double once = 0, whole = 0;
    driver->Run([&] {
      WriteControlProperty(LunarClockWindow(), box, VisibleProperty, 1);  // laid out at its form's size
      double start = Now();
      for (size_t cut : cuts) WriteText(LunarClockWindow(), box, essay.substr(0, cut));
      whole = Now() - start;
      start = Now();
      WriteText(LunarClockWindow(), box, "");
      WriteText(LunarClockWindow(), box, essay);
      once = Now() - start;
      WriteControlProperty(LunarClockWindow(), box, VisibleProperty, 0);
    });
    std::printf("  essay box %s shown at its form's size: %zu writes of the growing text %.3f s, once %.3f s\n",
                TextToUtf8(box).c_str(), cuts.size(), whole, once);
  }
  driver->Stop();
}

}  // namespace

int main() {
  Watcher watcher;
  MeasureLunarClockOpening(watcher);
  MeasureSolver(watcher);
  std::printf("every edit box: a paste of 10,000 and of 32,767 digits, then one keystroke; every button "
              "with the boxes full (longest time without an answer, target 1 s):\n");
  Worst all;
  for (const Tool& tool : kTools) all.Note(MeasureWindow(watcher, tool), tool.name);
  std::printf("longest time without an answer over every window: %.3f s (%s)\n", all.seconds, all.what.c_str());
  return 0;
}
