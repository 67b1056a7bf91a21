// The layout around the records of a QKB file, byte for byte, and the
// errors for files that are cut or lie about their sizes.
#include "langfiles/qkbfile.h"

#include "platform/core/stringlist.h"
#include "platform/streams/stream.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

using namespace std::string_literals;

// Builds QKB files in memory and checks them against byte strings put together by hand, so that
// writer and reader are held to the layout and not just to one another. A file runs from the magic
// through the record count, the fixed languages, an index of owner names with record positions,
// and the records to the comments. Numbers are little-endian and lengths count bytes.
// ReadQKBHeader takes the part before the records, and ReadQKBComments reads the tail from
// wherever the stream then stands.
const std::string kMagic = "QKB file: TqkLang binary translation data\0"s;

// v must fit in 16 bits, as higher ones are cut off. Le16(500) gives the bytes F4 01, since 500 is
// 0x01F4.
std::string Le16(unsigned v) { return {char(v & 0xFF), char(v >> 8)}; }
std::string Le32(unsigned v) { return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)}; }

// Writes a file whose records are the given bytes.
std::string Written(std::initializer_list<const char16_t*> fixed, const std::vector<String>& owners,
                    const std::vector<std::string>& records, StringView comments) {
  TStringList fixedLanguages;
  for (auto line : fixed) fixedLanguages.Add(line);
  TMemoryStream stream;
  // The callback writes into the same stream that WriteQKBFile is filling, and records needs an
  // item for each owner.
  WriteQKBFile(
      stream, fixedLanguages, owners, [&](int i) { stream.WriteBuffer(records[i].data(), records[i].size()); },
      comments);
  return std::string(stream.Bytes());
}

TEST(QKBFileTest, MagicIsFortyOneCharactersAndAZero) {
  ASSERT_EQ(QKBMagic.size(), 42u);
  EXPECT_EQ(QKBMagic.back(), '\0');
}

