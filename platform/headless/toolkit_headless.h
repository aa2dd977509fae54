// What the headless toolkit was asked to do.
#pragma once

#include <cstddef>
#include <vector>

struct ToolkitRecord {
  int startups = 0, shutdowns = 0;
  int created = 0, destroyed = 0, attached = 0;
  int compositions = 0;
  std::vector<std::size_t> backImageSizes;  // one per background set
};

ToolkitRecord& RecordedToolkit();
