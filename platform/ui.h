// The window runtime: forms as data, windows opened from them, control
// properties by meaning, message boxes, timers and the message loop. Two back
// ends implement it, win32 (real windows) and headless (in memory, for tests);
// handlers see only this header.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "services/number.h"
#include "services/text.h"

using Handler = void (*)();
using CloseHandler = bool (*)();

enum class ControlKind {
  Menu,              // a top-level menu or a submenu; its items name it as parent
  MenuItem,          // clicked: selected
  Button,            // clicked
  PictureButton,     // clicked; pictures for its normal and pressed looks
  Label,             // mouse-down
  TransparentLabel,  // a label through which the parent's background shows
  Edit,              // changed
  Timer,             // timer
  GroupBox,          // container: children's places count from it
  Tab,               // container of TabPage controls
  TabPage,           // container; a page of its parent Tab
  Canvas,            // a drawing surface that keeps what was drawn
  PictureBox,        // shows Picture bytes; mouse-down
  CheckBox,          // clicked
  RadioButton,       // clicked
  ComboBox,          // changed
  CheckListBox,      // changed
  ProgressBar,
  DateBox,           // changed
  MonthCalendar,     // changed
  ColorPicker,       // changed
  Hyperlink,         // clicked opens its address
  Browser,           // writing its address hands it to the system
  LunarMonthCalendar,  // changed
  LunarDateBox,        // changed
};

// Properties by meaning. The window itself is addressed with an empty control name.
enum Property {
  TextProperty,            // Text: caption, label or edit text
  LeftProperty,            // integers, pixels, relative to the parent
  TopProperty,
  WidthProperty,
  HeightProperty,
  VisibleProperty,         // 1 shown, 0 hidden
  DisabledProperty,        // 1 disabled, 0 enabled
  CheckedProperty,         // 1 checked, 0 not
  TextColorProperty,       // ColorValue
  BackgroundColorProperty, // ColorValue
  TimerPeriodProperty,     // milliseconds; 0 stops the timer
  InputModeProperty,       // InputMode
  MaximumProperty,         // progress bar / spin limit
  MinimumProperty,
  PositionProperty,        // progress bar position
  CurrentPageProperty,     // tab control: 0-based page
  SelectionStartProperty,  // edit box caret position (0-based)
  SelectedColorProperty,   // colour picker: ColorValue
  PictureProperty,         // Bytes of a GIF, JPEG, PNG or BMP
  PressedPictureProperty,  // picture button: its look while pressed
  BrowserAddressProperty,  // Text
  DateValueProperty,       // DateTime
  CalendarViewProperty,    // lunar month calendar: 1 solar, 0 lunar
  LunarYearProperty,
  LunarMonthProperty,
  LunarDayProperty,
  PenColorProperty,        // canvas
  PenWidthProperty,
  BrushColorProperty,
  FontProperty,            // members: see FontMember
  ListItemsProperty,       // combo / check list: items joined with "\r\n"
  SelectedIndexProperty,   // combo / check list: 0-based, -1 none
  AddressProperty,         // hyperlink target
  CheckedItemsProperty,    // check list: Text, one '1' (ticked) or '0' per item, in item order
  TextLimitProperty,       // edit box: the most characters the user can type; 0 no limit
};

// Members of FontProperty, read and written one at a time.
enum class FontMember { Face = 1, Height = 2, Weight = 3, Italic = 4, Size = 5 };

enum InputMode { NormalInput = 0, ReadOnlyInput = 1, IntegerTextInput = 2, PasswordInput = 3 };

// One property value: a number (integers, colours and dates are numbers too),
// a Text or Bytes.
class PropertyValue {
 public:
  PropertyValue() = default;
  PropertyValue(double v) : value_(v) {}
  PropertyValue(int v) : value_(static_cast<double>(v)) {}
  PropertyValue(long long v) : value_(static_cast<double>(v)) {}
  PropertyValue(unsigned v) : value_(static_cast<double>(v)) {}
  PropertyValue(bool v) : value_(v ? 1.0 : 0.0) {}
  PropertyValue(Text v) : value_(std::move(v)) {}
  PropertyValue(const char* v) : value_(Text(v)) {}
  PropertyValue(Bytes v) : value_(std::move(v)) {}

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsNumber() const { return std::holds_alternative<double>(value_); }
  bool IsText() const { return std::holds_alternative<Text>(value_); }
  bool IsBytes() const { return std::holds_alternative<Bytes>(value_); }

  // Conversions never fail: a Text reads as TextToNumber, a number writes as
  // NumberToText, Bytes as the text up to their first zero byte.
  double Number() const;
  std::int32_t Integer() const;
  Text AsText() const;
  Bytes AsBytes() const;

  bool operator==(const PropertyValue& other) const = default;

