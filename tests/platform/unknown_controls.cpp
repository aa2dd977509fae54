// Linked into every test program that uses the window runtime (see
// tests/CMakeLists.txt): installs the handler that fails the test.
#include "tests/platform/unknown_controls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/ui_core.h"

namespace {

// The handler runs on the program's GUI thread, the guard on the test's.
std::atomic<int> g_guards{0};
std::atomic<int> g_counted{0};

void FailOnUnknownControl(const Form& window, std::string_view control) {
  if (g_guards.load() > 0) {
    ++g_counted;
    return;
  }
  ADD_FAILURE() << window.name << " has no control named \"" << TextToUtf8(control) << "\"";
}

const bool g_installed = [] {
  runtime::SetUnknownControlHandler(&FailOnUnknownControl);
  return true;
}();

}  // namespace

UnknownControlsExpected::UnknownControlsExpected() {
  if (g_guards++ == 0) g_counted = 0;
}
UnknownControlsExpected::~UnknownControlsExpected() { --g_guards; }
int UnknownControlsExpected::Count() const { return g_counted.load(); }
