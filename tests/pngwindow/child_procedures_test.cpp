// The window procedures of typed children: a state-image button's states
// for the message sequences that matter, a text box composing its window
// after each edit, and the caret state following the focus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pngwindow/child_drawing.h"
#include "pngwindow/composition.h"
#include "pngwindow/png_control.h"
#include "pngwindow/window_properties.h"
#include "tests/pngwindow/toolkit_test_support.h"

namespace {

// Differs from every state listed in the sequences, so it cannot be taken for a stored one.
constexpr int kNoChange = -1;

struct Step {
  UINT message;
  int state;  // the stored state after the message, kNoChange when nothing is stored or composed
};

// The steps run in order on one button, so each starts from the state the step before it left
// behind.
struct ButtonCase {
  const char* description;
  std::vector<Step> steps;
};

class ButtonStateTest : public testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonStateTest, StatesAndCompositionsFollowTheMessages) {
  TestWindow window(120, 60);
  HWND button = window.AddChild(L"BUTTON", 10, 10, 60, 30, StateImageButtonChild, L"按钮");
  // Declared after the window, so it is destroyed first, while the window still exists.
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  control.SubclassChildren();
  for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
    const Step& step = GetParam().steps[i];
    const int before = GetDrawState(button);
    // The counter runs on across tests and windows, so only the difference over a single message
    // says anything.
    const long long composed = CountedCompositions().composed;
    // The press carries MK_LBUTTON as a real one would, and the point 5, 5 lies inside the 60x30
    // button.
    SendMessageW(button, step.message, step.message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(5, 5));
    const bool stored = step.state != kNoChange;
    EXPECT_EQ(GetDrawState(button), stored ? step.state : before) << "step " << i;
    // A stored state goes with exactly one composition, even when the value stored equals the old
    // one; a message that stores nothing composes nothing.
    EXPECT_EQ(CountedCompositions().composed - composed, stored ? 1 : 0) << "step " << i;
  }
  // The button's own handling of a press captures the mouse. Some sequences end without a release,
  // and the capture would otherwise carry over into the next test.
  ReleaseCapture();
}

// A release gives 1 only if the button is in state 2 at that moment, and 0 otherwise. So press,
// leave, come back, release runs 2, 0, 1, 0: leaving has already dropped the press. A move stores
// 1 from state 0 but does nothing in state 1 or 2, which keeps a stream of moves from composing
// the window each time. Leave and press have no such test and store again when repeated.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonStateTest,
    testing::Values(
        ButtonCase{
            "HoverThenLeave",
            {{WM_MOUSEMOVE, 1}, {WM_MOUSEMOVE, kNoChange}, {WM_MOUSEMOVE, kNoChange}, {WM_MOUSELEAVE, 0}}},
        ButtonCase{"Click", {{WM_LBUTTONDOWN, 2}, {WM_LBUTTONUP, 1}}},
        ButtonCase{"ReleaseWithoutPressInNormal", {{WM_LBUTTONUP, 0}}},
        ButtonCase{"ReleaseWithoutPressUnderTheMouse", {{WM_MOUSEMOVE, 1}, {WM_LBUTTONUP, 0}}},
        ButtonCase{"PressLeaveComeBackRelease",
                   {{WM_LBUTTONDOWN, 2}, {WM_MOUSELEAVE, 0}, {WM_MOUSEMOVE, 1}, {WM_LBUTTONUP, 0}}},
        ButtonCase{"MoveWhilePressedChangesNothing", {{WM_LBUTTONDOWN, 2}, {WM_MOUSEMOVE, kNoChange}}},
        ButtonCase{"RepeatedMessagesStoreAndComposeAgain",
                   {{WM_MOUSELEAVE, 0}, {WM_LBUTTONDOWN, 2}, {WM_LBUTTONDOWN, 2}}},
        ButtonCase{"OtherMessagesPassAlone", {{WM_KEYDOWN, kNoChange}, {WM_RBUTTONDOWN, kNoChange}}}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(ButtonChildProcedure, PreviousProcedureStillGetsEveryMessage) {
  TestWindow window(120, 60);
  HWND button = window.AddChild(L"BUTTON", 10, 10, 60, 30, StateImageButtonChild, L"按钮");
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  control.SubclassChildren();
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // BM_GETSTATE is answered by the system's button, which shows as pushed only if the press was
  // passed on to it as well.
  EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) << "the button itself saw the press";
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  wchar_t text[16] = {};
  GetWindowTextW(button, text, 16);
  EXPECT_EQ(std::wstring(text), L"按钮");
}

