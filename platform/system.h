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

// The longest address, in UTF-16 characters, that is handed to the system.
// Windows documents 2,083 (INTERNET_MAX_URL_LENGTH); Wine's ShellExecuteW
// overwrites its own stack from about 990 characters on (measured), so the
// limit keeps well below both.
inline constexpr size_t MaxSystemAddressLength = 768;
// False for an address longer than that: it must not reach the system.
bool AddressFitsTheSystem(std::string_view address);

// What a user can type or paste into an edit box whose form sets no limit of
// its own, in characters; the program's own writes are not limited. Below the
// system's default of 32,767 on purpose: under Wine an edit box lays its text
// out afresh on every change, and a line without a break costs more than its
// length. Measured there, one keystroke into a single-line box of unbroken
// digits takes 0.19 s at 10,000 and 1.3 s at 32,767 characters, and into a
// word-wrapped multi-line box 0.1 s at 2,000 and 0.75 s at 4,000. A box that
// takes a whole number holds a coefficient that the solver quotes five times
// in its steps, so it takes what any single-precision number needs, with
// room to spare.
inline constexpr int SingleLineTypingLimit = 10000;
inline constexpr int MultiLineTypingLimit = 2000;
inline constexpr int WholeNumberTypingLimit = 100;
// The limit a box applies: its form's (or the program's) own when above 0.
inline constexpr int TypingLimit(int ownLimit, bool multiLine, bool wholeNumber) {
  if (ownLimit > 0) return ownLimit;
  if (wholeNumber) return WholeNumberTypingLimit;
  return multiLine ? MultiLineTypingLimit : SingleLineTypingLimit;
}

// Hands the address to the program registered for its scheme. An address
// that does not fit the system opens nothing and gives false.
bool OpenUrl(std::string_view address);
// A synchronous HTTP GET; the body, or empty bytes on any failure. The body is
// capped and the request times out after a few seconds. An address that does
// not fit the system is a failure: nothing is asked.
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
