/*
 * Converts text between UTF-16 strings and UTF-8 or UTF-16 bytes and compares the results with
 * exact values. Malformed input is expected to turn into U+FFFD instead of failing, in both
 * directions.
 */
#include "platform/core/utf.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

TEST(Utf8, RoundTripsEveryPlane) {
  // One character for each UTF-8 length from one to four bytes; the last needs a surrogate pair in
  // UTF-16.
  const String text = u"A\u00e9\u0416\u20ac\U0001F600z";
  EXPECT_EQ(Utf8ToString(StringToUtf8(text)), text);
  EXPECT_EQ(StringToUtf8(text), "A\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80z");
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
  struct Case {
    const char* bytes;
    String expected;
    bool valid;
  };
  const Case cases[] = {
      {"ab", u"ab", true},
      {"\xC3", u"\uFFFD", false},                   // truncated pair
      {"\xE2\x82", u"\uFFFD", false},               // truncated triple: one maximal subpart
      {"\xC0\xAF", u"\uFFFD\uFFFD", false},         // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},  // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},  // beyond U+10FFFF
      {"x\xFFy", u"x\uFFFDy", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToString(c.bytes), c.expected) << c.bytes;
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
  }
}

TEST(Utf8, LoneSurrogateIsEncodedAsReplacement) {
  EXPECT_EQ(StringToUtf8(String(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Utf8, LoneSurrogatesReplacedInPlaceReadAsAfterUtf8AndBack) {
  const Char high = 0xD83D, low = 0xDE00;
  const String cases[] = {
      u"", u"plain", String{high, low}, String{high}, String{low}, String{low, high},
      String{u'a', high, u'b'}, String{high, high, low}, String{high, low, low}, String{u'x', low},
  };
  for (const String& text : cases) {
    // The round trip serves as the reference, so the in-place replacement must agree with the
    // converters. In high, high, low only the first unit is lone.
    const String roundTrip = Utf8ToString(StringToUtf8(text));
    String replaced = text;
    ReplaceLoneSurrogates(replaced);
    EXPECT_EQ(replaced, roundTrip) << StringToUtf8(text);
    EXPECT_EQ(HasLoneSurrogate(text), roundTrip != text) << StringToUtf8(text);
  }
}

TEST(Utf16, BothByteOrders) {
  const String text = u"Gr\u00f6\u00dfe";
  EXPECT_EQ(Utf16LEToString(StringToUtf16LE(text)), text);
  EXPECT_EQ(Utf16BEToString(StringToUtf16BE(text)), text);
  // The length is given because the literal starts with a zero byte, which would otherwise end the
  // string.
  EXPECT_EQ(StringToUtf16BE(u"A"), std::string("\0A", 2));
  // The odd byte left at the end becomes one U+FFFD.
  EXPECT_EQ(Utf16LEToString(std::string("A\0B", 3)), u"A\uFFFD");
}

}  // namespace
}  // namespace qk
