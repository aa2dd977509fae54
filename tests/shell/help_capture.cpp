// Shows the program's own windows at the steps the help pages explain and
// saves a picture of each as PNG, for scripts/capture-help-pictures.sh to cut
// into the help pictures. Run under Wine through the test driver: nothing
// leaves the machine, and the status service answers from a table here.
// Usage: help_capture.exe OUTPUT_FOLDER (a Windows path)
#include <cstdio>
#include <string>

#include "fun/messenger_links.h"
#include "fun/stroke_table.h"
#include "platform/system_record.h"
#include "platform/testing.h"
#include "services/assets.h"
#include "shell/shell_windows.h"
#include "solvers/solvers_windows.h"
#include "tools/tools_windows.h"
#include "fun/fun_windows.h"

namespace {

std::string g_folder;
int g_failures = 0;

void Save(UiDriver& driver, Window window, const char* name) {
  // Lets the controls finish painting before the picture is taken.
  driver.AdvanceClock(300);
  const std::string path = g_folder + "\\" + name + ".png";
  if (!SaveWindowPicture(window, path)) {
    std::fprintf(stderr, "help_capture: could not save %s\n", path.c_str());
    ++g_failures;
  }
}

void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "help_capture: %s\n", what);
  ++g_failures;
}

std::unique_ptr<UiDriver> Open(Window window) {
  auto driver = MakeUiDriver();
  driver->Start([] {});
  driver->Run([&] { OpenWindow(window, Modeless); });
  return driver;
}

void Quadratic() {
  Window w = MainWindow();
  auto driver = Open(w);
  driver->Type(w, "a值编辑框", "1");
  driver->Type(w, "b值编辑框", "-2");
  driver->Type(w, "c值编辑框", "-2");
  Save(*driver, w, "quadratic-typed");
  driver->Click(w, "计算图形按钮");
  Expect(driver->ReadText(w, "X1编辑框") == "1+√3", "the quadratic solver gave no root");
  Save(*driver, w, "quadratic-solved");
  driver->Stop();
}

void LinearSystem() {
  Window w = LinearSystemWindow();
  auto driver = Open(w);
  // x + y = 3 and 2x - y = 0.
  const char* boxes[][2] = {{"编辑框1", "1"}, {"编辑框3", "1"},  {"编辑框6", "3"},
                            {"编辑框2", "2"}, {"编辑框4", "-1"}, {"编辑框5", "0"}};
  for (const auto& [box, text] : boxes) driver->Type(w, box, text);
  Save(*driver, w, "linear-typed");
  driver->Click(w, "按钮1");
  Save(*driver, w, "linear-solved");
  driver->Stop();
}

void AtomicMass() {
  Window w = AtomicMassWindow();
  auto driver = Open(w);
  driver->Type(w, "编辑框1", "铜");
  Save(*driver, w, "atomic-typed");
  driver->Click(w, "按钮1");
  Expect(!driver->ReadText(w, "编辑框4").empty(), "the atomic-mass lookup gave no mass");
  Save(*driver, w, "atomic-solved");
  driver->Stop();
}

void Relationship() {
  Window w = RelationshipTestWindow();
  auto driver = Open(w);
  // The stroke table is loaded at start-up, before any window opens.
  driver->Run([] { InitStrokeTableModule(); });
  driver->Type(w, "编辑框1", "张三");
  driver->Type(w, "编辑框2", "李四");
  Save(*driver, w, "relationship-typed");
  driver->Click(w, "按钮1");
  // The verdict comes in a message box; the strokes stay beside the names.
  Expect(driver->PendingMessageBox().has_value(), "the relationship test showed no verdict");
  driver->AnswerMessageBox(OkButtonResult);
  Save(*driver, w, "relationship-solved");
  driver->Stop();
  FreeStrokeTable();
}

void QqChat() {
  Window w = QqChatWindow();
  auto driver = Open(w);
  driver->Type(w, "编辑框1", "10000");
  Save(*driver, w, "qqchat-typed");
  driver->Stop();
}

void QqOnline() {
  Window w = QqOnlineChatWindow();
  auto driver = Open(w);
  // The status service's answers: our own badges, as the help pages show them.
  driver->Run([] {
    SystemRecord& system = RecordedSystem();
    system.downloadResponses[StatusPictureAddress("10000")] = AssetBytes("help/online_badge.jpg");
    system.downloadResponses[StatusPictureAddress("10001")] = AssetBytes("help/offline_badge.jpg");
  });
  driver->Type(w, "编辑框1", "10000");
  Save(*driver, w, "qqonline-online");
  driver->Type(w, "编辑框1", "10001");
  Save(*driver, w, "qqonline-offline");
  driver->Stop();
}

void CharacterScore() {
  Window w = CharacterScoreWindow();
  auto driver = Open(w);
  driver->Type(w, "编辑框1", "王小明");
  Save(*driver, w, "score-typed");
  driver->Click(w, "按钮1");
  Expect(!driver->ReadText(w, "标签2").empty(), "the character score gave no score");
  Save(*driver, w, "score-solved");
  driver->Stop();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: help_capture OUTPUT_FOLDER\n");
    return 2;
  }
  g_folder = argv[1];
  Quadratic();
  LinearSystem();
  AtomicMass();
  Relationship();
  QqChat();
  QqOnline();
  CharacterScore();
  return g_failures == 0 ? 0 : 1;
}