TEST(ButtonChildProcedure, DisablingShowsTheDisabledPictureAndEnablingTheNormalOne) {
  TestWindow window(120, 60);
  HWND button = window.AddChild(L"BUTTON", 10, 10, 60, 30, StateImageButtonChild);
  ImageHandle normal = SolidImage(60, 30, 0xFFFF0000), disabled = SolidImage(60, 30, 0xFF808080);
  SetChildImage(button, prop::NormalImage, normal.get());
  SetChildImage(button, prop::DisableImage, disabled.get());
  SetChildProperty(button, prop::BackType, StretchPlacement);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  control.SubclassChildren();
  // EnableWindow sends WM_ENABLE to the button before it returns, so the new state can be read at
  // once.
  EnableWindow(button, FALSE);
  EXPECT_EQ(GetDrawState(button), DisabledState);
  // The button covers x 10 to 70 and y 10 to 40, so 40, 25 is its centre.
  EXPECT_EQ(ComposedPixels(window.get()).at(40, 25), 0xFF808080u);
  // A mouse message reaches a disabled button the same as an enabled one.
  SendMessageW(button, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(GetDrawState(button), MouseOverState);
  // The stored state is mouse-over at this point, not disabled; enabling sets it to normal
  // whatever it was before.
  EnableWindow(button, TRUE);
  EXPECT_EQ(GetDrawState(button), NormalState);
  EXPECT_EQ(ComposedPixels(window.get()).at(40, 25), 0xFFFF0000u);
  // Without a disabled picture, the normal one shows.
  RemovePropA(button, prop::DisableImage);
  EnableWindow(button, FALSE);
  EXPECT_EQ(ComposedPixels(window.get()).at(40, 25), 0xFFFF0000u);
}

struct TextMessageCase {
  const char* description;
  UINT message;
  WPARAM wParam;
  bool composes;
};

class TextBoxMessageTest : public testing::TestWithParam<TextMessageCase> {};

TEST_P(TextBoxMessageTest, EditingMessagesComposeTheParentAfterTheEdit) {
  const TextMessageCase& c = GetParam();
  TestWindow window(160, 60);
  HWND edit = window.AddChild(L"EDIT", 10, 10, 120, 24, TextBoxChild, L"ab");
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  control.SubclassChildren();
  // Taken after attaching and subclassing, so a composition made during the setup is not counted.
  const long long composed = CountedCompositions().composed;
  LPARAM lParam = 0;
  const wchar_t* newText = L"新的";
  // WM_SETTEXT needs a string behind lParam; the other messages in the table are sent with 0.
  if (c.message == WM_SETTEXT) lParam = reinterpret_cast<LPARAM>(newText);
  SendMessageW(edit, c.message, c.wParam, lParam);
  EXPECT_EQ(CountedCompositions().composed - composed, c.composes ? 1 : 0);
}

// The choice goes by message, not by whether the text changed: End only moves the caret and still
// composes once. Mouse moves, key releases and text length queries must not compose, or hovering
// and reading the text would repaint the window.
INSTANTIATE_TEST_SUITE_P(Messages, TextBoxMessageTest,
                         testing::Values(TextMessageCase{"Char", WM_CHAR, L'x', true},
                                         TextMessageCase{"ImeChar", WM_IME_CHAR, L'字', true},
                                         TextMessageCase{"SetText", WM_SETTEXT, 0, true},
                                         TextMessageCase{"Cut", WM_CUT, 0, true},
                                         TextMessageCase{"Paste", WM_PASTE, 0, true},
                                         TextMessageCase{"KeyDown", WM_KEYDOWN, VK_END, true},
                                         TextMessageCase{"LeftButtonUp", WM_LBUTTONUP, 0, true},
                                         TextMessageCase{"MouseMove", WM_MOUSEMOVE, 0, false},
                                         TextMessageCase{"GetText", WM_GETTEXTLENGTH, 0, false},
                                         TextMessageCase{"KeyUp", WM_KEYUP, VK_END, false}),
                         [](const auto& info) { return std::string(info.param.description); });

TEST(TextChildProcedure, ComposedImageShowsTheTextAsEdited) {
  TestWindow window(160, 60);
  HFONT font =
      CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"WenQuanYi Micro Hei");
  HWND edit = window.AddChild(L"EDIT", 10, 10, 120, 24, TextBoxChild, L"");
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  PngControl control;
  ASSERT_TRUE(control.Attach(window.get()));
  control.SubclassChildren();
  CaretWindow = window.get();  // so that the painted image is kept, and can be read
  // Counts clearly visible pixels within the edit's rectangle, 120x24 from 10, 10.
  // CaretWindowImage is read anew at each call, because a later composition may have replaced the
  // image.
  const auto inked = [&] {
    const Pixels pixels = ReadPixels(CaretWindowImage);
    int n = 0;
    for (int y = 10; y < 34; ++y)
      for (int x = 10; x < 130; ++x) n += pixels.alpha(x, y) > 100;
    return n;
  };
  // A space changes the text but leaves no ink, which gives a baseline of 0 for the letter that
  // follows.
  SendMessageW(edit, WM_CHAR, L' ', 1);
  EXPECT_EQ(inked(), 0);
  // The order matters here: if the window were composed before the edit took the character, this
  // image would still hold only the space.
  SendMessageW(edit, WM_CHAR, L'W', 1);
  EXPECT_GT(inked(), 5) << "the typed letter is in the image painted after it";
  // The caret window is a global, so it is cleared before the test's window goes away.
  CaretWindow = nullptr;
  // The edit still uses the font, so it is destroyed before the font is deleted.
  DestroyWindow(edit);
  DeleteObject(font);
}

