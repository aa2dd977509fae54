#include "pngwindow/memory_stream.h"

#include <cstring>

namespace {
int g_blocksHeld = 0;
MemoryStreamWatcher g_watcher = nullptr;
}  // namespace

int MemoryStreamBlocksHeld() {
  return g_blocksHeld;
}

void WatchMemoryStreams(MemoryStreamWatcher watcher) {
  g_watcher = watcher;
}

void MemoryStreamObject::Free() {
  if (!memory_) return;
  GlobalFree(memory_);
  memory_ = nullptr;
  --g_blocksHeld;
}

// Both kinds of block stay ours and are freed by Free alone: the empty stream
// is made without delete-on-release too, so a caller releasing the stream and
// this object freeing the block can never free it twice, and the block never
// goes away while this object still reports on it. A movable block keeps its
// handle when the stream enlarges it, so the handle is all we need to keep.
IStream* MemoryStreamObject::Open(const Bytes& data, StreamSource source) {
  Free();
  stream_ = nullptr;
  if (source == StreamSource::FromBytes) {
    const SIZE_T n = data.size();
    memory_ = GlobalAlloc(GMEM_FIXED, n);
    if (!memory_) return nullptr;
    ++g_blocksHeld;
    void* block = GlobalLock(memory_);
    if (!block) return nullptr;
    if (n) std::memcpy(block, data.data(), n);
    GlobalUnlock(memory_);
  } else {
    memory_ = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!memory_) return nullptr;
    ++g_blocksHeld;
  }
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory_, FALSE, &stream))) return nullptr;
  stream_ = stream;
  if (g_watcher) g_watcher(stream_);
  return stream_;
}

SIZE_T MemoryStreamObject::GetSize() const {
  return memory_ ? GlobalSize(memory_) : 0;
}

Bytes MemoryStreamObject::ToBytes() const {
  const SIZE_T n = GetSize();
  if (n == 0) return {};
  const void* block = GlobalLock(memory_);
  if (!block) return {};
  const auto* begin = static_cast<const std::uint8_t*>(block);
  Bytes bytes(begin, begin + n);
  GlobalUnlock(memory_);
  return bytes;
}
