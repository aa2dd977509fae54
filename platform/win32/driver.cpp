// The test driver on real windows. The program runs on a GUI thread of its
// own; the test posts each action to a message-only window of that thread
// and then a ping. The ping runs only when the thread pumps messages again
// (its main loop, a modal window's loop or a message box's own loop), so its
// arrival means the program waits for input.
//
// Ending: a program that calls ExitProgram under the driver ends only its GUI
// thread. DWARF unwinding cannot cross the system's frames between a window
// procedure and the message loop, so no C++ exception carries the end out;
// the thread records the code, gives up its windows and calls ExitThread.
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/system_record.h"
#include "platform/win32/native.h"

using namespace runtime;

namespace win32 {
namespace {

constexpr UINT kActionMessage = WM_APP + 1;
constexpr UINT kPingMessage = WM_APP + 2;
constexpr UINT kStopMessage = WM_APP + 3;
const wchar_t kDriverClass[] = L"QuilloraDriver";
// How often a ping lets other posted messages go first before it counts.
constexpr LPARAM kSettleRounds = 8;

class Win32Driver;
Win32Driver* g_driver = nullptr;

// The driver's clock: the session's chosen start moment, then real time from
// there, so that the timers' pace and the clock agree while no test depends
// on the moment it runs at.
long long g_clockStartMs = 0;
ULONGLONG g_clockStartTick = 0;

long long DriverClock() {
  return g_clockStartMs + static_cast<long long>(::GetTickCount64() - g_clockStartTick);
}

void StartDriverClock() {
  g_clockStartMs = std::llround(TestSessionStart() * 86400.0) * 1000;
  g_clockStartTick = ::GetTickCount64();
  SetClockSource(&DriverClock);
}

NativeControl* NativeOf(ControlState& c) {
  return reinterpret_cast<NativeControl*>(c.nativeExtra);
}

// As the left button going down and up over the control.
void PressMouse(HWND h) {
  ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  if (::IsWindow(h)) ::SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
}

void TypeIntoEdit(NativeControl& c, std::string_view text) {
  HWND h = c.hwnd;
  const int mode = c.state->GetInt(InputModeProperty);
  if (mode == ReadOnlyInput || (::GetWindowLongW(h, GWL_STYLE) & ES_READONLY)) return;
  ::SendMessageW(h, EM_SETSEL, 0, -1);
  const std::wstring wide = Wide(text);
  if (mode == IntegerTextInput) {
    // Key by key, so that the box's filter sees each character.
    ::SendMessageW(h, WM_CLEAR, 0, 0);
    for (wchar_t ch : wide) {
      if (!::IsWindow(h)) return;
      ::SendMessageW(h, WM_CHAR, ch, 1);
    }
    return;
  }
  ::SendMessageW(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

BOOL CALLBACK FindDialog(HWND h, LPARAM found) {
  wchar_t name[16] = {};
  ::GetClassNameW(h, name, 16);
  if (std::wstring_view(name) == L"#32770" && ::IsWindowVisible(h) && ::IsWindowEnabled(h)) {
    *reinterpret_cast<HWND*>(found) = h;
    return FALSE;
  }
  return TRUE;
}

class Win32Driver final : public UiDriver {
 public:
  Win32Driver() {
    RecordedSystem() = SystemRecord{};
    SetRecordingSystem(true);
    StartDriverClock();
    RegisterDriverClass();
    g_driver = this;
  }

  ~Win32Driver() override {
    Stop();
    g_driver = nullptr;
    SetClockSource(nullptr);
    SetRecordingSystem(false);
  }

  void Start(Handler entry) override {
    {
      std::lock_guard lk(mutex_);
      if (thread_ || ended_) return;
      entry_ = entry;
    }
    DWORD id = 0;
    thread_.reset(::CreateThread(nullptr, 0, &ThreadMain, this, 0, &id));
    if (!thread_) return;
    {
      std::unique_lock lk(mutex_);
      cv_.wait(lk, [this] { return ready_ || ended_; });
    }
    Settle();
  }

  void Run(const std::function<void()>& action) override {
    std::unique_lock lk(mutex_);
    if (ended_ || !link_.window) return;
    actions_.push_back(action);
    ::PostMessageW(link_.window, kActionMessage, 0, 0);
    WaitForPing(lk);
  }

  std::optional<ShownMessageBox> PendingMessageBox() override {
    std::lock_guard lk(mutex_);
    return box_;
  }

  void AnswerMessageBox(int button) override {
    Run([button] {
      HWND dialog = nullptr;
      ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&dialog));
      if (!dialog) return;
      // IDOK = 1, IDYES = 6, IDNO = 7: the program's 0-based button plus one.
      const int id = button + 1;
      ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    });
  }

  void AdvanceClock(long long ms) override {
    if (ms > 0) ::Sleep(static_cast<DWORD>(ms));
    Settle();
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
    if (!thread_) return;
    {
      std::lock_guard lk(mutex_);
      if (!ended_ && link_.window) ::PostMessageW(link_.window, kStopMessage, 0, 0);
    }
    if (::WaitForSingleObject(thread_.get(), 30000) == WAIT_TIMEOUT) {
      // A handler that never returns: nothing else can end the thread.
      ::TerminateThread(thread_.get(), 1);
      std::lock_guard lk(mutex_);
      ended_ = true;
    }
    thread_.reset();
    ResetForTests();
    std::lock_guard lk(mutex_);
    box_.reset();
    actions_.clear();
  }

  // GUI thread.
  [[noreturn]] void End(int code, bool keepValues) {
    if (keepValues)
      DetachAllWindows();
    else
      ForgetGuiThreadLoops();
    {
      std::lock_guard lk(mutex_);
      exitCode_ = code;
      ended_ = true;
      box_.reset();
      cv_.notify_all();
    }
    HWND window = link_.window;
    link_.window = nullptr;
    ::DestroyWindow(window);
    ::ExitThread(0);
  }

  void NoteBox(const ShownMessageBox* box) {
    std::lock_guard lk(mutex_);
    if (box)
      box_ = *box;
    else
      box_.reset();
  }

  const DriverLink* Link() const { return link_.window ? &link_ : nullptr; }

 protected:
  // A greyed menu entry cannot be chosen.
  bool TakesInput(ControlState& c) override {
    NativeControl* nc = NativeOf(c);
    if (!nc || nc->kind != ControlKind::MenuItem || !nc->menu) return true;
    const UINT state = ::GetMenuState(nc->menu, nc->id, MF_BYCOMMAND);
    return state == static_cast<UINT>(-1) || !(state & (MF_GRAYED | MF_DISABLED));
  }

  void Perform(Action action, Window window, std::string_view control, std::string_view text) override {
    WindowInstance* w = FindInstance(window);
    if (!w) return;
    if (action == Action::Close) {
      if (HWND h = reinterpret_cast<HWND>(w->native))
        ::SendMessageW(h, WM_CLOSE, 0, 0);
      else
        RequestClose(*w);
      return;
    }
    ControlState* c = w->Find(control);
    if (!c) return;
    if (c->kind == ControlKind::TabPage && action == Action::Click) {
      SelectPage(*w, *c);
      return;
    }
    NativeControl* nc = NativeOf(*c);
    if (action == Action::Type) {
      if (nc && nc->kind == ControlKind::Edit && nc->hwnd)
        TypeIntoEdit(*nc, text);
      else
        WriteControlProperty(window, c->name, TextProperty, Text(text));
      return;
    }
    if (nc && Press(*nc, action)) return;
    DispatchEvent(*w, *c, action == Action::MouseDown ? EventKind::MouseDown : EventKind::Clicked);
  }

  // As the system holds it: a modal loop disables the program's other
  // windows with EnableWindow.
  bool WindowUsable(Window window) override {
    WindowInstance* w = FindInstance(window);
    if (!w) return false;
    if (HWND h = reinterpret_cast<HWND>(w->native)) return ::IsWindowEnabled(h) != FALSE;
    return !w->self.GetInt(DisabledProperty);
  }

 private:
  // A click on a page's caption: the tab control shows that page and tells
  // its parent, as it does for the mouse.
  static void SelectPage(WindowInstance& w, ControlState& page) {
    ControlState* tabState = w.Parent(page);
    NativeControl* nc = NativeOf(page);
    if (!tabState || tabState->kind != ControlKind::Tab || !w.InView(*tabState) || !nc) return;
    NativeControl* tab = nc->Parent();
    if (!tab || !tab->hwnd || nc->pageIndex < 0) return;
    HWND h = tab->hwnd;
    if (::SendMessageW(h, TCM_GETCURSEL, 0, 0) == nc->pageIndex) return;
    HWND parent = ::GetParent(h);
    NMHDR header{h, static_cast<UINT_PTR>(::GetDlgCtrlID(h)), static_cast<UINT>(TCN_SELCHANGING)};
    if (::SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header))) return;
    ::SendMessageW(h, TCM_SETCURSEL, nc->pageIndex, 0);
    header.code = static_cast<UINT>(TCN_SELCHANGE);
    if (::IsWindow(parent))
      ::SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  }

