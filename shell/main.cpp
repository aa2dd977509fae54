// The Windows entry point: everything starts in ProgramEntry.
#include <windows.h>

#include "shell/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { ProgramEntry(); }
