// The headless back end: windows are their stored control values, events are
// dispatched directly, message boxes wait for the test's answer and timers run
// on a virtual clock. The program runs on its own thread so that a modal
// window or message box can wait for the test while the test goes on; only
// one of the two threads runs at a time, handing over under one mutex.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/headless/headless.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/ui_core.h"

using namespace runtime;

namespace {

// Both are thrown to unwind the program's thread up to ThreadMain: ProgramEnded by EndProcess,
// StopSignal by a wait that finds stop_ set.
struct ProgramEnded {};
struct StopSignal {};

SystemRecord& g_system = RecordedSystem();
// Timers run on the time that passed; the clock reads that time plus an
// offset, which setting the clock moves, as a system's timers keep their
// pace whatever its clock is set to.
std::atomic<long long> g_elapsedMs{0};
std::atomic<long long> g_clockOffsetMs{0};

long long ReadVirtualClock() { return g_elapsedMs.load() + g_clockOffsetMs.load(); }

// A moment as the clock counts it: whole seconds, in milliseconds.
void SetClockTo(DateTime moment) { g_clockOffsetMs = std::llround(moment * 86400.0) * 1000 - g_elapsedMs.load(); }

class Session;
Session* g_session = nullptr;

class Session final : public Backend, public UiDriver {
 public:
  Session() {
    g_system = SystemRecord{};
    SetRecordingSystem(true);
    SetVirtualClock(TestSessionStart());
    SetClockSource(&ReadVirtualClock);
    InstallBackend(this);
    g_session = this;
  }

  ~Session() override {
    // The program's thread must be finished before the back end is taken away, since until then it
    // may still call into it.
    Stop();
    InstallBackend(nullptr);
    SetRecordingSystem(false);
    g_session = nullptr;
  }

  // ------------------------------------------------------------ driver side

  void Start(Handler entry) override {
    std::unique_lock lk(mutex_);
    // Raised before the thread exists; otherwise the wait below could see the initial false and
    // return before the program had run at all. It ends when the program first waits for input or
    // is over.
    busy_ = true;
    thread_ = std::thread([this, entry] { ThreadMain(entry); });
    cv_.wait(lk, [this] { return !busy_ || ended_; });
  }

  // Hands an action to the program's thread and returns once that thread is idle again. This may
  // be inside a message box that the action opened, in which case the action itself has not
  // returned yet.
  void Run(const std::function<void()>& action) override {
    std::unique_lock lk(mutex_);
    // Before Start there is no thread to take the action, and the wait would never end. Once the
    // program is over, actions are dropped.
    if (ended_ || !thread_.joinable()) return;
    queue_.push_back(action);
    busy_ = true;
    cv_.notify_all();
    cv_.wait(lk, [this] { return !busy_ || ended_; });
  }

  std::optional<ShownMessageBox> PendingMessageBox() override {
    std::lock_guard lk(mutex_);
    return box_;
  }

  void AnswerMessageBox(int button) override {
    // The action runs within the message box's own wait, which checks answer_ again right after
    // it. Without an open box the answer is ignored.
    Run([this, button] {
      if (box_) answer_ = button;
    });
  }

  void AdvanceClock(long long ms) override {
    Run([this, ms] { AdvanceOnGuiThread(ms); });
  }

  bool Ended() override {
    std::lock_guard lk(mutex_);
    return ended_;
  }

  int ExitCode() override {
    std::lock_guard lk(mutex_);
    return exitCode_;
  }

