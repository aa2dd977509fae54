// Our skin library: SkinH_AttachRes gives every window of the calling
// process the look of a skin file, the windows open now and those created
// later, until the next call replaces the skin or removes it.
//
// How: each window of the process is subclassed once, through its window
// procedure (GWLP_WNDPROC, which unlike the common controls' subclassing
// works for windows of any thread of the process), and a WH_CBT hook on each
// thread that owns windows subclasses new windows as they are created. The
// procedure paints push buttons and tab controls itself, recolours the
// backgrounds that a window paints in the system's own colours, and answers
// WM_CTLCOLOR* for the parents. With no skin in force every window goes
// straight to its own procedure, so removing a skin needs no unhooking.
//
// Layered windows and everything in them keep their own painting: they
// compose their pixels themselves.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "skinlib/skin_library.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "skinlib/skinh_el.h"

namespace skinlib {
namespace {

enum class Role { Plain, PushButton, Tab };

struct Subclassed {
  WNDPROC previous = nullptr;
  Role role = Role::Plain;
  bool hot = false;  // the mouse is over the push button
};

struct ThreadHook {
  UniqueHook hook;
  UniqueHandle thread;  // to see whether the thread has ended
};

// Skins replaced by a later call stay alive for a while: another thread may
// still be painting with a brush its parent handed out a moment ago.
constexpr size_t kRetiredSkins = 2;

struct Library {
  CriticalSection lock;
  std::shared_ptr<const ActiveSkin> current;
  std::deque<std::shared_ptr<const ActiveSkin>> retired;
  std::map<HWND, Subclassed> windows;
  std::map<DWORD, ThreadHook> hooks;
  HMODULE module = nullptr;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

std::shared_ptr<const ActiveSkin> CurrentSkin() {
  Library& lib = TheLibrary();
  Locked locked(lib.lock);
  return lib.current;
}

bool ClassStartsWith(const wchar_t* cls, const wchar_t* prefix) {
  const int n = ::lstrlenW(prefix);
  return ::CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, cls, std::min(::lstrlenW(cls), n), prefix, n) ==
         CSTR_EQUAL;
}

// System classes that draw themselves from their parent's WM_CTLCOLOR*
// answer, or that no skin should touch (menus, tips, drop-down lists).
bool IsLeftAlone(const wchar_t* cls) {
  static const wchar_t* const kExact[] = {L"#32768",
                                          L"#32769",
                                          L"#32771",
                                          L"#32772",
                                          L"tooltips_class32",
                                          L"IME",
                                          L"MSCTFIME UI",
                                          L"ComboLBox",
                                          L"SysShadow",
                                          L"Edit",
                                          L"Static",
                                          L"ListBox",
                                          L"ComboBox",
                                          L"ComboBoxEx32",
                                          L"ScrollBar",
                                          L"SysDateTimePick32",
                                          L"SysMonthCal32",
                                          L"SysListView32",
                                          L"SysTreeView32",
                                          L"SysHeader32",
                                          L"SysLink",
                                          L"SysIPAddress32",
                                          L"SysAnimate32",
                                          L"SysPager",
                                          L"ToolbarWindow32",
                                          L"ReBarWindow32",
                                          L"NativeFontCtl",
                                          L"Shell_TrayWnd",
                                          L"Internet Explorer_Server"};
  for (const wchar_t* name : kExact)
    if (::lstrcmpiW(cls, name) == 0) return true;
  return ClassStartsWith(cls, L"msctls_") || ClassStartsWith(cls, L"RichEdit") ||
         ClassStartsWith(cls, L"Atl");
}

bool InLayeredWindow(HWND h) {
  HWND root = ::GetAncestor(h, GA_ROOT);
  return root && (::GetWindowLongW(root, GWL_EXSTYLE) & WS_EX_LAYERED);
}

// Whether the window is one to skin, and how.
bool RoleOf(HWND h, Role& role) {
  DWORD pid = 0;
  if (!::GetWindowThreadProcessId(h, &pid) || pid != ::GetCurrentProcessId()) return false;
  const LONG style = ::GetWindowLongW(h, GWL_STYLE);
  // A top-level window whose parent is not the desktop is message-only.
  if (!(style & WS_CHILD) && ::GetAncestor(h, GA_PARENT) != ::GetDesktopWindow()) return false;
  if (InLayeredWindow(h)) return false;
  wchar_t cls[64] = {};
  if (!::GetClassNameW(h, cls, 64)) return false;
  if (::lstrcmpiW(cls, L"Button") == 0) {
    if (!IsSkinnablePushButton(h)) return false;
    role = Role::PushButton;
    return true;
  }
  if (IsSkinnableTab(h)) {
    role = Role::Tab;
    return true;
  }
  if (IsLeftAlone(cls)) return false;
  role = Role::Plain;
  return true;
}

LRESULT CALLBACK SkinProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

void Subclass(HWND h) {
  Role role;
  if (!RoleOf(h, role)) return;
  Library& lib = TheLibrary();
  // Under the lock, so that a message of another thread waits for the entry.
  // Setting the procedure sends no message.
  Locked locked(lib.lock);
  if (lib.windows.count(h)) return;
  const LONG_PTR previous = ::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinProc));
  if (!previous) return;
  lib.windows[h] = Subclassed{reinterpret_cast<WNDPROC>(previous), role, false};
}

