// The window image of a layered window: composed from its background and its
// toolkit children, handed to the system with UpdateLayeredWindow, and the
// toolkit's own blinking caret over it (the system caret of a text child
// never shows on such a window).
#pragma once

#include <cstdint>

#include "services/number.h"
#include "pngwindow/gdiplus_api.h"
#include "pngwindow/images.h"

inline constexpr UINT_PTR CaretTimerId = 64;

// The caret state; one GUI thread reads and writes it.
extern HWND CaretWindow;                    // the layered window whose text child has the focus
extern HWND CaretChild;                     // that text child
extern Gdiplus::GpImage* CaretWindowImage;  // the last composed image of CaretWindow
extern int CaretVisible;                    // 1 while the caret shows in this blink phase

enum class Composition { Paint, HandBack };

// Composes the whole window image. Paint: shows it and keeps it (for
// CaretWindow) or disposes it, returning nothing. HandBack: returns it, owned
// by the caller, and paints nothing.
ImageHandle ComposeWindowImage(HWND window, Composition mode);

enum class CaretDrawing { Without = 0, With = 1 };
void PaintLayeredWindow(HWND window, Gdiplus::GpImage* image, CaretDrawing caret);
void DrawCaret(HWND window, HWND child, Gdiplus::GpGraphics* graphics);

// ColorValue (0x00BBGGRR) and alpha as GDI+ ARGB (0xAARRGGBB).
std::uint32_t ColorWithAlpha(ColorValue colour, int alpha);

void OnCaretTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time);
void CALLBACK OnCaretTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);

// Running counts of compositions and of paints, for tests and measurements.
struct CompositionCounts {
  long long composed = 0;
  long long painted = 0;
};
const CompositionCounts& CountedCompositions();
