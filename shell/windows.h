// Every window of the program, by the name the rest of the program uses for
// it. Each is defined next to its handlers, in its subsystem's folder.
#pragma once

#include "platform/ui.h"

// shell/
const Form& SplashWindow();
const Form& MainWindow();
const Form& SkinPickerWindow();
const Form& HelpHubWindow();
const Form& AboutWindow();
const Form& VersionWindow();
const Form& UpdateNotesWindow();
// solvers/
const Form& LinearSystemWindow();
// tools/
const Form& InverseGraphWindow();
const Form& CalculatorWindow();
const Form& AtomicMassWindow();
// calendar/
const Form& LunarClockWindow();
const Form& ClockWindow();
// fun/
const Form& RelationshipTestWindow();
const Form& CharacterScoreWindow();
const Form& QqChatWindow();
const Form& QqOnlineChatWindow();
