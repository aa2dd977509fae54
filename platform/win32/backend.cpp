// The win32 back end: each open window is a real top-level window whose
// controls are real Win32 controls. The shared core keeps every value; this
// file creates and destroys the native windows, runs the message loops
// (modal windows as nested loops that disable the program's other windows),
// shows message boxes and hands property reads and writes on to controls.cpp.
#include <algorithm>
#include <unordered_map>

#include "platform/system.h"
#include "platform/win32/native.h"

using namespace runtime;

namespace win32 {
namespace {

// Control ids, menu commands and timer ids share one range, so that a
// WM_COMMAND, WM_NOTIFY or WM_TIMER leads to one control whichever window
// receives it. Far from the small ids dialogs and other code pick.
constexpr UINT kFirstId = 0x4000;
constexpr UINT kLastId = 0xEFFF;

std::unordered_map<UINT, NativeControl*> g_ids;
std::unordered_map<HWND, NativeControl*> g_controlHandles;
std::unordered_map<HWND, NativeWindow*> g_windowHandles;
UINT g_nextId = kFirstId;
bool g_visualStyles = true;

std::wstring WideOf(const PropertyValue& v) {
  return Wide(v.AsText());
}

struct ModalFrame {
  WindowInstance* window = nullptr;
  std::vector<HWND> disabled;
  HWND previousActive = nullptr;
};

}  // namespace

UINT NewControlId(NativeControl* c) {
  for (UINT tries = 0; tries <= kLastId - kFirstId; ++tries) {
    const UINT id = g_nextId;
    g_nextId = g_nextId >= kLastId ? kFirstId : g_nextId + 1;
    if (!g_ids.count(id)) {
      g_ids[id] = c;
      return id;
    }
  }
  return 0;
}

void ForgetControlId(UINT id) {
  g_ids.erase(id);
}

NativeControl* ControlById(UINT id) {
  auto it = g_ids.find(id);
  return it == g_ids.end() ? nullptr : it->second;
}

void RememberHandle(HWND window, NativeControl* c) {
  if (window) g_controlHandles[window] = c;
}

NativeControl* ControlByHandle(HWND window) {
  auto it = g_controlHandles.find(window);
  return it == g_controlHandles.end() ? nullptr : it->second;
}

NativeWindow* WindowByHandle(HWND window) {
  auto it = g_windowHandles.find(window);
  return it == g_windowHandles.end() ? nullptr : it->second;
}

HINSTANCE ModuleInstance() {
  return ::GetModuleHandleW(nullptr);
}

namespace {

LOGFONTW DefaultLogFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    return metrics.lfMessageFont;
  LOGFONTW font{};
  font.lfHeight = -12;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  ::lstrcpynW(font.lfFaceName, L"Tahoma", LF_FACESIZE);
  return font;
}

}  // namespace

HFONT DefaultGuiFont() {
  // The system's message font: on any Windows it links to a Chinese face.
  static const LOGFONTW logFont = DefaultLogFont();
  static UniqueFont font(::CreateFontIndirectW(&logFont));
  return font.get();
}

std::wstring DefaultFontFace() {
  return DefaultLogFont().lfFaceName;
}

bool VisualStylesOn() {
  return g_visualStyles;
}

std::vector<HWND> ProgramWindows() {
  std::vector<HWND> out;
  for (auto& w : Instances())
    if (w->open && w->native) out.push_back(reinterpret_cast<HWND>(w->native));
  return out;
}

