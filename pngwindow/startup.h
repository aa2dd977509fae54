// Toolkit start-up and shutdown, the code-page conversion every GDI+ and COM
// call needs, and the loading-dialog window class.
#pragma once

#include <windows.h>

#include "services/text.h"

// The token of GDI+ start-up; 0 until GDI+ runs, and again after shutdown.
extern ULONG_PTR GdiPlusToken;
// GDI+'s time frame dimension, {6AEDBD6D-3FB5-418A-83A6-7F45229DC872}, as
// the 16 bytes of its GUID; empty before start-up and after shutdown.
extern Bytes FrameDimensionId;

inline constexpr const char* LoadDialogClassName = "ZelkorLoadDialog";

void StartToolkit();
int StartGdiPlus();
void InitToolkitModuleTail();

// The code page of every Text.
inline constexpr UINT TextCodePage = 936;

// A Text (code page 936) as UTF-16LE with its terminating zero, as bytes.
Bytes AnsiToWide(const Text& text);

LRESULT CALLBACK LoadDialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT LoadDialogWindowProcBody(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// How long a loading dialog waits for its thread to end when it is
// destroyed; a thread still running then keeps its image and memory.
inline constexpr DWORD LoadDialogThreadWaitMs = 2000;
// How often, within that wait, a thread that cannot be posted to yet (it has
// no message queue) is posted to again.
inline constexpr DWORD LoadDialogPostRetryMs = 10;
