// The window procedures of toolkit children. A child shows only through its
// window's composed image, so whatever changes its look composes the parent
// again; every message still goes on to the child's own procedure.
#pragma once

#include <windows.h>

LRESULT CALLBACK ButtonChildWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonChildWndProcBody(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TextChildWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TextChildWndProcBody(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
