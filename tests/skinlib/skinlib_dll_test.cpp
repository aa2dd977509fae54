// Our skin library itself, loaded as any program would load it, on plain
// Win32 windows of the test's own: the exported entry point, the loader fed
// what is no skin, and the look it gives to open windows, to windows created
// later and to windows of another thread. The pixels are read back from the
// windows; pictures of a skinned window are saved for a person to look at.
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "skinlib/skin_format.h"
#include "tests/skinlib/window_pixels.h"

namespace {

using AttachRes = int(__stdcall*)(const void*, int, const char*, int, int, int);

// Calls the library through its one exported function and compares the windows on screen with the
// palette that the test's own parser reads from the same skin file. ApplySkinFile and RemoveSkin
// make the calls, TestWindow supplies the controls, and Capture and AskColours bring back pixels
// and the answers to colour messages. The skin is state of the whole process: a call changes
// windows already open as well as later ones, so the fixture removes it after each test. Messages
// must be pumped for most changes to show, except where a test checks that the call itself has
// painted.
std::wstring WindowsPath(const char* path) {
  // Each char becomes one wchar_t, so the path has to be plain ASCII.
  std::wstring w(path, path + std::strlen(path));
  if (!w.empty() && w[0] == L'/') w = L"Z:" + w;  // a host path, seen through Wine's drive Z:
  return w;
}

HMODULE Library() {
  // Loaded at the first call and kept for the rest of the run. A failed load is kept as null too,
  // which SetUp checks for.
  static HMODULE module = ::LoadLibraryW(WindowsPath(SKINH_EL_DLL).c_str());
  return module;
}

AttachRes Attach() {
  // The step through void (*)() avoids the compiler's warning about casting between unlike
  // function types. The __stdcall in AttachRes must match the library, because in 32-bit code the
  // callee clears the arguments off the stack.
  return reinterpret_cast<AttachRes>(
      reinterpret_cast<void (*)()>(::GetProcAddress(Library(), "SkinH_AttachRes")));
}

std::vector<unsigned char> SkinFile(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "/skin%02d.she", number);
  // Binary mode, since text mode on Windows would change line ends and could stop at a 0x1A byte.
  // A file that cannot be opened gives an empty vector.
  std::ifstream in(std::string(SKIN_DIR) + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives the expected colours, so the tests hold no colour values copied from the skins. The file
// must be a valid skin, as the result is dereferenced unchecked.
skinfile::Skin Parsed(int number) {
  const auto bytes = SkinFile(number);
  return *skinfile::ParseSkin(bytes.data(), bytes.size());
}

// Passes on the library's answer, which the tests expect to be 1 for a skin taken and 0 for one
// refused.
int ApplySkinFile(int number) {
  const auto bytes = SkinFile(number);
  return Attach()(bytes.data(), static_cast<int>(bytes.size()), "", 0, 0, 0);
}
// A null address with length 0 takes the skin off. The answer is 0, the same as for a refusal.
int RemoveSkin() {
  return Attach()(nullptr, 0, "", 0, 0, 0);
}

void Pump() {
  MSG m;
  // Empties this thread's queue without waiting. Paint messages come only when nothing else is
  // queued, so the loop has to run until it is dry for windows to be up to date.
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
}

// ---------------------------------------------------------------- windows

constexpr COLORREF kOwnRed = RGB(200, 30, 40);
constexpr COLORREF kOwnYellow = RGB(255, 240, 0);

// A container that paints its client area in the system's face colour, as a
// tab page or group-box panel does; and one that paints its own red.
LRESULT CALLBACK PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // TestWindow sets the user data of its red panel to 1; other windows of this procedure keep 0
  // and paint the system's face colour.
  const bool red = ::GetWindowLongPtrW(h, GWLP_USERDATA) != 0;
  auto paint = [&](HDC dc) {
    RECT r;
    ::GetClientRect(h, &r);
    // Created and deleted on each painting, whichever brush is used. The system's brush belongs to
    // the system and must not be deleted.
    HBRUSH own = ::CreateSolidBrush(kOwnRed);
    ::FillRect(dc, &r, red ? own : ::GetSysColorBrush(COLOR_BTNFACE));
    ::DeleteObject(own);
  };
  switch (msg) {
    case WM_ERASEBKGND:
      // Claims the background as erased, so that the whole area is painted in one place below.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also marks the area as valid; without it Windows would keep sending WM_PAINT.
      paint(::BeginPaint(h, &ps));
      ::EndPaint(h, &ps);
      return 0;
    }
    // Draws the same picture into a DC supplied by the caller, for captures that ask the window to
    // print itself.
    case WM_PRINTCLIENT:
      paint(reinterpret_cast<HDC>(wp));
      return 0;
    default:
      return ::DefWindowProcW(h, msg, wp, lp);
  }
}

