// The parsed QKL file: its two kinds of text, and collected writes that must
// leave the file as the store written key by key does.
#include "langfiles/qkldocument.h"

#include "platform/core/sysutils.h"
#include "support/ansi_codepage_guard.h"
#include "support/qkl_store_reference.h"

#include <gtest/gtest.h>

#include <random>

namespace qk {
namespace {

// Scripts of writes, erasures, deletions by prefix, reads and conversions
// run on the document and on the store written key by key
// (support/qkl_store_reference.h): the same reads, the same bytes.
TEST(QklDocumentTest, WritesLeaveTheFileAsTheStoreWrittenKeyByKey) {
  // Keys of one name in other letters, keys the file holds twice, keys with
  // '=', a second header of a name, empty keys and sections, letters beyond
  // ASCII.
  const std::string files[] = {
      "[S]\r\nk10=old\r\nK10=older\r\nb=1\r\nz=2\r\n[T]\r\nx=1\r\n",
      "[S]\r\na=1\r\nA=2\r\na.b=3\r\nA.B=4\r\n[s]\r\na=5\r\n[]\r\n=6\r\n;a=7\r\nab\r\n",
      "[S]\r\n\xE4=1\r\n\xC4=2\r\n[T]\r\n",
      "\xEF\xBB\xBF[S]\r\n\xC3\xA4=1\r\n\xD0\x96" "a=2\r\n",
      "[OPTIONS]\r\nIsUTF8File=1\r\n[S]\r\nb=\xC3\xA4\r\n",
      // letters of one name in other numbers of bytes: long s and s, Kelvin sign and k
      "\xEF\xBB\xBF[S]\r\n\xC5\xBF=1\r\ns=2\r\nk=3\r\n\xE2\x84\xAA=4\r\nS\xC5\xBF" "a=5\r\n",
      // not UTF-8 after all: decoded with replacement characters
      "\xEF\xBB\xBF[S]\r\n\xC3=1\r\na=\xFF\r\n",
      "",
  };
  std::mt19937 random(11);
  int scripts = 0;
  for (const std::string& file : files)
    for (int round = 0; round < 300; ++round) {
      std::string input = file + '\0';
      const size_t length = 1 + random() % 120;
      for (size_t i = 0; i < length; ++i) input.push_back(static_cast<char>(random() % 256));
      const String difference = test::RunQklScript(input);
      ASSERT_EQ(difference, u"") << "file " << &file - files << ", round " << round;
      ++scripts;
    }
  EXPECT_EQ(scripts, 2400);
}

TEST(QklDocumentTest, ManyWritesAroundAndBetweenExistingKeys) {
  // A large section: keys replaced in other letters, new keys between the
  // old ones, keys with '=' (lines of their own), deletions by a prefix
  // between the writes.
  std::string file = "[Big]\r\n";
  for (int i = 0; i < 3000; i += 2) file += "b" + std::to_string(i) + "=old\r\nfrm.b" + std::to_string(i) + "=gone\r\n";
  auto document = TQklDocument::FromBytes(file);
  test::TStoreQklFile store(file);
  std::mt19937 random(3);
  for (int i = 0; i < 4000; ++i) {
    const int n = static_cast<int>(random() % 3000);
    String key = (n % 3 == 0 ? u"B" : u"b") + IntToStr(n) + (n % 7 == 0 ? u"=x" : u"");
    document->Write(u"Big", key, IntToStr(i));
    store.Store().WriteString(u"Big", key, IntToStr(i));
    if (i % 1000 == 999) {
      document->DeleteKeysStartingWith(u"Big", u"frm.b" + IntToStr(i / 1000));
      store.DeleteKeysStartingWith(u"Big", u"frm.b" + IntToStr(i / 1000));
    }
  }
  EXPECT_EQ(document->Render(), store.Render());
  EXPECT_EQ(test::ReadOutSection(*document, u"Big", u"b1", u"b10"), test::ReadOutSection(store, u"Big", u"b1", u"b10"));
}

// What the readers see of a file.
String ReadOut(TQklDocument& document) {
  String out;
  for (const StringView section : {u"S", u"s", u"T", u"Empty", u"None", u"Ö"}) {
    out += String(section) + u": " + IntToStr(document.DistinctKeyCount(section)) +
           (document.HasKeys(section) ? u" keys" : u" none") + u" k=" + document.ReadValue(section, u"k", u"-") + u" |";
    for (const StringView prefix : {u"", u"frm.", u"FRM.", u"ö"})
      document.ForEachKeyStartingWith(section, prefix, [&](auto key, auto value) {
        out += u" " + String(prefix) + u">" + FileTextOf(key) + u"=" + FileTextOf(value);
      });
    out += u"\n";
  }
  return out;
}

TEST(QklDocumentTest, AFileOnlyReadAnswersAsItsStoreDoes) {
  const char* const files[] = {
      // duplicates in other letters, the newest read; a second header of
      // a name dropped; lines before any header, comments and empty keys
      "k=before\r\n[S]\r\nk=1\r\nK=2\r\nfrm.b=3\r\nFRM.a=4\r\nfrmx=5\r\n;k=6\r\n=7\r\n[s]\r\nk=8\r\n"
      "[T]\r\nk\r\n[Empty]\r\n",
      // names beyond ASCII in UTF-8, keys out of order
      "\xEF\xBB\xBF[\xC3\x96]\r\n\xC3\xB6" "b=1\r\n\xC3\x96" "a=2\r\nk=3\r\n\xC3\xB6" "B=4\r\n",
      "",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    auto read = TQklDocument::FromBytes(file);
    test::TStoreQklFile stored(file);
    for (const StringView section : {u"S", u"s", u"T", u"Empty", u"None", u"Ö"})
      for (const StringView prefix : {u"", u"frm.", u"FRM.", u"ö"})
        EXPECT_EQ(test::ReadOutSection(*read, section, prefix, u"k"), test::ReadOutSection(stored, section, prefix, u"k"));
    // The readers see a write.
    read->Write(u"S", u"frm.c", u"9");
    EXPECT_NE(ReadOut(*read).find(u"frm.>frm.c=9"), String::npos);
  }
  auto sample = TQklDocument::FromBytes(files[0]);
  const String out = ReadOut(*sample);
  EXPECT_EQ(out.substr(0, out.find(u'\n')),
            u"S: 5 keys k=2 | >=7 >FRM.a=4 >frm.b=3 >frmx=5 >K=2 frm.>FRM.a=4 frm.>frm.b=3 FRM.>FRM.a=4 FRM.>frm.b=3");
}

TEST(QklDocumentTest, DeletesKeysByPrefixRespectingLetterCase) {
  auto document = TQklDocument::FromBytes("[S]\r\nfrm.a=1\r\nFRM.b=2\r\nfrm=3\r\nfrmx.c=4\r\n");
  document->Write(u"S", u"frm.new", u"5");
  document->DeleteKeysStartingWith(u"S", u"frm.");
  EXPECT_EQ(document->Render(), "\r\n[S]\r\nfrm=3\r\nFRM.b=2\r\nfrmx.c=4\r\n\r\n");

  // Many at once, between keys of the prefix in other letters.
  std::string many = "[S]\r\n";
  for (int i = 0; i < 100; ++i) many += "frm.k" + std::to_string(i) + "=1\r\nFRM.k" + std::to_string(i) + "x=2\r\n";
  auto large = TQklDocument::FromBytes(many);
  large->DeleteKeysStartingWith(u"S", u"frm.");
  std::vector<String> kept;
  large->ForEachLine(u"S", [&](auto key, auto) { kept.push_back(FileTextOf(key)); });
  ASSERT_EQ(kept.size(), 100u);
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(kept[i].starts_with(u"FRM.k")) << i;
}

struct BytesCase {
  const char* Name;
  std::string File;
  bool Unicode;
  String Value;
};

class QklDocumentBytesTest : public testing::TestWithParam<BytesCase> {};

TEST_P(QklDocumentBytesTest, KeepsAnsiFilesAsTheirBytes) {
  const BytesCase& c = GetParam();
  test::AnsiCodePageGuard codePage(932);
  auto document = TQklDocument::FromBytes(c.File);
  EXPECT_EQ(document->Unicode(), c.Unicode);
  EXPECT_EQ(document->ReadValue(u"S", u"k", u""), c.Value);
}

INSTANTIATE_TEST_SUITE_P(
    Files, QklDocumentBytesTest,
    testing::Values(BytesCase{"Ansi", "[S]\r\nk=\x82\xA0\xCE\r\n", false, u"\u0082\u00A0\u00CE"},
                    BytesCase{"Utf8Flag", "[OPTIONS]\r\nIsUTF8File=1\r\n[S]\r\nk=\xC3\x96\r\n", true, u"Ö"},
                    BytesCase{"Utf8Mark", "\xEF\xBB\xBF[S]\r\nk=\xC3\x96\r\n", true, u"Ö"},
                    BytesCase{"Utf16Mark", std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\xD6\0", 16), true, u"Ö"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(QklDocumentTest, ConvertsBetweenBytesAndUnicodeThroughTheAnsiCodePage) {
  test::AnsiCodePageGuard codePage(1252);
  auto document = TQklDocument::FromBytes("[S]\r\nk=\xD6\r\n");
  document->SetUnicode(true);
  EXPECT_EQ(document->ReadValue(u"S", u"k", u""), u"Ö");
  document->SetUnicode(false);
  EXPECT_EQ(document->Render(), "\r\n[S]\r\nk=\xD6\r\n\r\n");
  document->SetUnicode(true);
  EXPECT_EQ(document->Render(), "\xEF\xBB\xBF\r\n[S]\r\nk=\xC3\x96\r\n\r\n");
}

TEST(QklDocumentTest, NthTextTakesTheTextBetweenDelimiters) {
  EXPECT_EQ(NthText(u"a~b~c~", u"~", 1), u"a");
  EXPECT_EQ(NthText(u"a~b~c~", u"~", 3), u"c");
  EXPECT_EQ(NthText(u"a~b~c~", u"~", 4), u"");
  EXPECT_EQ(NthText(u"a~b", u"~", 5), u"");
  EXPECT_EQ(NthText(u"a~b", u"", 1), u"a~b");
}

}  // namespace
}  // namespace qk
