#include "platform/ini/inidocument.h"

#include "platform/core/ansistrings.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/ini/ininames.h"
#include "support/ansi_codepage_guard.h"

#include <gtest/gtest.h>

#include <random>

namespace qk {
namespace {

using namespace std::string_literals;
using Names = std::vector<String>;

// Comments, a key before any section, odd lines, mixed line breaks, a
// repeated section and a last line without a break.
const std::string kFixture =
    "; leading comment\r\n"
    "stray=before any section\r\n"
    "[General]\r\n"
    "Name = Old Value \r\n"
    "  odd line without equals\r\n"
    "; comment=not a key\r\n"
    "Count=1\r\n"
    "\r\n"
    "[Other]\n"
    "x=1\r"
    "[general]\r\n"
    "Name=Shadow\r\n"
    "[Tail]\r\n"
    "last=no newline";

TEST(IniDocument, UnchangedTextRendersByteForByte) {
  for (const std::string& bytes : {kFixture, ""s, "\r\n\n\r"s, "\xEF\xBB\xBF[A]\nk=v"s, "\xFF\xFE[\0A\0]\0\r\0\n\0"s,
                                   "no section at all"s, "[unclosed\r\nk=v"s}) {
    EXPECT_EQ(TIniDocument(bytes).Render(), bytes);
  }
}

TEST(IniDocument, ReadsAsTheProfileStringReaderDoes) {
  const TIniDocument doc(kFixture +
                         "\r\n[Values]\r\n"
                         "quoted=\"  spaced  \"\r\n"
                         "single=' x '\r\n"
                         "unbalanced=\"x'\r\n"
                         "empty=\r\n"
                         "spaced key  =  v  \r\n"
                         "dup=first\r\n"
                         "DUP=second\r\n"
                         "eq=a=b\r\n"
                         "  [Indented]  \r\n"
                         "inner=1\r\n"
                         "[ Padded ]\r\n"
                         "p=2\r\n");
  struct Case {
    String section, ident;
    bool found;
    String value;
  };
  const Case cases[] = {
      {u"General", u"Name", true, u"Old Value"},
      {u"GENERAL", u"name", true, u"Old Value"},      // A-Z case-insensitive
      {u"General", u"odd line without equals", true, u""},
      {u"General", u"; comment", false, u""},
      {u"General", u"Count", true, u"1"},
      {u"Other", u"x", true, u"1"},                   // after a lone LF, ended by a lone CR
      {u"General", u"stray", false, u""},             // before any section: nowhere
      {u"Tail", u"last", true, u"no newline"},
      {u"Values", u"quoted", true, u"  spaced  "},    // one pair of quotes goes, what is inside stays
      {u"Values", u"single", true, u" x "},
      {u"Values", u"unbalanced", true, u"\"x'"},
      {u"Values", u"empty", true, u""},
      {u"Values", u"spaced key", true, u"v"},
      {u"Values", u"dup", true, u"first"},
      {u"Values", u"eq", true, u"a=b"},
      {u"Indented", u"inner", true, u"1"},
      {u"Padded", u"p", true, u"2"},
      {u" Padded ", u" p", true, u"2"},
      {u"Missing", u"x", false, u""},
  };
  for (const Case& c : cases) {
    String value = u"(unset)";
    EXPECT_EQ(doc.FindValue(c.section, c.ident, value), c.found) << StringToUtf8(c.ident);
    if (c.found) {
      EXPECT_EQ(value, c.value) << StringToUtf8(c.ident);
    }
    EXPECT_EQ(doc.HasKey(c.section, c.ident), c.found);
  }
  EXPECT_EQ(doc.SectionNames(), (Names{u"General", u"Other", u"Tail", u"Values", u"Indented", u"Padded"}));
  EXPECT_EQ(doc.KeyNames(u"general"), (Names{u"Name", u"odd line without equals", u"Count"}));
  EXPECT_EQ(doc.KeyNames(u"Values"),
            (Names{u"quoted", u"single", u"unbalanced", u"empty", u"spaced key", u"dup", u"DUP", u"eq"}));
  EXPECT_EQ(doc.KeyValueLines(u"General"), (Names{u"Name=Old Value", u"odd line without equals=", u"Count=1"}));
  EXPECT_TRUE(doc.KeyNames(u"Missing").empty());
}

TEST(IniDocument, UpdatesInPlaceAndKeepsEverythingElse) {
  TIniDocument doc(kFixture);
  doc.SetValue(u"GENERAL", u"name", u"New");        // replaced where it stands
  doc.SetValue(u"General", u"Added", u"1");         // after the last non-blank line of its section
  doc.SetValue(u"tail", u"more", u"2");             // the last line gets its break first
  doc.SetValue(u"New Section", u"k", u"v");         // at the end of the file
  doc.SetValue(u"Other", u"x", u"1");               // same line again: nothing changes
  EXPECT_EQ(doc.Render(),
            "; leading comment\r\n"
            "stray=before any section\r\n"
            "[General]\r\n"
            "Name = New\r\n"
            "  odd line without equals\r\n"
            "; comment=not a key\r\n"
            "Count=1\r\n"
            "Added=1\r\n"
            "\r\n"
            "[Other]\n"
            "x=1\r"
            "[general]\r\n"
            "Name=Shadow\r\n"
            "[Tail]\r\n"
            "last=no newline\r\n"
            "more=2\r\n"
            "[New Section]\r\n"
            "k=v\r\n");
  String value;
  ASSERT_TRUE(doc.FindValue(u"general", u"added", value));
  EXPECT_EQ(value, u"1");
}

TEST(IniDocument, AReplacedValueKeepsTheKeyAsTheFileSpellsIt) {
  struct Case {
    std::string line;   // of key "t.a" in section [S]
    std::string after;  // once "T.A" is set to "new~"
  };
  const Case cases[] = {
      {"t.a = old~", "t.a = new~"},
      {"  t.A\t=\told", "  t.A\t=\tnew~"},
      {"t.a=", "t.a=new~"},
      {"t.a =   ", "t.a =new~"},       // blanks alone are no layout to keep
      {"t.a", "t.a=new~"},            // a key without '='
      {"t.a=\"quoted\" ", "t.a=new~"},
      {"t.a=x=y", "t.a=new~"},        // the first '=' ends the key
  };
  for (const Case& c : cases) {
    TIniDocument doc("[s]\r\n" + c.line + "\r\nnext=1\r\n");
    doc.SetValue(u"S", u"T.A", u"new~");
    EXPECT_EQ(doc.Render(), "[s]\r\n" + c.after + "\r\nnext=1\r\n") << c.line;
  }
  // Letters beyond ASCII keep their bytes in the file's encoding.
  TIniDocument ansi("[S]\r\nGR\xD6\xDF" "E = alt\r\n");
  ansi.SetValue(u"s", u"größe", u"neu");
  EXPECT_EQ(ansi.Render(), "[S]\r\nGR\xD6\xDF" "E = neu\r\n");
}

TEST(IniDocument, ModifiedOnlyByRealChanges) {
  TIniDocument doc("[A]\r\nk=v\r\n");
  EXPECT_FALSE(doc.Modified());
  doc.SetValue(u"A", u"k", u"v");
  doc.DeleteKey(u"A", u"missing");
  doc.DeleteKey(u"Missing", u"k");
  doc.EraseSection(u"Missing");
  EXPECT_FALSE(doc.Modified());
  doc.SetValue(u"a", u"K", u"v");  // the same key spelt otherwise: the line stays
  EXPECT_FALSE(doc.Modified());
  doc.SetValue(u"a", u"K", u"w");
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(doc.Render(), "[A]\r\nk=w\r\n");
  doc.ClearModified();
  EXPECT_FALSE(doc.Modified());
}

TEST(IniDocument, EraseAndDeleteRemoveEveryOccurrence) {
  TIniDocument doc("top\r\n[A]\r\nk=1\r\nk=2\r\nj=3\r\n[B]\r\nb=1\r\n[a]\r\nk=9\r\n");
  doc.DeleteKey(u"A", u"K");
  EXPECT_EQ(doc.Render(), "top\r\n[A]\r\nj=3\r\n[B]\r\nb=1\r\n[a]\r\nk=9\r\n");
  EXPECT_FALSE(doc.HasKey(u"A", u"k"));
  doc.EraseSection(u"a");
  EXPECT_EQ(doc.Render(), "top\r\n[B]\r\nb=1\r\n");
  EXPECT_EQ(doc.SectionNames(), Names{u"B"});
  doc.SetValue(u"A", u"k", u"new");  // the section comes back at the end, fresh
  EXPECT_EQ(doc.Render(), "top\r\n[B]\r\nb=1\r\n[A]\r\nk=new\r\n");
}

TEST(IniDocument, NewFileHasSectionsInWritingOrder) {
  TIniDocument doc;
  doc.SetValue(u"OPTIONS", u"IsUTF8File", u"0");
  doc.SetValue(u"OPTIONS", u"Delimiter", u"~!@#");
  doc.SetValue(u"Language names - for internal use only!", u"Language_1", u"English");
  doc.SetValue(u"Strings", u"TfrmMain.IDS_1", u"Hello~!@#");
  EXPECT_EQ(doc.Render(),
            "[OPTIONS]\r\nIsUTF8File=0\r\nDelimiter=~!@#\r\n"
            "[Language names - for internal use only!]\r\nLanguage_1=English\r\n"
            "[Strings]\r\nTfrmMain.IDS_1=Hello~!@#\r\n");
}

TEST(IniDocument, NewLinesFollowTheFilesEncodingAndBreaks) {
  struct Case {
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"[S]\nk=1\n", "[S]\nk=1\nG=Gr\xF6\xDF" "e\n"},                     // LF file, ANSI
      {"\xEF\xBB\xBF[S]\r\n", "\xEF\xBB\xBF[S]\r\nG=Gr\xC3\xB6\xC3\x9F" "e\r\n"},  // UTF-8 by its mark
      {"\xFF\xFE[\0S\0]\0"s, "\xFF\xFE[\0S\0]\0\r\0\n\0G\0=\0G\0r\0\xF6\0\xDF\0e\0\r\0\n\0"s},
      {"\xFE\xFF\0[\0S\0]\0\r\0\n"s, "\xFE\xFF\0[\0S\0]\0\r\0\n\0G\0=\0G\0r\0\xF6\0\xDF\0e\0\r\0\n"s},
  };
  for (const Case& c : cases) {
    TIniDocument doc(c.before);
    doc.SetValue(u"S", u"G", u"Größe");
    EXPECT_EQ(doc.Render(), c.after);
    String value;
    ASSERT_TRUE(TIniDocument(doc.Render()).FindValue(u"s", u"g", value));
    EXPECT_EQ(value, u"Größe");
  }
}

TEST(IniDocument, WrittenAgainInAnotherEncoding) {
  struct Case {
    std::string before;
    TTextEncoding unmarkedAs;  // how a file without a mark is read
    TTextEncoding encoding;
    bool mark;
    std::string after;  // once [S] G=Größe Ж is set
  };
  const Case cases[] = {
      {"[S]\r\nk=\xD6l\r\n", TTextEncoding::Ansi, TTextEncoding::Utf8, false,
       "[S]\r\nk=\xC3\x96l\r\nG=Gr\xC3\xB6\xC3\x9F" "e \xD0\x96\r\n"},
      {"[S]\r\nk=\xD6l\r\n", TTextEncoding::Ansi, TTextEncoding::Utf8, true,
       "\xEF\xBB\xBF[S]\r\nk=\xC3\x96l\r\nG=Gr\xC3\xB6\xC3\x9F" "e \xD0\x96\r\n"},
      // UTF-8 without a mark, read as such, written as ANSI: Ж is not in the code page.
      {"[S]\nk=\xC3\x96l \xD0\x96\n", TTextEncoding::Utf8, TTextEncoding::Ansi, false,
       "[S]\nk=\xD6l ?\nG=Gr\xF6\xDF" "e ?\n"},
      {"\xEF\xBB\xBF[S]\r\nk=\xC3\x96l\r\n", TTextEncoding::Ansi, TTextEncoding::Ansi, true,
       "[S]\r\nk=\xD6l\r\nG=Gr\xF6\xDF" "e ?\r\n"},  // ANSI has no mark
      // A mark outweighs how unmarked bytes are read.
      {"\xFF\xFE[\0S\0]\0\r\0\n\0"s, TTextEncoding::Utf8, TTextEncoding::Utf8, false,
       "[S]\r\nG=Gr\xC3\xB6\xC3\x9F" "e \xD0\x96\r\n"},
      // The same encoding and mark: nothing is written again, not even bytes that are no UTF-8.
      {"\xEF\xBB\xBF[S]\r\nk=\xFF\r\n", TTextEncoding::Ansi, TTextEncoding::Utf8, true,
       "\xEF\xBB\xBF[S]\r\nk=\xFF\r\nG=Gr\xC3\xB6\xC3\x9F" "e \xD0\x96\r\n"},
  };
  for (const Case& c : cases) {
    TIniDocument doc(c.before);
    doc.ReadUnmarkedAs(c.unmarkedAs);
    EXPECT_FALSE(doc.Modified());
    doc.Reencode(c.encoding, c.mark);
    doc.SetValue(u"s", u"G", u"Größe Ж");
    EXPECT_EQ(doc.Render(), c.after) << c.before;
    EXPECT_EQ(doc.HasByteOrderMark(), c.mark && c.encoding != TTextEncoding::Ansi);
  }
  // A name that the code page cannot hold is a new name once written as ANSI.
  TIniDocument doc("\xEF\xBB\xBF[\xD0\x96]\r\n\xD0\x96=1\r\n");
  doc.Reencode(TTextEncoding::Ansi, false);
  EXPECT_EQ(doc.Render(), "[?]\r\n?=1\r\n");
  EXPECT_TRUE(doc.HasKey(u"?", u"?"));
  EXPECT_FALSE(doc.HasKey(u"Ж", u"Ж"));
}

// Written again without a mark, a text that begins with the bytes of a mark
// must not read back in that mark's encoding.
TEST(IniDocument, WrittenAgainTheKeysSurviveWhateverFollowsTheMark) {
  const std::string utf8 = "\xEF\xBB\xBF", utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  const std::string keys = "\n[S]\nk=v\n";
  const std::string keys16le = "\n\0[\0S\0]\0\n\0k\0=\0v\0\n\0"s;
  const std::string keys16be = "\0\n\0[\0S\0]\0\n\0k\0=\0v\0\n"s;
  struct Case {
    std::string bytes;
    TTextEncoding encoding;
    bool mark;
  };
  std::vector<Case> cases;
  const TTextEncoding targets[] = {TTextEncoding::Utf8, TTextEncoding::Ansi};
  for (const TTextEncoding target : targets)
    for (const bool mark : {false, true})
      for (const std::string& other : {utf8, utf16le, utf16be, "\xC3\xBF\xC3\xBE"s /* ÿþ */, "\xC3\xAF\xC2\xBB\xC2\xBF"s /* ï»¿ */}) {
        cases.push_back({utf8 + other + keys, target, mark});
        // UTF-16 text whose first character is read as a mark in another encoding.
        cases.push_back({utf16le + other + (other.size() % 2 ? "\0"s : ""s) + keys16le, target, mark});
        cases.push_back({utf16be + (other.size() % 2 ? "\0"s : ""s) + other + keys16be, target, mark});
      }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes) + (c.encoding == TTextEncoding::Ansi ? " as ANSI" : " as UTF-8") +
                 (c.mark ? " with a mark" : ""));
    TIniDocument doc(c.bytes);
    String value;
    ASSERT_TRUE(doc.FindValue(u"S", u"k", value));
    doc.Reencode(c.encoding, c.mark);
    TIniDocument again(doc.Render());
    again.ReadUnmarkedAs(c.encoding);
    EXPECT_EQ(again.Encoding(), c.encoding);
    EXPECT_TRUE(again.FindValue(u"S", u"k", value) && value == u"v");
    EXPECT_EQ(again.KeyNames(u"S"), Names{u"k"});
  }
  // The bytes of the fault as it was found: the blank line goes in front.
  TIniDocument doc("\xEF\xBB\xBF\xFF\xFE\n[S]\nk=v\n");
  doc.Reencode(TTextEncoding::Utf8, false);
  EXPECT_EQ(doc.Render(), "\n\xFF\xFE\n[S]\nk=v\n");
}

