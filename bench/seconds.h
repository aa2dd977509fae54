// A Windows benchmark's stopwatch: seconds from the performance counter.
#pragma once

#include <windows.h>

inline double Now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}
