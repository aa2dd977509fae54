// The canvas: a panel that keeps a memory bitmap for the life of its window.
// Each drawing record of the core is drawn into the bitmap at once with GDI;
// painting the panel copies the bitmap, so nothing drawn is ever lost.
#include <algorithm>

#include "platform/win32/native.h"

using namespace runtime;

namespace win32 {
namespace {

COLORREF BackgroundOf(const NativeControl& c) {
  return ColorOf(c.state->Get(BackgroundColorProperty)).value_or(RGB(255, 255, 255));
}

// Core colours are 0x00BBGGRR, as COLORREF; anything else draws as `fallback`.
COLORREF ColorRefOf(ColorValue value, COLORREF fallback) {
  return value <= 0xFFFFFF ? static_cast<COLORREF>(value) : fallback;
}

// The canvas font of `size` pixels (its em height), with the form's face and weight.
UniqueFont CanvasFont(const NativeControl& c, int size) {
  LOGFONTW f{};
  ::GetObjectW(DefaultGuiFont(), sizeof f, &f);
  const Text face = ReadFontMember(*c.owner->instance->form, c.state->name, FontMember::Face).AsText();
  if (!face.empty()) ::lstrcpynW(f.lfFaceName, Wide(face).c_str(), LF_FACESIZE);
  const int weight = ReadFontMember(*c.owner->instance->form, c.state->name, FontMember::Weight).Integer();
  if (weight > 0) f.lfWeight = weight;
  f.lfItalic =
      ReadFontMember(*c.owner->instance->form, c.state->name, FontMember::Italic).Integer() ? TRUE : FALSE;
  f.lfHeight = -std::clamp(size, 1, 4096);
  f.lfWidth = 0;
  f.lfCharSet = DEFAULT_CHARSET;
  return UniqueFont(::CreateFontIndirectW(&f));
}

void FillBackground(NativeControl& c, int fromX, int fromY) {
  CanvasSurface& s = *c.canvas;
  UniqueBrush brush(::CreateSolidBrush(BackgroundOf(c)));
  const RECT right{fromX, 0, s.width, s.height};
  const RECT below{0, fromY, s.width, s.height};
  ::FillRect(s.dc.get(), &right, brush.get());
  ::FillRect(s.dc.get(), &below, brush.get());
}

}  // namespace

void MakeCanvasSurface(NativeControl& c) {
  auto surface = std::make_unique<CanvasSurface>();
  surface->width = std::max(1, c.state->GetInt(WidthProperty));
  surface->height = std::max(1, c.state->GetInt(HeightProperty));
  void* bits = nullptr;
  surface->bitmap = MakeDib(surface->width, surface->height, &bits);
  surface->bits = static_cast<std::uint32_t*>(bits);
  surface->dc.reset(::CreateCompatibleDC(nullptr));
  if (!surface->bitmap || !surface->dc) return;
  surface->selection = SelectedObject(surface->dc.get(), surface->bitmap.get());
  c.canvas = std::move(surface);
  ClearCanvasSurface(c);
}

void ClearCanvasSurface(NativeControl& c) {
  if (!c.canvas) return;
  FillBackground(c, 0, 0);
  // A canvas's picture is its background: a clock face under the hands.
  if (c.picture) {
    const RECT all{0, 0, c.canvas->width, c.canvas->height};
    DrawPicture(c.canvas->dc.get(), c.picture, all, c.HasStyle(Stretch));
  }
}

void DrawCanvasOp(NativeControl& c, const CanvasOp& op) {
  if (!c.canvas) return;
  HDC dc = c.canvas->dc.get();
  // Width 0 and 1 both give the thinnest, one-pixel pen.
  UniquePen pen(::CreatePen(PS_SOLID, std::max(op.penWidth, 0), ColorRefOf(op.pen, RGB(0, 0, 0))));
  SelectedObject selectedPen(dc, pen.get());
  switch (op.kind) {
    case CanvasOp::Line:
      ::MoveToEx(dc, op.x1, op.y1, nullptr);
      ::LineTo(dc, op.x2, op.y2);
      break;
    case CanvasOp::Ellipse: {
      // No brush colour of our own: the ellipse is an outline.
      UniqueBrush brush(op.brush <= 0xFFFFFF ? ::CreateSolidBrush(static_cast<COLORREF>(op.brush)) : nullptr);
      SelectedObject selectedBrush(dc,
                                   brush ? static_cast<HGDIOBJ>(brush.get()) : ::GetStockObject(NULL_BRUSH));
      ::Ellipse(dc, op.x1, op.y1, op.x2, op.y2);
      break;
    }
    case CanvasOp::TextLine: {
      UniqueFont font = CanvasFont(c, op.fontSize);
      SelectedObject selectedFont(dc, font.get());
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, ColorRefOf(op.textColor, RGB(0, 0, 0)));
      const std::wstring text = Wide(op.text);
      ::TextOutW(dc, op.x1, op.y1, text.c_str(), static_cast<int>(text.size()));
      break;
    }
  }
  ::GdiFlush();
}

int CanvasTextHeight(NativeControl& c) {
  if (!c.canvas) return 12;
  const int size = ReadFontMember(*c.owner->instance->form, c.state->name, FontMember::Size).Integer();
  UniqueFont font = CanvasFont(c, size);
  SelectedObject selected(c.canvas->dc.get(), font.get());
  TEXTMETRICW tm{};
  ::GetTextMetricsW(c.canvas->dc.get(), &tm);
  return tm.tmHeight + tm.tmExternalLeading;
}

void ResizeCanvasSurface(NativeControl& c, int width, int height) {
  if (!c.canvas) return;
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == c.canvas->width && height == c.canvas->height) return;
  std::unique_ptr<CanvasSurface> old = std::move(c.canvas);
  auto surface = std::make_unique<CanvasSurface>();
  surface->width = width;
  surface->height = height;
  void* bits = nullptr;
  surface->bitmap = MakeDib(width, height, &bits);
  surface->bits = static_cast<std::uint32_t*>(bits);
  surface->dc.reset(::CreateCompatibleDC(nullptr));
  if (!surface->bitmap || !surface->dc) {
    c.canvas = std::move(old);
    return;
  }
  surface->selection = SelectedObject(surface->dc.get(), surface->bitmap.get());
  c.canvas = std::move(surface);
  // What was drawn stays; the new part gets the background.
  ::BitBlt(c.canvas->dc.get(), 0, 0, std::min(width, old->width), std::min(height, old->height),
           old->dc.get(), 0, 0, SRCCOPY);
  FillBackground(c, old->width, old->height);
}

}  // namespace win32
