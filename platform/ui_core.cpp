/*
 * Keeps the live state of the program's windows and controls and carries out the calls that
 * handlers make on them. OpenWindow builds an instance from a static form. Later reads and writes
 * go through Locate to a control's stored values, with the installed back end asked to refresh
 * them before a read or told after a write. Events come back through DispatchEvent, which runs the
 * handlers named in the form's rows. Instances move from g_instances to g_closed on closing and
 * are freed by CollectClosed. A back end must be installed before a window is opened, because
 * CurrentBackend aborts without one.
 */
#include "platform/ui_core.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "services/datetime.h"
#include "platform/lunar_controls.h"
#include "platform/system.h"

// ---------------------------------------------------------------- values

double PropertyValue::Number() const {
  if (auto d = std::get_if<double>(&value_)) return *d;
  if (auto t = std::get_if<Text>(&value_)) return TextToNumber(*t);
  // Bytes count as 0 here; they are not parsed as text.
  return 0;
}

std::int32_t PropertyValue::Integer() const { return TruncateToInteger(Number()); }

Text PropertyValue::AsText() const {
  if (auto t = std::get_if<Text>(&value_)) return *t;
  if (auto d = std::get_if<double>(&value_)) return NumberToText(*d);
  if (auto b = std::get_if<Bytes>(&value_)) return BytesToText(*b);
  return {};
}

Bytes PropertyValue::AsBytes() const {
  if (auto b = std::get_if<Bytes>(&value_)) return *b;
  if (auto t = std::get_if<Text>(&value_)) return TextToBytes(*t);
  // A number has no byte form and gives empty bytes, whereas AsText does turn bytes into text.
  return {};
}

// Counted as the system counts it: in the UTF-16 characters it receives.
bool AddressFitsTheSystem(std::string_view address) {
  if (address.size() <= MaxSystemAddressLength) return true;  // never more characters than bytes
  return TextToWide(address).size() <= MaxSystemAddressLength;
}