TEST(QKBFileTest, WritesTheLayoutByteForByte) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  };
  // In the last row the magic and two 16-bit numbers take 46 bytes and the index entries 2 + 8 + 4
  // = 14 and 2 + 0 + 4 = 6, so the first record starts at 66 and the second, 7 bytes on, at 73.
  // The comment length 18 above is nine UTF-16 characters at two bytes each.
  const Case cases[] = {
      {"empty", Written({}, {}, {}, u""), kMagic + Le16(0) + Le16(0) + Le16(0)},
      {"fixed languages and comments",
       Written({u"German", u"English"}, {}, {}, u"Notes.txt"),
       kMagic + Le16(0) + Le16(17) + "German\r\nEnglish\r\n" + Le16(18) +
           "N\0o\0t\0e\0s\0.\0t\0x\0t\0"s},
      {"two records, positions patched",
       Written({}, {u"TfrmMain", u""}, {"TPF0aaa", "TPF0b"}, u""),
       kMagic + Le16(2) + Le16(0) + Le16(8) + "TfrmMain" + Le32(46 + 14 + 6) + Le16(0) + Le32(46 + 14 + 6 + 7) +
           "TPF0aaa" + "TPF0b" + Le16(0)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.name;
}

TEST(QKBFileTest, ReadsWhatItWrote) {
  const std::string bytes = Written({u"Deutsch"}, {u"TfrmMain", u"TfrmAbout"}, {"TPF0x", "TPF0yy"}, u"c:\\n.txt");
  TReadOnlyMemoryStream stream(bytes);
  const TQKBHeader header = ReadQKBHeader(stream);
  EXPECT_EQ(header.FixedLanguages, u"Deutsch\r\n");
  ASSERT_EQ(header.Index.size(), 2u);
  EXPECT_EQ(header.Index[0].OwnerClassName, u"TfrmMain");
  EXPECT_EQ(header.Index[1].OwnerClassName, u"TfrmAbout");
  EXPECT_EQ(bytes.substr(header.Index[0].Position, 5), "TPF0x");
  EXPECT_EQ(bytes.substr(header.Index[1].Position, 6), "TPF0yy");
  // The stream must stand right after the last record, here 6 bytes long, before the comments are
  // read.
  stream.SetPosition(header.Index[1].Position + 6);
  EXPECT_EQ(ReadQKBComments(stream), u"c:\\n.txt");
}

TEST(QKBFileTest, CommentsAreEmptyWhenTheFieldIsMissing) {
  // Nothing, or a single byte, is too little for the 16-bit length and reads as no comments; a
  // whole length that promises more text than follows raises instead, as cutComments shows below.
  for (const std::string tail : {""s, "\x05"s}) {
    TReadOnlyMemoryStream stream(tail);
    EXPECT_EQ(ReadQKBComments(stream), u"");
  }
}

TEST(QKBFileTest, RefusesFilesThatAreCutOrLie) {
  // The record starts at 42 + 4 + 2 + 1 + 4 = 53, right behind the index. Reading this intact file
  // shows that the damaged ones aren't refused for their common layout.
  const std::string oneRecord = kMagic + Le16(1) + Le16(0) + Le16(1) + "T" + Le32(53) + "TPF0";
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string message;
  };
  // A file that ends with the magic or within it counts as unrecognized; once the record count is
  // there, the message names the part that doesn't fit.
  const Case cases[] = {
      {"empty file", "", u"Unrecognized stream format!"},
      {"other bytes", "TPF0 something else entirely, long enough to be read", u"Unrecognized stream format!"},
      {"magic cut short", kMagic.substr(0, 30), u"Unrecognized stream format!"},
      {"magic without counts", kMagic, u"Unrecognized stream format!"},
      {"magic in other case", "qkb" + kMagic.substr(3) + Le16(0) + Le16(0), u"Unrecognized stream format!"},
      {"counts cut", kMagic + Le16(0) + "\x01", u"Corrupt QKB file: the fixed languages' length beyond the end of the file"},
      {"fixed languages longer than the file", kMagic + Le16(0) + Le16(500) + "German\r\n",
       u"Corrupt QKB file: the fixed languages beyond the end of the file"},
      {"more records than the file can index", kMagic + Le16(60000) + Le16(0) + Le16(0),
       u"Corrupt QKB file: the index beyond the end of the file"},
      {"owner name longer than the file", kMagic + Le16(1) + Le16(0) + Le16(900) + "TfrmMain" + Le32(0),
       u"Corrupt QKB file: an owner name beyond the end of the file"},
      {"record beyond the end", kMagic + Le16(1) + Le16(0) + Le16(1) + "T" + Le32(4000) + "TPF0",
       u"Corrupt QKB file: a record position beyond the end of the file"},
      {"record inside the header", kMagic + Le16(1) + Le16(0) + Le16(1) + "T" + Le32(3) + "TPF0",
       u"Corrupt QKB file: a record position beyond the end of the file"},
  };
  for (const Case& c : cases) {
    TReadOnlyMemoryStream stream(c.bytes);
    try {
      ReadQKBHeader(stream);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EQKBFormatError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
  }
  TReadOnlyMemoryStream good(oneRecord);
  EXPECT_EQ(ReadQKBHeader(good).Index.at(0).Position, 53u);
  const std::string cutComments = Le16(40) + "a\0"s;
  TReadOnlyMemoryStream comments(cutComments);
  EXPECT_THROW(ReadQKBComments(comments), EQKBFormatError);
}

// The last extension decides, in either case: app.qkb.bak fails, and so does qkb, which has no
// dot.
TEST(QKBFileTest, TellsQKBFilesByTheirExtension) {
  EXPECT_TRUE(IsQKBFileName(u"app.qkb"));
  EXPECT_TRUE(IsQKBFileName(u"/x/APP.QkB"));
  EXPECT_FALSE(IsQKBFileName(u"app.qkl"));
  EXPECT_FALSE(IsQKBFileName(u"qkb"));
  EXPECT_FALSE(IsQKBFileName(u"app.qkb.bak"));
}

}  // namespace
}  // namespace qk
