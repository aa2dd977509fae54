// Shared by the name-game and messenger tests: a headless session with one of
// the windows open, and the stroke table loaded as at start-up.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "fun/stroke_table.h"
#include "platform/headless/headless.h"
#include "platform/testing.h"

class FunWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { driver = MakeUiDriver(); }
  void TearDown() override {
    driver->Stop();
    FreeStrokeTable();
  }

  void Open(Window window) {
    static const Form* opening = nullptr;
    opening = &window;
    driver->Start([] {
      InitStrokeTableModule();
      OpenWindow(*opening, Modeless);
    });
    ASSERT_TRUE(driver->IsOpen(window));
  }

  std::unique_ptr<UiDriver> driver;
};