  void Stop() override {
    {
      std::lock_guard lk(mutex_);
      // The flag takes effect at the program's next wait, where StopSignal unwinds it. A second
      // call, such as the destructor's after a test's own, finds nothing left to join.
      stop_ = true;
      cv_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    ResetForTests();
  }

 protected:
  void Perform(Action action, Window window, std::string_view control, std::string_view text) override {
    WindowInstance* w = FindInstance(window);
    if (!w) return;
    if (action == Action::Close) {
      RequestClose(*w);
      return;
    }
    ControlState* c = w->Find(control);
    if (!c) return;
    if (c->kind == ControlKind::TabPage && action == Action::Click) {
      SelectPage(*w, *c);
      return;
    }
    switch (action) {
      case Action::Click:
        if (c->kind == ControlKind::RadioButton) {
          // Checked by the click, and alone in its container.
          c->props[CheckedProperty] = 1;
          PropertyWritten(*w, *c, CheckedProperty);
        }
        DispatchEvent(*w, *c, EventKind::Clicked);
        break;
      case Action::MouseDown:
        DispatchEvent(*w, *c, EventKind::MouseDown);
        break;
      case Action::Type:
        TypeInto(window, *c, text);
        break;
      case Action::Close:
        break;
    }
  }

  bool WindowUsable(Window window) override {
    WindowInstance* w = FindInstance(window);
    return w && Enabled(*w);
  }

  // ------------------------------------------------------------ back end side

  void CreateWindow(WindowInstance& w) override {
    w.native = static_cast<std::uintptr_t>(w.serial);
    // Its loop comes next, once the created event has run.
    if (w.modal) pendingModals_.push_back(w.serial);
    for (auto& c : w.controls)
      if (c->kind == ControlKind::Timer) Schedule(*c);
  }
  void ShowWindow(WindowInstance& w) override { w.shown = true; }
  void DestroyWindow(WindowInstance&) override {}
  void BringToFront(WindowInstance&) override {}

  // A modal window's loop: every other window of the program is disabled
  // until it closes (the loop ends then), as the system does for its modal
  // windows.
  void RunLoopUntil(const std::function<bool()>& done) override {
    if (pendingModals_.empty()) {
      WaitForInput(done);
      return;
    }
    const long long modal = pendingModals_.back();
    pendingModals_.pop_back();
    if (!FindBySerial(modal)) return WaitForInput(done);
    ModalFrame frame{modal, {}};
    for (auto& other : Instances())
      if (other->open && other->serial != modal && Enabled(*other)) frame.disabled.push_back(other->serial);
    modalFrames_.push_back(std::move(frame));
    struct PopFrame {
      std::vector<ModalFrame>& frames;
      ~PopFrame() { frames.pop_back(); }
    } pop{modalFrames_};
    WaitForInput(done);
  }

  void ProcessPending() override {}

  // Setting box_ makes the box visible to PendingMessageBox. The nested wait then goes on running
  // the test's actions on this same thread until one of them sets answer_; -1 means not answered
  // yet. The answer is copied before both fields are reset for the next box.
  int MessageBox(std::string_view text, MessageBoxStyle style, std::string_view title) override {
    box_ = ShownMessageBox{Text(text), style, Text(title)};
    answer_ = -1;
    WaitForInput([this] { return answer_ >= 0; });
    const int result = answer_;
    box_.reset();
    answer_ = -1;
    return result;
  }

  [[noreturn]] void EndProcess(int code) override {
    {
      std::lock_guard lk(mutex_);
      exitCode_ = code;
    }
    // The process itself goes on: the exception leaves all nested handlers and waits, and the code
    // is kept for ExitCode.
    throw ProgramEnded{};
  }

  void SyncFromNative(WindowInstance&, ControlState&, Property) override {}

  void PropertyWritten(WindowInstance& w, ControlState& c, Property p) override {
    if (p == TimerPeriodProperty && c.kind == ControlKind::Timer) Schedule(c);
    if (p == TextProperty && c.kind == ControlKind::Edit) DispatchEvent(w, c, EventKind::Changed);
    if (p == CheckedProperty && c.kind == ControlKind::RadioButton && c.GetInt(CheckedProperty)) {
      // One checked radio button per container.
      for (auto& other : w.controls)
        if (other.get() != &c && other->kind == ControlKind::RadioButton &&
            Text(other->row->parent) == c.row->parent)
          other->props[CheckedProperty] = 0;
    }
  }

  void FontWritten(WindowInstance&, ControlState&) override {}
  void CanvasChanged(WindowInstance&, ControlState&, const CanvasOp*) override {}

  int CanvasLineHeight(WindowInstance& w, ControlState& c) override {
    // Size 16 gives (112 + 2) / 6 = 19. The clamp turns a size of 0 or less into 1, so a line is
    // at least 1 pixel high.
    const int size = ReadFontMember(*w.form, c.name, FontMember::Size).Integer();
    // A font of `size` pixels takes about a sixth more for its line.
    return (std::clamp(size, 1, 4096) * 7 + 2) / 6;
  }

  // Text measures as in the face the forms were laid out for: a Chinese
  // character one em wide, any other character half an em, lines one em high;
  // a control that names no size has the 12-pixel default.
  TextExtent MeasureText(WindowInstance&, ControlState& c, std::string_view text) override {
    auto it = c.font.find(FontMember::Height);
    int em = it == c.font.end() ? 0 : it->second.Integer();
    if (em <= 0) em = 12;
    em = std::min(em, 4096);
    long long halves = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const bool doubleByte = static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size();
      halves += doubleByte ? 2 : 1;
      if (doubleByte) ++i;
    }
    const long long width = std::min<long long>(halves * em / 2, 1 << 30);
    return {static_cast<int>(width), em};
  }

