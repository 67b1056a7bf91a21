/*
 * Checks how string lists turn bytes into lines and back, for streams and for files. On loading,
 * the encoding comes from the argument or else from a byte order mark, with ANSI as the fallback,
 * and the list remembers it for a later save. The ANSI cases depend on the code page that the
 * fixture sets, so tests here must use that fixture.
 */
#include "platform/core/exceptions.h"
#include "platform/core/stringlist.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "platform/text/codepage.h"
#include "support/string_items.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qk {
namespace {

using Lines = test::Items;
using test::ItemsOf;

// Fixes the ANSI code page at 1252, so that the expected bytes do not depend on the machine. The
// setting outlives a test, which is why TearDown puts the old value back.
class StringsStreaming : public ::testing::Test {
protected:
  void SetUp() override {
    FSavedCodePage = GetAnsiCodePage();
    SetAnsiCodePage(1252);
  }
  void TearDown() override { SetAnsiCodePage(FSavedCodePage); }

private:
  int FSavedCodePage = 0;
};

TEST_F(StringsStreaming, LoadDecodesByMarkOrAsGiven) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<TTextEncoding> encoding;
    Lines lines;
    TTextEncoding used;
  };
  // Without a mark, the bytes C3 A9 become two characters of code page 1252 even though they are
  // valid UTF-8 for one. Strings with embedded zeros need an explicit length, or they would end at
  // the first zero.
  const Case cases[] = {
      {"no mark is ANSI, even when valid UTF-8", "a\r\ncaf\xc3\xa9\xe9", std::nullopt,
       {u"a", u"caf\u00c3\u00a9\u00e9"}, TTextEncoding::Ansi},
      {"UTF-8 mark", "\xef\xbb\xbf" "x\ny\xc3\xa9\r\n", std::nullopt, {u"x", u"y\u00e9"}, TTextEncoding::Utf8},
      {"UTF-16LE mark", std::string("\xff\xfeh\0i\0\r\0\n\0", 10), std::nullopt, {u"hi"}, TTextEncoding::Utf16LE},
      {"UTF-16BE mark", std::string("\xfe\xff\0h\0\r\0i", 8), std::nullopt, {u"h", u"i"}, TTextEncoding::Utf16BE},
      {"given UTF-8 without mark", "caf\xc3\xa9", TTextEncoding::Utf8, {u"caf\u00e9"}, TTextEncoding::Utf8},
      {"given UTF-8 skips its mark", "\xef\xbb\xbf" "z", TTextEncoding::Utf8, {u"z"}, TTextEncoding::Utf8},
      {"given ANSI keeps another's mark", "\xef\xbb\xbf" "z", TTextEncoding::Ansi, {u"\u00ef\u00bb\u00bfz"},
       TTextEncoding::Ansi},
      {"empty", "", std::nullopt, {}, TTextEncoding::Ansi},
  };
  for (const auto& c : cases) {
    TStringList list;
    // The old line must be gone after loading, even from an empty stream.
    list.Add(u"old");
    TBytesStream stream(c.bytes);
    list.LoadFromStream(stream, c.encoding);
    EXPECT_EQ(ItemsOf(list), c.lines) << c.what;
    EXPECT_EQ(list.Encoding(), c.used) << c.what;
  }
}

TEST_F(StringsStreaming, LoadReadsFromTheCurrentPosition) {
  TBytesStream stream("header|one\r\ntwo");
  // Skips the 7 characters of "header|", which must not turn up in the first line.
  stream.SetPosition(7);
  TStringList list;
  list.LoadFromStream(stream);
  EXPECT_EQ(ItemsOf(list), (Lines{u"one", u"two"}));
  EXPECT_EQ(stream.Position(), stream.Size());
}

TEST_F(StringsStreaming, SaveWritesTextInTheEncodingWithItsMark) {
  TStringList list;
  list.Add(u"a");
  list.Add(u"\u00e9\u0416");
  struct Case {
    TTextEncoding encoding;
    bool withBom;
    std::string bytes;
  };
  const Case cases[] = {
      {TTextEncoding::Utf8, true, "\xef\xbb\xbf" "a\r\n\xc3\xa9\xd0\x96\r\n"},
      {TTextEncoding::Utf8, false, "a\r\n\xc3\xa9\xd0\x96\r\n"},
      {TTextEncoding::Utf16BE, true, std::string("\xfe\xff\0a\0\r\0\n\0\xe9\x04\x16\0\r\0\n", 16)},
      // ANSI has no mark; a character the code page lacks becomes '?'.
      {TTextEncoding::Ansi, true, "a\r\n\xe9?\r\n"},
  };
  for (const auto& c : cases) {
    // The switch belongs to the list and lasts, so each case sets it anew. For ANSI it has no
    // effect on the output.
    list.SetWriteBOM(c.withBom);
    TMemoryStream stream;
    list.SaveToStream(stream, c.encoding);
    EXPECT_EQ(stream.Bytes(), c.bytes) << int(c.encoding);
  }
}

TEST_F(StringsStreaming, FileKeepsItsEncodingThroughLoadAndSave) {
  test::TempDir dir;
  const String name = dir.FileName("lines.txt");
  // StringToUtf16LE supplies only the text here, so the mark is put in front by hand. The empty
  // middle line must survive the round trip as well.
  const std::string original = std::string("\xff\xfe") + StringToUtf16LE(u"\u0416x\r\n\r\ny\r\n");
  test::WriteFile(dir.Path("lines.txt"), original);

  TStringList list;
  list.LoadFromFile(name);
  EXPECT_EQ(ItemsOf(list), (Lines{u"\u0416x", u"", u"y"}));
  // No encoding is given, so the one found while loading applies and the file comes back byte for
  // byte, mark included.
  list.SaveToFile(name);
  EXPECT_EQ(test::ReadFile(dir.Path("lines.txt")), original);

  list.SaveToFile(name, TTextEncoding::Utf8);
  TStringList again;
  // Loading without an encoding can report UTF-8 only because the save wrote its mark.
  again.LoadFromFile(name);
  EXPECT_TRUE(again.Equals(list));
  EXPECT_EQ(again.Encoding(), TTextEncoding::Utf8);
}

TEST_F(StringsStreaming, FileErrorsNameTheFile) {
  test::TempDir dir;
  TStringList list;
  list.Add(u"kept");
  const String missing = dir.FileName("missing.txt");
  try {
    list.LoadFromFile(missing);
    FAIL();
  } catch (const EFOpenError& e) {
    // Searching backwards from position 0 makes this a prefix test; the reason that follows the
    // file name is left open.
    EXPECT_EQ(e.Message().rfind(u"Cannot open file \"" + missing + u"\". ", 0), 0u);
  }
  // A failed load must leave the lines as they were.
  EXPECT_EQ(ItemsOf(list), (Lines{u"kept"}));
  EXPECT_THROW(list.SaveToFile(dir.FileName("no/such/folder.txt")), EFCreateError);
}

}  // namespace
}  // namespace qk