// A container that hands its edit boxes a brush of its own, in the colour
// its "yellow" property names: white as the system's, or a yellow of its own.
LRESULT CALLBACK HostProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CTLCOLOREDIT) {
    // Static because the control goes on using the brush after this procedure has returned, and so
    // that repeated messages do not each create another.
    static HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
    static HBRUSH yellow = ::CreateSolidBrush(kOwnYellow);
    const bool isYellow = ::GetPropW(h, L"yellow") != nullptr;
    ::SetTextColor(reinterpret_cast<HDC>(wp), isYellow ? kOwnRed : RGB(0, 0, 0));
    ::SetBkColor(reinterpret_cast<HDC>(wp), isYellow ? kOwnYellow : RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(isYellow ? yellow : white);
  }
  return PanelProc(h, msg, wp, lp);
}

void RegisterClasses() {
  static bool done = false;
  // Window classes belong to the process, and a second registration of the same name would fail.
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&icc);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // A system colour index plus one is the form in which a window class takes a colour in place of
  // a brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpfnWndProc = &::DefWindowProcW;
  wc.lpszClassName = L"SkinTestWindow";
  ::RegisterClassExW(&wc);
  // No class background from here on: the panel and the host paint everything themselves. The
  // other fields carry over from the class above.
  wc.hbrBackground = nullptr;
  wc.lpfnWndProc = &PanelProc;
  wc.lpszClassName = L"SkinTestPanel";
  ::RegisterClassExW(&wc);
  wc.lpfnWndProc = &HostProc;
  wc.lpszClassName = L"SkinTestHost";
  ::RegisterClassExW(&wc);
}

// A top-level window with one control of each kind the library colours.
struct TestWindow {
  // Handles only: the children go when top is destroyed, and after that none of these may be used.
  HWND top = nullptr, button = nullptr, defaultButton = nullptr, label = nullptr, edit = nullptr,
       check = nullptr, list = nullptr, tab = nullptr, panel = nullptr, redPanel = nullptr,
       whiteHost = nullptr, whiteEdit = nullptr, yellowHost = nullptr, yellowEdit = nullptr;