  void Focus(WindowInstance& w, ControlState& c) override { focus_[&w] = c.name; }
  void Redraw(WindowInstance&, ControlState&) override {}
  std::uintptr_t Handle(WindowInstance& w) override { return w.native; }


 public:
  Text FocusOf(WindowInstance& w) { return focus_[&w]; }

 private:
  void ThreadMain(Handler entry) {
    try {
      entry();
      // Once the entry has returned, this wait with a condition that is never met keeps serving
      // the test's actions until EndProcess or Stop ends it.
      WaitForInput([] { return false; });
    } catch (const ProgramEnded&) {
    } catch (const StopSignal&) {
    }
    std::lock_guard lk(mutex_);
    // Both flags change under the mutex before the notification, so a test waiting in Start or Run
    // wakes up even when the program ended in the middle of its action.
    ended_ = true;
    busy_ = false;
    cv_.notify_all();
  }

  // The program's side of the hand-over: run the test's actions until done.
  void WaitForInput(const std::function<bool()>& done) {
    std::unique_lock lk(mutex_);
    while (true) {
      // The condition and the actions run without the mutex, because they can lead to a nested
      // wait or to EndProcess, which lock it themselves, and a std::mutex must not be locked twice
      // by one thread.
      lk.unlock();
      const bool finished = done();
      if (!finished) CollectClosedWhenIdle();
      lk.lock();
      if (finished) return;
      if (stop_) throw StopSignal{};
      if (queue_.empty()) {
        // The program counts as idle only with an empty queue, so Run returns after its action and
        // the events that the action raised.
        busy_ = false;
        cv_.notify_all();
        cv_.wait(lk, [this] { return !queue_.empty() || stop_; });
        continue;
      }
      // Taken off the queue before it runs, since a nested wait inside the action would otherwise
      // find it again.
      auto action = std::move(queue_.front());
      queue_.pop_front();
      lk.unlock();
      action();
      lk.lock();
    }
  }

  void CollectClosedWhenIdle() {
    // While AdvanceOnGuiThread fires timers it holds pointers to windows, and a handler may wait
    // for input in the meantime. Closed windows are therefore kept until depth_ is back to 0.
    if (depth_ == 0) CollectClosed();
  }

  // Enabled: neither disabled itself nor by a modal window above it.
  bool Enabled(const WindowInstance& w) const {
    if (w.self.GetInt(DisabledProperty)) return false;
    for (const ModalFrame& frame : modalFrames_)
      if (std::find(frame.disabled.begin(), frame.disabled.end(), w.serial) != frame.disabled.end())
        return false;
    return true;
  }