LRESULT CALLBACK CreationHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND && CurrentSkin()) {
    // The window's own styles are not all in place yet: its creation
    // arguments say whether it will be layered.
    const CREATESTRUCTW& cs = *reinterpret_cast<CBT_CREATEWNDW*>(lp)->lpcs;
    const bool layered = !(cs.style & WS_CHILD) && (cs.dwExStyle & WS_EX_LAYERED);
    if (!layered) Subclass(reinterpret_cast<HWND>(wp));
  }
  return ::CallNextHookEx(nullptr, code, wp, lp);
}

bool ThreadEnded(const ThreadHook& h) {
  return !h.thread || ::WaitForSingleObject(h.thread.get(), 0) == WAIT_OBJECT_0;
}

void HookThread(DWORD tid) {
  Library& lib = TheLibrary();
  Locked locked(lib.lock);
  auto it = lib.hooks.find(tid);
  if (it != lib.hooks.end() && !ThreadEnded(it->second)) return;
  ThreadHook hook;
  hook.thread.reset(::OpenThread(SYNCHRONIZE, FALSE, tid));
  hook.hook.reset(::SetWindowsHookExW(WH_CBT, &CreationHook, lib.module, tid));
  if (hook.hook) lib.hooks[tid] = std::move(hook);
}

BOOL CALLBACK CollectChild(HWND h, LPARAM out) {
  reinterpret_cast<std::vector<HWND>*>(out)->push_back(h);
  return TRUE;
}

BOOL CALLBACK CollectTop(HWND h, LPARAM out) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(h, &pid);
  if (pid == ::GetCurrentProcessId()) reinterpret_cast<std::vector<HWND>*>(out)->push_back(h);
  return TRUE;
}

std::vector<HWND> TopWindowsOfProcess() {
  std::vector<HWND> tops;
  ::EnumWindows(&CollectTop, reinterpret_cast<LPARAM>(&tops));
  return tops;
}

void SkinExistingWindows(const std::vector<HWND>& tops) {
  HookThread(::GetCurrentThreadId());
  for (HWND top : tops) {
    HookThread(::GetWindowThreadProcessId(top, nullptr));
    std::vector<HWND> all{top};
    ::EnumChildWindows(top, &CollectChild, reinterpret_cast<LPARAM>(&all));
    for (HWND h : all) Subclass(h);
  }
}

// Every window at once; those of the calling thread before the call returns,
// those of other threads when their threads next paint.
void RepaintAll(const std::vector<HWND>& tops) {
  const DWORD self = ::GetCurrentThreadId();
  for (HWND top : tops) {
    UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
    if (::GetWindowThreadProcessId(top, nullptr) == self) flags |= RDW_UPDATENOW;
    ::RedrawWindow(top, nullptr, nullptr, flags);
  }
}

// The library stays in the process once a skin has been attached: the
// procedures and hooks it has set must never point into a freed module.
HMODULE PinnedModule() {
  static const char anchor = 0;
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&anchor), &module);
  return module;
}

void SetHot(HWND h, bool hot) {
  Library& lib = TheLibrary();
  Locked locked(lib.lock);
  auto it = lib.windows.find(h);
  if (it != lib.windows.end()) it->second.hot = hot;
}

// Paints the button at once, over whatever the button drew itself.
void RepaintButton(HWND h, const ActiveSkin& skin, bool hot) {
  if (!::IsWindow(h) || !::IsWindowVisible(h) || !IsSkinnablePushButton(h)) return;
  ReleasedDC dc(h, ::GetDCEx(h, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_CLIPCHILDREN));
  if (dc.get()) PaintPushButton(h, dc.get(), skin, hot);
}

bool RedrawsButton(UINT msg) {
  switch (msg) {
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case BM_SETCHECK:
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CAPTURECHANGED:
    case WM_UPDATEUISTATE:
    case WM_SETFONT:
    case WM_SIZE:
      return true;
    default:
      return false;
  }
}

