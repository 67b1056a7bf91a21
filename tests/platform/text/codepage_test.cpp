/*
 * Checks conversion between code page bytes and UTF-16 text in both directions, then the ANSI
 * setting and the charset mapping that partly follows it. Nearly all tests loop over a table of
 * cases and stream the page or charset, so that a failure names its row. The tables fix the two
 * kinds of fallback: bytes that cannot be decoded give U+FFFD, and characters that a page lacks
 * give '?', while an unsupported page number throws. The ANSI page is shared by the whole process,
 * so tests that need a certain one hold an AnsiCodePageGuard.
 */
#include "platform/text/codepage.h"

#include "platform/core/exceptions.h"
#include "support/ansi_codepage_guard.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qk {
namespace {

using test::AnsiCodePageGuard;

const int kSingleBytePages[] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874, 437, 10000};

std::string AllBytes() {
  std::string bytes(256, '\0');
  for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
  return bytes;
}

TEST(CodePage, EverySingleBytePageRoundTripsAll256Bytes) {
  const std::string all = AllBytes();
  for (int page : kSingleBytePages) {
    ASSERT_TRUE(IsCodePageSupported(page)) << page;
    // Converting all bytes in one string also tests neighbours. On page 1258 the adjacent bytes
    // 0xDD 0xDE decode to the single character U+1EEE, and encoding has to split it into the same
    // two bytes again. The loop below passes one byte at a time, where nothing can combine, so
    // exactly one unit must come out.
    EXPECT_EQ(EncodeCodePage(DecodeCodePage(all, page), page), all) << page;
    for (int b = 0; b < 256; ++b) {
      const std::string byte(1, static_cast<char>(b));
      const String decoded = DecodeCodePage(byte, page);
      ASSERT_EQ(decoded.size(), 1u) << page << " byte " << b;
      EXPECT_EQ(EncodeCodePage(decoded, page), byte) << page << " byte " << b;
    }
  }
}

TEST(CodePage, SingleBytePagesDecodeTheirOwnCharacters) {
  struct Case {
    int page;
    unsigned char byte;
    char16_t expected;
  };
  // A byte that its page leaves undefined decodes to the code point of the same number, such as
  // 0x98 in 1251 to U+0098. With U+FFFD instead, the byte could not be restored when encoding.
  const Case cases[] = {
      {1252, 0x80, u'\u20AC'}, {1252, 0x81, u'\u0081'},  // undefined: carried as U+00xx
      {1252, 0xE9, u'\u00E9'}, {1250, 0x8A, u'\u0160'}, {1251, 0xC0, u'\u0410'},
      {1251, 0x98, u'\u0098'}, {1253, 0xC1, u'\u0391'}, {1254, 0xD0, u'\u011E'},
      {1255, 0xE0, u'\u05D0'}, {1256, 0xC7, u'\u0627'}, {1257, 0xC0, u'\u0104'},
      {1258, 0xD5, u'\u01A0'}, {874, 0xA1, u'\u0E01'},   {437, 0xB0, u'\u2591'},
      {10000, 0x80, u'\u00C4'}, {10000, 0xDB, u'\u20AC'},
  };
  for (const Case& c : cases) {
    const std::string byte(1, static_cast<char>(c.byte));
    // The cast to int prints the byte as a number; an unsigned char would be streamed as a raw
    // character.
    EXPECT_EQ(DecodeCodePage(byte, c.page), String(1, c.expected)) << c.page << " " << int(c.byte);
  }
}

