#include "pngwindow/child_drawing.h"

#include "services/number.h"
#include "pngwindow/colours.h"
#include "pngwindow/gdiplus_objects.h"
#include "pngwindow/handles.h"
#include "pngwindow/startup.h"
#include "pngwindow/window_properties.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

struct ChildPlace {
  REAL x, y, width, height;
};

// The child's rectangle in the client coordinates of the layered window.
ChildPlace PlaceOf(HWND window, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  POINT corner{r.left, r.top};
  // Only the corner needs converting, as width and height are differences of screen coordinates.
  ScreenToClient(window, &corner);
  return {static_cast<REAL>(corner.x), static_cast<REAL>(corner.y), static_cast<REAL>(r.right - r.left),
          static_cast<REAL>(r.bottom - r.top)};
}

void FillTextBox(HWND child, GpGraphics* graphics, const ChildPlace& at) {
  const std::int32_t colour = ReadProperty32(child, prop::BackColor);
  // -1 means no fill. It must be caught here, since ColorWithAlpha keeps the low 24 bits and would
  // turn it into white.
  if (colour == -1) return;
  SolidBrushHandle brush;
  GdipCreateSolidFill(ColorWithAlpha(static_cast<ColorValue>(colour), ReadProperty32(child, prop::BackAlpha)),
                      brush.put());
  if (brush) GdipFillRectangle(graphics, brush.get(), at.x, at.y, at.width, at.height);
}

enum class Drawn { Whole, Cropped };

// Draws the child's image by its placement; a natural-size image larger
// than the child is cropped to it, and then nothing more is drawn for it.
Drawn PlaceImage(GpGraphics* graphics, GpImage* image, int placement, const ChildPlace& at) {
  REAL iw = 0, ih = 0;
  GdipGetImageDimension(image, &iw, &ih);
  if (placement == StretchPlacement) {
    GdipDrawImageRect(graphics, image, at.x, at.y, at.width, at.height);
  } else if (placement == FitPlacement) {
    const int width = static_cast<int>(at.width), height = static_cast<int>(at.height);
    // A 400x300 image in a 100x60 child becomes 80x60 and is moved right by (100 - 80) / 2 = 10 to
    // centre it. A smaller image keeps its size and is centred too.
    const FittedSize fit = FitSizeKeepingAspect(TruncateToInteger(iw), TruncateToInteger(ih), width, height);
    const int dx = (width - fit.width) / 2, dy = (height - fit.height) / 2;
    GdipDrawImageRect(graphics, image, at.x + dx, at.y + dy, static_cast<REAL>(fit.width),
                      static_cast<REAL>(fit.height));
  } else if (iw - at.width > ZeroTolerance || ih - at.height > ZeroTolerance) {
    // One side being too large is enough to get here. The source rectangle starts at the image's
    // top left and has the child's size, so the pixels are cut off, not scaled.
    GdipDrawImagePointRect(graphics, image, at.x, at.y, 0, 0, at.width, at.height, UnitPixel);
    return Drawn::Cropped;
  } else {
    // The size is passed explicitly because GDI+ would otherwise scale the image by its own
    // resolution.
    GdipDrawImageRect(graphics, image, at.x, at.y, iw, ih);
  }
  return Drawn::Whole;
}

void DrawBorder(HWND child, GpGraphics* graphics, const ChildPlace& at) {
  const std::int32_t colour = ReadProperty32(child, prop::OrderColor);
  if (colour == -1) return;
  PenHandle pen;
  GdipCreatePen1(ColorWithAlpha(static_cast<ColorValue>(colour), ReadProperty32(child, prop::OrderAlpha)),
                 1.0f, UnitWorld, pen.put());
  if (pen) GdipDrawRectangle(graphics, pen.get(), at.x, at.y, at.width, at.height);
}

