// The parsed QKL file: its two kinds of text, and batched writes that must
// leave the store as writing key by key does.
#include "langfiles/qkldocument.h"

#include "platform/core/sysutils.h"
#include "support/ansi_codepage_guard.h"

#include <gtest/gtest.h>

#include <random>

namespace qk {
namespace {

String TextOf(TqkMemIniFile& store) {
  TStringList lines;
  store.GetStrings(lines);
  return lines.Text();
}

TEST(QklDocumentTest, BatchedWritesLeaveTheStoreAsWriteStringDoes) {
  // Keys of one name in other letters, keys the file holds twice, keys with
  // '=' and many new keys around existing ones.
  const std::string file = "[S]\r\nk10=old\r\nK10=older\r\nb=1\r\nz=2\r\n[T]\r\nx=1\r\n";
  // Rounds with many keys holding '=' (each a line of its own in front of
  // its name's) and flushes between the writes.
  for (const int equalsEvery : {40, 3}) {
    SCOPED_TRACE(equalsEvery);
    auto batched = TQklDocument::FromBytes(file);
    auto direct = TQklDocument::FromBytes(file);
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
      const int n = static_cast<int>(random() % 150);
      String key = (random() % 3 == 0 ? u"K" : u"k") + IntToStr(n);
      if (random() % equalsEvery == 0) key += u"=x" + IntToStr(i % 3);
      const String value = IntToStr(i);
      batched->Write(u"S", key, value);
      direct->Store().WriteString(u"S", key, value);
      if (i % 150 == 149) EXPECT_EQ(batched->ReadValue(u"S", u"k1", u"-"), direct->ReadValue(u"S", u"k1", u"-"));
    }
    batched->Write(u"New", u"a", u"1");
    direct->Store().WriteString(u"New", u"a", u"1");
    // A few writes into a large section: spelt alike, in other letters, new.
    for (int i = 0; i < 200; ++i)
      for (TQklDocument* document : {batched.get(), direct.get()}) document->Store().WriteString(u"Big", u"b" + IntToStr(i), u"x");
    for (const StringView key : {u"b7", u"B150", u"b77a", u"a"}) {
      batched->Write(u"Big", String(key), u"y");
      direct->Store().WriteString(u"Big", key, u"y");
    }
    EXPECT_EQ(TextOf(batched->Store()), TextOf(direct->Store()));
    EXPECT_EQ(batched->DistinctKeyCount(u"S"), [&] {
      TStringList keys;
      direct->Store().ReadSection(u"S", keys);
      keys.Sort();
      int distinct = 0;
      for (int i = 0; i < keys.Count(); ++i) distinct += i == 0 || !SameText(keys.Strings(i), keys.Strings(i - 1));
      return distinct;
    }());
  }
}

// A key or value as the readers get it, as file text.
String FileText(StringView units) { return String(units); }
String FileText(std::string_view bytes) { return BytesAsText(bytes); }

// What the readers see of a file, asked of a file only read (kept as its
// text) or of one whose store was made.
String ReadOut(TQklDocument& document) {
  String out;
  for (const StringView section : {u"S", u"s", u"T", u"Empty", u"None", u"Ö"}) {
    out += String(section) + u": " + IntToStr(document.DistinctKeyCount(section)) +
           (document.HasKeys(section) ? u" keys" : u" none") + u" k=" + document.ReadValue(section, u"k", u"-") + u" |";
    for (const StringView prefix : {u"", u"frm.", u"FRM.", u"ö"})
      document.ForEachKeyStartingWith(section, prefix, [&](auto key, auto value) {
        out += u" " + String(prefix) + u">" + FileText(key) + u"=" + FileText(value);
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
      "\xEF\xBB\xBF[\xC3\x96]\r\n\xC3\xB6b=1\r\n\xC3\x96a=2\r\nk=3\r\n\xC3\xB6B=4\r\n",
      "",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    auto read = TQklDocument::FromBytes(file);
    auto stored = TQklDocument::FromBytes(file);
    stored->Store();
    EXPECT_EQ(ReadOut(*read), ReadOut(*stored));
    // A write makes the store: the readers then see it.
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
  EXPECT_EQ(TextOf(document->Store()), u"[S]\r\nfrm=3\r\nFRM.b=2\r\nfrmx.c=4\r\n\r\n");

  // Many at once, between keys of the prefix in other letters.
  std::string many = "[S]\r\n";
  for (int i = 0; i < 100; ++i) many += "frm.k" + std::to_string(i) + "=1\r\nFRM.k" + std::to_string(i) + "x=2\r\n";
  auto large = TQklDocument::FromBytes(many);
  large->DeleteKeysStartingWith(u"S", u"frm.");
  TStringList kept;
  large->Store().ReadSection(u"S", kept);
  ASSERT_EQ(kept.Count(), 100);
  for (int i = 0; i < kept.Count(); ++i) EXPECT_TRUE(kept.Strings(i).starts_with(u"FRM.k")) << i;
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
  EXPECT_EQ(document->Store().ReadString(u"S", u"k", u""), c.Value);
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
  EXPECT_EQ(document->Store().ReadString(u"S", u"k", u""), u"Ö");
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