  explicit TestWindow(int x = 40, int y = 40) {
    RegisterClasses();
    // WS_CLIPCHILDREN keeps the window's own painting off its children. The tests read its
    // background at (300, 270), below all controls, so a new control must leave that spot free.
    top = ::CreateWindowExW(0, L"SkinTestWindow", L"皮肤测试", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y,
                            420, 340, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    button = Child(L"Button", L"确定", BS_PUSHBUTTON, 16, 16, 88, 28);
    defaultButton = Child(L"Button", L"默认", BS_DEFPUSHBUTTON, 112, 16, 88, 28);
    label = Child(L"Static", L"标签：天地玄黄", SS_LEFT, 16, 56, 180, 20);
    edit = Child(L"Edit", L"编辑框", ES_AUTOHSCROLL, 16, 82, 180, 24, WS_EX_CLIENTEDGE);
    check = Child(L"Button", L"复选框", BS_AUTOCHECKBOX, 16, 112, 120, 22);
    list = Child(L"ListBox", L"", LBS_NOTIFY | WS_VSCROLL, 16, 140, 180, 60, WS_EX_CLIENTEDGE);
    for (const wchar_t* item : {L"第一项", L"第二项", L"第三项"})
      ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    tab = Child(WC_TABCONTROLW, L"", WS_CLIPCHILDREN, 216, 16, 180, 120);
    for (const wchar_t* page : {L"一页", L"二页"}) {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<wchar_t*>(page);
      ::SendMessageW(tab, TCM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
    }
    panel = Child(L"SkinTestPanel", L"", 0, 216, 150, 80, 60);
    redPanel = Child(L"SkinTestPanel", L"", 0, 316, 150, 80, 60);
    ::SetWindowLongPtrW(redPanel, GWLP_USERDATA, 1);
    whiteHost = Child(L"SkinTestHost", L"", 0, 16, 214, 180, 36);
    whiteEdit = Child(L"Edit", L"白底", 0, 4, 4, 172, 26, WS_EX_CLIENTEDGE, whiteHost);
    yellowHost = Child(L"SkinTestHost", L"", 0, 216, 214, 180, 36);
    ::SetPropW(yellowHost, L"yellow", reinterpret_cast<HANDLE>(1));
    yellowEdit = Child(L"Edit", L"黄底红字", 0, 4, 4, 172, 26, WS_EX_CLIENTEDGE, yellowHost);
    ::ShowWindow(top, SW_SHOWNOACTIVATE);
    ::UpdateWindow(top);
    // The first painting is finished before a test applies a skin or reads a pixel.
    Pump();
  }
  ~TestWindow() {
    // Windows requires a property to be removed before its window is destroyed. The IsWindow
    // checks cover windows that are already gone.
    if (::IsWindow(yellowHost)) ::RemovePropW(yellowHost, L"yellow");
    if (::IsWindow(top)) ::DestroyWindow(top);
    Pump();
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  // Without a parent the control goes straight into top. Coordinates are those of the parent's
  // client area, so the edit boxes at (4, 4) lie inside their hosts.
  HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h, DWORD ex = 0,
             HWND parent = nullptr) {
    HWND c = ::CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                               parent ? parent : top, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return c;
  }
};

// None is for checks that the library painted before its call returned; pumping first would let a
// later WM_PAINT hide the difference.
enum class Pumping { First, None };

Picture Capture(HWND h, Pumping pumping = Pumping::First) {
  if (pumping == Pumping::First) Pump();
  return CaptureClient(h);
}

// Pumps and captures anew for every pixel, so a value shows the window as it is at the call.
COLORREF PixelIn(HWND h, int x, int y) {
  return Capture(h).At(x, y);
}

bool SaveWindow(HWND h, const char* name) {
  Pump();
  return SaveWholeWindow(h, std::string(SCREENSHOT_DIR) + "/" + name + ".png");
}

COLORREF BrushColour(LRESULT brush) {
  // Zeroed, so a handle that is no brush reads as colour 0 rather than as leftover memory.
  LOGBRUSH lb{};
  ::GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof lb, &lb);
  return lb.lbColor;
}

// What the parent answers a control's WM_CTLCOLOR* with: brush colour and
// the text colour it leaves in the DC.
struct ControlColours {
  COLORREF brush, text;
};
// Sends the parent the question a control asks before painting, with a DC of that control. The
// parent answers twice over: the brush is returned, and the text colour is left in the DC, so it
// must be read before the DC is released.
ControlColours AskColours(HWND parent, UINT msg, HWND child) {
  HDC dc = ::GetDC(child);
  const LRESULT brush =
      ::SendMessageW(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
  ControlColours c{BrushColour(brush), ::GetTextColor(dc)};
  ::ReleaseDC(child, dc);
  return c;
}

class SkinLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so the tests may call the entry point without
    // checking it.
    ASSERT_NE(Library(), nullptr) << SKINH_EL_DLL;
    ASSERT_NE(Attach(), nullptr);
  }
  // The library stays loaded between tests, and a skin left on would colour the next test's
  // windows.
  void TearDown() override { RemoveSkin(); }
};

