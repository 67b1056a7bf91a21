// Section and key names beyond ASCII: the store, its base class and the
// profile-string writer must take the same pairs of names as one name.
#include "langfiles/memini.h"
#include "memini_fixture.h"
#include "platform/core/utf.h"
#include "platform/ini/inidocument.h"
#include "platform/ini/ininames.h"

#include <gtest/gtest.h>

#include <vector>

namespace qk {
namespace {

struct NamePair {
  String a, b;
  bool same;
};

const NamePair kNamePairs[] = {
    {u"abc", u"ABC", true},
    {u"größe", u"GRÖßE", true},
    {u"größe", u"GRÖẞE", true},    // the capital sharp s lowers to ß
    {u"привет", u"ПРИВЕТ", true},
    {u"ǆemal", u"ǅEMAL", true},     // a title-case letter is the same letter
    {u"\u212Aey", u"key", true},     // the Kelvin sign is a K
    {u"𐐨𐐩", u"𐐀𐐁", true},           // letters beyond the 16-bit plane
    {u"straße", u"STRASSE", false},  // one letter stays one letter
    {u"café", u"cafe", false},
};

TEST(IniNames, TheStoreAndItsBaseClassTakeTheSameNamesAsOne) {
  for (const NamePair& p : kNamePairs) {
    SCOPED_TRACE(StringToUtf8(p.a + u" / " + p.b));
    TqkMemIniFile ini;
    ini.WriteString(p.a, p.a, u"1");
    ini.WriteString(p.b, p.b, u"2");
    EXPECT_EQ(test::SectionsOf(ini).size(), p.same ? 1u : 2u);
    EXPECT_EQ(ini.ReadString(p.a, p.a, u""), p.same ? u"2" : u"1");
    // The key of a pair that is one name is now spelt as b.
    EXPECT_EQ(ini.ValueExists(p.b, p.a), p.same);
    EXPECT_EQ(ini.TqkCustomIniFile::ValueExists(p.b, p.a), p.same);
    EXPECT_TRUE(ini.TqkCustomIniFile::ValueExists(p.a, p.b) || !p.same);
  }
}

TEST(IniNames, TheProfileWriterTakesTheSameNamesAsOne) {
  for (const NamePair& p : kNamePairs) {
    SCOPED_TRACE(StringToUtf8(p.a + u" / " + p.b));
    TIniDocument doc("\xEF\xBB\xBF");
    doc.SetValue(p.a, p.a, u"1");
    doc.SetValue(p.b, p.b, u"2");
    EXPECT_EQ(doc.SectionNames().size(), p.same ? 1u : 2u);
    String value;
    EXPECT_TRUE(doc.FindValue(p.a, p.a, value));
    EXPECT_EQ(value, p.same ? u"2" : u"1");
    EXPECT_EQ(doc.HasKey(p.a, p.b), p.same);
    doc.DeleteKey(p.b, p.b);
    EXPECT_EQ(doc.HasKey(p.a, p.a), !p.same);
    doc.EraseSection(p.b);
    EXPECT_EQ(doc.SectionNames().size(), p.same ? 0u : 1u);
  }
}

TEST(IniNames, SameIniNameAgreesWithTheOrder) {
  // Beyond the pairs above: names that share their first units, a pair of
  // 16-bit units split where the names begin to differ.
  const NamePair more[] = {
      {u"TfrmMain.Item10", u"TFRMMAIN.item10", true},
      {u"TfrmMain.Item10", u"TfrmMain.Item11", false},
      {u"TfrmMain.Item1", u"TfrmMain.Item10", false},
      {u"x\U00010428", u"x\U00010400", true},
      {u"x\U00010428", u"x\U00010429", false},
      {u"", u"", true},
  };
  std::vector<NamePair> pairs(std::begin(kNamePairs), std::end(kNamePairs));
  pairs.insert(pairs.end(), std::begin(more), std::end(more));
  for (const NamePair& p : pairs) {
    SCOPED_TRACE(StringToUtf8(p.a + u" / " + p.b));
    EXPECT_EQ(SameIniName(p.a, p.b), p.same);
    EXPECT_EQ(SameIniName(p.b, p.a), p.same);
    EXPECT_EQ(CompareIniNames(p.a, p.b) == 0, p.same);
  }
}

}  // namespace
}  // namespace qk
