/*
 * Pins down the text functions, which work on bytes of code page 936, where a Chinese character
 * takes two bytes. Positions count from 1 and lengths count bytes, so slicing and searching follow
 * the same numbering. The conversion tests send text to UTF-16 or UTF-8 and back, and cover what
 * becomes of bytes or characters that have no counterpart.
 */
#include <gtest/gtest.h>

#include "services/text.h"

namespace {

TEST(Text, SlicesStayInsideTheText) {
  struct Case {
    const char* description;
    const char* text;
    long long start, count;
    const char* middle;
  } cases[] = {
      {"plain", "abcdef", 2, 3, "bcd"},
      {"start before first byte", "abcdef", -5, 8, "ab"},
      {"start zero", "abcdef", 0, 2, "a"},
      {"past the end", "abcdef", 5, 100, "ef"},
      {"start past end", "abcdef", 7, 1, ""},
      {"negative count", "abcdef", 2, -1, ""},
      {"huge values", "abcdef", 9000000000000000000LL, 9000000000000000000LL, ""},
      {"chinese bytes", "王小明", 3, 2, "小"},
  };
  // The range is cut to the text after it is laid out, so positions before the first byte use up
  // the count: start -5 with count 8 covers -5 to 2 and leaves "ab". In the huge case start plus
  // count exceeds 64 bits, so it must not be added blindly.
  for (const auto& c : cases) EXPECT_EQ(TextMiddle(c.text, c.start, c.count), c.middle) << c.description;
  EXPECT_EQ(TextLeft("abc", -1), "");
  EXPECT_EQ(TextLeft("abc", 10), "abc");
  EXPECT_EQ(TextRight("abc", 2), "bc");
  EXPECT_EQ(TextRight("abc", -3), "");
  EXPECT_EQ(TextRight("abc", 99), "abc");
  EXPECT_EQ(TextLength("王"), 2);
}

TEST(Text, FindAndCompare) {
  EXPECT_EQ(FindText("+2√3", "√"), 3);
  // The search starts at byte 4, but the answer still counts from the start of the text.
  EXPECT_EQ(FindText("abcabc", "c", 4), 6);
  EXPECT_EQ(FindText("abc", "d"), -1);
  EXPECT_EQ(FindText("abc", ""), -1);
  EXPECT_EQ(FindText("abc", "abcd"), -1);
  EXPECT_EQ(FindText("abc", "a", -10), 1);
  EXPECT_EQ(FindText("abc", "a", 100), -1);
  EXPECT_EQ(FindText("ABC", "b"), -1);
  EXPECT_EQ(FindText("ABC", "b", 1, CaseMode::Insensitive), 2);
  EXPECT_EQ(CompareTexts("a", "b"), -1);
  EXPECT_EQ(CompareTexts("b", "a"), 1);
  EXPECT_EQ(CompareTexts("ab", "ab"), 0);
  EXPECT_EQ(CompareTexts("ab", "abc"), -1);
  // As a signed char 0xB0 would be negative and sort before "a".
  EXPECT_EQ(CompareTexts("\xB0\xA1", "a"), 1);  // bytes compare unsigned
  EXPECT_EQ(JoinTexts({"tencent://", "", "123"}), "tencent://123");
}

TEST(Text, SpacesCodesAndBytes) {
  struct Case {
    const char* description;
    Text text, without;
  } spaces[] = {
      {"blanks and a full-width blank", " 王 小明　 ", "王小明"},
      {"between letters", "e e", "ee"},
      {"a tab stays", "王\t明", "王\t明"},
      {"line breaks stay", "\t王\r\n", "\t王\r\n"},
      {"a trail byte 0x20 is no blank", "\x81\x20", "\x81\x20"},
      {"only blanks", "  　", ""},
  };
  // Blanks must be looked for character by character: a byte 0x20 that follows a lead byte belongs
  // to that pair, and removing it would leave the lead byte alone.
  for (const auto& c : spaces) EXPECT_EQ(RemoveAllSpaces(c.text), c.without) << c.description;
  EXPECT_EQ(CharCode("a"), 97);
  // The code is that of one byte, taken as signed, so 0xCD gives -51. A position past the end
  // gives 0.
  EXPECT_EQ(CharCode("王"), static_cast<signed char>('\xCD'));
  EXPECT_LT(CharCode("王", 2), 0);
  EXPECT_EQ(CharCode("", 1), 0);
  EXPECT_EQ(CharCode("a", 5), 0);
  EXPECT_EQ(SpaceText(3), "   ");
  EXPECT_EQ(SpaceText(-3), "");
  EXPECT_EQ(BytesToText(Bytes{'a', 'b', 0, 'c'}), "ab");
  EXPECT_EQ(BytesToText(Bytes{}), "");
  EXPECT_EQ(BytesLength(TextToBytes("王")), 2);
}

TEST(Text, ChineseNumerals) {
  struct Case {
    long long n;
    const char* text;
  } cases[] = {{0, "零"},    {1, "一"},       {10, "十"},         {11, "十一"},
               {15, "十五"}, {20, "二十"},    {21, "二十一"},     {105, "一百零五"},
               {110, "一百一十"}, {2010, "二千零一十"}, {2012, "二千零一十二"},
               {10001, "一万零一"}, {-3, "负三"}};
  // A run of empty places inside a number gives a single 零, as in 10001. The 一 before 十 is left
  // out only from 10 to 19, so 110 keeps it.
  for (const auto& c : cases) EXPECT_EQ(NumberToChineseNumerals(c.n, true), c.text) << c.n;
  // With false the formal numerals are used, and the leading 壹 stays.
  EXPECT_EQ(NumberToChineseNumerals(12, false), "壹拾贰");
}

TEST(Text, Cp936RoundTrip) {
  const Text all = "一元二次方程√±≥＜　abc";
  EXPECT_EQ(WideToText(TextToWide(all)), all);
  EXPECT_EQ(TextToWide("王"), u"王");
  EXPECT_EQ(TextToUtf8("王"), "\xE7\x8E\x8B");
  EXPECT_EQ(Utf8ToText("\xE7\x8E\x8B"), "王");
  // Invalid bytes: a lone lead byte at the end, an invalid trail.
  EXPECT_EQ(TextToWide("a\x81"), u"a\uFFFD");
  // Each invalid byte becomes a character of its own, so two bad bytes are not merged.
  EXPECT_EQ(TextToWide("\xFF\xFF").size(), 2u);
  // The emoji is a surrogate pair in UTF-16, and each of its two units turns into a question mark.
  EXPECT_EQ(WideToText(u"\U0001F600"), "??");
}

// The single byte 0x80 is the euro sign, and the euro sign is 0x80: one rule
// in both directions, so a text with either survives a trip through UTF-16.
TEST(Text, EuroSignAndByte0x80AreOneCharacterBothWays) {
  // The literal "5\x80" "6" is split because a hex escape takes every hex digit after it and would
  // swallow the 6.
  struct Case {
    const char* description;
    Text text;
    std::u16string wide;
  } cases[] = {
      {"the byte alone", "\x80", u"\u20AC"},
      {"between digits", "5\x80" "6", u"5\u20AC" u"6"},
      {"beside Chinese", "价格\x80", u"价格\u20AC"},
      {"twice", "\x80\x80", u"\u20AC\u20AC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToWide(c.text), c.wide) << c.description;
    EXPECT_EQ(WideToText(c.wide), c.text) << c.description;
    EXPECT_EQ(Utf8ToText(TextToUtf8(c.text)), c.text) << c.description;
  }
}

}  // namespace