namespace runtime {
namespace {

Backend* g_backend = nullptr;
std::vector<std::unique_ptr<WindowInstance>> g_instances;
// Closed instances wait here because a handler or a caller further up the stack may still hold a
// reference to them.
std::vector<std::unique_ptr<WindowInstance>> g_closed;
// Only ever counts up, also across ResetForTests, so a serial number kept over a nested loop
// cannot match a later window.
long long g_serial = 0;
Handler g_exitRoutine = nullptr;
bool g_exitRoutineRan = false;

UnknownControlHandler g_unknownControlHandler = nullptr;

void ReportUnknownControl(const Form& form, std::string_view control) {
  if (g_unknownControlHandler) g_unknownControlHandler(form, control);
}

// The control by its name, checked against the form whether or not the
// window is open.
ControlState* Locate(const Form& form, std::string_view control, WindowInstance** owner = nullptr) {
  WindowInstance* w = FindInstance(form);
  if (!w) {
    // A misspelt name is reported even while the window is closed, but a correct one gives nullptr
    // too, so callers must treat nullptr as nothing to do.
    CheckControlName(form, control);
    return nullptr;
  }
  if (owner) *owner = w;
  // The empty name stands for the window itself, so the same property calls serve windows and
  // controls.
  if (control.empty()) return &w->self;
  ControlState* c = w->Find(control);
  if (!c) ReportUnknownControl(form, control);
  return c;
}

void Apply(ControlState& c, const std::vector<std::pair<Property, PropertyValue>>& values) {
  for (const auto& [p, v] : values) c.props[p] = v;
}

void InitFromRow(ControlState& c, const ControlRow& row) {
  // Only the address is kept: the form and its rows must outlive every instance made from them.
  c.row = &row;
  c.kind = row.kind;
  c.name = row.name;
  c.props[TextProperty] = Text(row.text);
  c.props[LeftProperty] = row.left;
  c.props[TopProperty] = row.top;
  c.props[WidthProperty] = row.width;
  c.props[HeightProperty] = row.height;
  c.props[VisibleProperty] = (row.style & Hidden) ? 0 : 1;
  c.props[DisabledProperty] = (row.style & Disabled) ? 1 : 0;
  if (row.kind == ControlKind::Edit) {
    c.props[InputModeProperty] = (row.style & ReadOnly) ? static_cast<int>(ReadOnlyInput)
                                                         : static_cast<int>(NormalInput);
  }
  // A missing face or a zero height is left out of the map, so that ReadFontMember falls back to
  // its own defaults.
  if (row.font.face) c.font[FontMember::Face] = Text(row.font.face);
  if (row.font.height) c.font[FontMember::Height] = row.font.height;
  // An explicit weight wins over the Bold style: 600 with Bold stays 600, 0 with Bold becomes 700,
  // and 0 without it 400.
  c.font[FontMember::Weight] = row.font.weight ? row.font.weight : ((row.style & Bold) ? 700 : 400);
  // Comes after the fixed columns so that the row's initial values override them, and before the
  // lunar step, which has to see a day given there.
  Apply(c, row.initial);
  // A lunar control holds a covered day from the start: the form's, or today.
  if (IsLunarControl(row.kind)) {
    auto day = c.props.find(DateValueProperty);
    c.props[DateValueProperty] = day == c.props.end()
                                     ? InitialLunarControlDay()
                                     : KeepLunarControlDay(day->second.Number(), InitialLunarControlDay());
  }
}

}  // namespace

// Looks up without inserting, so reading a property that was never written leaves the map as it
// was.
PropertyValue ControlState::Get(Property p) const {
  auto it = props.find(p);
  return it != props.end() ? it->second : DefaultValue(*this, p);
}

PropertyValue DefaultValue(const ControlState& c, Property p) {
  switch (p) {
    case TextProperty:
    case BrowserAddressProperty:
    case AddressProperty:
    case ListItemsProperty:
    case CheckedItemsProperty:
      return Text();
    case PictureProperty:
    case PressedPictureProperty:
      return Bytes();
    case VisibleProperty:
      return 1;
    case MaximumProperty:
      // Without a written maximum a progress bar runs to 100; other kinds report 0.
      return c.kind == ControlKind::ProgressBar ? 100 : 0;
    case PenColorProperty:
    case TextColorProperty:
      return 0;
    case BrushColorProperty:
    case BackgroundColorProperty:
      return c.kind == ControlKind::Edit ? 0xFFFFFF : -1;  // -1: the system's colour
    case PenWidthProperty:
      return 1;
    case SelectedIndexProperty:
      return -1;
    case CalendarViewProperty:
      return 1;
    default:
      return 0;
  }
}

// Names are compared exactly, and the first match in form order wins, so a second control with the
// same name cannot be reached by name.
ControlState* WindowInstance::Find(std::string_view name) {
  for (auto& c : controls)
    if (c->name == name) return c.get();
  return nullptr;
}

// Gives nullptr for the window itself, for a control lying directly on the window, and for a
// parent name that the form lacks.
ControlState* WindowInstance::Parent(const ControlState& child) {
  if (!child.row || !*child.row->parent) return nullptr;
  return Find(child.row->parent);
}

std::vector<ControlState*> WindowInstance::Children(const ControlState* parent) {
  std::vector<ControlState*> out;
  for (auto& c : controls) {
    const char* p = c->row->parent;
    // A row that names itself as its parent is not counted among its own children. With no parent
    // given, only rows with an empty parent name match.
    if (parent ? (c->name != parent->name && parent->name == p) : !*p) out.push_back(c.get());
  }
  return out;
}

int WindowInstance::PageIndex(const ControlState& page) {
  int index = 0;
  for (ControlState* other : Children(Parent(page))) {
    if (other == &page) return index;
    // Only pages move the count. With children page A, a label and page B, A gets 0 and B gets 1.
    if (other->kind == ControlKind::TabPage) ++index;
  }
  return -1;
}

bool WindowInstance::InView(const ControlState& c) {
  // Climbs from the control through its parents and stops below the window, whose own visible and
  // disabled values are not consulted here.
  for (const ControlState* p = &c; p; p = Parent(*p)) {
    if (p->GetInt(DisabledProperty) || !p->GetInt(VisibleProperty)) return false;
    if (p->kind == ControlKind::TabPage) {
      const ControlState* tab = Parent(*p);
      if (tab && tab->kind == ControlKind::Tab && tab->GetInt(CurrentPageProperty) != PageIndex(*p)) return false;
    }
    // A row that names itself as parent would otherwise keep this loop running forever.
    if (Parent(*p) == p) break;
  }
  return true;
}

void SetUnknownControlHandler(UnknownControlHandler handler) { g_unknownControlHandler = handler; }

void CheckControlName(const Form& form, std::string_view control) {
  if (control.empty()) return;
  for (const ControlRow& row : form.controls)
    if (row.name == control) return;
  ReportUnknownControl(form, control);
}

void InstallBackend(Backend* backend) { g_backend = backend; }

Backend& CurrentBackend() {
  if (!g_backend) std::abort();  // no back end: a build error, not a user's
  return *g_backend;
}

WindowInstance* FindInstance(const Form& form) {
  // Forms are told apart by address, not by content. The open test hides a window that
  // CloseInstance is still taking down, since it stays in the list until the back end has
  // destroyed it.
  for (auto& w : g_instances)
    if (w->open && w->form == &form) return w.get();
  return nullptr;
}

const std::vector<std::unique_ptr<WindowInstance>>& Instances() { return g_instances; }

WindowInstance* FindBySerial(long long serial);

void DispatchEvent(WindowInstance& w, ControlState& c, EventKind kind) {
  // The window's own state has no row and therefore no handlers to run.
  if (!w.open || !c.row) return;
  // Mouse presses have a handler of their own; clicks, changes and timer events share onEvent.
  Handler h = kind == EventKind::MouseDown ? c.row->onMouseDown : c.row->onEvent;
  if (kind == EventKind::Clicked) {
    // Check boxes turn over on a click before their handler sees them.
    if (c.kind == ControlKind::CheckBox) c.props[CheckedProperty] = c.GetInt(CheckedProperty) ? 0 : 1;
    if (c.kind == ControlKind::Hyperlink) {
      // A link box without an address is only a caption: nothing to open.
      const Text address = c.Get(AddressProperty).AsText();
      if (!address.empty()) OpenUrl(address);
    }
  }
  // Runs last because the handler may close the window, and a nested loop may then free it:
  // nothing may touch w or c after this call.
  if (h) h();
}

WindowInstance* FindBySerial(long long serial) {
  for (auto& w : g_instances)
    if (w->open && w->serial == serial) return w.get();
  return nullptr;
}

bool RequestClose(WindowInstance& w) {
  // True means that the window is closed on return, also when it already was; false means only
  // that canClose refused.
  if (!w.open) return true;
  // The question may run a nested loop in which this instance goes away, so
  // it is found again afterwards by its serial number.
  const long long serial = w.serial;
  if (w.form->canClose && !w.form->canClose()) return false;
  if (WindowInstance* still = FindBySerial(serial)) CloseInstance(*still);
  return true;
}

void CloseInstance(WindowInstance& w) {
  if (!w.open) return;
  // Cleared before the back end is called, so that a second close arriving during the destruction
  // returns at once and lookups no longer find the window.
  w.open = false;
  CurrentBackend().DestroyWindow(w);
  // Searched only after DestroyWindow has returned, so no iterator is held across a call that
  // might change the list.
  auto it = std::find_if(g_instances.begin(), g_instances.end(), [&](auto& p) { return p.get() == &w; });
  if (it != g_instances.end()) {
    g_closed.push_back(std::move(*it));
    g_instances.erase(it);
  }
}

// References to closed instances end here. The Win32 loop calls this before each message, nested
// loops included, which is why code that has run a handler looks its window up again.
void CollectClosed() { g_closed.clear(); }

// Each close takes one window off the list, the newest first, which ends the loop. The installed
// back end, the unknown-name handler and the serial counter stay as they are.
void ResetForTests() {
  while (!g_instances.empty()) CloseInstance(*g_instances.back());
  g_closed.clear();
  g_exitRoutine = nullptr;
  g_exitRoutineRan = false;
}

}  // namespace runtime

