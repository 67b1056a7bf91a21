/*
 * Checks how raw bytes become text and text becomes bytes. A byte order mark decides first, then
 * valid UTF-8, then the ANSI page; the ANSI fallback function skips the middle step, which the
 * table shows by running both on the same bytes. Expected ANSI results are those of Windows-1252.
 */
#include "platform/text/decode.h"

#include "platform/text/codepage.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

using namespace std::string_literals;

// EXPECT_EQ compares the returned pointers, not their characters, so both sides of a comparison
// have to come from this function.
const char* Name(TTextEncoding e) {
  switch (e) {
    case TTextEncoding::Ansi: return "Ansi";
    case TTextEncoding::Utf8: return "Utf8";
    case TTextEncoding::Utf16LE: return "Utf16LE";
    case TTextEncoding::Utf16BE: return "Utf16BE";
  }
  return "?";
}

TEST(Bom, DetectsTheThreeMarks) {
  struct Case {
    std::string bytes;
    TTextEncoding encoding;
    size_t length;
  };
  // Literals are split after an escape because \x takes every hex digit that follows: "\xBFabc"
  // would be read as one escape.
  const Case cases[] = {
      {"\xEF\xBB\xBF" "abc", TTextEncoding::Utf8, 3},
      {"\xEF\xBB\xBF", TTextEncoding::Utf8, 3},
      {"\xFF\xFE" "a", TTextEncoding::Utf16LE, 2},
      {"\xFE\xFF", TTextEncoding::Utf16BE, 2},
      {"\xEF\xBB", TTextEncoding::Ansi, 0},  // cut short
      {"\xFE", TTextEncoding::Ansi, 0},
      {"abc", TTextEncoding::Ansi, 0},
      {"", TTextEncoding::Ansi, 0},
      {" \xEF\xBB\xBF", TTextEncoding::Ansi, 0},  // a mark counts only at the start
  };
  for (const Case& c : cases) {
    const TBomInfo bom = DetectBom(c.bytes);
    EXPECT_EQ(Name(bom.Encoding), Name(c.encoding)) << c.bytes;
    EXPECT_EQ(bom.Length, c.length) << c.bytes;
  }
}

TEST(Decode, ByMarkThenUtf8ThenAnsi) {
  struct Case {
    std::string bytes;
    String any;        // DecodeBytes
    String ansiFirst;  // DecodeBytesAnsiFallback
  };
  // Rows with zero bytes need the s suffix, since a std::string made from a plain literal ends at
  // the first zero.
  const Case cases[] = {
      {"plain", u"plain", u"plain"},
      {"", u"", u""},
      {"Gr\xC3\xB6\xC3\x9F" "e", u"Größe", u"GrÃ¶ÃŸe"},      // valid UTF-8
      {"Gr\xF6\xDF" "e", u"Größe", u"Größe"},                 // not UTF-8: ANSI
      {"\xC3\xA9\xE9", u"Ã©é", u"Ã©é"},                       // mostly UTF-8 is not UTF-8
      {"\xEF\xBB\xBF" "Gr\xC3\xB6\xC3\x9F" "e", u"Größe", u"Größe"},
      {"\xEF\xBB\xBF" "\xF6", u"\uFFFD", u"\uFFFD"},          // a mark is trusted
      {"\xFF\xFE" "G\0\xF6\0"s, u"Gö", u"Gö"},
      {"\xFE\xFF" "\0G\0\xF6"s, u"Gö", u"Gö"},
      {"\xFF\xFE" "a"s, u"\uFFFD", u"\uFFFD"},  // odd length
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeBytes(c.bytes), c.any) << c.bytes;
    EXPECT_EQ(DecodeBytesAnsiFallback(c.bytes), c.ansiFirst) << c.bytes;
  }
}

TEST(Decode, EncodeTextWithAndWithoutMark) {
  struct Case {
    TTextEncoding encoding;
    bool withBom;
    std::string expected;
  };
  // Ж is U+0416: '?' in Windows-1252, D0 96 in UTF-8, 16 04 in little-endian and 04 16 in
  // big-endian UTF-16.
  const Case cases[] = {
      {TTextEncoding::Ansi, true, "G\xF6?"},  // ANSI has no mark
      {TTextEncoding::Ansi, false, "G\xF6?"},
      {TTextEncoding::Utf8, true, "\xEF\xBB\xBFG\xC3\xB6\xD0\x96"},
      {TTextEncoding::Utf8, false, "G\xC3\xB6\xD0\x96"},
      {TTextEncoding::Utf16LE, true, "\xFF\xFEG\0\xF6\0\x16\x04"s},
      {TTextEncoding::Utf16BE, true, "\xFE\xFF\0G\0\xF6\x04\x16"s},
      {TTextEncoding::Utf16BE, false, "\0G\0\xF6\x04\x16"s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeText(u"GöЖ", c.encoding, c.withBom), c.expected) << Name(c.encoding);
    // ANSI has already lost the Ж, and UTF-16 without a mark would not be recognised, so only
    // marked output is decoded again.
    if (c.withBom && c.encoding != TTextEncoding::Ansi) {
      EXPECT_EQ(DecodeBytes(c.expected), u"GöЖ") << Name(c.encoding);
    }
  }
}

}  // namespace
}  // namespace qk
