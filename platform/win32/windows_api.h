// The Windows headers, included once, in the order they need, with the
// macros that would rename our own API (CreateWindow, MessageBox,
// SetFileAttributes, FindText ...) taken out again. Every file of the win32
// back end includes this first and calls the W functions by their full names.
#pragma once

// windows.h first, GDI+ after the COM headers it needs.
// clang-format off
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <objidl.h>
#include <ole2.h>
#include <shellapi.h>
#include <uxtheme.h>
#include <winhttp.h>

#include <gdiplus.h>
// clang-format on

#undef CreateWindow
#undef MessageBox
#undef SetFileAttributes
#undef GetFileAttributes
#undef FindText
#undef DrawText
#undef GetObject
#undef LoadImage
#undef ChooseColor
#undef Beep
