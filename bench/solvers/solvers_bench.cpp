// How long the exact surd form's trial division takes on the hardest 32-bit
// inputs, the ones a click on the solve button may meet.
#include <chrono>
#include <cstdio>

#include "solvers/exact_radical.h"

namespace {

template <typename F>
double Milliseconds(int repeats, F f) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) f();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / repeats;
}

}  // namespace

int main() {
  volatile bool sink = false;
  std::printf("IsPrime(2147483647):            %8.3f ms\n",
              Milliseconds(20, [&] { sink = IsPrime(2147483647); }));
  std::printf("NextPrime(2147483630):          %8.3f ms\n",
              Milliseconds(20, [&] { sink = NextPrime(2147483630) > 0; }));
  const struct {
    const char* what;
    int n;
  } radicals[] = {
      {"two primes near 46341", 46337 * 46327},
      {"largest square factor", 5 * 20719 * 20719},
      {"2 x a large prime", 2 * 1073741789},
      {"square-free, small factors", 2 * 3 * 5 * 7 * 11 * 13 * 17 * 19 * 23},
  };
  for (const auto& r : radicals) {
    const double ms = Milliseconds(5, [&] {
      RadicalCoefficient = 1;
      RadicalScale = 1;
      sink = !SimplifyRadical(r.n).empty();
    });
    std::printf("SimplifyRadical, %-26s %8.3f ms\n", r.what, ms);
  }
  return sink ? 0 : 0;
}
