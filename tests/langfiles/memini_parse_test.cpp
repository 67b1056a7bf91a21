// Parsing lines into the store, the order it keeps and the text it renders.
#include "langfiles/memini.h"
#include "memini_fixture.h"
#include "platform/core/sysutils.h"

#include <gtest/gtest.h>

#include <random>

namespace qk {
namespace {

using test::EntriesOf;
using test::Items;
using test::KeysOf;
using test::Parsed;
using test::Rendered;
using test::SectionsOf;

// Checks how ini text becomes a store of sorted sections and keys, and how the store turns back
// into text. Small inputs go through Parsed and are judged by what Rendered, KeysOf or ReadString
// give back. Two tests feed seeded random lines through SetStrings and compare the store with one
// built by single Add calls, or with a second store parsed from the rendered text. Equal keys
// stand newest first in the store but oldest first in the text, so that parsing can reverse them
// again.
TEST(MemIniParse, LinesBecomeSortedSectionsAndKeys) {
  struct Case {
    const char* what;
    StringView text;
    StringView rendered;
  };
  const Case cases[] = {
      {"sections sorted, not in file order", u"[B]\ny=2\n[A]\nx=1", u"[A]\nx=1\n\n[B]\ny=2\n\n"},
      {"keys sorted", u"[S]\nc=3\nA=1\nb=2", u"[S]\nA=1\nb=2\nc=3\n\n"},
      {"a repeated section's lines are dropped", u"[S]\na=1\n[s]\nb=2\n[T]\nc=3",
       u"[S]\na=1\n\n[T]\nc=3\n\n"},
      {"no '=' is a key with an empty value; blanks kept", u"[S]\nx\ny = 1", u"[S]\nx=\ny = 1\n\n"},
      {"split at the first '='", u"[S]\na=b=c\n=d", u"[S]\n=d\na=b=c\n\n"},
      {"an indented header is a key", u"[S]\n  [T]", u"[S]\n  [T]=\n\n"},
      {"only ';' starts a comment", u"[S]\n;c=1\n#h=2\n ;i=3", u"[S]\n ;i=3\n#h=2\n\n"},
      {"lines before the first header are dropped", u"x=0\n;c\n[S]\na=1", u"[S]\na=1\n\n"},
      {"empty lines are skipped", u"\n[S]\n\n\na=1\n\n", u"[S]\na=1\n\n"},
      {"a header must end with ']'", u"[S] \na=1\n[T]x\nb=2", u""},
      {"'[]' names the empty section; a lone '[' is a key", u"[]\n=v\n[", u"[]\n=v\n[=\n\n"},
      {"the name is all between the brackets", u"[a]b]\nk=1\n[ c ]\nk=2", u"[ c ]\nk=2\n\n[a]b]\nk=1\n\n"},
      {"a header alone opens an empty section", u"[S]", u"[S]\n\n"},
      {"names ordered with A to Z folded to upper case", u"[a_]\n[aB]\n[Ab]\n[a]",
       u"[a]\n\n[aB]\n\n[a_]\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Rendered(*Parsed(c.text)), c.rendered) << c.what;
}

TEST(MemIniParse, RepeatedKeysKeepAllAndReadTheLastOne) {
  const auto ini = Parsed(u"[S]\nk=1\nK=2");
  EXPECT_EQ(ini->ReadString(u"S", u"k", u""), u"2");
  // Each key goes in front of its equals, so the later K=2 stands before k=1, and the lookup,
  // which takes the first of the equals, reads 2.
  EXPECT_EQ(KeysOf(*ini, u"S"), (Items{u"K", u"k"}));
  // Written back oldest first, so that the text read again gives the same store.
  EXPECT_EQ(Rendered(*ini), u"[S]\nk=1\nK=2\n\n");
}

TEST(MemIniParse, NamesThatDifferInCaseAreOneInEveryScript) {
  const auto ini = Parsed(u"[Ärger]\nКлюч=1\nключ=2\n[äRGER]\nlost=3\n[Straße]\nx=4");
  // S is 0x53 and Ä is 0xC4, so Straße comes first although the text opens with Ärger; [äRGER]
  // adds no entry of its own.
  EXPECT_EQ(SectionsOf(*ini), (Items{u"Straße", u"Ärger"}));
  EXPECT_EQ(ini->ReadString(u"ÄRGER", u"КЛЮЧ", u""), u"2");
  EXPECT_EQ(KeysOf(*ini, u"ärger"), (Items{u"ключ", u"Ключ"}));
  EXPECT_FALSE(ini->ValueExists(u"Ärger", u"lost"));
  EXPECT_EQ(ini->ReadString(u"STRASSE", u"x", u"other"), u"other");  // case only, no expansions
}

TEST(MemIniParse, KeysKeepTheirValues) {
  const auto ini = Parsed(u"[S]\nx\ny = 1\n[T]\n=\n");
  EXPECT_EQ(KeysOf(*ini, u"S"), (Items{u"x", u"y "}));
  EXPECT_EQ(ini->ReadString(u"S", u"x", u"default"), u"");
  EXPECT_EQ(ini->ReadString(u"S", u"y ", u""), u" 1");
  // The blank before '=' belongs to the key, so y without it is a different, absent key.
  EXPECT_EQ(ini->ReadString(u"S", u"y", u"absent"), u"absent");
  EXPECT_EQ(KeysOf(*ini, u"T"), (Items{u""}));
}

TEST(MemIniParse, ParsingReplacesEverythingAndMarksChanged) {
  auto ini = Parsed(u"[Old]\na=1");
  ini->SetChanged(false);
  TStringList lines;
  lines.SetText(u"[New]\nb=2");
  ini->SetStrings(lines);
  EXPECT_EQ(SectionsOf(*ini), (Items{u"New"}));
  EXPECT_TRUE(ini->Changed());
}

// Lines of a section in text order. Their keys are made of a few pieces, so
// that runs of equal keys are frequent and keys share long starts; some
// pieces hold letters outside ASCII (the Kelvin sign folds with k) or NUL.
std::vector<String> RandomLines(std::mt19937& random, int count) {
  static const String pieces[] = {u"a",          u"A",         u"b",    u"_",      u"\u212a", u"k",
                                  u"\u00e4",     u"\u00c4",    u"\U0001F600", String(1, u'\0'),
                                  u"TfrmMain.",  u"TFRMMAIN.", u"Component0"};
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), length(0, 4);
  std::vector<String> lines;
  for (int i = 0; i < count; ++i) {
    String key;
    // Zero to four pieces are joined, so the key can be empty and the line just =7. No piece holds
    // '=', '[' or ';', so the line can't turn into a header or a comment and splits where the '='
    // is appended. The number is the line's place in the text, which tells equal keys apart by
    // their values.
    for (size_t n = length(random); n > 0; --n) key += pieces[pick(random)];
    lines.push_back(key + u'=' + IntToStr(i));
  }
  return lines;
}

// Distinct names in strictly ascending store order, as the store writes them.
std::vector<String> AscendingLines(std::mt19937& random) {
  // aB comes before a_ because folding gives B (0x42), below _ (0x5F); unfolded, b (0x62) would
  // come after it. A name added here must keep this order, or the input is no longer ascending.
  static const StringView names[] = {u"", u"a", u"aB", u"a_", u"b", u"K", u"k0", u"z"};
  std::vector<String> lines;
  for (size_t i = 0; i < std::size(names); ++i)
    if (random() % 2) lines.push_back(String(names[i]) + u'=' + IntToStr(static_cast<int>(i)));
  return lines;
}

TEST(MemIniParse, BulkParseEqualsAddingLinesOneByOne) {
  std::mt19937 random(20240);
  for (int round = 0; round < 200; ++round) {
    // Every fourth round takes ascending names without repeats; the others take as many random
    // lines as the round number, from 1 up to 199.
    const std::vector<String> lines = round % 4 == 0 ? AscendingLines(random) : RandomLines(random, round % 300);

    TMemIniEntry oneByOne;
    TStringList text;
    text.Add(u"[S]");
    for (const String& line : lines) {
      oneByOne.Add(StringView(line));
      text.Add(line);
    }
    TqkMemIniFile ini;
    ini.SetStrings(text);
    TStringList fromStore;
    ini.ReadSectionValues(u"S", fromStore);

    Items values;
    for (int i = 0; i < oneByOne.Count(); ++i) values.push_back(oneByOne.GetValue(i));
    // Keys are compared in spelling and order, then values: their numbers would show swapped
    // equals even where the keys are spelt alike.
    ASSERT_EQ(KeysOf(ini, u"S"), test::ItemsOf(oneByOne.StringList())) << "round " << round;
    ASSERT_EQ(test::ItemsOf(fromStore), values) << "round " << round;

    TMemIniEntry assigned;
    TStringList source;
    for (const String& line : lines) source.Add(line);
    assigned.Assign(&source);
    ASSERT_EQ(EntriesOf(assigned), EntriesOf(oneByOne)) << "round " << round;
  }
}

TEST(MemIniParse, RenderedTextParsesBackToTheSameStore) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    TStringList text;
    // B and b are the same name, so the third section's lines are dropped in the first parse and
    // must not come back in the second.
    for (const StringView section : {u"B", u"a", u"b"}) {
      text.Add(u'[' + String(section) + u']');
      for (const String& line : RandomLines(random, round)) text.Add(line);
    }
    TqkMemIniFile first;
    first.SetStrings(text);
    TStringList rendered;
    first.GetStrings(rendered);
    TqkMemIniFile second;
    second.SetStrings(rendered);
    ASSERT_EQ(Rendered(second), Rendered(first)) << "round " << round;
    ASSERT_EQ(KeysOf(second, u"a"), KeysOf(first, u"a"));
    ASSERT_EQ(test::ValuesOf(second, u"a"), test::ValuesOf(first, u"a"));
  }
}

TEST(MemIniParse, WrittenValueSurvivesSavingWhenItsKeyIsRepeated) {
  // A file with a repeated key, updated the way the language-file writer does.
  auto ini = Parsed(u"[S]\nk=old1\nk=old2");
  // Replaces old2, the newest, and leaves old1. The text then holds k=old1 before k=new, and
  // parsing it puts new in front again.
  ini->WriteString(u"S", u"k", u"new");
  TStringList rendered;
  ini->GetStrings(rendered);
  TqkMemIniFile reread;
  reread.SetStrings(rendered);
  EXPECT_EQ(reread.ReadString(u"S", u"k", u""), u"new");
  EXPECT_EQ(test::ValuesOf(reread, u"S"), (Items{u"new", u"old1"}));
}

}  // namespace
}  // namespace qk
