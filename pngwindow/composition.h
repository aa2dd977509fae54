// The window image of a layered window: composed from its background and its
// toolkit children, handed to the system with UpdateLayeredWindow, and the
// toolkit's own blinking caret over it (the system caret of a text child
// never shows on such a window).
#pragma once

#include <cstdint>
#include <vector>

#include "pngwindow/colours.h"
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

void OnCaretTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time);
void CALLBACK OnCaretTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);

// Running counts of compositions and of paints, and the time they took, for
// tests and measurements. Painting is the hand-over to UpdateLayeredWindow;
// composing is everything before it.
struct CompositionCounts {
  long long composed = 0;
  long long painted = 0;
  double composeSeconds = 0;
  double paintSeconds = 0;
};
const CompositionCounts& CountedCompositions();

// What the last paint of a window handed to UpdateLayeredWindow: the window's
// DIB section, which lives as long as the window and is remade only when its
// size changes, and the pixels in it, rows top to bottom, premultiplied by
// their alpha. Empty for a window never painted. For tests and measurements.
struct PaintedSurface {
  HBITMAP section = nullptr;
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
PaintedSurface PaintedSurfaceOf(HWND window);
// How many windows have a DIB section kept for painting them.
int PaintSurfacesAlive();