void ApplyVisualStyleToAll(bool on) {
  g_visualStyles = on;
  ::SetThemeAppProperties(on ? STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS : 0);
  for (auto& [handle, control] : g_controlHandles) {
    (void)control;
    if (on)
      ::SetWindowTheme(handle, nullptr, nullptr);
    else
      ::SetWindowTheme(handle, L"", L"");
  }
  for (HWND w : ProgramWindows())
    ::RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// ---------------------------------------------------------------- the back end

class Win32Backend final : public Backend {
 public:
  Win32Backend() { InstallBackend(this); }

  void CreateWindow(WindowInstance& w) override {
    Initialize();
    auto native = std::make_unique<NativeWindow>();
    NativeWindow& nw = *native;
    nw.instance = &w;
    const ControlState& self = w.self;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // The form's size is the outer size, caption and borders included.
    HWND h =
        ::CreateWindowExW(0, kWindowClass, WideOf(self.Get(TextProperty)).c_str(), style,
                          self.GetInt(LeftProperty), self.GetInt(TopProperty), self.GetInt(WidthProperty),
                          self.GetInt(HeightProperty), nullptr, nullptr, ModuleInstance(), nullptr);
    if (!h) return;
    nw.hwnd.reset(h);
    g_windowHandles[h] = &nw;
    w.native = reinterpret_cast<std::uintptr_t>(h);
    w.nativeExtra = reinterpret_cast<std::uintptr_t>(&nw);
    RecolorWindow(nw);
    if (self.GetInt(DisabledProperty)) ::EnableWindow(h, FALSE);
    CreateControls(nw);
    if (w.modal) pendingModals_.push_back(&w);
    windows_.push_back(std::move(native));
  }

  void ShowWindow(WindowInstance& w) override {
    HWND h = reinterpret_cast<HWND>(w.native);
    if (!h) return;
    ::ShowWindow(h, SW_SHOW);
    ::UpdateWindow(h);
    w.shown = true;
  }

  void DestroyWindow(WindowInstance& w) override {
    std::erase(pendingModals_, &w);
    NativeWindow* nw = Native(w);
    if (!nw) return;
    for (ModalFrame* frame : modalFrames_)
      if (frame->window == &w) Restore(*frame);
    Forget(*nw);
    HWND h = nw->hwnd.release();
    ::DestroyWindow(h);
    Bury(nw);
  }

  void BringToFront(WindowInstance& w) override {
    HWND h = reinterpret_cast<HWND>(w.native);
    if (!h) return;
    if (::IsIconic(h)) ::ShowWindow(h, SW_RESTORE);
    ::SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(h);
  }

  void RunLoopUntil(const std::function<bool()>& done) override {
    ModalFrame frame;
    // The newest modal window still waiting for its loop is this loop's: one
    // whose created handler opened another waits until that one has closed.
    const bool modal = !pendingModals_.empty();
    if (modal) {
      BeginModal(frame, *pendingModals_.back());
      pendingModals_.pop_back();
    }
    while (!done()) {
      CollectClosed();
      graveyard_.clear();
      MSG msg;
      const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
      if (got == -1) break;
      if (got == 0) continue;  // a stray WM_QUIT: the loop ends only when done() says so
      Deliver(msg);
    }
    if (modal) {
      Restore(frame);
      modalFrames_.pop_back();
    }
  }

  void ProcessPending() override {
    // A driver's messages wait for the program's own loop: it is not
    // waiting for input while it works through what is pending.
    const DriverLink* link = ActiveDriverLink();
    std::vector<MSG> deferred;
    MSG msg;
    for (int n = 0; n < 100000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
      if (msg.message == WM_QUIT) break;
      if (link && msg.hwnd == link->window) {
        deferred.push_back(msg);
        continue;
      }
      Deliver(msg);
    }
    for (const MSG& m : deferred) ::PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
    for (HWND h : ProgramWindows()) ::UpdateWindow(h);
  }

  int MessageBox(std::string_view text, MessageBoxStyle style, std::string_view title) override {
    Initialize();
    UINT flags = MB_OK;
    if (style == MessageBoxYesNoStyle) flags = MB_YESNO;
    if (style == MessageBoxInformationStyle) flags = MB_OK | MB_ICONINFORMATION;
    HWND owner = ::GetActiveWindow();
    if (!WindowByHandle(owner)) owner = nullptr;
    if (!owner) flags |= MB_TASKMODAL;
    const ShownMessageBox shown{Text(text), style, Text(title)};
    NoteMessageBox(&shown);
    const int result = ::MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), flags);
    NoteMessageBox(nullptr);
    // IDOK = 1 ... IDYES = 6, IDNO = 7: the program counts its buttons from 0.
    return result > 0 ? result - 1 : -1;
  }

  [[noreturn]] void EndProcess(int code) override {
    const DriverLink* link = ActiveDriverLink();
    if (link && ::GetCurrentThreadId() == link->guiThread) EndGuiThread(code);
    ::ExitProcess(static_cast<UINT>(code));
  }

  void SyncFromNative(WindowInstance& w, ControlState& c, Property p) override {
    if (&c == &w.self) {
      SyncWindow(w, p);
    } else if (NativeControl* nc = Native(c)) {
      ReadNative(*nc, p);
    }
  }

  void PropertyWritten(WindowInstance& w, ControlState& c, Property p) override {
    if (&c == &w.self) {
      WriteWindow(w, p);
    } else if (NativeControl* nc = Native(c)) {
      WriteNative(*nc, p);
    }
  }

  void TextAppended(WindowInstance&, ControlState& c, std::string_view) override {
    if (NativeControl* nc = Native(c)) AppendNative(*nc);
  }

  void FontWritten(WindowInstance& w, ControlState& c) override {
    if (&c == &w.self) return;
    if (NativeControl* nc = Native(c)) ApplyFont(*nc);
  }

  void CanvasChanged(WindowInstance&, ControlState& c, const CanvasOp* op) override {
    NativeControl* nc = Native(c);
    if (!nc || !nc->canvas) return;
    if (op)
      DrawCanvasOp(*nc, *op);
    else
      ClearCanvasSurface(*nc);
    ::InvalidateRect(nc->hwnd, nullptr, FALSE);
  }

  int CanvasLineHeight(WindowInstance& w, ControlState& c) override {
    if (NativeControl* nc = Native(c)) return CanvasTextHeight(*nc);
    const int size = ReadFontMember(*w.form, c.name, FontMember::Size).Integer();
    return (std::clamp(size, 1, 4096) * 7 + 2) / 6;  // as a font of `size` pixels measures
  }

  TextExtent MeasureText(WindowInstance&, ControlState& c, std::string_view text) override {
    NativeControl* nc = Native(c);
    ReleasedDC screen(nullptr, ::GetDC(nullptr));
    SelectedObject selected(screen.get(), nc ? FontOf(*nc) : DefaultGuiFont());
    const std::wstring wide = Wide(text);
    SIZE size{};
    ::GetTextExtentPoint32W(screen.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen.get(), &metrics);
    return {static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
  }

  void Focus(WindowInstance&, ControlState& c) override {
    if (NativeControl* nc = Native(c); nc && nc->hwnd) ::SetFocus(nc->hwnd);
  }

  void Redraw(WindowInstance& w, ControlState& c) override {
    HWND h = reinterpret_cast<HWND>(w.native);
    if (&c != &w.self) {
      NativeControl* nc = Native(c);
      if (!nc || !nc->outer) return;
      if (nc->kind == ControlKind::TransparentLabel) {
        RepaintUnder(*nc);
        return;
      }
      h = nc->outer;
    }
    if (h) ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }

  std::uintptr_t Handle(WindowInstance& w) override { return w.native; }

  // The program ended under a driver: the stored values stay readable, the
  // native windows go with the GUI thread.
  void DetachAll() {
    for (auto& w : Instances()) {
      NativeWindow* nw = Native(*w);
      if (!nw) continue;
      for (auto& c : nw->controls) SyncAll(*c);
      SyncWindow(*w, LeftProperty);
      Forget(*nw);
      HWND h = nw->hwnd.release();
      ::DestroyWindow(h);
      Bury(nw);
    }
    ForgetLoops();
  }

  // The GUI thread ends inside whatever loops it ran: their frames die
  // with its stack.
  void ForgetLoops() {
    pendingModals_.clear();
    modalFrames_.clear();
  }

 private:
  static NativeWindow* Native(WindowInstance& w) { return reinterpret_cast<NativeWindow*>(w.nativeExtra); }
  static NativeControl* Native(ControlState& c) { return reinterpret_cast<NativeControl*>(c.nativeExtra); }

  // Tab, the arrow keys and Enter work in our windows as in a dialog.
  static void Deliver(MSG& msg) {
    if (HandleTabKey(msg)) return;
    HWND top = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (top && WindowByHandle(top) && ::IsDialogMessageW(top, &msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }

  void Initialize() {
    if (initialized_) return;
    initialized_ = true;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_TAB_CLASSES |
                                             ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    RegisterWindowClasses();
  }

  // No message may reach a control of a window that is going away.
  void Forget(NativeWindow& nw) {
    for (auto& c : nw.controls) {
      if (c->id) ForgetControlId(c->id);
      for (HWND h : {c->hwnd, c->outer, c->frame, c->spin}) g_controlHandles.erase(h);
      c->state->native = 0;
      c->state->nativeExtra = 0;
    }
    g_windowHandles.erase(nw.hwnd.get());
    nw.instance->native = 0;
    nw.instance->nativeExtra = 0;
  }

  // Kept until the loop is idle again: a window procedure of it may still
  // be on the stack below the handler that closed it.
  void Bury(NativeWindow* nw) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](auto& p) { return p.get() == nw; });
    if (it == windows_.end()) return;
    graveyard_.push_back(std::move(*it));
    windows_.erase(it);
  }

  void BeginModal(ModalFrame& frame, WindowInstance& modal) {
    frame.window = &modal;
    frame.previousActive = ::GetActiveWindow();
    for (HWND h : ProgramWindows()) {
      if (h == reinterpret_cast<HWND>(modal.native) || !::IsWindowEnabled(h)) continue;
      ::EnableWindow(h, FALSE);
      frame.disabled.push_back(h);
    }
    modalFrames_.push_back(&frame);
  }

  // Before the modal window goes, so that the system hands the activation
  // back to the program's window and not to another program's.
  void Restore(ModalFrame& frame) {
    for (HWND h : frame.disabled)
      if (::IsWindow(h)) ::EnableWindow(h, TRUE);
    frame.disabled.clear();
    if (frame.previousActive && WindowByHandle(frame.previousActive) &&
        ::IsWindowVisible(frame.previousActive))
      ::SetActiveWindow(frame.previousActive);
    frame.previousActive = nullptr;
  }

  void RecolorWindow(NativeWindow& nw) {
    const auto color = ColorOf(nw.instance->self.Get(BackgroundColorProperty));
    nw.background.reset(color ? ::CreateSolidBrush(*color) : nullptr);
  }

  void SyncWindow(WindowInstance& w, Property p) {
    HWND h = reinterpret_cast<HWND>(w.native);
    if (!h) return;
    if (p == LeftProperty || p == TopProperty || p == WidthProperty || p == HeightProperty) {
      RECT r;
      if (::IsIconic(h) || !::GetWindowRect(h, &r)) return;
      w.self.props[LeftProperty] = static_cast<int>(r.left);
      w.self.props[TopProperty] = static_cast<int>(r.top);
      w.self.props[WidthProperty] = static_cast<int>(r.right - r.left);
      w.self.props[HeightProperty] = static_cast<int>(r.bottom - r.top);
    }
  }

  void WriteWindow(WindowInstance& w, Property p) {
    NativeWindow* nw = Native(w);
    if (!nw) return;
    HWND h = nw->hwnd.get();
    const ControlState& self = w.self;
    switch (p) {
      case TextProperty:
        ::SetWindowTextW(h, WideOf(self.Get(TextProperty)).c_str());
        break;
      case LeftProperty:
      case TopProperty:
        // MoveControl reports all four as a move: the stored place is whole.
        ::SetWindowPos(h, nullptr, self.GetInt(LeftProperty), self.GetInt(TopProperty),
                       self.GetInt(WidthProperty), self.GetInt(HeightProperty),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      case WidthProperty:
      case HeightProperty:
        ::SetWindowPos(h, nullptr, 0, 0, self.GetInt(WidthProperty), self.GetInt(HeightProperty),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        break;
      case VisibleProperty:
        if (self.GetInt(VisibleProperty)) {
          ::ShowWindow(h, SW_SHOW);
          w.shown = true;
        } else {
          ::ShowWindow(h, SW_HIDE);
        }
        break;
      case DisabledProperty:
        ::EnableWindow(h, self.GetInt(DisabledProperty) ? FALSE : TRUE);
        break;
      case BackgroundColorProperty:
        RecolorWindow(*nw);
        ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
      default:
        break;
    }
  }

  bool initialized_ = false;
  std::vector<WindowInstance*> pendingModals_;
  std::vector<ModalFrame*> modalFrames_;
  std::vector<std::unique_ptr<NativeWindow>> windows_;
  std::vector<std::unique_ptr<NativeWindow>> graveyard_;
};

namespace {
Win32Backend g_backend;
}

Win32Backend& TheBackend() {
  return g_backend;
}

void DetachAllWindows() {
  g_backend.DetachAll();
}
void ForgetGuiThreadLoops() {
  g_backend.ForgetLoops();
}

HBRUSH WindowBrush(NativeWindow& w) {
  return w.background ? w.background.get() : ::GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace win32
