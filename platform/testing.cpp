// The user's actions of the test driver, the same on both back ends: each
// runs on the GUI thread through the back end's own way of performing it.
// After the program has ended, reads answer from what it left behind.
#include "platform/testing.h"

#include <cstdlib>

#include "platform/ui_core.h"

bool UiDriver::Reaches(Action action, Window window, std::string_view control) {
  using namespace runtime;
  WindowInstance* w = FindInstance(window);
  if (!w || !WindowUsable(window)) {
    CheckControlName(window, control);
    return false;
  }
  if (action == Action::Close) return true;
  ControlState* c = w->Find(control);
  if (!c) {
    CheckControlName(window, control);
    return false;
  }
  // A page is picked through its caption on the tab control.
  if (c->kind == ControlKind::TabPage && action == Action::Click) {
    ControlState* tab = w->Parent(*c);
    return tab && tab->kind == ControlKind::Tab && w->InView(*tab);
  }
  return w->InView(*c) && TakesInput(*c);
}

bool UiDriver::Act(Action action, Window window, std::string_view control, std::string_view text) {
  // Decided before the action runs: an action that opens a modal window
  // returns to the test while it is still under way on the GUI thread.
  bool reached = false;
  Run([&reached, &window, action, control, text, this] {
    reached = Reaches(action, window, control);
    if (reached) Perform(action, window, control, text);
  });
  return reached;
}

bool UiDriver::Click(Window window, std::string_view control) {
  return Act(Action::Click, window, control, {});
}
bool UiDriver::Type(Window window, std::string_view control, std::string_view text) {
  return Act(Action::Type, window, control, text);
}
bool UiDriver::MouseDown(Window window, std::string_view control) {
  return Act(Action::MouseDown, window, control, {});
}
bool UiDriver::CloseWindow(Window window) {
  return Act(Action::Close, window, {}, {});
}
PropertyValue UiDriver::Read(Window window, std::string_view control, Property property) {
  PropertyValue v;
  Run([&] { v = ReadControlProperty(window, control, property); });
  if (Ended()) v = ReadControlProperty(window, control, property);
  return v;
}
bool UiDriver::IsOpen(Window window) {
  bool open = false;
  Run([&] { open = IsWindowOpen(window); });
  if (Ended()) open = IsWindowOpen(window);
  return open;
}
bool UiDriver::IsUsable(Window window) {
  bool usable = false;
  Run([&] { usable = WindowUsable(window); });
  return usable && !Ended();
}

DateTime TestSessionStart() {
  const DateTime fallback = MakeDateTime(2026, 12, 21, 9, 0, 0);
  const char* chosen = std::getenv("QUILL_TEST_NOW");
  if (!chosen || !*chosen) return fallback;
  const DateTime moment = TextToDateTime(chosen);
  // A text that is no date and time reads as the earliest day: keep the default.
  return moment == MinDateTime ? fallback : moment;
}
