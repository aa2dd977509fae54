// What the headless back end recorded of the program's requests to the
// system, and the canned answers tests give it. Nothing here happens for real.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/text.h"

struct HeadlessSystem {
  std::vector<Text> openedUrls;
  std::vector<Text> downloads;               // addresses asked for
  std::map<Text, Bytes> downloadResponses;   // address -> body; absent: failure
  std::vector<DateTime> clockSettings;
  std::vector<std::pair<int, bool>> shutdowns;
  std::map<Text, Bytes> files;               // path -> contents
  std::map<Text, int> fileAttributes;
  struct SkinCall {
    Text libraryPath;
    Bytes data;
  };
  std::vector<SkinCall> skinCalls;
  std::vector<int> visualStyles;
  int beeps = 0;
  Text runDirectory = "C:\\Quillora";
};

// The record of the running headless session.
HeadlessSystem& Headless();
// The virtual clock, in milliseconds since 1899-12-30 00:00.
void SetVirtualClock(DateTime moment);
long long VirtualClockMs();

// The control that last got the focus through SetControlFocus.
Text HeadlessFocusedControl(const struct Form& window);
