// The part of the window runtime shared by both back ends: open windows as
// instances of their forms, each control's current values, the canvas's
// record of drawing, and the interface a back end implements.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace runtime {

enum class EventKind { Clicked, Changed, Timer, MouseDown };

struct CanvasOp {
  enum Kind { Line, Ellipse, TextLine } kind;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ColorValue pen = 0;
  int penWidth = 0;
  ColorValue brush = 0xFFFFFF;
  ColorValue textColor = 0;
  int fontSize = 9;
  Text text;
};

struct ControlState {
  const ControlRow* row = nullptr;  // nullptr for the window itself
  ControlKind kind = ControlKind::Label;
  Text name;
  std::map<Property, PropertyValue> props;
  std::map<FontMember, PropertyValue> font;
  std::vector<CanvasOp> canvas;
  int writeX = 0, writeY = 0;
  long long nextDueMs = 0;     // headless timers
  std::uintptr_t native = 0;   // the back end's handle
  std::uintptr_t nativeExtra = 0;

  PropertyValue Get(Property p) const;
  int GetInt(Property p) const { return Get(p).Integer(); }
  bool HasStyle(unsigned s) const { return row && (row->style & s); }
};

struct WindowInstance {
  const Form* form = nullptr;
  ControlState self;
  std::vector<std::unique_ptr<ControlState>> controls;  // form order
  bool open = true;
  bool modal = false;
  bool shown = false;
  long long serial = 0;
  std::uintptr_t native = 0;
  std::uintptr_t nativeExtra = 0;

  ControlState* Find(std::string_view name);
  ControlState* Parent(const ControlState& child);
  std::vector<ControlState*> Children(const ControlState* parent);  // nullptr: the window
  // The place of a page among its tab control's pages, counted from 0; -1
  // for a control that is no page of a tab control.
  int PageIndex(const ControlState& page);
  // Whether a user can reach the control: it and every control it lies on
  // are enabled and shown, and a page only while its tab control shows it.
  bool InView(const ControlState& c);
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void CreateWindow(WindowInstance& w) = 0;
  virtual void ShowWindow(WindowInstance& w) = 0;
  virtual void DestroyWindow(WindowInstance& w) = 0;
  virtual void BringToFront(WindowInstance& w) = 0;
  // Runs events until done() holds.
  virtual void RunLoopUntil(const std::function<bool()>& done) = 0;
  virtual void ProcessPending() = 0;
  virtual int MessageBox(std::string_view text, MessageBoxStyle style, std::string_view title) = 0;
  [[noreturn]] virtual void EndProcess(int code) = 0;

  // A read may refresh the stored value from the native control first.
  virtual void SyncFromNative(WindowInstance& w, ControlState& c, Property p) = 0;
  // Called after the stored value changed.
  virtual void PropertyWritten(WindowInstance& w, ControlState& c, Property p) = 0;
  // Called after `appended` was joined to the end of an edit box's stored
  // text; a back end whose box keeps its own copy adds just those bytes.
  virtual void TextAppended(WindowInstance& w, ControlState& c, std::string_view /*appended*/) {
    PropertyWritten(w, c, TextProperty);
  }
  virtual void FontWritten(WindowInstance& w, ControlState& c) = 0;
  virtual void CanvasChanged(WindowInstance& w, ControlState& c, const CanvasOp* op) = 0;  // nullptr: cleared
  virtual int CanvasLineHeight(WindowInstance& w, ControlState& c) = 0;
  virtual TextExtent MeasureText(WindowInstance& w, ControlState& c, std::string_view text) = 0;
  virtual void Focus(WindowInstance& w, ControlState& c) = 0;
  virtual void Redraw(WindowInstance& w, ControlState& c) = 0;
  virtual std::uintptr_t Handle(WindowInstance& w) = 0;
};

// A control name that its window's form lacks, named by a handler or a test.
// The program goes on as though the name were a control with no values; the
// handler, where one is installed (tests install one that fails the test),
// hears of each such name.
using UnknownControlHandler = void (*)(const Form& window, std::string_view control);
void SetUnknownControlHandler(UnknownControlHandler handler);
// Reports `control` when the form has no row of that name; "" names the window.
void CheckControlName(const Form& form, std::string_view control);

void InstallBackend(Backend* backend);
Backend& CurrentBackend();

WindowInstance* FindInstance(const Form& form);
// The open instance with this serial number; nullptr once it has closed.
WindowInstance* FindBySerial(long long serial);
const std::vector<std::unique_ptr<WindowInstance>>& Instances();

// For back ends: a user's or the system's event on a control.
void DispatchEvent(WindowInstance& w, ControlState& c, EventKind kind);
// The user asks to close: asks the window's can-be-closed handler first.
bool RequestClose(WindowInstance& w);
// Closes without asking (the program ends, or the handler said yes).
void CloseInstance(WindowInstance& w);
// Frees instances closed earlier; call only where no handler of theirs runs.
void CollectClosed();
// Ends the runtime state between tests: closes every window without asking.
void ResetForTests();

// The default value of a property that was never written.
PropertyValue DefaultValue(const ControlState& c, Property p);

}  // namespace runtime
