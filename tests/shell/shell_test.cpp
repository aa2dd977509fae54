// Start-up, the main window and the information pages on the headless back end.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/headless/headless.h"
#include "pngwindow/toolkit_headless.h"
#include "platform/testing.h"
#include "platform/ui_core.h"
#include "services/assets.h"
#include "services/number.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/shell_windows.h"
#include "solvers/solvers_windows.h"
#include "tools/tools_windows.h"
#include "calendar/calendar_windows.h"
#include "fun/fun_windows.h"

namespace {

// Drives the whole program through a UiDriver on the headless back end and compares what the
// windows show with what the toolkit and system records say was called. A Shell test starts either
// ProgramEntry or a single window, moves time on with AdvanceClock, and acts on controls by form
// and name. Helper and toolkit state lives in the fixture, which makes a new driver for each test
// and stops it afterwards. The Help tests begin one step further on, with the help hub open over
// the main window, and read the live window instances inside driver->Run.
class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = MakeUiDriver();
    // The record is one object reached through a function, so it outlives a test. Clearing it
    // before the start lets exact totals such as created == 1 count this test's calls alone.
    RecordedToolkit() = ToolkitRecord{};
  }
  // Runs also when an ASSERT has left the test body early, so a failed test does not leave its
  // driver running.
  void TearDown() override { driver->Stop(); }

  // From the program's start to its main window, through the opening.
  void StartToMainWindow() {
    // The ASSERT macros need a function returning void, which is why this helper reports nothing
    // to its caller.
    driver->Start([] { ProgramEntry(); });
    ASSERT_TRUE(driver->IsOpen(SplashWindow()));
    // The opening waits 500 ms; StartsThroughTheOpeningToTheMainWindow pins that edge with 499 +
    // 1.
    driver->AdvanceClock(500);
    ASSERT_TRUE(driver->IsOpen(MainWindow()));
  }

  // Closing the main window only raises a yes/no box. The helper checks the box and then answers
  // it with the given button, so a test can go through the question more than once.
  void AnswerExit(int button) {
    driver->CloseWindow(MainWindow());
    auto box = driver->PendingMessageBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "您确定要退出吗？");
    EXPECT_EQ(box->style, MessageBoxYesNoStyle);
    EXPECT_EQ(box->title, "Quillora");
    driver->AnswerMessageBox(button);
  }

  std::unique_ptr<UiDriver> driver;
};

TEST_F(Shell, StartsThroughTheOpeningToTheMainWindow) {
  driver->Start([] { ProgramEntry(); });
  const ToolkitRecord& toolkit = RecordedToolkit();
  EXPECT_EQ(toolkit.created, 1);
  EXPECT_EQ(toolkit.startups, 1);
  EXPECT_EQ(toolkit.attached, 1);
  EXPECT_EQ(toolkit.compositions, 1);  // the transparent first painting
  EXPECT_FALSE(driver->IsOpen(MainWindow()));

  driver->AdvanceClock(499);
  EXPECT_FALSE(driver->IsOpen(MainWindow()));
  EXPECT_TRUE(toolkit.backImages.empty());
  driver->AdvanceClock(1);
  EXPECT_TRUE(driver->IsOpen(MainWindow()));
  // Frames 1 to 32 one after the other, so that frame 32 stays on the window.
  ASSERT_EQ(toolkit.backImages.size(), 32u);
  for (int frame = 1; frame <= 32; ++frame) {
    char name[32];
    std::snprintf(name, sizeof name, "splash/frame%02d.png", frame);
    ASSERT_FALSE(AssetBytes(name).empty()) << name;
    EXPECT_TRUE(toolkit.backImages[frame - 1] == AssetBytes(name))
        << "painting " << frame << " is not " << name;
  }
  EXPECT_EQ(driver->Read(SplashWindow(), "", VisibleProperty).Integer(), 0);
  EXPECT_EQ(driver->Read(SplashWindow(), "时钟1", TimerPeriodProperty).Integer(), 0);
  EXPECT_FALSE(driver->IsUsable(SplashWindow()));  // under the modal main window
  EXPECT_TRUE(driver->IsUsable(MainWindow()));

  // No second tick while the main window is open.
  driver->AdvanceClock(5000);
  EXPECT_EQ(toolkit.backImages.size(), 32u);
}