using namespace runtime;

// ---------------------------------------------------------------- windows

void OpenWindow(Window form, ModalFlag modal) {
  // A form has at most one open instance. Opening it again only raises that window and returns at
  // once, even when Modal is asked for.
  if (WindowInstance* existing = FindInstance(form)) {
    CurrentBackend().BringToFront(*existing);
    return;
  }
  auto inst = std::make_unique<WindowInstance>();
  WindowInstance& w = *inst;
  w.form = &form;
  w.modal = modal == Modal;
  w.serial = ++g_serial;
  w.self.kind = ControlKind::Label;
  w.self.props[TextProperty] = Text(form.title);
  w.self.props[LeftProperty] = form.left;
  w.self.props[TopProperty] = form.top;
  w.self.props[WidthProperty] = form.width;
  w.self.props[HeightProperty] = form.height;
  w.self.props[VisibleProperty] = 1;
  // Placed after the form's own columns, so an initial value may replace the title, the position
  // or the visibility set above.
  for (const auto& [p, v] : form.initial) w.self.props[p] = v;
  for (const ControlRow& row : form.controls) {
    // A parent that the form lacks would leave the control on the window.
    CheckControlName(form, row.parent);
    auto c = std::make_unique<ControlState>();
    InitFromRow(*c, row);
    // Each control is allocated on its own, so pointers to it stay valid while the vector grows.
    w.controls.push_back(std::move(c));
  }
  // The instance must be listed before the back end and onCreated run, or their calls on this form
  // would find no open window. The reference w stays good, because only the owning pointer moves.
  g_instances.push_back(std::move(inst));
  // Handlers below may run nested loops in which the window closes and is
  // freed: after each, it is found again by its serial number.
  const long long serial = w.serial;
  CurrentBackend().CreateWindow(w);
  if (form.onCreated) form.onCreated();
  WindowInstance* shown = FindBySerial(serial);
  // onCreated may set the visible property to 0, and the window then stays hidden until it is
  // written again.
  if (shown && shown->self.GetInt(VisibleProperty)) CurrentBackend().ShowWindow(*shown);
  // If the window closed during onCreated, the condition already holds and the loop returns
  // without waiting for an event.
  if (modal == Modal) CurrentBackend().RunLoopUntil([serial] { return FindBySerial(serial) == nullptr; });
}

