// Every test program on the window runtime fails the running test when a
// handler or the test names a control that its window's form lacks: such a
// name is a slip that would otherwise read as empty without a sound. A test
// that names one on purpose says so with this guard, which counts the names
// instead while it lives.
#pragma once

class UnknownControlsExpected {
 public:
  UnknownControlsExpected();
  ~UnknownControlsExpected();
  UnknownControlsExpected(const UnknownControlsExpected&) = delete;
  UnknownControlsExpected& operator=(const UnknownControlsExpected&) = delete;

  // The unknown names seen since the guard was made.
  int Count() const;
};
