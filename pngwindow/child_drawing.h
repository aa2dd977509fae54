// Toolkit children are seen only through their window's composed image, so
// each one that carries a type is drawn into it here: a picture, a button
// whose picture follows its state, or a text box made of a fill, a picture, a
// border and its window text.
#pragma once

#include "services/text.h"
#include "pngwindow/gdiplus_api.h"

enum ChildControlType { PictureChild = 2, StateImageButtonChild = 3, TextBoxChild = 4 };
enum BackImagePlacement { StretchPlacement = 1, FitPlacement = 2 };  // anything else: natural size
enum DrawState { NormalState = 0, MouseOverState = 1, PressedState = 2, DisabledState = 3 };

void DrawChildControl(HWND window, HWND child, Gdiplus::GpGraphics* graphics);
int GetDrawState(HWND child);
Gdiplus::GpImage* ChooseStateImage(HWND child, int state);

struct FittedSize {
  int width, height;
};
// Shrinks (never enlarges) an image to fit the box, keeping its aspect ratio.
FittedSize FitSizeKeepingAspect(int imageWidth, int imageHeight, int boxWidth, int boxHeight);

// The window's text as a Text (code page 936).
Text GetWindowTextOf(HWND window);
