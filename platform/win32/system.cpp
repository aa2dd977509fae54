// System services on real Windows. While a test driver runs the program,
// whatever would leave the process (a browser opened, the clock set, the
// machine shut down, a beep, the visual style switched) is only recorded.
#include "platform/system.h"

#include <map>

#include "platform/system_record.h"
#include "platform/win32/native.h"
#include "platform/win32/win32_testing.h"

using namespace win32;

namespace {

// A body larger than this is no status page: the request counts as failed.
constexpr size_t kBodyCap = 1024 * 1024;
// Milliseconds for one phase at a time: SendGet gives this same limit to name resolution,
// connecting, sending, receiving and the wait for the response.
constexpr int kTimeoutMs = 5000;
// Bounds the reading of the body as a whole, which the limit per phase cannot: a server that sends
// a few bytes every four seconds never hits a 5 s time-out.
constexpr ULONGLONG kWholeRequestMs = 15000;

// True only when the process token really holds the privilege and it is now switched on.
bool EnablePrivilege(const wchar_t* name) {
  HANDLE raw = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) return false;
  UniqueHandle token(raw);
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (!::LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid)) return false;
  // AdjustTokenPrivileges returns success even when the token lacks the privilege; only the last
  // error, ERROR_NOT_ALL_ASSIGNED, tells. Nothing may come between the two calls, or the error
  // could be overwritten.
  return ::AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr) &&
         ::GetLastError() == ERROR_SUCCESS;
}

// While the handle is open others may read the file but not write it, and opening fails if someone
// already has it open for writing.
UniqueHandle OpenFile(std::string_view path, DWORD access, DWORD disposition, DWORD attributes) {
  HANDLE h =
      ::CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ, nullptr, disposition, attributes, nullptr);
  // CreateFileW reports failure as INVALID_HANDLE_VALUE, which is not null; mapped to null, it
  // lets callers simply test the handle.
  return UniqueHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

// The path includes the query: an address ending in host:8080/s?x=1 gives port 8080 and path
// "/s?x=1".
struct CrackedUrl {
  std::wstring host, path;
  INTERNET_PORT port = 0;
  bool secure = false;
};

// Nothing for an address that WinHTTP cannot parse or whose scheme is neither http nor https.
std::optional<CrackedUrl> Crack(std::string_view address) {
  const std::wstring url = Wide(address);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // A length of -1 with a null pointer asks for a pointer into the url string instead of a copy.
  // These pieces are not null-terminated, so they are copied below by length, and url must live
  // until then.
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength =
      static_cast<DWORD>(-1);
  if (!::WinHttpCrackUrl(url.c_str(), 0, 0, &parts)) return std::nullopt;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return std::nullopt;
  CrackedUrl out;
  out.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  if (parts.lpszUrlPath) out.path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  if (parts.lpszExtraInfo) out.path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  // A request needs a path, so an address of a host alone asks for the root.
  if (out.path.empty()) out.path = L"/";
  out.port = parts.nPort;
  out.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  return out;
}

bool IsLoopback(std::string_view address) {
  const auto url = Crack(address);
  if (!url) return false;
  std::wstring host = url->host;
  for (wchar_t& c : host)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return host == L"127.0.0.1" || host == L"localhost" || host == L"::1" || host == L"[::1]";
}

// The three handles of one request, freed request first.
struct Request {
  // Members are destroyed in reverse order of declaration, so this order must stay: the request
  // goes before its connection, and the connection before its session.
  UniqueInternet session, connection, request;
};

