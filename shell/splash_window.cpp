// The opening window: it becomes a layered window painted by the process-wide
// PngControl; half a second later it plays the 32 frames of the animation on
// itself, hides and opens the main window. When the main window has closed,
// the program ends.
#include "shell/splash_window.h"

#include <cstdio>

#include "services/assets.h"
#include "pngwindow/toolkit.h"
#include "shell/shell_windows.h"

void SplashWindow_OnCreated() {
  const std::uintptr_t handle = GetWindowHandle(SplashWindow());
  PngControl_Attach(SplashPngControl, handle);
  // No background yet: the first painting is fully transparent.
  PngControl_SubclassChildren(SplashPngControl);
  WriteControlProperty(SplashWindow(), "时钟1", TimerPeriodProperty, 500);
}

void SplashWindow_OnTimer() {
  // One frame after the other, as fast as they decode and paint.
  for (int frame = 1; frame <= 32; ++frame) {
    char name[32];
    std::snprintf(name, sizeof name, "splash/frame%02d.png", frame);
    PngControl_SetBackImageFromBytes(SplashPngControl, AssetBytes(name));
  }
  // Stopped before the main window opens, so this runs once.
  WriteControlProperty(SplashWindow(), "时钟1", TimerPeriodProperty, 0);
  WriteControlProperty(SplashWindow(), "", VisibleProperty, 0);
  OpenWindow(MainWindow(), Modal);
  ExitProgram(0);
}

const Form& SplashWindow() {
  static const Form form{
      "SplashWindow", "玻璃特效PNG窗口", 50, 50, 661, 473,
      {
          {ControlKind::Timer, "时钟1", "", 0, 0, 0, 0, "", &SplashWindow_OnTimer, NoStyle, {},
           {{TimerPeriodProperty, 500}}},
          {ControlKind::Timer, "时钟2", "", 0, 0, 0, 0, "", nullptr, NoStyle, {}, {{TimerPeriodProperty, 0}}},
      },
      &SplashWindow_OnCreated,
  };
  return form;
}
