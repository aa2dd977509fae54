// Prints what the name games cost: one stroke lookup (a linear byte search of
// the whole table, found early, found late, or absent), the totals of two
// three-character names as one press of the test button needs them, and the
// character score of a short and of a very long name.
#include <chrono>
#include <cstdio>

#include "fun/character_score_window.h"
#include "fun/relationship_test_window.h"
#include "fun/stroke_table.h"

namespace {

using Clock = std::chrono::steady_clock;

volatile double g_sink;

template <typename F>
double NanosecondsPerCall(int calls, F f) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < calls; ++i) g_sink = f();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}

}  // namespace

int main() {
  const Clock::time_point start = Clock::now();
  InitStrokeTableModule();
  std::printf("stroke table loaded: %zu bytes in %.1f us\n", StrokeTableText.size(),
              std::chrono::duration<double, std::micro>(Clock::now() - start).count());

  const Text first = StrokeTableText.substr(0, 2);
  const Text last = StrokeTableText.substr(StrokeTableText.rfind(',', StrokeTableText.size() - 2) + 1, 2);
  std::printf("lookup of the first entry: %.0f ns\n",
              NanosecondsPerCall(200000, [&] { return LookUpStrokeCount(first); }));
  std::printf("lookup of the last entry:  %.0f ns\n",
              NanosecondsPerCall(20000, [&] { return LookUpStrokeCount(last); }));
  std::printf("lookup of an absent one:   %.0f ns\n",
              NanosecondsPerCall(20000, [] { return LookUpStrokeCount("呒"); }));
  std::printf("totals of two 3-character names: %.0f ns\n", NanosecondsPerCall(20000, [] {
                return NameStrokeTotal("刘德华") - NameStrokeTotal("王小明");
              }));

  const Text longName(1 << 20, 'z');
  std::printf("score of a 3-character name: %.0f ns\n",
              NanosecondsPerCall(200000, [] { return CharacterScore("王小明"); }));
  std::printf("score of a 1 MiB name: %.2f ms\n",
              NanosecondsPerCall(5, [&] { return CharacterScore(longName); }) / 1e6);
  FreeStrokeTable();
  return 0;
}
