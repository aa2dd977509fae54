// Bytes opened as a stream on global memory, and handed back.
#include "pngwindow/memory_stream.h"

#include <gtest/gtest.h>

#include "pngwindow/handles.h"

namespace {

// Gives the bytes 3, 10, 17 and so on, cut to 8 bits: i = 37 gives 262, stored as 6. As 7 is odd,
// the pattern repeats only after 256 bytes, so shifted or swapped data is noticed.
Bytes Sequence(std::size_t n) {
  Bytes bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

// Goes back to the start first, since an earlier read or write has moved the position. The loop
// ends at a failed read or at one that delivers nothing, and leaves the position at the end.
Bytes ReadAll(IStream* stream) {
  LARGE_INTEGER zero{};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  Bytes bytes;
  std::uint8_t chunk[4096];
  ULONG got = 0;
  while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &got)) && got)
    bytes.insert(bytes.end(), chunk, chunk + got);
  return bytes;
}

TEST(MemoryStreamObject, BytesComeBackInOrderAtTheStartOfTheBlock) {
  // The sizes run from nothing to 3 MiB, which takes ReadAll 768 full chunks of 4096 bytes.
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{3} << 20}) {
    MemoryStreamObject object;
    StreamReference stream(object.Open(Sequence(n), StreamSource::FromBytes));
    ASSERT_TRUE(stream) << n;
    const Bytes back = object.ToBytes();
    // The system may round a global memory block up, so there can be more bytes than were put in.
    // Only the first n are compared.
    ASSERT_GE(back.size(), n);
    EXPECT_EQ(object.GetSize(), back.size());
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + static_cast<std::ptrdiff_t>(n), Sequence(n).begin()))
        << n;
    // The stream reads the same bytes from position 0.
    const Bytes read = ReadAll(stream.get());
    ASSERT_GE(read.size(), n);
    EXPECT_TRUE(std::equal(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(n), Sequence(n).begin()))
        << n;
  }
}

TEST(MemoryStreamObject, OpeningAgainFreesThePreviousMemoryButNotItsStream) {
  MemoryStreamObject object;
  StreamReference first(object.Open(Sequence(10), StreamSource::FromBytes));
  StreamReference second(object.Open(Sequence(20), StreamSource::FromBytes));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(object.GetStream(), second.get());
  // The first stream is still ours to release: one reference left.
  first.get()->AddRef();
  // Release answers the count that remains. After the extra AddRef, a 1 means that only the test's
  // own reference is left and the object holds none.
  EXPECT_EQ(first.get()->Release(), 1u);
  EXPECT_GE(object.GetSize(), 20u);
}

TEST(MemoryStreamObject, AfterFreeSizeIsZeroAndBytesEmptyButTheStreamStays) {
  MemoryStreamObject object;
  StreamReference stream(object.Open(Sequence(100), StreamSource::FromBytes));
  object.Free();
  EXPECT_EQ(object.GetSize(), 0u);
  EXPECT_TRUE(object.ToBytes().empty());
  // Only the address is compared. Nothing is read through the stream once its memory has been
  // freed.
  EXPECT_EQ(object.GetStream(), stream.get());
  object.Free();  // freeing twice frees once
  EXPECT_EQ(object.GetSize(), 0u);
}

TEST(MemoryStreamObject, EmptyStreamGrowsWithWhatIsWrittenAndIsFreedOnce) {
  MemoryStreamObject object;
  StreamReference stream(object.Open({}, StreamSource::Empty));
  ASSERT_TRUE(stream);
  const Bytes data = Sequence(5000);
  ULONG written = 0;
  ASSERT_TRUE(SUCCEEDED(stream.get()->Write(data.data(), static_cast<ULONG>(data.size()), &written)));
  EXPECT_EQ(written, data.size());
  const Bytes back = object.ToBytes();
  ASSERT_GE(back.size(), data.size());
  EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
  // The caller releases its stream first; the block is still the object's to free.
  stream.reset();
  // Releasing the stream must not free the block along with it, or the object would later free it
  // a second time.
  EXPECT_GE(object.GetSize(), data.size());
}

// One block at a time: opening again frees the previous block, freeing
// twice frees once, and destroying the object frees what it still holds.
TEST(MemoryStreamObject, HoldsOneBlockAtMostAndFreesItWhenDestroyed) {
  const int before = MemoryStreamBlocksHeld();
  {
    MemoryStreamObject object;
    EXPECT_EQ(MemoryStreamBlocksHeld(), before);
    StreamReference first(object.Open(Sequence(10), StreamSource::FromBytes));
    EXPECT_EQ(MemoryStreamBlocksHeld(), before + 1);
    StreamReference second(object.Open({}, StreamSource::Empty));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(MemoryStreamBlocksHeld(), before + 1) << "the first block is still held";
    object.Free();
    object.Free();
    EXPECT_EQ(MemoryStreamBlocksHeld(), before);
    StreamReference third(object.Open(Sequence(5), StreamSource::FromBytes));
    EXPECT_EQ(MemoryStreamBlocksHeld(), before + 1);
  }
  EXPECT_EQ(MemoryStreamBlocksHeld(), before) << "the destroyed object left its block";
}

}  // namespace
