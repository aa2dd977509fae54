// GDI+ images and what keeps them readable. An image decoded from Bytes
// reads the stream it came from for as long as it lives, so the toolkit keeps
// that stream and the memory under it beside the image, and lets them go only
// when the image is disposed through DisposeImage.
#pragma once

#include "services/text.h"
#include "pngwindow/gdiplus_api.h"
#include "pngwindow/handles.h"

// GdipDisposeImage, then, for an image from LoadImageFromBytes, the release
// of its stream and the freeing of its memory, in that order. Null is ignored.
void DisposeImage(Gdiplus::GpImage* image);

using ImageHandle = UniqueOwner<Gdiplus::GpImage*, &DisposeImage>;

// The first frame (along the time dimension) of the image in `bytes`; null
// when GDI+ cannot decode them. Dispose it with DisposeImage.
Gdiplus::GpImage* LoadImageFromBytes(const Bytes& bytes);

// How many images from LoadImageFromBytes are alive, each with its stream
// and memory.
int LoadedImagesAlive();
