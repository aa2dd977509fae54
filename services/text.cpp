#include "services/text.h"

#include <algorithm>
#include <array>
#include <cstring>

extern const std::uint16_t kCp936Byte80;
extern const std::uint16_t kCp936DoubleByte[126][191];

namespace {

// Clamps a 1-based start and a count to the bytes that exist.
std::string_view Slice(std::string_view text, long long start, long long count) {
  const long long size = static_cast<long long>(text.size());
  if (count <= 0) return {};
  // 0-based [first, last); long double holds any two long longs exactly, so
  // no sum below overflows.
  const long double lo = static_cast<long double>(start) - 1;
  const long double hi = lo + static_cast<long double>(count);
  const long long first = lo < 0 ? 0 : (lo > size ? size : static_cast<long long>(lo));
  const long long last = hi < 0 ? 0 : (hi > size ? size : static_cast<long long>(hi));
  if (first >= last) return {};
  return text.substr(static_cast<size_t>(first), static_cast<size_t>(last - first));
}

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// The reverse of the code page's table, built on first use.
const std::vector<std::uint16_t>& WideToCp936Table() {
  static const std::vector<std::uint16_t> table = [] {
    std::vector<std::uint16_t> t(0x10000, 0);
    t[kCp936Byte80] = 0x80;
    for (int lead = 0; lead < 126; ++lead)
      for (int trail = 0; trail < 191; ++trail) {
        const std::uint16_t w = kCp936DoubleByte[lead][trail];
        if (w != 0 && t[w] == 0) t[w] = static_cast<std::uint16_t>(((lead + 0x81) << 8) | (trail + 0x40));
      }
    return t;
  }();
  return table;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

Text JoinTexts(std::initializer_list<std::string_view> parts) {
  size_t total = 0;
  for (auto p : parts) total += p.size();
  Text out;
  out.reserve(total);
  for (auto p : parts) out.append(p);
  return out;
}

int CompareTexts(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int TextLength(std::string_view text) { return static_cast<int>(text.size()); }

Text TextLeft(std::string_view text, long long count) { return Text(Slice(text, 1, count)); }

Text TextRight(std::string_view text, long long count) {
  if (count <= 0) return {};
  const long long size = static_cast<long long>(text.size());
  const long long n = std::min(count, size);
  return Text(text.substr(static_cast<size_t>(size - n)));
}

Text TextMiddle(std::string_view text, long long start, long long count) {
  return Text(Slice(text, start, count));
}

int FindText(std::string_view text, std::string_view sought, long long start, CaseMode mode) {
  if (sought.empty() || text.size() < sought.size()) return -1;
  long long from = start < 1 ? 0 : start - 1;
  const long long last = static_cast<long long>(text.size() - sought.size());
  for (long long i = from; i <= last; ++i) {
    bool match = true;
    for (size_t k = 0; k < sought.size(); ++k) {
      unsigned char x = static_cast<unsigned char>(text[static_cast<size_t>(i) + k]);
      unsigned char y = static_cast<unsigned char>(sought[k]);
      if (mode == CaseMode::Insensitive) {
        x = FoldAscii(x);
        y = FoldAscii(y);
      }
      if (x != y) {
        match = false;
        break;
      }
    }
    if (match) return static_cast<int>(i + 1);
  }
  return -1;
}

Text RemoveAllSpaces(std::string_view text) {
  Text out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < text.size()) {
      // A double-byte character: the full-width blank goes, others stay whole.
      const unsigned char t = static_cast<unsigned char>(text[i + 1]);
      if (!(c == 0xA1 && t == 0xA1)) {
        out += text[i];
        out += text[i + 1];
      }
      ++i;
      continue;
    }
    // Blanks only: a tab or a line break is a character of the text.
    if (c == ' ') continue;
    out += text[i];
  }
  return out;
}

int CharCode(std::string_view text, long long position) {
  if (position < 1 || position > static_cast<long long>(text.size())) return 0;
  return static_cast<signed char>(text[static_cast<size_t>(position - 1)]);
}

Text SpaceText(long long count) {
  if (count <= 0) return {};
  // Refuse absurd sizes rather than exhaust memory.
  constexpr long long kMax = 64LL * 1024 * 1024;
  return Text(static_cast<size_t>(std::min(count, kMax)), ' ');
}

Text BytesToText(const Bytes& bytes) {
  auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return Text(bytes.begin(), end);
}

Bytes TextToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

Text CopyText(std::string_view text) { return Text(text); }

int BytesLength(const Bytes& bytes) { return static_cast<int>(bytes.size()); }

namespace {

// Below 10,000: 千 百 十 units, a 零 for each run of missing places inside,
// and 一十 shortened to 十 when it leads.
Text SmallNumeral(unsigned v, const std::array<const char*, 10>& digits,
                  const std::array<const char*, 3>& units, bool leading) {
  Text out;
  const unsigned places[4] = {v / 1000, v / 100 % 10, v / 10 % 10, v % 10};
  bool pendingZero = false;
  bool started = false;
  for (int i = 0; i < 4; ++i) {
    const unsigned d = places[i];
    if (d == 0) {
      if (started) pendingZero = true;
      continue;
    }
    if (pendingZero) out += digits[0];
    pendingZero = false;
    const bool shortTen = leading && !started && i == 2 && d == 1;
    if (!shortTen) out += digits[d];
    if (i < 3) out += units[static_cast<size_t>(2 - i)];
    started = true;
  }
  return out;
}

}  // namespace

Text NumberToChineseNumerals(long long n, bool simplified) {
  static constexpr std::array<const char*, 10> kSimple = {"零", "一", "二", "三", "四",
                                                          "五", "六", "七", "八", "九"};
  static constexpr std::array<const char*, 10> kFinancial = {"零", "壹", "贰", "叁", "肆",
                                                             "伍", "陆", "柒", "捌", "玖"};
  static constexpr std::array<const char*, 3> kSimpleUnits = {"十", "百", "千"};
  static constexpr std::array<const char*, 3> kFinancialUnits = {"拾", "佰", "仟"};
  static constexpr std::array<const char*, 5> kGroups = {"", "万", "亿", "万亿", "亿亿"};
  const auto& digits = simplified ? kSimple : kFinancial;
  const auto& units = simplified ? kSimpleUnits : kFinancialUnits;
  unsigned long long v =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  Text sign = n < 0 ? Text("负") : Text();
  if (v == 0) return digits[0];

  // Groups of four places: units, 万, 亿 (and 万亿 above that).
  std::vector<unsigned> groups;
  while (v > 0) {
    groups.push_back(static_cast<unsigned>(v % 10000));
    v /= 10000;
  }
  Text out;
  bool needZero = false;
  for (size_t g = groups.size(); g-- > 0;) {
    const unsigned part = groups[g];
    if (part == 0) {
      needZero = !out.empty();
      continue;
    }
    if (!out.empty() && (needZero || part < 1000)) out += digits[0];
    out += SmallNumeral(part, digits, units, out.empty() && simplified);
    out += kGroups[g];
    needZero = false;
  }
  return sign + out;
}

std::u16string TextToWide(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char16_t>(c);
    } else if (c == 0x80) {
      out += static_cast<char16_t>(kCp936Byte80);
    } else if (c <= 0xFE && i + 1 < text.size()) {
      const unsigned char t = static_cast<unsigned char>(text[i + 1]);
      const std::uint16_t w = (t >= 0x40 && t <= 0xFE) ? kCp936DoubleByte[c - 0x81][t - 0x40] : 0;
      if (w != 0) {
        out += static_cast<char16_t>(w);
        ++i;
      } else {
        out += u'\uFFFD';
      }
    } else {
      out += u'\uFFFD';
    }
  }
  return out;
}

Text WideToText(std::u16string_view wide) {
  const auto& table = WideToCp936Table();
  Text out;
  out.reserve(wide.size() * 2);
  for (char16_t w : wide) {
    if (w < 0x80) {
      out += static_cast<char>(w);
      continue;
    }
    const std::uint16_t code = table[w];
    if (code == 0) {
      out += '?';
    } else if (code < 0x100) {
      out += static_cast<char>(code);
    } else {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    }
  }
  return out;
}

std::string TextToUtf8(std::string_view text) {
  const std::u16string wide = TextToWide(text);
  std::string out;
  out.reserve(wide.size() * 3);
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, c);
  }
  return out;
}

Text Utf8ToText(std::string_view utf8) {
  std::u16string wide;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < utf8.size()) {
      cp = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
      len = 2;
    } else if ((c >> 4) == 14 && i + 2 < utf8.size()) {
      cp = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      len = 3;
    } else if ((c >> 3) == 30 && i + 3 < utf8.size()) {
      len = 4;  // outside the code page
    }
    wide += cp <= 0xFFFF ? static_cast<char16_t>(cp) : u'?';
    i += len;
  }
  return WideToText(wide);
}
