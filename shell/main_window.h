// The main window: the menu bar, four buttons and the quadratic solver's tab.
#pragma once

#include "platform/ui.h"

extern const char* const StartPageAddress;
inline constexpr int StartupSkinNumber = 24;

Text PendingUpdateText();
void PendingUpdateMessage();

void MainWindow_OnCreated();
bool MainWindow_CanClose();