TEST(IniDocument, RefusesWhatWouldNotReadBack) {
  const TIniDocument doc;
  struct Case {
    String section, ident, value;
    bool writable;
  };
  const Case cases[] = {
      {u"S", u"k", u"v", true},
      {u"S]x", u"k", u"v", true},         // the last ']' closes the name
      {u"", u"k", u"", true},
      {u" S ", u" k ", u" v ", true},
      {u"S\r\n[T]", u"k", u"v", false},
      {u"S", u"a\nb", u"v", false},
      {u"S", u"k", u"line\rbreak", false},
      {u"S", u"a=b", u"v", false},
      {u"S", u";k", u"v", false},
      {u"S", u"[k]", u"v", false},
  };
  for (const Case& c : cases) EXPECT_EQ(doc.CheckWritable(c.section, c.ident, c.value).empty(), c.writable) << StringToUtf8(c.ident);
  EXPECT_EQ(doc.CheckWritable(u"S", u"a=b", u""), u"the key name \"a=b\" cannot be stored");
}

// Thousands of keys written into a file's sections, new ones and old ones
// in other letters, their values growing and shrinking, read as a plain list
// of (section, key, value) in writing order says: the first spelling of a
// name stays, a later write replaces the value, new keys come in order.
TEST(IniDocument, ManyWritesEqualThePlainModel) {
  struct TKey {
    String Section, Name, Value;
  };
  std::vector<TKey> model = {{u"A", u"k1", u"old"}, {u"B", u"Größe", u"x"}};
  TIniDocument doc("[A]\r\nk1=old\r\n\r\n[B]\r\nGr\xF6\xDF" "e=x\r\n");
  std::mt19937 random(20260104);
  const std::vector<String> sections = {u"A", u"a", u"B", u"C"};
  for (int i = 0; i < 20000; ++i) {
    const String& section = sections[random() % sections.size()];
    String name = random() % 10 == 0 ? String(u"GRÖßE") : u"k" + IntToStr(static_cast<int>(random() % 3000));
    if (random() % 2) name = AnsiUpperCase(name);
    const String value = String(random() % 30, u'v') + IntToStr(i);
    doc.SetValue(section, name, value);
    const auto found = std::find_if(model.begin(), model.end(), [&](const TKey& key) {
      return SameIniName(key.Section, section) && SameIniName(key.Name, name);
    });
    if (found != model.end()) {
      found->Value = value;
    } else {
      model.push_back({section, name, value});
    }
  }
  for (const TIniDocument& d : {doc, TIniDocument(doc.Render())}) {
    for (const TKey& key : model) {
      String value;
      ASSERT_TRUE(d.FindValue(key.Section, key.Name, value)) << StringToUtf8(key.Section + u"." + key.Name);
      EXPECT_EQ(value, key.Value);
    }
    Names inB;
    for (const TKey& key : model)
      if (SameIniName(key.Section, u"B")) inB.push_back(key.Name);
    EXPECT_EQ(d.KeyNames(u"B"), inB);
    EXPECT_EQ(d.SectionNames(), (Names{u"A", u"B", u"C"}));
  }
  // The blank line stays between the first section and the next.
  EXPECT_NE(doc.Render().find("\r\n\r\n[B]\r\n"), std::string::npos);
}

