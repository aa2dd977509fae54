#include "shell/program.h"

#include "fun/stroke_table.h"
#include "pngwindow/toolkit.h"
#include "shell/shell_windows.h"

namespace {

// The numbered modules have nothing to set up; their hooks stay so that the
// order of start-up reads the same as the list of modules.
void Module2OnInit() {}
void Module4OnInit() {}
void Module5OnInit() {}
void Module6OnInit() {}
void Module7OnInit() {}

}  // namespace

int InitModule2() {
  Module2OnInit();
  return 0;
}
int InitModule4() {
  Module4OnInit();
  return 0;
}
int InitModule5() {
  Module5OnInit();
  return 0;
}
int InitModule6() {
  Module6OnInit();
  return 0;
}
int InitModule7() {
  Module7OnInit();
  return 0;
}

void CreateGlobalObjects() { SplashPngControl = PngControl_Create(); }

void DestroyGlobalObjects() {
  PngControl_Destroy(SplashPngControl);
  SplashPngControl = nullptr;
  FreeStrokeTable();
  ShutDownToolkit();
}

void ProgramEntry() {
  CreateGlobalObjects();
  SetExitRoutine(&DestroyGlobalObjects);
  InitStrokeTableModule();
  InitModule2();
  InitToolkitModule();
  InitModule4();
  InitModule5();
  InitModule6();
  InitModule7();
  LoadFirstWindow(SplashWindow());
  RunMessageLoop();
  ExitProgram(0);
}
