// The main window. Every tool is one click away: the menu items and buttons
// open their windows modally, and the quadratic solver lives on the tab.
#include "shell/main_window.h"

#include "calendar/calendar_windows.h"
#include "fun/fun_windows.h"
#include "platform/system.h"
#include "shell/shell_windows.h"
#include "shell/skins.h"
#include "solvers/quadratic_solver.h"
#include "solvers/solvers_windows.h"
#include "tools/tools_windows.h"

// A page the pupils can use: the national education service's free lessons.
const char* const StartPageAddress = "https://basic.smartedu.cn/";

namespace {

// The window function is a template argument, so each instantiation carries its target without any
// stored state, and the handlers below need only one line each. WindowOf() is called inside the
// body, so a form is first built when it is asked for, not when the menu is set up.
template <const Form& (*WindowOf)()>
void OpenModal() {
  OpenWindow(WindowOf(), Modal);
}

void MainMenu_HowTo_OnSelected() { OpenModal<HelpHubWindow>(); }
void MainMenu_About_OnSelected() { OpenModal<AboutWindow>(); }
void MainMenu_LinearSystem_OnSelected() { OpenModal<LinearSystemWindow>(); }
// Asks for the main window while it is open: the runtime brings it to the front.
void MainMenu_Quadratic_OnSelected() { OpenModal<MainWindow>(); }
void MainMenu_InverseGraph_OnSelected() { OpenModal<InverseGraphWindow>(); }
void MainMenu_Calculator_OnSelected() { OpenModal<CalculatorWindow>(); }
// Shares its message with MainMenu_PendingUpdate_OnSelected; neither item opens a form.
void MainMenu_Updating_OnSelected() { PendingUpdateMessage(); }
void MainMenu_AtomicMass_OnSelected() { OpenModal<AtomicMassWindow>(); }
void MainMenu_PendingUpdate_OnSelected() { PendingUpdateMessage(); }
void MainMenu_QqChat_OnSelected() { OpenModal<QqChatWindow>(); }
void MainMenu_QqOnlineChat_OnSelected() { OpenModal<QqOnlineChatWindow>(); }
void MainMenu_RelationshipTest_OnSelected() { OpenModal<RelationshipTestWindow>(); }
void MainMenu_CharacterScore_OnSelected() { OpenModal<CharacterScoreWindow>(); }
void MainMenu_UpdateNotes_OnSelected() { OpenModal<UpdateNotesWindow>(); }

void MainWindow_SkinButton_OnClicked() { OpenModal<SkinPickerWindow>(); }
void MainWindow_CalendarButton_OnClicked() { OpenModal<LunarClockWindow>(); }
void MainWindow_TimeButton_OnClicked() { OpenModal<ClockWindow>(); }
void MainWindow_VersionButton_OnClicked() { OpenModal<VersionWindow>(); }

void MainWindow_StepsEdit_OnChanged() {}
void MainWindow_SolveButton_OnClicked() { SolveQuadraticEquation(MainWindow()); }

ControlRow Menu(const char* name, const char* parent = "") {
  return {ControlKind::Menu, name, parent, 0, 0, 0, 0, name};
}
ControlRow Item(const char* name, const char* parent, Handler onSelected) {
  return {ControlKind::MenuItem, name, parent, 0, 0, 0, 0, name, onSelected};
}

std::vector<ControlRow> MainWindowControls() {
  std::vector<ControlRow> c = {
      Menu("各种操作方法"),
      Item("操作方法", "各种操作方法", &MainMenu_HowTo_OnSelected),
      Menu("关于"),
      Item("关于本软件", "关于", &MainMenu_About_OnSelected),
      Menu("数学"),
      Menu("初二数学", "数学"),
      Item("二元一次方程", "初二数学", &MainMenu_LinearSystem_OnSelected),
      Menu("初三数学", "数学"),
      Item("一元二次方程就是本软件", "初三数学", &MainMenu_Quadratic_OnSelected),
      Item("反比例函数图像", "初三数学", &MainMenu_InverseGraph_OnSelected),
      Item("计算器", "数学", &MainMenu_Calculator_OnSelected),
      Item("更新中", "数学", &MainMenu_Updating_OnSelected),
      Menu("化学"),
      Item("相对原子质量", "化学", &MainMenu_AtomicMass_OnSelected),
      Item("待更新", "化学", &MainMenu_PendingUpdate_OnSelected),
      Menu("技术"),
      Menu("QQ技术", "技术"),
      Item("强制聊天", "QQ技术", &MainMenu_QqChat_OnSelected),
      Item("查看在线和强制聊天", "QQ技术", &MainMenu_QqOnlineChat_OnSelected),
      Item("测姻缘", "技术", &MainMenu_RelationshipTest_OnSelected),
      Item("人品查看器", "技术", &MainMenu_CharacterScore_OnSelected),
      Menu("更新内容"),
      Item("内容", "更新内容", &MainMenu_UpdateNotes_OnSelected),

      {ControlKind::Button, "按钮5", "", 384, 8, 48, 16, "换皮肤", &MainWindow_SkinButton_OnClicked},
      {ControlKind::Button, "按钮2", "", 440, 8, 56, 16, "日历", &MainWindow_CalendarButton_OnClicked},
      {ControlKind::Button, "按钮1", "", 520, 8, 56, 16, "时间", &MainWindow_TimeButton_OnClicked},
      {ControlKind::Button, "按钮4", "", 584, 8, 40, 16, "版本", &MainWindow_VersionButton_OnClicked},

      {ControlKind::Tab, "高级选择夹1", "", 10, 30, 398, 256},
      {ControlKind::TabPage, "一元二次方程", "高级选择夹1", 0, 0, 398, 256, "一元二次方程"},

      {ControlKind::Edit, QuadraticStepsEdit, "", 416, 32, 216, 256, "", &MainWindow_StepsEdit_OnChanged,
       MultiLine},
      // Scratch labels of the solver, below the visible client area.
      {ControlKind::Label, QuadraticRadicalLabel, "", 280, 320, 80, 32},
      {ControlKind::Label, "标签8", "", 360, 320, 80, 32},
      {ControlKind::Label, "标签9", "", 440, 320, 80, 32},
  };
  for (ControlRow& row : QuadraticSolverControls("一元二次方程", &MainWindow_SolveButton_OnClicked))
    c.push_back(std::move(row));
  return c;
}

}  // namespace

Text PendingUpdateText() { return "待更新"; }

// The last argument is its own literal, so changing PendingUpdateText alone leaves it as it was.
void PendingUpdateMessage() { ShowMessageBox(PendingUpdateText(), MessageBoxInformationStyle, "待更新"); }

// ApplySkin first writes the skin library file if it is missing, then loads the skin by number: 24
// lies within 1 to 33 and gives skins/skin24.she. The start page is opened only after that call
// returns.
void MainWindow_OnCreated() {
  ApplySkin(StartupSkinNumber);
  OpenUrl(StartPageAddress);
}

// Only a Yes answer returns true; every other result refuses the close. Once the window does
// close, the modal call in SplashWindow_OnTimer returns and the program exits.
bool MainWindow_CanClose() {
  return ShowMessageBox("您确定要退出吗？", MessageBoxYesNoStyle) == YesButtonResult;
}

const Form& MainWindow() {
  static const Form form{"MainWindow", "Quillora", 50, 50, 640, 343, MainWindowControls(),
                         &MainWindow_OnCreated, &MainWindow_CanClose};
  return form;
}
