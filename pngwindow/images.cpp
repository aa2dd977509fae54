/*
 * Decodes images from bytes through GDI+ and keeps a process-wide table, keyed by image handle, of
 * the stream and memory that each one still reads. LoadImageFromBytes adds an entry once decoding
 * has succeeded; DisposeImage removes it after the image is gone.
 */
#include "pngwindow/images.h"

#include <memory>
#include <unordered_map>

#include "pngwindow/memory_stream.h"
#include "pngwindow/startup.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// What an image from bytes keeps alive. A window property can hold only the
// image handle, so these wait here, found by that handle.
struct ImageSource {
  StreamReference stream;
  std::unique_ptr<MemoryStreamObject> memory;
};

std::unordered_map<GpImage*, ImageSource>& ImageSources() {
  static std::unordered_map<GpImage*, ImageSource> sources;
  return sources;
}

}  // namespace

void DisposeImage(GpImage* image) {
  if (!image) return;
  GdipDisposeImage(image);
  auto& sources = ImageSources();
  auto it = sources.find(image);
  if (it == sources.end()) return;
  // Erasing alone would destroy the members in reverse order, memory before stream, so the stream
  // is released by hand first.
  it->second.stream.reset();
  it->second.memory.reset();
  sources.erase(it);
}

GpImage* LoadImageFromBytes(const Bytes& bytes) {
  auto memory = std::make_unique<MemoryStreamObject>();
  // Declared after `memory`, so an early return releases the stream before freeing its block.
  StreamReference stream(memory->Open(bytes, StreamSource::FromBytes));
  if (!stream) return nullptr;
  GpImage* image = nullptr;
  if (GdipLoadImageFromStream(stream.get(), &image) != Ok || !image) return nullptr;
  if (FrameDimensionId.size() == sizeof(GUID))
    GdipImageSelectActiveFrame(image, reinterpret_cast<const GUID*>(FrameDimensionId.data()), 0);
  ImageSources()[image] = ImageSource{std::move(stream), std::move(memory)};
  return image;
}

int LoadedImagesAlive() {
  return static_cast<int>(ImageSources().size());
}
