// What the program asked of the system while a test drove it: the headless
// back end records every request here instead of doing it, and the win32 one
// records the requests that would leave the process (addresses opened, the
// clock set, shutdowns, beeps) when a test driver runs it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/datetime.h"
#include "services/text.h"

struct SystemRecord {
  std::vector<Text> openedUrls;
  std::vector<Text> downloads;               // addresses asked for
  std::map<Text, Bytes> downloadResponses;   // headless: address -> body; absent: failure
  std::vector<DateTime> clockSettings;
  std::vector<std::pair<int, bool>> shutdowns;
  std::map<Text, Bytes> files;               // headless: path -> contents
  std::map<Text, int> fileAttributes;
  struct SkinCall {
    Text libraryPath;
    Bytes data;
  };
  std::vector<SkinCall> skinCalls;
  std::vector<int> visualStyles;
  int beeps = 0;
  std::vector<Text> log;  // every request above, in order: "url", "skin", "file", ...
  Text runDirectory = "C:\\Quillora";
};

SystemRecord& RecordedSystem();
// True while a test driver runs the program.
bool RecordingSystem();
void SetRecordingSystem(bool on);
