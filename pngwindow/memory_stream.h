// Bytes as a COM stream: GDI+ reads images from streams, our pictures come as
// Bytes. The object owns the global memory under the stream; the stream it
// hands out belongs to the caller, and must not outlive the memory.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
// clang-format on

#include "services/text.h"

enum class StreamSource { Empty = 0, FromBytes = 1 };

class MemoryStreamObject {
 public:
  MemoryStreamObject() = default;
  ~MemoryStreamObject() { Free(); }
  MemoryStreamObject(const MemoryStreamObject&) = delete;
  MemoryStreamObject& operator=(const MemoryStreamObject&) = delete;

  // Frees the held memory, once; the stream is left alone.
  void Free();
  // From bytes: a fixed block holding a copy of `data`. Empty: a movable
  // block that grows with what is written. Null when anything fails.
  IStream* Open(const Bytes& data, StreamSource source);
  IStream* GetStream() const { return stream_; }
  // The block's size as Windows reports it (it may round up); 0 when none.
  SIZE_T GetSize() const;
  Bytes ToBytes() const;

 private:
  HGLOBAL memory_ = nullptr;
  IStream* stream_ = nullptr;
};

// For tests: how many blocks all objects hold at this moment, and a function
// told of each stream an object opens, which may keep a reference of its own
// to see when everyone else has let the stream go. Null: nobody is told.
int MemoryStreamBlocksHeld();
using MemoryStreamWatcher = void (*)(IStream* stream);
void WatchMemoryStreams(MemoryStreamWatcher watcher);
