// GDI+ through its flat interface (Gdiplus::DllExports), with the Windows
// and COM declarations it needs included first, in the order it needs them.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on