// Focus moves by the system's own SetFocus, as a click or the tab key moves it.
class CaretFocusTest : public testing::Test {
 protected:
  void SetUp() override {
    first_ = window_.AddChild(L"EDIT", 10, 10, 100, 24, TextBoxChild, L"一");
    second_ = window_.AddChild(L"EDIT", 10, 40, 100, 24, TextBoxChild, L"二");
    // Type 0 makes this a child without text box handling, a place for the focus to go where
    // nothing sets the caret state again.
    plain_ = window_.AddChild(L"BUTTON", 120, 10, 40, 24, 0, L"B");
    ASSERT_TRUE(control_.Attach(window_.get()));
    control_.SubclassChildren();
    // The window is shown and made active before any test moves the focus into its children.
    ShowWindow(window_.get(), SW_SHOW);
    SetForegroundWindow(window_.get());
    SetActiveWindow(window_.get());
  }
  void TearDown() override {
    // The focus is taken away first, so that any handling of its loss is over before the caret
    // globals are reset for the next test.
    SetFocus(nullptr);
    CaretWindow = CaretChild = nullptr;
    CaretVisible = 0;
  }

  // The window is declared before the control, so the control is destroyed first.
  TestWindow window_{200, 80};
  PngControl control_;
  HWND first_ = nullptr, second_ = nullptr, plain_ = nullptr;
};

TEST_F(CaretFocusTest, FocusIntoATextBoxSetsTheCaretStateAndHidesTheCaret) {
  // Starts from visible, so the 0 expected below must have been stored by the focus change.
  CaretVisible = 1;
  SetFocus(first_);
  ASSERT_EQ(GetFocus(), first_);
  EXPECT_EQ(CaretWindow, window_.get());
  EXPECT_EQ(CaretChild, first_);
  EXPECT_EQ(CaretVisible, 0);
  EXPECT_NE(CaretWindowImage, nullptr) << "the window was composed with the caret window set";
}