TEST(CodePage, LanguagesBothWays) {
  struct Case {
    int page;
    std::string bytes;
    String text;
  };
  // Each row must convert exactly in both directions, so it holds only text that its page can
  // represent. Trail bytes may lie in the ASCII range: in page 932 the bytes 0x83 0x4C are one
  // katakana, not a character followed by 'L'.
  const Case cases[] = {
      {1251, "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0", u"Привет, мир"},
      {932, "\x93\xFA\x96\x7B\x8C\xEA\x83\x65\x83\x4C\x83\x58\x83\x67\xB1", u"日本語テキストｱ"},
      {932, "C:\\dir", u"C:\\dir"},  // ASCII stays ASCII, backslash included
      {936, "\xD6\xD0\xCE\xC4", u"中文"},
      {949, "\xC7\xD1\xB1\xB9\xBE\xEE", u"한국어"},
      {950, "\xA4\xA4\xA4\xE5", u"中文"},
      {1361, "\xD0\x65\x8A\x82\xB4\xE1\\", u"한국어\\"},
      {1252, "Gr\xF6\xDF" "e \x80", u"Größe €"},
      {CP_UTF8, "Gr\xC3\xB6\xC3\x9F" "e", u"Größe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeCodePage(c.bytes, c.page), c.text) << c.page;
    EXPECT_EQ(EncodeCodePage(c.text, c.page), c.bytes) << c.page;
  }
}

TEST(CodePage, UnrepresentableCharactersBecomeTheDefaultCharacter) {
  struct Case {
    int page;
    String text;
    std::string expected;
  };
  const Case cases[] = {
      {1252, u"a\u0416b", "a?b"},
      {1251, u"\u65E5", "?"},
      {932, u"\u20AC1", "?1"},
      {1252, u"x\U0001F600y", "x?y"},     // one default character per code point
      {1252, String(1, char16_t(0xD800)), "?"},  // lone surrogate
      {936, u"\u0E01", "?"},
      {1258, u"\u1E9E", "?"},             // no letter and mark to fall back on
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeCodePage(c.text, c.page), c.expected) << c.page;
}

TEST(CodePage, InvalidMultiByteSequencesBecomeReplacementCharacters) {
  struct Case {
    int page;
    std::string bytes;
    String expected;
  };
  // Only the faulty byte is replaced, and decoding resumes at the very next one. In "\x81 x" the
  // space cannot be a trail byte, so it survives after U+FFFD. In the 950 row, pairing 0x81 with
  // 0xA4 would shift the pairs after it and lose the valid character.
  const Case cases[] = {
      {932, "\x81", u"\uFFFD"},           // lead byte at the end
      {932, "\x81 x", u"\uFFFD x"},       // lead byte without a valid trail
      {932, "a\xA0" "b", u"a\uFFFDb"},    // undefined single byte
      {936, "\xFF\xD6\xD0", u"\uFFFD中"},
      {950, "\x81\xA4\xA4", u"\uFFFD中"},  // 0x81 is no lead byte in this page
      {1361, "\xD0", u"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeCodePage(c.bytes, c.page), c.expected) << c.page;
}

TEST(CodePage, Cp1258ComposesMarksWithTheLetterBefore) {
  struct Case {
    std::string bytes;
    String text;
    std::string encoded;  // what the text encodes to (differs when a precomposed byte exists)
  };
  // Take "\xC2\xEC": 0xC2 is Â and 0xEC an acute, which decode to U+1EA4; the page has no byte for
  // that, so encoding writes letter and mark again. For U+1EC7 the split must be ê and dot below,
  // because Unicode's own decomposition leaves a circumflex, for which the page has no mark.
  const Case cases[] = {
      {"A\xF2", u"\u1EA0", "A\xF2"},            // A + dot below
      {"\xC2\xEC", u"\u1EA4", "\xC2\xEC"},      // Â + acute
      {"\xDD\xDE", u"\u1EEE", "\xDD\xDE"},      // Ư + tilde
      {"\xEA\xF2", u"\u1EC7", "\xEA\xF2"},      // ê + dot below: the dot joins a circumflex
      {"\xC3\xF2", u"\u1EB6", "\xC3\xF2"},      // Ă + dot below
      {"A\xCC", u"\u00C0", "\xC0"},             // À has a byte of its own
      {"Q\xCC", u"Q\u0300", "Q\xCC"},           // no precomposed form: the mark stays
      {"\xCC" "a", u"\u0300a", "\xCC" "a"},     // a mark with no letter before it
      {"a\xF2\xEC", u"\u1EA1\u0301", "a\xF2\xEC"},  // the second mark has nothing to join
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeCodePage(c.bytes, 1258), c.text);
    EXPECT_EQ(EncodeCodePage(c.text, 1258), c.encoded);
  }
}

TEST(CodePage, AnsiSettingDrivesAnsiConversionsAndCodePageZero) {
  // The default of 1252 can be expected only if the environment does not choose another page.
  if (!std::getenv("QKLANG_ANSI_CODEPAGE")) {
    EXPECT_EQ(GetAnsiCodePage(), 1252);
  }
  {
    AnsiCodePageGuard guard(1251);
    EXPECT_EQ(GetAnsiCodePage(), 1251);
    EXPECT_EQ(AnsiToString("\xC0"), u"\u0410");
    EXPECT_EQ(StringToAnsi(u"\u0410\u00E9"), "\xC0?");
    // Page 0 stands for the current ANSI page, so it must agree with AnsiToString above.
    EXPECT_EQ(DecodeCodePage("\xC0", 0), u"\u0410");
    EXPECT_EQ(CharsetToCodePage(1), 1251);
    EXPECT_EQ(CharsetToCodePage(2), 1251);
    EXPECT_EQ(CharsetToCodePage(0), 1252);  // ANSI_CHARSET does not follow the setting
  }
  {
    AnsiCodePageGuard guard(CP_UTF8);
    EXPECT_EQ(AnsiToString("\xC3\xA9"), u"\u00E9");
  }
}

// The setting is read once per process, so each case runs in a fresh one.
TEST(CodePageDeathTest, EnvironmentChoosesTheAnsiCodePageAtFirstUse) {
  // The threadsafe style starts the test program anew for each child. A plain fork would inherit a
  // setting that this process may have read already, and the variable would then have no effect.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::pair<const char*, int> cases[] = {{"1251", 1251}, {"932", 932}, {"65001", CP_UTF8},
                                               {"12345", 1252}, {"cp1251", 1252}, {"", 1252}};
  for (const auto& [value, page] : cases) {
    // The child reports through its exit code, 0 for the expected page.
    EXPECT_EXIT(
        {
          setenv("QKLANG_ANSI_CODEPAGE", value, 1);
          std::exit(GetAnsiCodePage() == page ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << value;
  }
}

TEST(CodePage, UnsupportedPagesAreRefused) {
  for (int page : {1, 1200, 28591, 65000, -1}) {
    EXPECT_FALSE(IsCodePageSupported(page)) << page;
    EXPECT_THROW(DecodeCodePage("x", page), EConvertError) << page;
    EXPECT_THROW(EncodeCodePage(u"x", page), EConvertError) << page;
    EXPECT_THROW(SetAnsiCodePage(page), EConvertError) << page;
  }
  // The loop above has already proved that this call throws, so this block only reads the message.
  try {
    SetAnsiCodePage(1200);
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"Code page 1200 is not supported");
  }
  for (int page : {0, CP_UTF8, 932, 936, 949, 950, 1361}) EXPECT_TRUE(IsCodePageSupported(page)) << page;
}

TEST(CodePage, CharsetsMapToTheirCodePages) {
  // Charsets 1 and 2 follow the ANSI page, so it is fixed here to make their rows independent of
  // the environment.
  AnsiCodePageGuard guard(1252);
  const std::pair<int, int> cases[] = {
      {0, 1252},   {1, 1252},    {2, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361},
      {134, 936},  {136, 950},   {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
      {186, 1257}, {204, 1251},  {222, 874},  {238, 1250}, {255, 437},  {99, 1252},
  };
  for (const auto& [charset, page] : cases) {
    EXPECT_EQ(CharsetToCodePage(charset), page) << charset;
    EXPECT_TRUE(IsCodePageSupported(page)) << page;
  }
}

}  // namespace
}  // namespace qk