TEST_F(Shell, MainWindowAppliesSkin24ThenOpensTheStartPage) {
  StartToMainWindow();
  const SystemRecord& sys = RecordedSystem();
  // Exactly one entry is asserted before element 0 is read, so an empty list stops the test here.
  ASSERT_EQ(sys.skinCalls.size(), 1u);
  ASSERT_EQ(sys.openedUrls.size(), 1u);
  EXPECT_EQ(sys.openedUrls[0], StartPageAddress);
  // Both kinds of call share one log, so their positions give their order. If "skin" were missing,
  // find would return end(), which lies before nothing, and the comparison would fail.
  const auto skin = std::find(sys.log.begin(), sys.log.end(), "skin");
  const auto url = std::find(sys.log.begin(), sys.log.end(), "url");
  EXPECT_LT(skin, url);
  EXPECT_EQ(driver->ReadText(MainWindow(), ""), "Quillora");
  EXPECT_EQ(driver->ReadText(MainWindow(), "按钮5"), "换皮肤");
}

TEST_F(Shell, NoKeepsTheMainWindowAndYesEndsWithCodeZero) {
  StartToMainWindow();
  // Answering No first shows that the refusal leaves the program in a state where the same
  // question can be asked again.
  AnswerExit(NoButtonResult);
  EXPECT_TRUE(driver->IsOpen(MainWindow()));
  EXPECT_FALSE(driver->Ended());
  AnswerExit(YesButtonResult);
  EXPECT_TRUE(driver->Ended());
  EXPECT_EQ(driver->ExitCode(), 0);
  // The exit routine ran once: the painter destroyed, the toolkit shut down.
  EXPECT_EQ(RecordedToolkit().destroyed, 1);
  EXPECT_EQ(RecordedToolkit().shutdowns, 1);
}

TEST_F(Shell, BothPendingUpdateItemsShowTheSameBox) {
  StartToMainWindow();
  for (const char* item : {"更新中", "待更新"}) {
    driver->SelectMenu(MainWindow(), item);
    auto box = driver->PendingMessageBox();
    ASSERT_TRUE(box.has_value()) << item;
    EXPECT_EQ(box->text, "待更新");
    EXPECT_EQ(box->title, "待更新");
    EXPECT_EQ(box->style, MessageBoxInformationStyle);
    // Answered before the next item is chosen, so the box found in the second round is the one
    // that item raised.
    driver->AnswerMessageBox(OkButtonResult);
  }
}

TEST_F(Shell, EveryMenuItemAndButtonOpensItsWindowModally) {
  StartToMainWindow();
  struct Case {
    const char* control;
    const Form& (*window)();
  } cases[] = {
      {"操作方法", &HelpHubWindow},         {"关于本软件", &AboutWindow},
      {"二元一次方程", &LinearSystemWindow}, {"反比例函数图像", &InverseGraphWindow},
      {"计算器", &CalculatorWindow},         {"相对原子质量", &AtomicMassWindow},
      {"强制聊天", &QqChatWindow},           {"查看在线和强制聊天", &QqOnlineChatWindow},
      {"测姻缘", &RelationshipTestWindow},   {"人品查看器", &CharacterScoreWindow},
      {"内容", &UpdateNotesWindow},          {"按钮5", &SkinPickerWindow},
      {"按钮2", &LunarClockWindow},          {"按钮1", &ClockWindow},
      {"按钮4", &VersionWindow},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(driver->Click(MainWindow(), c.control)) << c.control;
    EXPECT_TRUE(driver->IsOpen(c.window())) << c.window().name;
    // Modal: the main window takes no input until the tool has closed.
    EXPECT_TRUE(driver->IsUsable(c.window())) << c.window().name;
    EXPECT_FALSE(driver->IsUsable(MainWindow())) << c.window().name;
    EXPECT_FALSE(driver->Click(MainWindow(), c.control)) << c.window().name;
    EXPECT_TRUE(driver->CloseWindow(c.window())) << c.window().name;
    EXPECT_FALSE(driver->IsOpen(c.window())) << c.window().name;
    EXPECT_TRUE(driver->IsUsable(MainWindow())) << c.window().name;
  }
  // The quadratic item asks for the main window itself: it stays the one window.
  driver->SelectMenu(MainWindow(), "一元二次方程就是本软件");
  EXPECT_TRUE(driver->IsOpen(MainWindow()));
}

