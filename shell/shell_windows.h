// The shell's own windows: the opening window, the main window that opens
// every other one, the skin picker, the help hub and the information pages.
// The main window reaches the other subsystems' windows through their own
// headers (solvers/solvers_windows.h and the like).
#pragma once

#include "platform/ui.h"

const Form& SplashWindow();
const Form& MainWindow();
const Form& SkinPickerWindow();
const Form& HelpHubWindow();
const Form& AboutWindow();
const Form& VersionWindow();
const Form& UpdateNotesWindow();
