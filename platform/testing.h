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

  void Click(Window window, std::string_view control);
  void SelectMenu(Window window, std::string_view item) { Click(window, item); }
  void Type(Window window, std::string_view control, std::string_view text);
  void MouseDown(Window window, std::string_view control);
  void CloseWindow(Window window);  // as the close box does: may be refused
  PropertyValue Read(Window window, std::string_view control, Property property);
  Text ReadText(Window window, std::string_view control) { return Read(window, control, TextProperty).AsText(); }
  bool IsOpen(Window window);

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
  // The back end's way of performing a user's action on a control.
  enum class Action { Click, Type, MouseDown, Close };
  virtual void Perform(Action action, Window window, std::string_view control, std::string_view text) = 0;
};

// The driver of this build's back end.
std::unique_ptr<UiDriver> MakeUiDriver();

// Saves a picture of the window as PNG (win32); the headless back end writes
// nothing and returns false.
bool SaveWindowPicture(Window window, const std::string& utf8Path);
