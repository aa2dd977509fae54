// The user's hands for tests: a driver runs the program on its own GUI thread
// and acts on its windows as a user would, on either back end. Each action
// returns once the program waits for input again (in its message loop, a
// modal window or a message box).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui.h"
#include "services/datetime.h"

namespace runtime {
struct ControlState;
}

struct ShownMessageBox {
  Text text;
  MessageBoxStyle style;
  Text title;
};

class UiDriver {
 public:
  virtual ~UiDriver() = default;

  // Runs `entry` (ProgramEntry, or a test's own opening code) on the GUI thread.
  virtual void Start(Handler entry) = 0;
  // Runs `action` on the GUI thread; returns when the program waits again.
  virtual void Run(const std::function<void()>& action) = 0;

  // The user's actions. Each returns false, having done nothing, where a
  // user could not act: the window is closed or disabled (a modal window of
  // the program is open above it), or the control is missing, disabled,
  // hidden or on a page not in view.
  bool Click(Window window, std::string_view control);
  bool SelectMenu(Window window, std::string_view item) { return Click(window, item); }
  bool Type(Window window, std::string_view control, std::string_view text);
  bool MouseDown(Window window, std::string_view control);
  bool CloseWindow(Window window);  // as the close box does: the program may still refuse
  PropertyValue Read(Window window, std::string_view control, Property property);
  Text ReadText(Window window, std::string_view control) { return Read(window, control, TextProperty).AsText(); }
  bool IsOpen(Window window);
  // Open and enabled: a user can reach the window.
  bool IsUsable(Window window);

  // The message box waiting for an answer, if one is.
  virtual std::optional<ShownMessageBox> PendingMessageBox() = 0;
  virtual void AnswerMessageBox(int button) = 0;
  // Lets `ms` milliseconds pass: the virtual clock (headless) or real time.
  virtual void AdvanceClock(long long ms) = 0;

  virtual bool Ended() = 0;
  virtual int ExitCode() = 0;
  // Ends the GUI thread, closing whatever is open.
  virtual void Stop() = 0;

 protected:
  enum class Action { Click, Type, MouseDown, Close };
  // The back end's way of performing a user's action that Reaches allowed.
  virtual void Perform(Action action, Window window, std::string_view control, std::string_view text) = 0;
  // The window is open and enabled (on the GUI thread).
  virtual bool WindowUsable(Window window) = 0;
  // A back end's own reason why a control in view takes no input.
  virtual bool TakesInput(runtime::ControlState&) { return true; }

 private:
  // Whether a user could perform the action now (on the GUI thread): the
  // same rule on both back ends.
  bool Reaches(Action action, Window window, std::string_view control);
  bool Act(Action action, Window window, std::string_view control, std::string_view text);
};

// The driver of this build's back end. On both back ends its clock starts
// at TestSessionStart and runs from there: virtual time (headless) or real
// time (win32), so no test reads the machine's clock.
std::unique_ptr<UiDriver> MakeUiDriver();

// The moment a driver's clock starts at: the environment's QUILL_TEST_NOW
// when it holds a date and time in a form TextToDateTime reads ("2026-12-31
// 23:59:58"), otherwise 2026-12-21 09:00:00. Only the test drivers read it.
DateTime TestSessionStart();

// Saves a picture of the window as PNG (win32); the headless back end writes
// nothing and returns false.
bool SaveWindowPicture(Window window, const std::string& utf8Path);
