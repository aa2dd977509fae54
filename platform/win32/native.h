// Inside the win32 back end: what each open window and control owns natively,
// and the functions the back end's files share. Nothing outside
// platform/win32/ includes this.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing.h"
#include "platform/ui_core.h"
#include "platform/win32/handles.h"
#include "platform/win32/windows_api.h"

namespace win32 {

// ---------------------------------------------------------------- text

// Code page 936 to UTF-16 and back, by the runtime's own tables.
std::wstring Wide(std::string_view text);
Text Narrow(std::wstring_view wide);
std::wstring WindowText(HWND window);
// File names given in UTF-8 (test paths).
std::wstring WideFromUtf8(std::string_view utf8);

// A stored colour, or nullopt for -1 and other values that mean "the system's".
std::optional<COLORREF> ColorOf(const PropertyValue& value);

// ---------------------------------------------------------------- pictures

// A decoded picture: a top-down 32-bit DIB section with premultiplied alpha,
// so that PNG and GIF transparency blends onto whatever lies beneath.
struct Picture {
  UniqueBitmap bitmap;
  int width = 0, height = 0;
  explicit operator bool() const { return static_cast<bool>(bitmap); }
};

void EnsureGdiplus();
// Empty when the bytes are no picture GDI+ can read.
Picture DecodePicture(const Bytes& bytes);
void DrawPicture(HDC dc, const Picture& picture, const RECT& box, bool stretch);
// A 32-bit top-down DIB section; `bits` points at its pixels.
UniqueBitmap MakeDib(int width, int height, void** bits);
bool SavePng(HBITMAP bitmap, const std::wstring& path);

// ---------------------------------------------------------------- controls

struct NativeWindow;

// The canvas's memory bitmap, selected into its own DC for the canvas's life.
struct CanvasSurface {
  UniqueBitmap bitmap;
  UniqueMemoryDC dc;
  SelectedObject selection;  // declared last: puts the DC's bitmap back first
  std::uint32_t* bits = nullptr;
  int width = 0, height = 0;
};

struct NativeControl {
  NativeWindow* owner = nullptr;
  runtime::ControlState* state = nullptr;
  ControlKind kind = ControlKind::Label;
  UINT id = 0;             // control id, menu command or timer id
  HWND hwnd = nullptr;     // the control itself
  HWND outer = nullptr;    // what is moved and shown (a group box's container)
  HWND frame = nullptr;    // a group box's frame inside its container
  HWND spin = nullptr;     // an edit box's up-down arrows
  HMENU menu = nullptr;    // Menu: its popup; MenuItem: the menu holding it
  UniqueFont font;         // null: the default GUI font
  UniqueBrush background;  // null: the parent's or the system's
  Picture picture, pressedPicture;
  std::unique_ptr<CanvasSurface> canvas;
  int muted = 0;       // >0 while we write to the control ourselves
  bool textPending = false;  // Edit: hidden, its stored text not yet handed to it
  int pageIndex = -1;  // TabPage: its place among the tab's pages
  COLORREF customColor = 0;
  bool hasCustomColor = false;
  int lastColorIndex = -1;

  const ControlRow& row() const { return *state->row; }
  bool HasStyle(unsigned style) const { return state->HasStyle(style); }
  NativeControl* Parent() const;
};

struct NativeWindow {
  runtime::WindowInstance* instance = nullptr;
  UniqueBrush background;
  HMENU bar = nullptr;       // the menu bar; the window frees it once set
  HWND lastFocus = nullptr;  // given back when the window is active again
  UniqueMenu pendingBar;     // ours until SetMenu takes it
  std::vector<std::unique_ptr<NativeControl>> controls;
  UniqueWindow hwnd;  // last: destroyed first, before the fonts and brushes its controls use