TEST_F(Shell, InformationPagesShowTheirFormsAfresh) {
  // Opens just this form instead of running ProgramEntry, so there is no opening and no main
  // window in this test.
  driver->Start([] { OpenWindow(UpdateNotesWindow(), Modeless); });
  const Text notes = driver->ReadText(UpdateNotesWindow(), "编辑框1");
  // Only the first line is compared, and TextLength supplies its length, so the later notes may
  // change without touching the test.
  EXPECT_EQ(notes.substr(0, TextLength("1.改进了“待更新”的画面\r\n")), "1.改进了“待更新”的画面\r\n");
  EXPECT_EQ(driver->Read(UpdateNotesWindow(), "编辑框1", TextColorProperty).Integer(), 0x0000FF);
  EXPECT_EQ(driver->Read(UpdateNotesWindow(), "编辑框1", BackgroundColorProperty).Integer(), 0x00FFFF);
  // The typed text must be seen to arrive first; otherwise finding the old text after reopening
  // would prove nothing.
  driver->Type(UpdateNotesWindow(), "编辑框1", "改过了");
  EXPECT_EQ(driver->ReadText(UpdateNotesWindow(), "编辑框1"), "改过了");
  driver->CloseWindow(UpdateNotesWindow());
  driver->Run([] { OpenWindow(UpdateNotesWindow(), Modeless); });
  EXPECT_EQ(driver->ReadText(UpdateNotesWindow(), "编辑框1"), notes);

  driver->Run([] { OpenWindow(VersionWindow(), Modeless); });
  EXPECT_EQ(driver->ReadText(VersionWindow(), "标签1"), "QuilloraV1.1");
  EXPECT_EQ(ReadFontMember(VersionWindow(), "标签1", FontMember::Face).AsText(), "新宋体");
  driver->Run([] { OpenWindow(AboutWindow(), Modeless); });
  EXPECT_NE(driver->ReadText(AboutWindow(), "标签1").find("C++"), std::string::npos);
}

TEST_F(Shell, ClockWindowTicksOncePerSecond) {
  SetVirtualClock(MakeDateTime(2012, 5, 1, 8, 30, 0));
  driver->Start([] { OpenWindow(ClockWindow(), Modeless); });
  EXPECT_EQ(driver->ReadText(ClockWindow(), "标签1"), "时间");
  std::vector<int> colours;
  for (int second = 1; second <= 5; ++second) {
    driver->AdvanceClock(1000);
    EXPECT_EQ(RecordedSystem().beeps, second);
    EXPECT_EQ(driver->ReadText(ClockWindow(), "标签1"), DateTimeToText(MakeDateTime(2012, 5, 1, 8, 30, second)));
    // The generator seeded from the tick's clock, then red, green and blue
    // drawn in that order over 0..255.
    SeedRandom(static_cast<std::uint64_t>(VirtualClockMs()));
    const int red = RandomInteger(0, 255), green = RandomInteger(0, 255), blue = RandomInteger(0, 255);
    const PropertyValue colour = driver->Read(ClockWindow(), "", BackgroundColorProperty);
    EXPECT_EQ(colour.Integer(), red + green * 256 + blue * 65536) << "tick " << second;
    colours.push_back(colour.Integer());
  }
  std::sort(colours.begin(), colours.end());
  EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end());  // fresh each tick
  driver->CloseWindow(ClockWindow());
  driver->AdvanceClock(3000);
  EXPECT_EQ(RecordedSystem().beeps, 5);
}

}  // namespace