void LoadFirstWindow(Window window) { OpenWindow(window, Modeless); }

void RunMessageLoop() {
  // Hidden windows count as well: the loop goes on until every instance has been closed.
  CurrentBackend().RunLoopUntil([] { return g_instances.empty(); });
}

void SetExitRoutine(Handler routine) { g_exitRoutine = routine; }

void ExitProgram(int code) {
  if (!g_exitRoutineRan) {
    // Set before the call, so an exit routine that itself calls ExitProgram goes straight on to
    // end the process instead of running again.
    g_exitRoutineRan = true;
    if (g_exitRoutine) g_exitRoutine();
  }
  CurrentBackend().EndProcess(code);
  std::abort();  // a back end's EndProcess never returns
}

bool IsWindowOpen(Window window) { return FindInstance(window) != nullptr; }

std::uintptr_t GetWindowHandle(Window window) {
  WindowInstance* w = FindInstance(window);
  return w ? CurrentBackend().Handle(*w) : 0;
}

int ShowMessageBox(std::string_view text, MessageBoxStyle style) {
  return CurrentBackend().MessageBox(text, style, "Quillora");
}

int ShowMessageBox(std::string_view text, MessageBoxStyle style, std::string_view title) {
  return CurrentBackend().MessageBox(text, style, title);
}

void ProcessPendingEvents() { CurrentBackend().ProcessPending(); }

// ---------------------------------------------------------------- controls

PropertyValue ReadControlProperty(Window window, std::string_view control, Property property) {
  WindowInstance* w = nullptr;
  ControlState* c = Locate(window, control, &w);
  // An unknown name or a closed window gives an empty PropertyValue, not the property's entry in
  // DefaultValue.
  if (!c) return {};
  if (IsLunarControl(c->kind) && IsLunarPart(property)) {
    // The lunar date follows the selected day, as the user left it.
    CurrentBackend().SyncFromNative(*w, *c, DateValueProperty);
    return LunarPartOf(c->Get(DateValueProperty).Number(), property);
  }
  // The stored value can lag behind what the user typed or moved, so the refresh has to come
  // before Get.
  CurrentBackend().SyncFromNative(*w, *c, property);
  return c->Get(property);
}