  // A click on a page's caption: the tab control shows that page and says so.
  void SelectPage(WindowInstance& w, ControlState& page) {
    ControlState* tab = w.Parent(page);
    if (!tab || tab->kind != ControlKind::Tab || !w.InView(*tab)) return;
    const int index = w.PageIndex(page);
    if (index < 0 || tab->GetInt(CurrentPageProperty) == index) return;
    tab->props[CurrentPageProperty] = index;
    DispatchEvent(w, *tab, EventKind::Changed);
  }

  static bool HoldsDate(ControlKind kind) {
    return kind == ControlKind::DateBox || kind == ControlKind::MonthCalendar ||
           kind == ControlKind::LunarMonthCalendar || kind == ControlKind::LunarDateBox;
  }

  // The first `limit` characters of a code-page-936 text; 0 keeps it all.
  static Text FirstCharacters(const Text& text, int limit) {
    if (limit <= 0) return text;
    // A byte from 0x81 up takes the next one with it, so the cut never splits a character: a limit
    // of 2 keeps the 3 bytes of "a中". A lead byte at the very end counts as one character.
    size_t end = 0;
    for (int n = 0; n < limit && end < text.size(); ++n)
      end += (static_cast<unsigned char>(text[end]) >= 0x81 && end + 1 < text.size()) ? 2 : 1;
    return text.substr(0, end);
  }

  void TypeInto(Window window, ControlState& c, std::string_view text) {
    if (HoldsDate(c.kind)) {
      // Picking a day: the text names it as TextToDateTime reads it; a text
      // that names no day picks nothing, as no real box could hold it.
      const DateTime day = TextToDateTime(text);
      if (day == MinDateTime) return;
      WindowInstance* w = FindInstance(window);
      WriteControlProperty(window, c.name, DateValueProperty, day);
      if (w) DispatchEvent(*w, c, EventKind::Changed);
      return;
    }
    if (c.kind != ControlKind::Edit) {
      WriteControlProperty(window, c.name, TextProperty, Text(text));
      return;
    }
    const int mode = c.GetInt(InputModeProperty);
    if (mode == ReadOnlyInput) return;
    Text typed(text);
    if (mode == IntegerTextInput) {
      // Only what makes the text of a whole number gets through.
      Text kept;
      for (char ch : typed)
        if ((ch >= '0' && ch <= '9') || (ch == '-' && kept.empty())) kept += ch;
      typed = kept;
    }
    const int limit = TypingLimit(c.GetInt(TextLimitProperty), c.HasStyle(MultiLine), mode == IntegerTextInput);
    WriteControlProperty(window, c.name, TextProperty, FirstCharacters(typed, limit));
  }

  void Schedule(ControlState& c) {
    const int period = c.GetInt(TimerPeriodProperty);
    c.nextDueMs = period > 0 ? g_elapsedMs.load() + period : 0;
  }

