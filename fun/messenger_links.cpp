/*
 * Builds the messenger addresses by joining fixed parts around a number that has gone through
 * PercentEncode.
 */
#include "fun/messenger_links.h"

const char* StatusServiceHost = "wpa.qq.com";

namespace {
bool Unreserved(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}
}  // namespace

Text PercentEncode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  Text out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, because a byte from 0x80 up could be negative as a char and c >> 4 would then
    // index outside kHex. '#' is 0x23 and comes out as %23.
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

Text BrowserChatLink(std::string_view number) {
  return JoinTexts({"tencent://Message/?Uin=", PercentEncode(number)});
}

Text SystemChatLink(std::string_view number) {
  return JoinTexts({"tencent://message/?uin=", PercentEncode(number)});
}

Text StatusPictureAddress(std::string_view number) {
  return JoinTexts({"http://", StatusServiceHost, "/pa?p=2:", PercentEncode(number), ":41"});
}