// On true the status was 2xx and r.request is ready for its body to be read. The handles stay in
// the caller's Request, since closing them here would end the transfer.
bool SendGet(const CrackedUrl& url, Request& r) {
  r.session.reset(::WinHttpOpen(L"Quillora/1.1", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                WINHTTP_NO_PROXY_BYPASS, 0));
  if (!r.session) return false;
  ::WinHttpSetTimeouts(r.session.get(), kTimeoutMs, kTimeoutMs, kTimeoutMs, kTimeoutMs);
  r.connection.reset(::WinHttpConnect(r.session.get(), url.host.c_str(), url.port, 0));
  if (!r.connection) return false;
  // The refresh flag asks proxies on the way for a fresh copy rather than a cached one.
  const DWORD flags = (url.secure ? WINHTTP_FLAG_SECURE : 0) | WINHTTP_FLAG_REFRESH;
  r.request.reset(::WinHttpOpenRequest(r.connection.get(), L"GET", url.path.c_str(), nullptr,
                                       WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
  if (!r.request) return false;
  // Waiting for the response has a time-out of its own, 90 s unless set.
  DWORD responseTimeout = kTimeoutMs;
  ::WinHttpSetOption(r.request.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout,
                     sizeof responseTimeout);
  if (!::WinHttpSendRequest(r.request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                            0) ||
      !::WinHttpReceiveResponse(r.request.get(), nullptr))
    return false;
  DWORD status = 0, size = sizeof status;
  // With the number flag WinHTTP writes the status as a DWORD instead of text, so the size passed
  // must be that of a DWORD.
  return ::WinHttpQueryHeaders(r.request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX) &&
         status >= 200 && status < 300;
}

// Reads until WinHTTP reports zero bytes, the end of the body. A body over the cap or past the
// deadline is dropped whole, never returned cut.
std::optional<Bytes> ReadCappedBody(HINTERNET request) {
  const ULONGLONG deadline = ::GetTickCount64() + kWholeRequestMs;
  Bytes body;
  std::uint8_t chunk[16384];
  while (true) {
    DWORD got = 0;
    if (!::WinHttpReadData(request, chunk, sizeof chunk, &got)) return std::nullopt;
    if (got == 0) return body;
    body.insert(body.end(), chunk, chunk + got);
    // Checked after each chunk, so memory stays within the cap plus one chunk of 16384 bytes; a
    // body of exactly 1 MiB still passes.
    if (body.size() > kBodyCap || ::GetTickCount64() > deadline) return std::nullopt;
  }
}

// A bad address, a failed request and an empty body all come back as empty bytes; callers cannot
// tell them apart.
Bytes HttpGet(std::string_view address) {
  const auto url = Crack(address);
  Request request;
  if (!url || !SendGet(*url, request)) return {};
  return ReadCappedBody(request.request.get()).value_or(Bytes());
}

LocalClockSetter g_setLocalClock = &::SetLocalTime;

// The skin library stays loaded for the life of the process: the hooks it
// sets on our windows must never point into a freed module.
HMODULE LoadedSkinLibrary(std::string_view libraryPath) {
  static std::map<std::wstring, HMODULE> loaded;
  const std::wstring path = Wide(libraryPath);
  auto it = loaded.find(path);
  if (it != loaded.end()) return it->second;
  HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  // Only successes are kept, so a library that failed to load is tried again at the next call.
  if (module) loaded[path] = module;
  return module;
}

}  // namespace

// The folder of the executable, without a trailing slash, whatever the current directory is; empty
// on failure.
Text RunDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A cut path returns the full buffer size, so only a smaller count means that it fitted.
    // Otherwise the buffer doubles, from 260 to 520 and on.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  return Narrow(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}

bool FileExists(std::string_view path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Replaces the whole content; empty bytes leave an empty file. CREATE_ALWAYS empties the file
// before the first write, so after a false the old content may be gone.
bool WriteBytesToFile(std::string_view path, const Bytes& bytes) {
  // CreateFileW refuses to replace a hidden or system file unless asked with its attributes.
  const DWORD existing = ::GetFileAttributesW(Wide(path).c_str());
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  if (existing != INVALID_FILE_ATTRIBUTES) {
    attributes = existing & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (!attributes) attributes = FILE_ATTRIBUTE_NORMAL;
  }
  UniqueHandle file = OpenFile(path, GENERIC_WRITE, CREATE_ALWAYS, attributes);
  if (!file) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    // Parts of at most 16 MiB keep the count within a DWORD: 40 MiB goes out as 16, 16 and 8.
    const DWORD part = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 24));
    DWORD written = 0;
    // A write of zero bytes counts as failure, as the loop would otherwise never end.
    if (!::WriteFile(file.get(), bytes.data() + done, part, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

// Empty for a file that is missing, unreadable or over 2 GiB less one byte, and for one that is
// really empty.
Bytes ReadBytesFromFile(std::string_view path) {
  UniqueHandle file = OpenFile(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (!file) return {};
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 || size.QuadPart > 0x7FFFFFFF) return {};
  Bytes bytes(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr))
      return {};
    // The file ended before the size asked for above; the resize below drops the unfilled tail.
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

// Zero means no attributes, which Windows expresses as FILE_ATTRIBUTE_NORMAL.
bool SetFileAttributes(std::string_view path, int attributes) {
  const DWORD value = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : static_cast<DWORD>(attributes);
  return ::SetFileAttributesW(Wide(path).c_str(), value) != 0;
}

int GetFileAttributes(std::string_view path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  return attributes == INVALID_FILE_ATTRIBUTES ? -1 : static_cast<int>(attributes);
}

bool OpenUrl(std::string_view address) {
  if (!AddressFitsTheSystem(address)) return false;
  if (RecordingSystem()) {
    RecordedSystem().openedUrls.emplace_back(address);
    return true;
  }
  const auto result = reinterpret_cast<INT_PTR>(
      ::ShellExecuteW(nullptr, L"open", Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

Bytes DownloadBytes(std::string_view address) {
  if (!AddressFitsTheSystem(address)) return {};
  if (!RecordingSystem()) return HttpGet(address);
  // Under a test driver nothing leaves this machine: the loopback address is
  // really asked (the tests' own servers), every other one is answered from
  // the test's table, as the in-memory back end does.
  SystemRecord& record = RecordedSystem();
  record.downloads.emplace_back(address);
  if (IsLoopback(address)) return HttpGet(address);
  const auto it = record.downloadResponses.find(Text(address));
  return it == record.downloadResponses.end() ? Bytes() : it->second;
}

bool SetSystemDateTime(DateTime moment) {
  if (RecordingSystem()) {
    RecordedSystem().clockSettings.push_back(moment);
    return true;
  }
  const int year = YearOf(moment);
  if (year < 1601 || year > 30827) return false;
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(MonthOf(moment));
  st.wDay = static_cast<WORD>(DayOf(moment));
  st.wHour = static_cast<WORD>(HourOf(moment));
  st.wMinute = static_cast<WORD>(MinuteOf(moment));
  st.wSecond = static_cast<WORD>(SecondOf(moment));
  EnablePrivilege(SE_SYSTEMTIME_NAME);
  // SetLocalTime converts with the daylight-saving setting of the moment it
  // runs in, not of the moment it sets: across a change of that setting the
  // first call is an hour off, and the second, made after the first has
  // moved the clock, converts with the right one.
  return g_setLocalClock(&st) != 0 && g_setLocalClock(&st) != 0;
}

void SetLocalClockSetterForTest(LocalClockSetter setter) {
  g_setLocalClock = setter ? setter : &::SetLocalTime;
}

// Mode 0 logs off, 1 powers off, 2 restarts; others return false. A recorded call is noted and
// succeeds whatever its mode.
bool ShutDownSystem(int mode, bool force) {
  if (RecordingSystem()) {
    RecordedSystem().shutdowns.emplace_back(mode, force);
    return true;
  }
  UINT flags = 0;
  switch (mode) {
    case 0:
      flags = EWX_LOGOFF;
      break;
    case 1:
      flags = EWX_SHUTDOWN | EWX_POWEROFF;
      break;
    case 2:
      flags = EWX_REBOOT;
      break;
    default:
      return false;
  }
  if (force) flags |= EWX_FORCE;
  EnablePrivilege(SE_SHUTDOWN_NAME);
  // True means that the shutdown has begun, not that it is complete, so the program still runs for
  // a while after it.
  return ::ExitWindowsEx(flags, SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_FLAG_PLANNED) != 0;
}

void Beep() {
  if (RecordingSystem()) {
    ++RecordedSystem().beeps;
    return;
  }
  ::MessageBeep(MB_OK);
}

// Any nonzero value switches the style on, while the record keeps the number as given.
void ApplyVisualStyle(int on) {
  if (RecordingSystem()) {
    RecordedSystem().visualStyles.push_back(on);
    return;
  }
  ApplyVisualStyleToAll(on != 0);
}

// Unlike the calls above, a recorded call still goes on to the library. Returns -1 if the library
// or its entry point is not found, otherwise the library's own result.
int AttachSkinLibrary(std::string_view libraryPath, const Bytes& skin) {
  if (RecordingSystem()) RecordedSystem().skinCalls.push_back({Text(libraryPath), skin});
  HMODULE module = LoadedSkinLibrary(libraryPath);
  if (!module) return -1;
  FARPROC entry = ::GetProcAddress(module, "SkinH_AttachRes");
  // The decorated name of a 32-bit stdcall export: six arguments of 4 bytes make @24.
  if (!entry) entry = ::GetProcAddress(module, "SkinH_AttachRes@24");
  if (!entry) return -1;
  using AttachRes = int(WINAPI*)(const void*, int, const char*, int, int, int);
  const auto attach = reinterpret_cast<AttachRes>(reinterpret_cast<void (*)()>(entry));
  static const char kNoPassword[] = "";
  return attach(skin.empty() ? nullptr : skin.data(), static_cast<int>(skin.size()), kNoPassword, 0, 0, 0);
}