namespace {

class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = MakeUiDriver();
    driver->Start([] { OpenWindow(MainWindow(), Modeless); });
    driver->SelectMenu(MainWindow(), "操作方法");
  }
  void TearDown() override { driver->Stop(); }
  std::unique_ptr<UiDriver> driver;
};

// Finds an open instance by its form's name, for pages the tests have no accessor for, and gives
// nullptr when none is open. Call it inside driver->Run, as the tests do, since it walks the live
// instance list.
const Form* OpenTopWindow(const char* name) {
  for (auto& w : runtime::Instances())
    if (w->open && Text(w->form->name) == name) return w->form;
  return nullptr;
}

TEST_F(Help, ThreeModalWindowsCloseInReverseOrder) {
  ASSERT_TRUE(driver->IsOpen(HelpHubWindow()));
  EXPECT_FALSE(driver->IsUsable(MainWindow()));
  driver->Click(HelpHubWindow(), "按钮3");
  const Form* howTo = nullptr;
  driver->Run([&] { howTo = OpenTopWindow("QuadraticHowToWindow"); });
  ASSERT_NE(howTo, nullptr);
  EXPECT_EQ(driver->ReadText(*howTo, "标签2"), "第一步：填写方程\r\n第二步：按计算结果");
  driver->Click(*howTo, "按钮1");
  const Form* pictures = nullptr;
  driver->Run([&] { pictures = OpenTopWindow("QuadraticHowToPictureWindow"); });
  ASSERT_NE(pictures, nullptr);
  EXPECT_FALSE(driver->Read(*pictures, "图片框1", PictureProperty).AsBytes().empty());
  // Each waits for the next: only the picture page takes input.
  EXPECT_TRUE(driver->IsUsable(*pictures));
  for (const Form* waiting : {howTo, &HelpHubWindow(), &MainWindow()}) {
    EXPECT_FALSE(driver->IsUsable(*waiting)) << waiting->name;
    EXPECT_FALSE(driver->CloseWindow(*waiting)) << waiting->name;
    EXPECT_TRUE(driver->IsOpen(*waiting)) << waiting->name;
  }
  EXPECT_FALSE(driver->Click(*howTo, "按钮1"));
  // Closed in reverse order, each hands input back to the one below.
  EXPECT_TRUE(driver->CloseWindow(*pictures));
  EXPECT_TRUE(driver->IsUsable(*howTo));
  EXPECT_FALSE(driver->IsUsable(HelpHubWindow()));
  EXPECT_TRUE(driver->CloseWindow(*howTo));
  EXPECT_TRUE(driver->IsUsable(HelpHubWindow()));
  EXPECT_FALSE(driver->IsUsable(MainWindow()));
  EXPECT_TRUE(driver->CloseWindow(HelpHubWindow()));
  EXPECT_FALSE(driver->IsOpen(HelpHubWindow()));
  EXPECT_TRUE(driver->IsUsable(MainWindow()));
}

TEST_F(Help, EachHowToButtonOpensItsPageAndThatPageItsPictures) {
  struct Case {
    const char* button;
    const char* howTo;
    const char* pictures;
    bool modal;
  } cases[] = {
      {"按钮3", "QuadraticHowToWindow", "QuadraticHowToPictureWindow", true},
      {"按钮2", "LinearSystemHowToWindow", "LinearSystemHowToPictureWindow", true},
      {"按钮4", "RelationshipHowToWindow", "RelationshipHowToPictureWindow", true},
      {"按钮6", "QqChatHowToWindow", "QqChatHowToPictureWindow", true},
      {"按钮5", "QqOnlineHowToWindow", "QqOnlineHowToPictureWindow", true},
      {"按钮1", "AtomicMassHowToWindow", "AtomicMassHowToPictureWindow", true},
      {"按钮8", "CharacterScoreHowToWindow", "CharacterScoreHowToPictureWindow", false},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(driver->Click(HelpHubWindow(), c.button)) << c.button;
    std::vector<Text> opened;
    driver->Run([&] {
      for (auto& w : runtime::Instances())
        if (w->open && w->form != &MainWindow() && w->form != &HelpHubWindow())
          opened.push_back(w->form->name);
    });
    ASSERT_EQ(opened, std::vector<Text>{c.howTo}) << c.button;
    const Form* howTo = nullptr;
    driver->Run([&] { howTo = OpenTopWindow(c.howTo); });
    ASSERT_NE(howTo, nullptr);
    EXPECT_EQ(driver->IsUsable(HelpHubWindow()), !c.modal) << c.howTo;
    EXPECT_TRUE(driver->Click(*howTo, "按钮1")) << c.howTo;
    const Form* pictures = nullptr;
    driver->Run([&] { pictures = OpenTopWindow(c.pictures); });
    ASSERT_NE(pictures, nullptr) << c.pictures;
    EXPECT_TRUE(driver->IsUsable(*pictures)) << c.pictures;
    EXPECT_EQ(driver->IsUsable(*howTo), !c.modal) << c.pictures;
    EXPECT_TRUE(driver->CloseWindow(*pictures)) << c.pictures;
    EXPECT_TRUE(driver->CloseWindow(*howTo)) << c.howTo;
    EXPECT_TRUE(driver->IsUsable(HelpHubWindow())) << c.howTo;
  }
}