// A skin without a gradient, so that backgrounds are one exact colour, and
// two others of clearly different colours.
constexpr int kFlat = 2, kFlatOther = 7;

TEST_F(SkinLibrary, ExportsOneUndecoratedEntryPoint) {
  EXPECT_NE(::GetProcAddress(Library(), "SkinH_AttachRes"), nullptr);
  // @24 is the __stdcall decoration for six arguments of four bytes. Callers ask for the plain
  // name, so the decorated forms must not be what is exported.
  EXPECT_EQ(::GetProcAddress(Library(), "SkinH_AttachRes@24"), nullptr);
  EXPECT_EQ(::GetProcAddress(Library(), "_SkinH_AttachRes@24"), nullptr);
  // Other tests compare backgrounds with one exact colour, which holds only while these two skins
  // have no gradient.
  ASSERT_FALSE(Parsed(kFlat).gradient.has_value());
  ASSERT_FALSE(Parsed(kFlatOther).gradient.has_value());
}

TEST_F(SkinLibrary, TakesEveryOneOfTheThirtyThreeSkins) {
  // Each skin replaces the one before, with no removal in between.
  for (int k = 1; k <= 33; ++k) EXPECT_EQ(ApplySkinFile(k), 1) << "skin " << k;
  EXPECT_EQ(RemoveSkin(), 0);
}

