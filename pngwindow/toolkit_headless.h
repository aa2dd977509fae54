// What the headless toolkit was asked to do.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "services/text.h"

struct ToolkitRecord {
  int startups = 0, shutdowns = 0;
  int created = 0, destroyed = 0, attached = 0;
  int compositions = 0;
  std::vector<Bytes> backImages;  // one per background set, in order
  // Runs as the toolkit starts, for a test to see what was ready by then.
  std::function<void()> onStartup;
};

ToolkitRecord& RecordedToolkit();