TEST_F(Help, CharacterScorePagesLeaveTheHubUsable) {
  EXPECT_TRUE(driver->Click(HelpHubWindow(), "按钮8"));
  const Form* howTo = nullptr;
  driver->Run([&] { howTo = OpenTopWindow("CharacterScoreHowToWindow"); });
  ASSERT_NE(howTo, nullptr);
  EXPECT_TRUE(driver->Click(*howTo, "按钮1"));
  const Form* pictures = nullptr;
  driver->Run([&] { pictures = OpenTopWindow("CharacterScoreHowToPictureWindow"); });
  ASSERT_NE(pictures, nullptr);
  // Still in the hub's own loop: the hub and the how-to window answer.
  EXPECT_TRUE(driver->IsUsable(*howTo));
  EXPECT_TRUE(driver->IsUsable(*pictures));
  EXPECT_TRUE(driver->Click(HelpHubWindow(), "按钮7"));
  auto box = driver->PendingMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "不想写，不懂的来问我");
  EXPECT_EQ(box->title, "不懂的来问我");
  EXPECT_EQ(box->style, MessageBoxOkStyle);
  driver->AnswerMessageBox(OkButtonResult);
  EXPECT_TRUE(driver->IsOpen(*pictures));
  // The hub closes beside them; the main window is usable again.
  EXPECT_TRUE(driver->CloseWindow(HelpHubWindow()));
  EXPECT_TRUE(driver->IsUsable(MainWindow()));
  EXPECT_TRUE(driver->IsOpen(*pictures));
}

TEST_F(Help, EveryPictureOfThePagesIsThere) {
  const char* buttons[] = {"按钮3", "按钮2", "按钮4", "按钮6", "按钮5", "按钮1"};
  for (const char* b : buttons) {
    driver->Click(HelpHubWindow(), b);
    std::vector<const Form*> open;
    driver->Run([&] {
      for (auto& w : runtime::Instances())
        if (w->open && w->form != &MainWindow() && w->form != &HelpHubWindow()) open.push_back(w->form);
    });
    // Exactly one page besides the main window and the hub. This also proves that the previous
    // round closed everything it had opened.
    ASSERT_EQ(open.size(), 1u) << b;
    driver->Click(*open[0], "按钮1");
    driver->Run([&] {
      for (auto& w : runtime::Instances())
        for (auto& c : w->controls) {
          if (w->open && c->kind == ControlKind::PictureBox) {
            EXPECT_FALSE(c->Get(PictureProperty).AsBytes().empty()) << w->form->name << " " << c->name;
          }
        }
    });
    // The picture page is found by elimination, because the test does not know its name. It has to
    // go before the how-to page that opened it.
    driver->Run([&] {
      for (auto& w : runtime::Instances())
        if (w->open && w->form != &MainWindow() && w->form != &HelpHubWindow() && w->form != open[0])
          runtime::RequestClose(*w);
    });
    driver->CloseWindow(*open[0]);
  }
}

}  // namespace
