// Text crossing the Win32 boundary: code page 936 in the program, UTF-16 in
// the W functions, converted by the runtime's own tables so that the texts
// show right whatever the system's code page is.
#include "platform/win32/native.h"

namespace win32 {

std::wstring Wide(std::string_view text) {
  const std::u16string wide = TextToWide(text);
  return std::wstring(wide.begin(), wide.end());
}

Text Narrow(std::wstring_view wide) {
  return WideToText(std::u16string(wide.begin(), wide.end()));
}

std::wstring WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

std::wstring WideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::optional<COLORREF> ColorOf(const PropertyValue& value) {
  const double v = value.Number();
  if (!(v >= 0 && v <= 0xFFFFFF)) return std::nullopt;
  return static_cast<COLORREF>(v);
}

}  // namespace win32
