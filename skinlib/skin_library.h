// What the pieces of our skin library share: the skin in force, with the GDI
// objects made from it, and the routines that paint with it.
#pragma once

#include <memory>

#include "skinlib/handles.h"
#include "skinlib/skin_format.h"

namespace skinlib {

// Window gradients run over this many pixels from the top of a window's
// client area and keep their bottom colour below; the pattern brush that
// carries them is kPatternHeight pixels tall.
inline constexpr int kGradientSpan = 480;
inline constexpr int kPatternHeight = 2048;

// `a` moved `percent` of the way toward `b`.
COLORREF Mix(COLORREF a, COLORREF b, int percent);

// A parsed skin and the brushes made from it. Immutable once made, shared by
// the window procedures of every thread.
struct ActiveSkin {
  skinfile::Skin file;
  UniqueBrush window;  // solid window background
  UniqueBrush edit;    // solid edit background
  UniqueBitmap gradientBitmap;
  UniqueBrush gradient;  // pattern brush of the window gradient, if the skin has one

  const skinfile::Palette& palette() const { return file.palette; }
  // The window background: the gradient pattern or the solid colour.
  HBRUSH Background() const { return gradient ? gradient.get() : window.get(); }

  // Null when the system refuses the GDI objects.
  static std::shared_ptr<const ActiveSkin> Make(const skinfile::Skin& file);
};

// The window procedure's painters (skin_paint.cpp).
bool IsSkinnablePushButton(HWND button);
void PaintPushButton(HWND button, HDC dc, const ActiveSkin& skin, bool hot);
bool IsSkinnableTab(HWND tab);
void PaintTab(HWND tab, HDC dc, const ActiveSkin& skin);
// Fills `area` of the window's client area with the skin's background,
// lined up with the gradient of its top-level window.
void PaintBackground(HWND window, HDC dc, const RECT& area, const ActiveSkin& skin);
// A parent's answer to WM_CTLCOLOR*: `original` is what the parent itself
// answered. Colours the parent chose stay; the system's defaults become the
// skin's.
LRESULT ColourControl(UINT msg, HDC dc, HWND child, LRESULT original, const ActiveSkin& skin);
// Probes of what a window's own procedure paints: true when it erases, or
// paints its whole client area, in the system's face or window colour only.
bool ErasesInSystemColour(HWND window, WNDPROC procedure);
bool PaintsInSystemColour(HWND window, WNDPROC procedure);

}  // namespace skinlib