// Each input is placed against a page that may not be read: reading one
// byte past its end would end the test program at once.
class GuardedBytes {
 public:
  // Places the bytes so that they end where the unreadable last page begins. With 4096-byte pages,
  // 100 bytes take 99 rounded up to 1 page plus the guard, and data_ starts at 4096 - 100 = 3996.
  // For an empty input only the guard page is reserved and data_ points straight at it, so even
  // one read ends the program.
  explicit GuardedBytes(const std::vector<unsigned char>& bytes) {
    SYSTEM_INFO si;
    ::GetSystemInfo(&si);
    const size_t page = si.dwPageSize;
    pages_ = (bytes.size() + page - 1) / page + 1;
    base_ = static_cast<unsigned char*>(
        ::VirtualAlloc(nullptr, pages_ * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    // VirtualProtect fails without somewhere to store the old protection, and the guard would then
    // be missing.
    DWORD old = 0;
    ::VirtualProtect(base_ + (pages_ - 1) * page, page, PAGE_NOACCESS, &old);
    data_ = base_ + (pages_ - 1) * page - bytes.size();
    std::copy(bytes.begin(), bytes.end(), data_);
  }
  // Releasing needs the address VirtualAlloc returned, not data_, and a size of 0.
  ~GuardedBytes() { ::VirtualFree(base_, 0, MEM_RELEASE); }
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  const unsigned char* data() const { return data_; }

 private:
  size_t pages_ = 0;
  unsigned char* base_ = nullptr;
  unsigned char* data_ = nullptr;
};

TEST_F(SkinLibrary, RefusesCutShortAndRandomFilesWithoutReadingPastThem) {
  TestWindow window;  // open, so that every refusal also repaints it
  // Gives the first refusal a skin to take away.
  ASSERT_EQ(ApplySkinFile(1), 1);
  for (int k = 1; k <= 33; ++k) {
    const auto bytes = SkinFile(k);
    for (size_t n = 0; n < bytes.size(); ++n) {
      GuardedBytes guarded(std::vector<unsigned char>(bytes.begin(), bytes.begin() + n));
      ASSERT_EQ(Attach()(guarded.data(), static_cast<int>(n), "", 0, 0, 0), 0)
          << "skin " << k << " cut to " << n;
    }
    GuardedBytes whole(bytes);
    // The same placement with the whole file must be accepted, which shows that the guard page is
    // not what causes the refusals. It also puts a skin back on before the next file is cut.
    ASSERT_EQ(Attach()(whole.data(), static_cast<int>(bytes.size()), "", 0, 0, 0), 1) << "skin " << k;
  }
  std::mt19937 random(7);
  const auto header = SkinFile(3);
  for (int round = 0; round < 3000; ++round) {
    std::vector<unsigned char> bytes(random() % 300);
    for (auto& b : bytes) b = static_cast<unsigned char>(random());
    // Twelve bytes cover the header up to its checksum, which stays random. The size check keeps
    // the copy inside the buffer.
    if (round % 2 && bytes.size() >= 16) std::copy(header.begin(), header.begin() + 12, bytes.begin());
    GuardedBytes guarded(bytes);
    ASSERT_EQ(Attach()(guarded.data(), static_cast<int>(bytes.size()), nullptr, 0, 0, 0), 0)
        << "round " << round;
  }
  EXPECT_TRUE(::IsWindow(window.top));
}

TEST_F(SkinLibrary, WhatIsNoSkinLeavesTheSystemLook) {
  TestWindow window;
  const auto skin = SkinFile(kFlat);
  std::vector<unsigned char> garbage(500, 0xA5);
  struct Case {
    const char* description;
    const void* data;
    int length;
  } cases[] = {
      {"null address, length 0", nullptr, 0},
      {"null address with a length", nullptr, 4096},
      {"skin bytes, length 0", skin.data(), 0},
      {"skin bytes, negative length", skin.data(), -1},
      {"skin bytes, one short", skin.data(), static_cast<int>(skin.size()) - 1},
      {"garbage", garbage.data(), static_cast<int>(garbage.size())},
  };
  // Asked of the system at run time, since the face colour depends on its settings.
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  for (const Case& c : cases) {
    // Applied again for every case, because the refused call before it has taken the skin off. The
    // next check proves that it is really on.
    ASSERT_EQ(ApplySkinFile(kFlat), 1);
    ASSERT_EQ(PixelIn(window.top, 300, 270), Parsed(kFlat).palette.window) << c.description;
    EXPECT_EQ(Attach()(c.data, c.length, nullptr, 0, 0, 0), 0) << c.description;
    // The earlier skin is gone: the window and its button are the system's again.
    EXPECT_EQ(PixelIn(window.top, 300, 270), face) << c.description;
    EXPECT_EQ(PixelIn(window.button, 6, 14), face) << c.description;
    EXPECT_EQ(AskColours(window.top, WM_CTLCOLORSTATIC, window.label).brush, face) << c.description;
  }
}

TEST_F(SkinLibrary, GivesOpenWindowsAndTheirControlsTheSkinsColours) {
  TestWindow window;
  const skinfile::Palette p = Parsed(kFlat).palette;
  ASSERT_EQ(ApplySkinFile(kFlat), 1);
  // Painted before the call returned: no message has been pumped since.
  EXPECT_EQ(Capture(window.top, Pumping::None).At(300, 270), p.window);

  // Labels, and check boxes further down, ask their parent with WM_CTLCOLORSTATIC; edit and list
  // boxes have messages of their own.
  const ControlColours label = AskColours(window.top, WM_CTLCOLORSTATIC, window.label);
  EXPECT_EQ(label.brush, p.window);
  EXPECT_EQ(label.text, p.text);
  const ControlColours edit = AskColours(window.top, WM_CTLCOLOREDIT, window.edit);
  EXPECT_EQ(edit.brush, p.edit);
  EXPECT_EQ(edit.text, p.editText);
  const ControlColours list = AskColours(window.top, WM_CTLCOLORLISTBOX, window.list);
  EXPECT_EQ(list.brush, p.edit);
  EXPECT_EQ(AskColours(window.top, WM_CTLCOLORSTATIC, window.check).brush, p.window);
  // Near the right end of the box, clear of its short text.
  EXPECT_EQ(PixelIn(window.edit, 150, 10), p.edit);

  // Push buttons are the library's: face inside, border around.
  EXPECT_EQ(PixelIn(window.button, 6, 14), p.face);
  // Column 0 at half height is border. The default button differs here, with the accent in place
  // of the shadow colour.
  EXPECT_EQ(PixelIn(window.button, 0, 14), p.shadow);
  EXPECT_EQ(PixelIn(window.defaultButton, 0, 14), p.accent);
  // A plain container in the system's colour takes the skin's; one with a
  // colour of its own keeps it.
  EXPECT_EQ(PixelIn(window.panel, 40, 30), p.window);
  // The middle of the 80 x 60 panel, painted by PanelProc from its own brush.
  EXPECT_EQ(PixelIn(window.redPanel, 40, 30), kOwnRed);
  // An edit box's parent answering with a white brush of its own meant the
  // system's colour; one answering yellow and red chose them.
  const ControlColours white = AskColours(window.whiteHost, WM_CTLCOLOREDIT, window.whiteEdit);
  // HostProc answers white here, and the library is expected to put the skin's edit colours in its
  // place.
  EXPECT_EQ(white.brush, p.edit);
  EXPECT_EQ(white.text, p.editText);
  const ControlColours yellow = AskColours(window.yellowHost, WM_CTLCOLOREDIT, window.yellowEdit);
  EXPECT_EQ(yellow.brush, kOwnYellow);
  EXPECT_EQ(yellow.text, kOwnRed);
  // The tab control's row: tabs in the face colour, the rest the window's.
  EXPECT_EQ(PixelIn(window.tab, 175, 5), p.window);
}

TEST_F(SkinLibrary, PushButtonsShowTheirStates) {
  TestWindow window;
  ASSERT_EQ(ApplySkinFile(kFlat), 1);
  const COLORREF normal = PixelIn(window.button, 6, 14);
  ::SendMessageW(window.button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // The states are brought about by messages sent to the button, so the real mouse plays no part.
  // Each one is undone before the next, and the normal colour is checked again, so that they do
  // not mix.
  const COLORREF hot = PixelIn(window.button, 6, 14);
  ::SendMessageW(window.button, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(PixelIn(window.button, 6, 14), normal);
  ::SendMessageW(window.button, BM_SETSTATE, TRUE, 0);
  const COLORREF pressed = PixelIn(window.button, 6, 14);
  ::SendMessageW(window.button, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(PixelIn(window.button, 6, 14), normal);
  ::EnableWindow(window.button, FALSE);
  const COLORREF disabled = PixelIn(window.button, 6, 14);
  ::EnableWindow(window.button, TRUE);
  EXPECT_NE(hot, normal);
  EXPECT_NE(pressed, normal);
  EXPECT_NE(disabled, normal);
  // Pressed must also differ from hot, or a click would not show under the mouse.
  EXPECT_NE(pressed, hot);
  // Focus, once the keyboard cues are on, draws the accent inside the border.
  const COLORREF unfocused = PixelIn(window.button, 2, 14);
  ::SendMessageW(window.top, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  ::SetFocus(window.button);
  // Without the focus the last check would compare two pictures of the same state.
  ASSERT_EQ(::GetFocus(), window.button);
  EXPECT_NE(PixelIn(window.button, 2, 14), unfocused);
}

TEST_F(SkinLibrary, WindowsCreatedLaterGetTheSkinToo) {
  const skinfile::Palette p = Parsed(kFlat).palette;
  ASSERT_EQ(ApplySkinFile(kFlat), 1);
  // Made after the only call to the library, so its colours can come only from the skin already in
  // force.
  TestWindow later(480, 40);
  EXPECT_EQ(PixelIn(later.top, 300, 270), p.window);
  EXPECT_EQ(PixelIn(later.button, 6, 14), p.face);
  EXPECT_EQ(AskColours(later.top, WM_CTLCOLORSTATIC, later.label).text, p.text);
}

TEST_F(SkinLibrary, ASecondCallRepaintsOpenWindowsAtOnce) {
  TestWindow window;
  ASSERT_EQ(ApplySkinFile(kFlat), 1);
  ASSERT_EQ(Capture(window.top).At(300, 270), Parsed(kFlat).palette.window);
  ASSERT_EQ(ApplySkinFile(kFlatOther), 1);
  const skinfile::Palette other = Parsed(kFlatOther).palette;
  // Read without pumping, so the second call itself must have repainted the window. The first skin
  // was not removed in between.
  EXPECT_EQ(Capture(window.top, Pumping::None).At(300, 270), other.window);
  EXPECT_EQ(PixelIn(window.button, 6, 14), other.face);
  EXPECT_EQ(AskColours(window.top, WM_CTLCOLORSTATIC, window.label).text, other.text);
}

TEST_F(SkinLibrary, GradientsRunDownTheWholeWindow) {
  TestWindow window;
  const skinfile::Skin skin = Parsed(24);
  ASSERT_TRUE(skin.gradient.has_value());
  ASSERT_EQ(ApplySkinFile(24), 1);
  const Picture picture = Capture(window.top);
  // SkinBackground gives the expected colour for a row of the client area. Both points share x =
  // 300, so only the height differs.
  EXPECT_EQ(picture.At(300, 2), SkinBackground(skin, 2));
  EXPECT_EQ(picture.At(300, 270), SkinBackground(skin, 270));
  EXPECT_NE(SkinBackground(skin, 2), SkinBackground(skin, 270));
  // A panel continues its parent's gradient rather than starting its own.
  EXPECT_EQ(PixelIn(window.panel, 40, 30), SkinBackground(skin, 150 + 30));
}

TEST_F(SkinLibrary, LayeredWindowsKeepTheirOwnPainting) {
  RegisterClasses();
  HWND layered = ::CreateWindowExW(WS_EX_LAYERED, L"SkinTestWindow", L"层", WS_POPUP, 0, 0, 50, 50, nullptr,
                                   nullptr, ::GetModuleHandleW(nullptr), nullptr);
  // An unchanged window procedure is the sign that the library has not hooked itself into the
  // window.
  const LONG_PTR before = ::GetWindowLongPtrW(layered, GWLP_WNDPROC);
  ASSERT_EQ(ApplySkinFile(kFlat), 1);
  EXPECT_EQ(::GetWindowLongPtrW(layered, GWLP_WNDPROC), before);
  HWND later = ::CreateWindowExW(WS_EX_LAYERED, L"SkinTestWindow", L"层", WS_POPUP, 0, 0, 50, 50, nullptr,
                                 nullptr, ::GetModuleHandleW(nullptr), nullptr);
  // Both windows are of one class and start with the same procedure, so the value noted before the
  // skin serves for this one too.
  EXPECT_EQ(::GetWindowLongPtrW(later, GWLP_WNDPROC), before);
  ::DestroyWindow(layered);
  ::DestroyWindow(later);
}

// A thread with windows and a message loop of its own.
class WindowThread {
 public:
  WindowThread() {
    // Resets itself after each wait, so the same event announces the first window and, later, the
    // second. It has to exist before the thread starts, because Main signals it.
    ready_ = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    thread_ = ::CreateThread(nullptr, 0, &Main, this, 0, &id_);
    ::WaitForSingleObject(ready_, 10000);
  }
  // WM_QUIT ends the thread's message loop, and its windows are then destroyed on the thread that
  // made them. The handles are closed after the wait, as the thread still uses them until then.
  ~WindowThread() {
    ::PostThreadMessageW(id_, WM_QUIT, 0, 0);
    ::WaitForSingleObject(thread_, 10000);
    ::CloseHandle(thread_);
    ::CloseHandle(ready_);
  }
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;

  // Opens another window on the thread; returns its button.
  HWND OpenAnother() {
    ::PostThreadMessageW(id_, WM_APP, 0, 0);
    ::WaitForSingleObject(ready_, 10000);
    // Null when the wait ran out before the thread had opened a second window.
    return later_ ? later_->button : nullptr;
  }
  // window_ points at an object on the thread's stack, valid only while its loop runs.
  HWND top() const { return window_->top; }
  HWND button() const { return window_->button; }

 private:
  static DWORD WINAPI Main(void* self) {
    auto* t = static_cast<WindowThread*>(self);
    // Created here because a window belongs to the thread that creates it and gets its messages
    // there. The pointer is stored before the event is set, so the constructor returns with it in
    // place.
    TestWindow window(480, 380);
    t->window_ = &window;
    std::unique_ptr<TestWindow> later;
    ::SetEvent(t->ready_);
    MSG m;
    // Greater than 0 ends the loop both on WM_QUIT, which gives 0, and on an error, which gives
    // -1.
    while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
      // A message posted to the thread has no window, so DispatchMessageW would deliver it
      // nowhere. It has to be handled here.
      if (!m.hwnd && m.message == WM_APP) {
        later = std::make_unique<TestWindow>(520, 420);
        t->later_ = later.get();
        ::SetEvent(t->ready_);
        continue;
      }
      ::TranslateMessage(&m);
      ::DispatchMessageW(&m);
    }
    return 0;
  }

  HANDLE ready_ = nullptr, thread_ = nullptr;
  DWORD id_ = 0;
  TestWindow* window_ = nullptr;
  TestWindow* later_ = nullptr;
};

// Waits for another thread to repaint.
COLORREF SettledPixel(HWND h, int x, int y, COLORREF wanted) {
  COLORREF c = 0;
  // Up to 100 looks, 20 ms apart, so about two seconds of waiting. The last colour seen is
  // returned even if it is the wrong one, and the failure message then shows it.
  for (int i = 0; i < 100; ++i) {
    c = PixelIn(h, x, y);
    if (c == wanted) break;
    ::Sleep(20);
  }
  return c;
}

TEST_F(SkinLibrary, ReachesTheWindowsOfOtherThreads) {
  WindowThread other;
  const skinfile::Palette p = Parsed(kFlat).palette;
  ASSERT_EQ(ApplySkinFile(kFlat), 1);
  EXPECT_EQ(SettledPixel(other.top(), 300, 270, p.window), p.window);
  EXPECT_EQ(SettledPixel(other.button(), 6, 14, p.face), p.face);
  // This window is opened on the other thread after the skin was applied, so it tests later
  // windows there as well as open ones.
  HWND laterButton = other.OpenAnother();
  ASSERT_NE(laterButton, nullptr);
  EXPECT_EQ(SettledPixel(laterButton, 6, 14, p.face), p.face);
  EXPECT_EQ(RemoveSkin(), 0);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(SettledPixel(other.top(), 300, 270, face), face);
}

TEST_F(SkinLibrary, PicturesOfAWindowInThreeSkins) {
  TestWindow window;
  ::SendMessageW(window.check, BM_SETCHECK, BST_CHECKED, 0);
  ::SendMessageW(window.list, LB_SETCURSEL, 1, 0);
  // The box is ticked and a list row selected beforehand so that the pictures show those states
  // too. Only the saving is checked; the look is left to the person viewing them.
  for (int k : {1, 24, 32}) {
    ASSERT_EQ(ApplySkinFile(k), 1);
    char name[32];
    std::snprintf(name, sizeof name, "skinlib-window-skin%02d", k);
    EXPECT_TRUE(SaveWindow(window.top, name)) << name;
  }
}

}  // namespace
