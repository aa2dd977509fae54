// The two calendar essays, kept as embedded text and cut into paragraphs.
#include "calendar/lunar_clock_window.h"
#include "services/assets.h"

namespace {

// A paragraph begins with four blanks at the start of a line; it keeps the
// line breaks that close it.
std::vector<Text> Paragraphs(const Bytes& bytes) {
  const Text text = BytesToText(bytes);
  std::vector<Text> paragraphs;
  size_t start = 0;
  for (size_t i = 2; i + 4 <= text.size(); ++i) {
    if (text.compare(i - 2, 2, "\r\n") != 0 || text.compare(i, 4, "    ") != 0) continue;
    paragraphs.push_back(text.substr(start, i - start));
    start = i;
  }
  if (start < text.size()) paragraphs.push_back(text.substr(start));
  return paragraphs;
}

}  // namespace

std::vector<Text> LunarCalendarEssay() {
  return Paragraphs(AssetBytes("calendar/lunar_essay.txt"));
}
std::vector<Text> SolarCalendarEssay() {
  return Paragraphs(AssetBytes("calendar/solar_essay.txt"));
}
