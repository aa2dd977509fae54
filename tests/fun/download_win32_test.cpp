// DownloadBytes on Windows against the small server that the test fixture
// starts on the loopback address (http_server.py): bodies arrive whole, and
// every failure, slow server and oversized body gives empty bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "loopback_server.h"
#include "platform/system.h"

namespace {

std::string Address(const char* path) {
  return "http://" + LoopbackServerHost() + path;
}

// The server's bodies: byte i is (7 i + 3) mod 256.
Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 7 + 3) % 256);
  return b;
}

class Download : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GT(LoopbackServerPort(), 0) << "no server port in " << HTTP_PORT_FILE; }
};

TEST_F(Download, BodiesArriveWhole) {
  struct Case {
    const char* description;
    const char* path;
    size_t size;
  } cases[] = {
      {"a binary body with zero bytes in it", "/body", 3000},
      {"an empty body", "/empty", 0},
      {"a body of exactly the cap", "/at-cap", 1024 * 1024},
      {"a query is sent as it is", "/body?p=2:123:41", 3000},
  };
  for (const auto& c : cases) EXPECT_EQ(DownloadBytes(Address(c.path)), Pattern(c.size)) << c.description;
}

TEST_F(Download, FailuresGiveEmptyBytes) {
  struct Case {
    const char* description;
    std::string address;
  } cases[] = {
      {"an error status", Address("/not-found")},
      {"a body over the cap, announced", Address("/over-cap")},
      {"a body over the cap, not announced", Address("/over-cap-open")},
      {"nobody listening", "http://127.0.0.1:1/body"},
      {"not an address", "no address at all"},
      {"an empty address", ""},
      {"a scheme other than HTTP", "tencent://message/?uin=123"},
  };
  for (const auto& c : cases) EXPECT_TRUE(DownloadBytes(c.address).empty()) << c.description;
}

TEST_F(Download, ASlowServerTimesOut) {
  // The server sends nothing (or half a body) for a minute; the request must
  // give up after its few seconds and report nothing.
  for (const char* path : {"/slow-headers", "/slow-body"}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(DownloadBytes(Address(path)).empty()) << path;
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 30.0) << path << " did not time out";
    std::printf("%s gave up after %.1f s\n", path, seconds);
  }
}

}  // namespace
