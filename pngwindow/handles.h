// The toolkit's owners of GDI, GDI+, COM and kernel handles: the shared
// owners (handles/owners.h) under the names the toolkit uses, and the GDI+
// and COM ones that only the toolkit makes.
#pragma once

#include "handles/owners.h"
#include "pngwindow/gdiplus_api.h"

namespace handle_release {
inline void DeleteGraphics(Gdiplus::GpGraphics* g) {
  Gdiplus::DllExports::GdipDeleteGraphics(g);
}
inline void DeletePen(Gdiplus::GpPen* pen) {
  Gdiplus::DllExports::GdipDeletePen(pen);
}
inline void DeleteBrush(Gdiplus::GpSolidFill* brush) {
  Gdiplus::DllExports::GdipDeleteBrush(brush);
}
inline void ReleaseStream(IStream* stream) {
  stream->Release();
}
}  // namespace handle_release

using handles::ReleasedDC;
using handles::SelectedObject;
using handles::UniqueOwner;
using MemoryDc = handles::UniqueMemoryDC;
using DibSection = handles::UniqueBitmap;
using KernelHandle = handles::UniqueHandle;
using GraphicsHandle = UniqueOwner<Gdiplus::GpGraphics*, &handle_release::DeleteGraphics>;
using PenHandle = UniqueOwner<Gdiplus::GpPen*, &handle_release::DeletePen>;
using SolidBrushHandle = UniqueOwner<Gdiplus::GpSolidFill*, &handle_release::DeleteBrush>;
// A COM stream reference of our own, given back with Release.
using StreamReference = UniqueOwner<IStream*, &handle_release::ReleaseStream>;
