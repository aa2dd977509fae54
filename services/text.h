// Text and Bytes: the two value types every handler passes around.
//
// A Text is a byte string in code page 936 (GBK); positions and counts are in
// bytes and positions start at 1, so a Chinese character takes two positions.
// Every operation takes any input: a position before the first byte, past the
// end or a negative count gives the part of the text that exists, never a read
// outside it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using Text = std::string;
using Bytes = std::vector<std::uint8_t>;

enum class CaseMode { Sensitive, Insensitive };

Text JoinTexts(std::initializer_list<std::string_view> parts);
// Byte-wise comparison of unsigned bytes: -1, 0 or 1.
int CompareTexts(std::string_view a, std::string_view b);
int TextLength(std::string_view text);
Text TextLeft(std::string_view text, long long count);
Text TextRight(std::string_view text, long long count);
// `count` bytes from the 1-based `start`.
Text TextMiddle(std::string_view text, long long start, long long count);
// 1-based position of the first occurrence of `sought` at or after `start`,
// -1 when absent. An empty `sought` is never found.
int FindText(std::string_view text, std::string_view sought, long long start = 1,
             CaseMode mode = CaseMode::Sensitive);
// Removes the blanks: the space and the full-width blank "　"; tabs and
// line breaks stay.
Text RemoveAllSpaces(std::string_view text);
// The signed 8-bit value of the byte at 1-based `position`; 0 outside the text.
int CharCode(std::string_view text, long long position = 1);
Text SpaceText(long long count);
// The bytes up to the first zero byte.
Text BytesToText(const Bytes& bytes);
Bytes TextToBytes(std::string_view text);
Text CopyText(std::string_view text);
int BytesLength(const Bytes& bytes);
// n in Chinese numerals, read as a number with its place units: 2012 gives
// 二千零一十二 (a year written digit by digit, 二零一二, takes one call per
// digit). `simplified` picks 零一二... and 十百千, with 十五 for 15, over the
// financial forms 零壹贰... and 拾佰仟 (壹拾伍).
Text NumberToChineseNumerals(long long n, bool simplified);

// Code page 936 to UTF-16 and back (invalid bytes become U+FFFD / '?').
std::u16string TextToWide(std::string_view text);
Text WideToText(std::u16string_view wide);
// For test output and file names: code page 936 to UTF-8 and back.
std::string TextToUtf8(std::string_view text);
Text Utf8ToText(std::string_view utf8);