void DrawText(HWND child, GpGraphics* graphics, const ChildPlace& at, FontObject& font,
              StringFormatObject& format) {
  const Text text = GetWindowTextOf(child);
  if (CompareTexts(text, "") == 0) return;
  const Bytes wide = AnsiToWide(text);
  // The converted bytes end with a UTF-16 terminator, which is not drawn: "ab" gives 6 bytes, so 6
  // / 2 - 1 = 2 units.
  const int count = static_cast<int>(wide.size() / 2) - 1;
  const RectF layout(at.x + 2, at.y + 2, at.width - 4, at.height - 4);
  font.CreateFromWindow(child);
  format.Create(0x1004, 0);  // one line that never wraps, nothing outside the layout rectangle
  format.SetAligns(StringAlignmentNear, StringAlignmentCenter);
  SolidBrushHandle brush;
  GdipCreateSolidFill(ColorWithAlpha(static_cast<ColorValue>(ReadProperty32(child, prop::TextColor)), 255),
                      brush.put());
  // A child that answers WM_GETFONT with null leaves the font empty, and its text is then not
  // drawn.
  if (font.GetHandle() && brush)
    GdipDrawString(graphics, reinterpret_cast<const WCHAR*>(wide.data()), count, font.GetHandle(), &layout,
                   format.GetHandle(), brush.get());
}

GpImage* ChildImage(HWND child, int type) {
  switch (type) {
    case PictureChild:
    case TextBoxChild:
      return ReadPointerProperty<GpImage>(child, prop::BackImage);
    case StateImageButtonChild:
      return ChooseStateImage(child, GetDrawState(child));
    default:
      return nullptr;
  }
}

}  // namespace

void DrawChildControl(HWND window, HWND child, GpGraphics* graphics) {
  const ChildPlace at = PlaceOf(window, child);
  const int type = ReadProperty32(child, prop::Type);
  const int placement = ReadProperty32(child, prop::BackType);
  // Made here and released on every way out, whatever was drawn.
  FontObject font;
  StringFormatObject format;
  GpImage* image = ChildImage(child, type);
  if (type == TextBoxChild) FillTextBox(child, graphics, at);
  // Without a picture a text box still gets its border and text; a cropped one ends the drawing
  // before both.
  if (image && PlaceImage(graphics, image, placement, at) == Drawn::Cropped) return;
  if (type != TextBoxChild) return;
  DrawBorder(child, graphics, at);
  DrawText(child, graphics, at, font, format);
}

int GetDrawState(HWND child) {
  return ReadProperty32(child, prop::DrawState);
}

// A state without a picture of its own falls back to the normal one, as does an unknown state. The
// result can still be null, and DrawChildControl then draws no picture.
GpImage* ChooseStateImage(HWND child, int state) {
  const char* name = state == MouseOverState  ? prop::OverlImage
                     : state == PressedState  ? prop::DownImage
                     : state == DisabledState ? prop::DisableImage
                                              : nullptr;
  GpImage* image = name ? ReadPointerProperty<GpImage>(child, name) : nullptr;
  return image ? image : ReadPointerProperty<GpImage>(child, prop::NormalImage);
}

FittedSize FitSizeKeepingAspect(int w, int h, int bw, int bh) {
  double width = w, height = h;
  if (w > bw) {
    width = bw;
    height = static_cast<double>(h) * bw / w;
  }
  // Cutting to whole pixels comes before the height test: 300x181 in 100x60 gives a height of
  // 60.33, cut to 60, so the width stays 100 instead of shrinking to 99.
  width = TruncateToInteger(width);
  height = TruncateToInteger(height);
  if (height > bh) {
    width = width * bh / height;
    height = bh;
  }
  return {TruncateToInteger(width), TruncateToInteger(height)};
}

// The text is asked for in UTF-16 and turned into code page 936, the code
// page of every Text, rather than read through the system's ANSI code page,
// which would spoil Chinese text on Windows of other languages.
Text GetWindowTextOf(HWND window) {
  const int n = GetWindowTextLengthW(window);
  if (n <= 0) return Text();
  std::wstring wide(static_cast<std::size_t>(n) + 1, L'\0');
  // The units really copied are used from here on, because the length asked for above may be
  // larger than the text.
  const int units = GetWindowTextW(window, wide.data(), n + 1);
  if (units <= 0) return Text();
  // The first call only measures: a Chinese character is one UTF-16 unit but two bytes in this
  // code page.
  const int bytes = WideCharToMultiByte(TextCodePage, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return Text();
  Text text(static_cast<std::size_t>(bytes), ' ');
  WideCharToMultiByte(TextCodePage, 0, wide.data(), units, text.data(), bytes, nullptr, nullptr);
  return text.substr(0, text.find('\0'));
}