  NativeControl* Of(runtime::ControlState& c) const {
    return reinterpret_cast<NativeControl*>(c.nativeExtra);
  }
};

// Writes to a control that must not look like the user's doing.
class Mute {
 public:
  explicit Mute(NativeControl& c) : c_(c) { ++c_.muted; }
  Mute(const Mute&) = delete;
  Mute& operator=(const Mute&) = delete;
  ~Mute() { --c_.muted; }

 private:
  NativeControl& c_;
};

// Posted by a colour picker to its parent: open the colour dialog for it.
constexpr UINT kChooseColorMessage = WM_APP + 20;

// controls.cpp
void CreateControls(NativeWindow& window);
void WriteNative(NativeControl& c, Property p);
void ReadNative(NativeControl& c, Property p);
// An edit box's stored text grew at its end.
void AppendNative(NativeControl& c);
void ApplyFont(NativeControl& c);
HFONT FontOf(const NativeControl& c);
void UpdateTabPages(NativeControl& tab);
// Repaints what lies under a control, for transparent labels.
void RepaintUnder(NativeControl& c);
// Every property the user can change, into the stored values.
void SyncAll(NativeControl& c);

// Events, decoded by the window procedures.
void OnCommand(NativeControl& c, UINT code);
LRESULT OnNotify(NativeControl& c, const NMHDR& header);
// Null: let the system answer.
HBRUSH OnControlColor(NativeControl& c, HDC dc);
void OnDrawItem(NativeControl& c, const DRAWITEMSTRUCT& item);
void OnMeasureItem(NativeControl& c, MEASUREITEMSTRUCT& item);
void OnChooseCustomColor(NativeControl& c);
void OnTimer(NativeControl& c);
void PaintPanel(NativeControl& c, HDC dc, const RECT& client);
HBRUSH BackgroundBrush(const NativeControl* c);  // null control: its window's
HBRUSH WindowBrush(NativeWindow& w);

// canvas.cpp
void MakeCanvasSurface(NativeControl& c);
void ClearCanvasSurface(NativeControl& c);
void DrawCanvasOp(NativeControl& c, const runtime::CanvasOp& op);
int CanvasTextHeight(NativeControl& c);
void ResizeCanvasSurface(NativeControl& c, int width, int height);

// window_proc.cpp
extern const wchar_t kWindowClass[];
extern const wchar_t kPanelClass[];
void RegisterWindowClasses();
// Tab and Shift+Tab between a window's controls; true when it moved the focus.
bool HandleTabKey(const MSG& msg);
// The subclass shared by edits, statics, list boxes: filters and mouse-down.
LRESULT CALLBACK ControlSubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

// backend.cpp: where handles and ids lead.
UINT NewControlId(NativeControl* c);
void ForgetControlId(UINT id);
void RememberHandle(HWND window, NativeControl* c);
NativeControl* ControlById(UINT id);
NativeControl* ControlByHandle(HWND window);
NativeWindow* WindowByHandle(HWND window);
HINSTANCE ModuleInstance();
HFONT DefaultGuiFont();
std::wstring DefaultFontFace();
// Whether the visual styles are on (ApplyVisualStyle).
bool VisualStylesOn();
void ApplyVisualStyleToAll(bool on);

// The back end installed for the whole process, and what a driver needs of it.
class Win32Backend;
Win32Backend& TheBackend();
// Windows of every open instance, for the driver and the services.
std::vector<HWND> ProgramWindows();
// The program ended while a driver ran it: keep the stored values, drop the
// native windows (they die with the GUI thread).
void DetachAllWindows();
void ForgetGuiThreadLoops();

// driver.cpp: what the back end asks of a running driver.
struct DriverLink {
  DWORD guiThread = 0;
  HWND window = nullptr;  // the driver's message-only window
};
// Null when no driver runs the program.
const DriverLink* ActiveDriverLink();
void NoteMessageBox(const ShownMessageBox* box);  // null: the box is gone
[[noreturn]] void EndGuiThread(int code);

}  // namespace win32