  // Through the real control where it has a way to be pressed.
  static bool Press(NativeControl& c, Action action) {
    switch (c.kind) {
      case ControlKind::Button:
      case ControlKind::PictureButton:
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
        if (!c.hwnd) return false;
        if (action == Action::Click)
          ::SendMessageW(c.hwnd, BM_CLICK, 0, 0);
        else
          PressMouse(c.hwnd);
        return true;
      case ControlKind::MenuItem:
        if (!c.menu) return false;
        ::SendMessageW(c.owner->hwnd.get(), WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        return true;
      case ControlKind::Label:
      case ControlKind::TransparentLabel:
      case ControlKind::Hyperlink:
      case ControlKind::PictureBox:
      case ControlKind::Canvas:
        if (!c.hwnd) return false;
        PressMouse(c.hwnd);
        return true;
      default:
        return false;
    }
  }

  static void RegisterDriverClass() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hInstance = ModuleInstance();
    wc.lpfnWndProc = &DriverProc;
    wc.lpszClassName = kDriverClass;
    ::RegisterClassExW(&wc);
  }

  static DWORD WINAPI ThreadMain(void* self) {
    static_cast<Win32Driver*>(self)->GuiThread();
    return 0;
  }

  void GuiThread() {
    HWND window = ::CreateWindowExW(0, kDriverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ModuleInstance(), nullptr);
    Handler entry;
    {
      std::lock_guard lk(mutex_);
      link_.guiThread = ::GetCurrentThreadId();
      link_.window = window;
      ready_ = true;
      entry = entry_;
      cv_.notify_all();
    }
    if (!window) End(-1, false);
    if (entry) entry();
    // The program's own loop ended (or it never ran one): keep answering
    // the test until it stops us.
    TheBackendRunForever();
  }