  void AdvanceOnGuiThread(long long ms) {
    const long long target = g_elapsedMs.load() + std::max(0LL, ms);
    ++depth_;
    while (true) {
      WindowInstance* dueWindow = nullptr;
      ControlState* due = nullptr;
      for (auto& w : Instances()) {
        if (!w->open) continue;
        for (auto& c : w->controls) {
          if (c->kind != ControlKind::Timer || c->nextDueMs == 0 || c->nextDueMs > target) continue;
          if (!due || c->nextDueMs < due->nextDueMs) due = c.get(), dueWindow = w.get();
        }
      }
      if (!due) break;
      g_elapsedMs = std::max(g_elapsedMs.load(), due->nextDueMs);
      due->nextDueMs += due->GetInt(TimerPeriodProperty);
      DispatchEvent(*dueWindow, *due, EventKind::Timer);
    }
    --depth_;
    g_elapsedMs = std::max(g_elapsedMs.load(), target);
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> queue_;
  std::thread thread_;
  bool busy_ = false;
  bool ended_ = false;
  bool stop_ = false;
  int exitCode_ = -1;
  int depth_ = 0;
  std::optional<ShownMessageBox> box_;
  int answer_ = -1;
  std::map<WindowInstance*, Text> focus_;
  // Modal windows created whose loops have not begun yet, by serial number.
  std::vector<long long> pendingModals_;
  struct ModalFrame {
    long long modal;
    std::vector<long long> disabled;
  };
  std::vector<ModalFrame> modalFrames_;  // one per modal loop running, innermost last
};

}  // namespace

// ---------------------------------------------------------------- driver

std::unique_ptr<UiDriver> MakeUiDriver() { return std::make_unique<Session>(); }

bool SaveWindowPicture(Window, const std::string&) { return false; }

void SetVirtualClock(DateTime moment) { SetClockTo(moment); }
long long VirtualClockMs() { return ReadVirtualClock(); }

// Empty when the window does not exist, no session runs or nothing in the window has been given
// the focus.
Text HeadlessFocusedControl(Window window) {
  WindowInstance* w = FindInstance(window);
  return (w && g_session) ? g_session->FocusOf(*w) : Text();
}

// ---------------------------------------------------------------- system

Text RunDirectory() { return g_system.runDirectory; }
bool FileExists(std::string_view path) { return g_system.files.count(Text(path)) > 0; }
bool WriteBytesToFile(std::string_view path, const Bytes& bytes) {
  g_system.log.push_back("file");
  g_system.files[Text(path)] = bytes;
  return true;
}
Bytes ReadBytesFromFile(std::string_view path) {
  auto it = g_system.files.find(Text(path));
  return it == g_system.files.end() ? Bytes() : it->second;
}
bool SetFileAttributes(std::string_view path, int attributes) {
  g_system.log.push_back("attributes");
  if (!FileExists(path)) return false;
  g_system.fileAttributes[Text(path)] = attributes;
  return true;
}
int GetFileAttributes(std::string_view path) {
  if (!FileExists(path)) return -1;
  auto it = g_system.fileAttributes.find(Text(path));
  return it == g_system.fileAttributes.end() ? 0 : it->second;
}
// An address the system would not take is refused before it is recorded,
// as the win32 back end refuses it before the system sees it.
bool OpenUrl(std::string_view address) {
  if (!AddressFitsTheSystem(address)) return false;
  g_system.log.push_back("url");
  g_system.openedUrls.emplace_back(address);
  return true;
}
Bytes DownloadBytes(std::string_view address) {
  if (!AddressFitsTheSystem(address)) return {};
  g_system.log.push_back("download");
  g_system.downloads.emplace_back(address);
  auto it = g_system.downloadResponses.find(Text(address));
  return it == g_system.downloadResponses.end() ? Bytes() : it->second;
}
// Recorded, and the virtual clock moved to it from this moment on; a moment
// the system could not take (before 1601, past the last day a DateTime can
// hold, not a number) leaves the clock alone and fails.
bool SetSystemDateTime(DateTime moment) {
  g_system.log.push_back("clock");
  g_system.clockSettings.push_back(moment);
  if (!(moment >= MakeDateTime(1601, 1, 1, 0, 0, 0) && moment < MaxDateTime + 1)) return false;
  SetClockTo(moment);
  return true;
}
bool ShutDownSystem(int mode, bool force) {
  g_system.log.push_back("shutdown");
  g_system.shutdowns.emplace_back(mode, force);
  return true;
}
void Beep() {
  ++g_system.beeps;
  g_system.log.push_back("beep");
}
void ApplyVisualStyle(int on) { g_system.visualStyles.push_back(on); }
int AttachSkinLibrary(std::string_view libraryPath, const Bytes& skin) {
  g_system.log.push_back("skin");
  g_system.skinCalls.push_back({Text(libraryPath), skin});
  return skin.empty() ? 0 : 1;
}