void WriteControlProperty(Window window, std::string_view control, Property property,
                          const PropertyValue& value) {
  WindowInstance* w = nullptr;
  ControlState* c = Locate(window, control, &w);
  if (!c) return;
  PropertyValue stored = value;
  switch (property) {
    case TextProperty:
    case BrowserAddressProperty:
    case AddressProperty:
    case ListItemsProperty:
    case CheckedItemsProperty:
      stored = value.AsText();
      break;
    case PictureProperty:
    case PressedPictureProperty:
      stored = value.AsBytes();
      break;
    default:
      // Text written to a numeric property is converted once here; numbers and bytes are kept as
      // they come.
      stored = value.IsText() ? PropertyValue(value.Number()) : value;
  }
  if (IsLunarControl(c->kind)) {
    // The lunar parts are read from the day; the day stays within the covered ones.
    if (IsLunarPart(property)) return;
    if (property == DateValueProperty)
      stored = KeepLunarControlDay(stored.Number(), c->Get(DateValueProperty).Number());
  }
  // Stored before the back end is told, because PropertyWritten passes only the property's name
  // and the back end reads the new value from the control's state.
  c->props[property] = stored;
  CurrentBackend().PropertyWritten(*w, *c, property);
  // A browser box shows nothing itself: the system's handler takes the address.
  if (property == BrowserAddressProperty && c->kind == ControlKind::Browser) OpenUrl(stored.AsText());
}

PropertyValue ReadFontMember(Window window, std::string_view control, FontMember member) {
  ControlState* c = Locate(window, control);
  if (!c) return {};
  auto it = c->font.find(member);
  if (it != c->font.end()) return it->second;
  // Size falls back to 9 and the other numeric members to 0. The window itself gets no font
  // entries when opened, so even its weight reads 0 until written.
  return member == FontMember::Face ? PropertyValue(Text()) : PropertyValue(member == FontMember::Size ? 9 : 0);
}

void WriteFontMember(Window window, std::string_view control, FontMember member, const PropertyValue& value) {
  WindowInstance* w = nullptr;
  ControlState* c = Locate(window, control, &w);
  if (!c) return;
  c->font[member] = member == FontMember::Face ? PropertyValue(value.AsText()) : PropertyValue(value.Number());
  CurrentBackend().FontWritten(*w, *c);
}

TextExtent MeasureControlText(Window window, std::string_view control, std::string_view text) {
  WindowInstance* w = nullptr;
  ControlState* c = Locate(window, control, &w);
  if (!c) return {};
  return CurrentBackend().MeasureText(*w, *c, text);
}

void MoveControl(Window window, std::string_view control, int left, int top, int width, int height) {
  WindowInstance* w = nullptr;
  ControlState* c = Locate(window, control, &w);
  if (!c) return;
  c->props[LeftProperty] = left;
  c->props[TopProperty] = top;
  c->props[WidthProperty] = width;
  c->props[HeightProperty] = height;
  // One notice stands for the whole move, after all four values are stored. The Win32 back end
  // applies position and size together for LeftProperty, while for WidthProperty it would change
  // only the size of a window.
  CurrentBackend().PropertyWritten(*w, *c, LeftProperty);
}

void RedrawControl(Window window, std::string_view control) {
  WindowInstance* w = nullptr;
  ControlState* c = Locate(window, control, &w);
  if (c) CurrentBackend().Redraw(*w, *c);
}

void SetControlFocus(Window window, std::string_view control) {
  WindowInstance* w = nullptr;
  ControlState* c = Locate(window, control, &w);
  if (c) CurrentBackend().Focus(*w, *c);
}

// The box is the accumulator: what it shows now, the user's edits included,
// with `text` behind it. The back end adds only the new bytes, so a box that
// grows by many appends is laid out once, not once per append.
void AppendEditText(Window window, std::string_view control, std::string_view text) {
  WindowInstance* w = nullptr;
  ControlState* c = Locate(window, control, &w);
  if (!c) return;
  if (c->kind != ControlKind::Edit) {
    // Other kinds have no append path: the text is read, joined and written back whole.
    WriteText(window, control, ReadText(window, control) + Text(text));
    return;
  }
  // Without this refresh the user's typing would be lost. With "ab" stored, "abc" in the box and
  // "d" to append, the result is "abcd".
  CurrentBackend().SyncFromNative(*w, *c, TextProperty);
  c->props[TextProperty] = c->Get(TextProperty).AsText() + Text(text);
  CurrentBackend().TextAppended(*w, *c, text);
}

