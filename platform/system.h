// System services: files, addresses, the network, the clock and the machine.
// They go through the runtime so that the headless back end can record them
// instead of doing them: no test ever sets the clock or shuts a machine down.
#pragma once

#include "services/datetime.h"
#include "services/text.h"

// The program's own directory, without a trailing backslash.
Text RunDirectory();
bool FileExists(std::string_view path);
bool WriteBytesToFile(std::string_view path, const Bytes& bytes);
Bytes ReadBytesFromFile(std::string_view path);
// Windows file attributes (2 hidden).
bool SetFileAttributes(std::string_view path, int attributes);
int GetFileAttributes(std::string_view path);  // -1 when there is no such file

// Hands the address to the program registered for its scheme.
bool OpenUrl(std::string_view address);
// A synchronous HTTP GET; the body, or empty bytes on any failure. The body is
// capped and the request times out after a few seconds.
Bytes DownloadBytes(std::string_view address);

bool SetSystemDateTime(DateTime moment);
// mode 1 shuts the machine down.
bool ShutDownSystem(int mode, bool force);
void Beep();
// Turns the visual styles of the program's windows on (1) or off (0).
void ApplyVisualStyle(int on);

// Loads the skin library at `libraryPath` (once, kept loaded) and calls its
// entry point with the skin bytes; null data when `skin` is empty. Returns
// the library's result, or -1 when it cannot be loaded.
int AttachSkinLibrary(std::string_view libraryPath, const Bytes& skin);