  static void TheBackendRunForever() {
    CurrentBackend().RunLoopUntil([] { return false; });
  }

  void Settle() {
    std::unique_lock lk(mutex_);
    if (ended_ || !link_.window) return;
    WaitForPing(lk);
  }

  void WaitForPing(std::unique_lock<std::mutex>& lk) {
    const unsigned long long ping = ++pingsPosted_;
    ::PostMessageW(link_.window, kPingMessage, static_cast<WPARAM>(ping), 0);
    cv_.wait(lk, [&] { return pingsDone_ >= ping || ended_; });
  }

  void RunOneAction() {
    std::function<void()> action;
    {
      std::lock_guard lk(mutex_);
      if (actions_.empty()) return;
      action = std::move(actions_.front());
      actions_.pop_front();
    }
    action();
  }

  void Ping(HWND window, WPARAM ping, LPARAM round) {
    // What the action posted (a deferred dialog, a repaint, a due timer)
    // runs before the test goes on.
    MSG pending;
    if (round < kSettleRounds &&
        ::PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE | PM_QS_POSTMESSAGE | PM_QS_PAINT)) {
      ::PostMessageW(window, kPingMessage, ping, round + 1);
      return;
    }
    std::lock_guard lk(mutex_);
    pingsDone_ = std::max<unsigned long long>(pingsDone_, ping);
    cv_.notify_all();
  }

  static LRESULT CALLBACK DriverProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Win32Driver* d = g_driver;
    if (d) {
      switch (msg) {
        case kActionMessage:
          d->RunOneAction();
          return 0;
        case kPingMessage:
          d->Ping(h, wp, lp);
          return 0;
        case kStopMessage:
          ResetForTests();  // the windows close on the thread that owns them
          d->End(-1, false);
        default:
          break;
      }
    }
    return ::DefWindowProcW(h, msg, wp, lp);
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> actions_;
  unsigned long long pingsPosted_ = 0, pingsDone_ = 0;
  bool ready_ = false;
  bool ended_ = false;
  int exitCode_ = -1;
  std::optional<ShownMessageBox> box_;
  Handler entry_ = nullptr;
  DriverLink link_;
  UniqueHandle thread_;
};

}  // namespace

