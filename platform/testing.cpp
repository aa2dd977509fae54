// The user's actions of the test driver, the same on both back ends: each
// runs on the GUI thread through the back end's own way of performing it.
// After the program has ended, reads answer from what it left behind.
#include "platform/testing.h"

void UiDriver::Click(Window window, std::string_view control) {
  Run([&] { Perform(Action::Click, window, control, {}); });
}
void UiDriver::Type(Window window, std::string_view control, std::string_view text) {
  Run([&] { Perform(Action::Type, window, control, text); });
}
void UiDriver::MouseDown(Window window, std::string_view control) {
  Run([&] { Perform(Action::MouseDown, window, control, {}); });
}
void UiDriver::CloseWindow(Window window) {
  Run([&] { Perform(Action::Close, window, {}, {}); });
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