// Keys set at once make the bytes, the change flag and the refusal that
// setting them one by one makes, whatever the file around them: new files,
// sections with blank lines or no break at their end, a repeated section,
// other encodings, keys repeated in other letters, refused keys.
TEST(IniDocument, KeysSetAtOnceWriteWhatSetOneByOneWould) {
  using TKeys = std::vector<std::pair<String, String>>;
  struct TDocument {
    const char* what;
    std::string bytes;
    String section;
  };
  const TDocument documents[] = {
      {"no file", "", u"Strings"},
      {"the fixture, a section with a blank line at its end", kFixture, u"general"},
      {"the fixture, the last section without a last break", kFixture, u"Tail"},
      {"the fixture, a new section after a last line without a break", kFixture, u"Strings"},
      {"a header without a break", "[Strings]", u"Strings"},
      {"only blank lines under the header", "[Strings]\r\n\r\n  \r\n[Next]\r\nx=1\r\n", u"Strings"},
      {"odd lines and a last blank one without a break",
       "[Strings]\r\nk = old \r\nnoequals\r\n; c=1\r\nsame=same\r\n  ", u"Strings"},
      {"a repeated section", "[Strings]\r\nk=1\r\n[Other]\r\n[strings]\r\nk=2\r\nnew=3\r\n", u"STRINGS"},
      {"lone line feeds", "[Strings]\nk=1\n", u"Strings"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF[Strings]\r\nGr\xC3\xB6\xC3\x9F" "e=1\r\n", u"Strings"},
      {"UTF-16", "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\x31\0\r\0\n\0"s, u"S"},
  };
  const TKeys keyLists[] = {
      {},
      {{u"k", u"new"}, {u"added", u"a"}, {u"  noequals ", u" x"}, {u"GRÖSSE", u"ü"}, {u"Größe", u"ß"},
       {u"same", u"same"}, {u"Name", u"  spaced  "}, {u"last", u""}, {u"x", u"\x19\x1A"}},
      {{u"same", u"same"}},  // changes nothing where the file holds it
      {{u"a", u"1"}, {u"b", u"2"}, {u"A", u" 3"}, {u"a ", u"4"}, {u"k", u"5"}, {u"K", u" 6"}, {u"k", u"7"}},  // names repeat
      {{u"same", u"other"}, {u"SAME", u"same"}},  // changed, and back to what the file holds
      {{u"fine", u"1"}, {u"Ж", u"2"}},  // a letter that the ANSI code page lacks
      {{u"fine", u"1"}, {u"line\nbreak", u"2"}, {u"=", u"3"}},
      {{u"fine", u"a\r\nb"}},
      [] {  // more than a piece of the render
        TKeys many;
        for (int i = 0; i < 5000; ++i) many.emplace_back(i == 0 ? String(u"k") : u"key" + IntToStr(i), String(40, u'v'));
        return many;
      }(),
  };
  for (const TDocument& d : documents) {
    for (const TKeys& keys : keyLists) {
      for (const bool changedBefore : {false, true}) {
        SCOPED_TRACE(std::string(d.what) + ", " + std::to_string(keys.size()) + " keys" +
                     (changedBefore ? ", another key changed before" : ""));
        TIniDocument oneByOne(d.bytes), atOnce(d.bytes);
        if (changedBefore) {
          oneByOne.SetValue(u"OPTIONS", u"Delimiter", u"~");
          atOnce.SetValue(u"OPTIONS", u"Delimiter", u"~");
        }
        String refusedOneByOne;
        for (const auto& [ident, value] : keys) {
          refusedOneByOne = oneByOne.CheckWritable(d.section, ident, value);
          if (!refusedOneByOne.empty()) break;
          oneByOne.SetValue(d.section, ident, value);
        }
        TIniDocument::TKeyWrites writes;
        const String refused = atOnce.SetKeys(d.section, {keys.size(), [&](std::size_t i, String& ident, String& value) {
                                                            ident = keys[i].first;
                                                            value = keys[i].second;
                                                          }},
                                              writes);
        EXPECT_EQ(refused, refusedOneByOne);
        if (!refused.empty()) {  // none of the keys set
          TIniDocument before(d.bytes);
          if (changedBefore) before.SetValue(u"OPTIONS", u"Delimiter", u"~");
          EXPECT_EQ(atOnce.Render(), before.Render());
          EXPECT_EQ(atOnce.Modified(), changedBefore);
          continue;
        }
        std::string rendered;
        atOnce.Render(writes, [&](std::string_view piece) { rendered += piece; });
        EXPECT_EQ(rendered, oneByOne.Render());
        EXPECT_EQ(atOnce.Modified(), oneByOne.Modified());
      }
    }
  }
}

// Read in another 8-bit encoding, a line may become a header where it was a
// key: a lead byte of Shift-JIS takes in the ']' that UTF-8 leaves.
TEST(IniDocument, ReadAsUtf8ALineMayStartASection) {
  const test::AnsiCodePageGuard shiftJis(932);
  TIniDocument doc("[S]\r\nk=1\r\n[T\x81]\r\nm=2\r\n");
  EXPECT_EQ(doc.KeyNames(u"S").size(), 3u);  // k, the line of T and m
  EXPECT_EQ(doc.SectionNames(), Names{u"S"});
  doc.ReadUnmarkedAs(TTextEncoding::Utf8);
  EXPECT_EQ(doc.SectionNames(), (Names{u"S", u"T\uFFFD"}));
  String value;
  EXPECT_TRUE(doc.FindValue(u"T\uFFFD", u"m", value));
  EXPECT_EQ(value, u"2");
  EXPECT_EQ(doc.KeyNames(u"S"), Names{u"k"});
  EXPECT_FALSE(doc.Modified());
}

TEST(IniDocument, StrayByteOfUtf16FileIsDropped) {
  const std::string odd = "\xFF\xFE[\0S\0]\0X"s;
  EXPECT_EQ(TIniDocument(odd).Render(), "\xFF\xFE[\0S\0]\0"s);
}

}  // namespace
}  // namespace qk