const DriverLink* ActiveDriverLink() {
  return g_driver ? g_driver->Link() : nullptr;
}

void NoteMessageBox(const ShownMessageBox* box) {
  if (g_driver) g_driver->NoteBox(box);
}

void EndGuiThread(int code) {
  g_driver->End(code, true);
}

namespace {

bool CaptureWindow(Window window, const std::string& utf8Path) {
  WindowInstance* w = FindInstance(window);
  HWND h = w ? reinterpret_cast<HWND>(w->native) : nullptr;
  if (!h) return false;
  ::RedrawWindow(h, nullptr, nullptr,
                 RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT r;
  ::GetWindowRect(h, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  void* bits = nullptr;
  UniqueBitmap picture = MakeDib(width, height, &bits);
  if (!picture) return false;
  {
    ReleasedDC windowDc(h, ::GetWindowDC(h));
    UniqueMemoryDC memory(::CreateCompatibleDC(windowDc.get()));
    SelectedObject selected(memory.get(), picture.get());
    if (!::BitBlt(memory.get(), 0, 0, width, height, windowDc.get(), 0, 0, SRCCOPY)) return false;
    ::GdiFlush();
  }
  // BitBlt leaves the alpha bytes at zero; the picture is opaque.
  auto* pixel = static_cast<std::uint32_t*>(bits);
  for (int i = 0; i < width * height; ++i) pixel[i] |= 0xFF000000u;

  std::wstring path = WideFromUtf8(utf8Path);
  std::wstring full(MAX_PATH * 4, L'\0');
  const DWORD n = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (n > 0 && n < full.size()) path.assign(full.data(), n);
  // The folders on the way, from the top down.
  for (size_t at = path.find_first_of(L"\\/", 3); at != std::wstring::npos;
       at = path.find_first_of(L"\\/", at + 1))
    ::CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
  return SavePng(picture.get(), path);
}

}  // namespace

}  // namespace win32

using namespace win32;

std::unique_ptr<UiDriver> MakeUiDriver() {
  return std::make_unique<Win32Driver>();
}

bool SaveWindowPicture(Window window, const std::string& utf8Path) {
  const DriverLink* link = ActiveDriverLink();
  if (link && g_driver && ::GetCurrentThreadId() != link->guiThread) {
    // The window belongs to the GUI thread: it takes its own picture.
    bool saved = false;
    g_driver->Run([&] { saved = CaptureWindow(window, utf8Path); });
    return saved;
  }
  return CaptureWindow(window, utf8Path);
}