 private:
  std::variant<std::monostate, double, Text, Bytes> value_;
};

enum ControlStyle : unsigned {
  NoStyle = 0,
  MultiLine = 1u << 0,
  ReadOnly = 1u << 1,
  VerticalScroll = 1u << 2,
  HorizontalScroll = 1u << 3,
  Hidden = 1u << 4,
  Disabled = 1u << 5,
  Bold = 1u << 6,
  Centered = 1u << 7,      // text centred in its box
  RightAligned = 1u << 8,
  Border = 1u << 9,
  Stretch = 1u << 10,      // picture stretched over its box
  NoMargins = 1u << 11,    // an edit box's text runs to its borders: for a box its widest text fills
};
constexpr ControlStyle operator|(ControlStyle a, ControlStyle b) {
  return static_cast<ControlStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// The font columns of a control's row.
struct FontRow {
  const char* face = nullptr;  // nullptr: the runtime's default GUI font
  int height = 0;              // character height in pixels; 0 default
  int weight = 0;              // 400 normal, 700 bold; 0 default
};

// One row of a form: a control with its place and initial values.
struct ControlRow {
  ControlKind kind;
  const char* name;          // form name, unique in its window ("编辑框1")
  const char* parent = "";   // "" the window; otherwise a container's or menu's name
  int left = 0, top = 0, width = 0, height = 0;
  const char* text = "";     // caption / initial text
  Handler onEvent = nullptr; // the kind's main event (see ControlKind)
  unsigned style = NoStyle;
  FontRow font{};
  std::vector<std::pair<Property, PropertyValue>> initial{};  // further form values
  Handler onMouseDown = nullptr;  // left button pressed, where the kind has it
};

struct Form {
  const char* name;   // the window's name in the program ("MainWindow")
  const char* title;  // "" for none
  int left, top, width, height;  // outer size, as a window is measured
  std::vector<ControlRow> controls;
  Handler onCreated = nullptr;
  CloseHandler canClose = nullptr;
  std::vector<std::pair<Property, PropertyValue>> initial{};
};

using Window = const Form&;

enum ModalFlag { Modeless = 0, Modal = 1 };

enum MessageBoxStyle {
  MessageBoxOkStyle = 0,
  MessageBoxYesNoStyle = 4,
  MessageBoxInformationStyle = 64,
};
inline constexpr int OkButtonResult = 0;
inline constexpr int YesButtonResult = 5;
inline constexpr int NoButtonResult = 6;

// Windows.
void OpenWindow(Window window, ModalFlag modal);
void LoadFirstWindow(Window window);
void RunMessageLoop();
void SetExitRoutine(Handler routine);
[[noreturn]] void ExitProgram(int code);
bool IsWindowOpen(Window window);
// The native handle (an HWND on win32); 0 when the window is not open.
std::uintptr_t GetWindowHandle(Window window);
int ShowMessageBox(std::string_view text, MessageBoxStyle style);
int ShowMessageBox(std::string_view text, MessageBoxStyle style, std::string_view title);
void ProcessPendingEvents();

// Controls. A window that is not open reads as an empty value and ignores
// writes. So does a control name that the window's form lacks, which is a
// slip in the program: the runtime reports it (platform/ui_core.h), and tests
// fail on it.
PropertyValue ReadControlProperty(Window window, std::string_view control, Property property);
void WriteControlProperty(Window window, std::string_view control, Property property,
                          const PropertyValue& value);
PropertyValue ReadFontMember(Window window, std::string_view control, FontMember member);
void WriteFontMember(Window window, std::string_view control, FontMember member, const PropertyValue& value);
void MoveControl(Window window, std::string_view control, int left, int top, int width, int height);
void RedrawControl(Window window, std::string_view control);
void SetControlFocus(Window window, std::string_view control);
void AppendEditText(Window window, std::string_view control, std::string_view text);

// What `text` takes on one line in the control's own font: its width, and the
// height of a line of that font. Both 0 for an unknown control.
struct TextExtent {
  int width = 0;
  int lineHeight = 0;
};
TextExtent MeasureControlText(Window window, std::string_view control, std::string_view text);

// Canvas drawing, with the canvas's pen and brush properties.
void ClearCanvas(Window window, std::string_view canvas);
void DrawCanvasLine(Window window, std::string_view canvas, int x1, int y1, int x2, int y2);
void DrawCanvasEllipse(Window window, std::string_view canvas, int left, int top, int right, int bottom);
void WriteCanvasLine(Window window, std::string_view canvas, std::string_view text);

// Convenience for the common case.
inline Text ReadText(Window window, std::string_view control) {
  return ReadControlProperty(window, control, TextProperty).AsText();
}
inline void WriteText(Window window, std::string_view control, std::string_view text) {
  WriteControlProperty(window, control, TextProperty, PropertyValue(Text(text)));
}
