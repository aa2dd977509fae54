// The layered PNG window toolkit as the rest of the program sees it: module
// start-up and shutdown, and the PngControl object that paints a window from
// PNG images. The Windows build implements this on GDI+ and a per-pixel-alpha
// layered window; the native build, which has neither, links the stand-in in
// toolkit_headless.cpp, which records the calls.
#pragma once

#include <cstdint>

#include "services/text.h"

class PngControl;

// The process-wide object that paints the opening window.
extern PngControl* SplashPngControl;

int InitToolkitModule();
// Frees the frame-dimension identifier, then shuts GDI+ down if it was started.
void ShutDownToolkit();

PngControl* PngControl_Create();
void PngControl_Destroy(PngControl* control);
int PngControl_Attach(PngControl* control, std::uintptr_t windowHandle);
void PngControl_SubclassChildren(PngControl* control);
int PngControl_SetBackImageFromBytes(PngControl* control, const Bytes& png);