LRESULT PushButtonMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, const Subclassed& self,
                          const ActiveSkin& skin) {
  if (!IsSkinnablePushButton(h)) return ::CallWindowProcW(self.previous, h, msg, wp, lp);
  switch (msg) {
    case WM_PAINT: {
      PaintedDC dc(h);
      PaintPushButton(h, dc.get(), skin, self.hot);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintPushButton(h, reinterpret_cast<HDC>(wp), skin, self.hot);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE: {
      const LRESULT r = ::CallWindowProcW(self.previous, h, msg, wp, lp);
      if (!self.hot) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, h, 0};
        ::TrackMouseEvent(&track);
        SetHot(h, true);
        RepaintButton(h, skin, true);
      }
      return r;
    }
    case WM_MOUSELEAVE: {
      SetHot(h, false);
      const LRESULT r = ::CallWindowProcW(self.previous, h, msg, wp, lp);
      RepaintButton(h, skin, false);
      return r;
    }
    default: {
      const LRESULT r = ::CallWindowProcW(self.previous, h, msg, wp, lp);
      if (RedrawsButton(msg)) RepaintButton(h, skin, self.hot);
      return r;
    }
  }
}

LRESULT TabMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, const Subclassed& self, const ActiveSkin& skin) {
  if (!IsSkinnableTab(h)) return ::CallWindowProcW(self.previous, h, msg, wp, lp);
  switch (msg) {
    case WM_PAINT: {
      PaintedDC dc(h);
      PaintTab(h, dc.get(), skin);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintTab(h, reinterpret_cast<HDC>(wp), skin);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      break;
  }
  const LRESULT r = ::CallWindowProcW(self.previous, h, msg, wp, lp);
  // The control may draw a tab that changed straight away, outside WM_PAINT.
  if (msg == WM_LBUTTONDOWN || msg == WM_SETFOCUS || msg == WM_KILLFOCUS || msg == TCM_SETCURSEL) {
    ReleasedDC dc(h, ::GetDCEx(h, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_CLIPCHILDREN));
    if (dc.get() && ::IsWindowVisible(h)) PaintTab(h, dc.get(), skin);
  }
  return r;
}

LRESULT PlainMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, const Subclassed& self, const ActiveSkin& skin) {
  switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      const LRESULT original = ::CallWindowProcW(self.previous, h, msg, wp, lp);
      return ColourControl(msg, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), original, skin);
    }
    case WM_ERASEBKGND:
      if (ErasesInSystemColour(h, self.previous)) {
        RECT client;
        ::GetClientRect(h, &client);
        PaintBackground(h, reinterpret_cast<HDC>(wp), client, skin);
        return 1;
      }
      break;
    case WM_PAINT:
      // A child window of some other class that paints nothing but the
      // system's face colour: a plain container, which gets the skin's.
      if ((::GetWindowLongW(h, GWL_STYLE) & WS_CHILD) && PaintsInSystemColour(h, self.previous)) {
        PaintedDC dc(h);
        RECT client;
        ::GetClientRect(h, &client);
        PaintBackground(h, dc.get(), client, skin);
        return 0;
      }
      break;
    default:
      break;
  }
  return ::CallWindowProcW(self.previous, h, msg, wp, lp);
}

LRESULT CALLBACK SkinProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Library& lib = TheLibrary();
  Subclassed self;
  std::shared_ptr<const ActiveSkin> skin;
  {
    Locked locked(lib.lock);
    auto it = lib.windows.find(h);
    if (it == lib.windows.end()) return ::DefWindowProcW(h, msg, wp, lp);  // never: the entry comes first
    self = it->second;
    skin = lib.current;
    if (msg == WM_NCDESTROY) lib.windows.erase(it);  // the window's last message
  }
  if (msg == WM_NCDESTROY || !skin || InLayeredWindow(h))
    return ::CallWindowProcW(self.previous, h, msg, wp, lp);
  switch (self.role) {
    case Role::PushButton:
      return PushButtonMessage(h, msg, wp, lp, self, *skin);
    case Role::Tab:
      return TabMessage(h, msg, wp, lp, self, *skin);
    case Role::Plain:
      break;
  }
  return PlainMessage(h, msg, wp, lp, self, *skin);
}

// Puts `skin` in force (null: none) and brings every window up to date.
void Install(std::shared_ptr<const ActiveSkin> skin) {
  Library& lib = TheLibrary();
  bool changed = false;
  {
    Locked locked(lib.lock);
    if (!lib.module) lib.module = PinnedModule();
    changed = lib.current || skin;
    if (lib.current) lib.retired.push_back(lib.current);
    while (lib.retired.size() > kRetiredSkins) lib.retired.pop_front();
    lib.current = skin;
  }
  if (!changed) return;
  const std::vector<HWND> tops = TopWindowsOfProcess();
  if (skin) SkinExistingWindows(tops);
  RepaintAll(tops);
}

}  // namespace
}  // namespace skinlib

extern "C" int __stdcall SkinH_AttachRes(const void* data, int length, const char* /*reserved*/,
                                         int /*reserved*/, int /*reserved*/, int /*reserved*/) {
  std::optional<skinfile::Skin> parsed;
  if (data && length > 0) parsed = skinfile::ParseSkin(static_cast<const unsigned char*>(data), length);
  std::shared_ptr<const skinlib::ActiveSkin> skin = parsed ? skinlib::ActiveSkin::Make(*parsed) : nullptr;
  skinlib::Install(skin);
  return skin ? 1 : 0;
}