// ---------------------------------------------------------------- canvas

namespace {

ControlState* LocateCanvas(Window window, std::string_view canvas, WindowInstance** w) {
  ControlState* c = Locate(window, canvas, w);
  // A control of another kind is treated like a missing one, so drawing calls on it do nothing.
  return (c && c->kind == ControlKind::Canvas) ? c : nullptr;
}

// A colour property as a ColorValue: its low three bytes; anything that is no
// colour (negative for "the system's", NaN, out of range) gives `fallback`.
ColorValue ColorOf(double value, ColorValue fallback) {
  // Written as a negated comparison so that NaN, which fails every comparison, is caught too.
  // Converting a double outside the 32-bit range would be undefined, hence the test before the
  // cast.
  if (!(value >= 0) || value > 4294967295.0) return fallback;
  return static_cast<ColorValue>(value) & 0xFFFFFFu;
}

// Copies the canvas's current colours and pen width into the record, so later property changes
// leave earlier drawing alone. An unwritten brush reads -1 from DefaultValue, which ColorOf turns
// into white.
CanvasOp PenOp(const ControlState& c, CanvasOp::Kind kind) {
  CanvasOp op{};
  op.kind = kind;
  op.pen = ColorOf(c.Get(PenColorProperty).Number(), 0);
  op.penWidth = c.GetInt(PenWidthProperty);
  op.brush = ColorOf(c.Get(BrushColorProperty).Number(), 0xFFFFFF);
  op.textColor = ColorOf(c.Get(TextColorProperty).Number(), 0);
  return op;
}

}  // namespace

void ClearCanvas(Window window, std::string_view canvas) {
  WindowInstance* w = nullptr;
  ControlState* c = LocateCanvas(window, canvas, &w);
  if (!c) return;
  c->canvas.clear();
  // Text written after a clear starts again at the top left corner.
  c->writeX = c->writeY = 0;
  CurrentBackend().CanvasChanged(*w, *c, nullptr);
}

namespace {

// A line or an ellipse with the canvas's pen and brush, kept and drawn.
void DrawShape(Window window, std::string_view canvas, CanvasOp::Kind kind, int x1, int y1, int x2, int y2) {
  WindowInstance* w = nullptr;
  ControlState* c = LocateCanvas(window, canvas, &w);
  if (!c) return;
  CanvasOp op = PenOp(*c, kind);
  op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
  c->canvas.push_back(op);
  // The pointer is good only during this call: the next push_back may move the records.
  CurrentBackend().CanvasChanged(*w, *c, &c->canvas.back());
}

}  // namespace

void DrawCanvasLine(Window window, std::string_view canvas, int x1, int y1, int x2, int y2) {
  DrawShape(window, canvas, CanvasOp::Line, x1, y1, x2, y2);
}

void DrawCanvasEllipse(Window window, std::string_view canvas, int left, int top, int right, int bottom) {
  DrawShape(window, canvas, CanvasOp::Ellipse, left, top, right, bottom);
}

void WriteCanvasLine(Window window, std::string_view canvas, std::string_view text) {
  WindowInstance* w = nullptr;
  ControlState* c = LocateCanvas(window, canvas, &w);
  if (!c) return;
  const int fontSize = ReadFontMember(window, canvas, FontMember::Size).Integer();
  // Each "\r\n" starts a new line at the left edge; the text ends its line.
  size_t start = 0;
  // "a\r\nb" makes two records and moves writeY down by two line heights. A trailing "\r\n" adds
  // an empty last record, and empty text still uses up one line.
  while (true) {
    const size_t brk = text.find("\r\n", start);
    const std::string_view piece = text.substr(start, brk == std::string_view::npos ? text.npos : brk - start);
    CanvasOp op = PenOp(*c, CanvasOp::TextLine);
    op.x1 = c->writeX;
    op.y1 = c->writeY;
    op.fontSize = fontSize;
    op.text = Text(piece);
    c->canvas.push_back(op);
    CurrentBackend().CanvasChanged(*w, *c, &c->canvas.back());
    c->writeX = 0;
    c->writeY += CurrentBackend().CanvasLineHeight(*w, *c);
    if (brk == std::string_view::npos) break;
    start = brk + 2;
  }
}