TEST_F(CaretFocusTest, FocusMovingToAnotherTextBoxClearsThenSets) {
  SetFocus(first_);
  Gdiplus::GpImage* firstImage = CaretWindowImage;
  CaretVisible = 1;
  // SetFocus sends WM_KILLFOCUS to the first box and then WM_SETFOCUS to the second. The clearing
  // must come from the first message and the setting from the second; the other way round the
  // caret window would end up null.
  SetFocus(second_);
  EXPECT_EQ(CaretWindow, window_.get());
  EXPECT_EQ(CaretChild, second_);
  EXPECT_EQ(CaretVisible, 0);
  EXPECT_NE(CaretWindowImage, firstImage) << "composed again for the second box";
}

TEST_F(CaretFocusTest, FocusLeavingClearsWindowAndChildButKeepsVisibility) {
  SetFocus(first_);
  CaretVisible = 1;
  SetFocus(plain_);
  EXPECT_EQ(CaretWindow, nullptr);
  EXPECT_EQ(CaretChild, nullptr);
  // Gaining the focus resets the visibility, losing it does not, so the 1 stored before the move
  // is still there.
  EXPECT_EQ(CaretVisible, 1);
  EXPECT_NE(CaretWindowImage, nullptr) << "kept until the next composition of a caret window";
}

// How many pixels of the window on the screen differ from its kept image:
// the caret line, which is drawn only on the way to the screen. The window
// is opaque, so the screen shows the image's colours as they are.
int PixelsBesideTheKeptImage(HWND window) {
  const Pixels shown = ScreenPixels(window);
  const Pixels kept = ReadPixels(CaretWindowImage);
  if (shown.argb.size() != kept.argb.size() || shown.argb.empty()) return -1;
  int differing = 0;
  for (std::size_t i = 0; i < shown.argb.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int a = static_cast<int>((shown.argb[i] >> shift) & 0xFF),
                b = static_cast<int>((kept.argb[i] >> shift) & 0xFF);
      if (std::abs(a - b) > 8) {
        ++differing;
        break;
      }
    }
  }
  return differing;
}

TEST_F(CaretFocusTest, CaretBlinksOnTheCaretTimerAndTypingRepaintsWithoutIt) {
  ASSERT_TRUE(control_.SetBackImage(SolidImage(200, 80, 0xFFFFFFFF).release()));
  SetFocus(first_);
  EXPECT_EQ(PixelsBesideTheKeptImage(window_.get()), 0) << "the caret starts hidden";
  OnCaretTimer(window_.get(), WM_TIMER, CaretTimerId, 0);
  ASSERT_EQ(CaretVisible, 1);
  const int caret = PixelsBesideTheKeptImage(window_.get());
  EXPECT_GE(caret, 8) << "the caret line is not on the screen";
  EXPECT_LE(caret, 40) << "more than a caret line was drawn";
  OnCaretTimer(window_.get(), WM_TIMER, CaretTimerId, 0);
  EXPECT_EQ(PixelsBesideTheKeptImage(window_.get()), 0) << "the caret did not go in the next phase";
  OnCaretTimer(window_.get(), WM_TIMER, CaretTimerId, 0);
  ASSERT_EQ(CaretVisible, 1);
  SendMessageW(first_, WM_CHAR, L'x', 1);
  EXPECT_EQ(CaretVisible, 1) << "a composition leaves the blink phase as it was";
  EXPECT_EQ(PixelsBesideTheKeptImage(window_.get()), 0) << "the window painted after typing shows a caret";
  // The window's own caret timer keeps blinking: two ticks in 1.2 s.
  const long long painted = CountedCompositions().painted;
  PumpMessages(1200);
  EXPECT_GE(CountedCompositions().painted - painted, 2);
}

}  // namespace
