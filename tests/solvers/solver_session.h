// A test's session with the main window, where the quadratic solver lives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/testing.h"
#include "shell/shell_windows.h"

struct QuadraticAnswer {
  Text result, x1, x2, steps, radical;
  std::optional<ShownMessageBox> box;  // the message box the solve showed, if any
};

class MainWindowSession : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = MakeUiDriver();
    driver->Start([] { OpenWindow(MainWindow(), Modeless); });
    ASSERT_TRUE(driver->IsOpen(MainWindow()));
  }
  void TearDown() override { driver->Stop(); }

  // Places the three texts in the boxes as they are (no typing filter),
  // presses the solve button and answers a message box with OK.
  QuadraticAnswer Solve(std::string_view a, std::string_view b, std::string_view c) {
    driver->Run([&] {
      WriteText(MainWindow(), "a值编辑框", a);
      WriteText(MainWindow(), "b值编辑框", b);
      WriteText(MainWindow(), "c值编辑框", c);
    });
    driver->Click(MainWindow(), "计算图形按钮");
    QuadraticAnswer out;
    out.box = driver->PendingMessageBox();
    if (out.box) driver->AnswerMessageBox(OkButtonResult);
    out.result = driver->ReadText(MainWindow(), "显示结果标签");
    out.x1 = driver->ReadText(MainWindow(), "X1编辑框");
    out.x2 = driver->ReadText(MainWindow(), "X2编辑框");
    out.steps = driver->ReadText(MainWindow(), "编辑框1");
    out.radical = driver->ReadText(MainWindow(), "标签7");
    return out;
  }

  std::unique_ptr<UiDriver> driver;
};

// Code page 936 texts compared as UTF-8, so that a failure prints legibly.
inline std::string U8(std::string_view text) {
  return TextToUtf8(text);
}
