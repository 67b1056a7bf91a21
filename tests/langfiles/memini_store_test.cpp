// Reading, writing and removing sections and keys; typed values; the Changed flag.
#include "langfiles/memini.h"
#include "memini_fixture.h"
#include "platform/core/datetime.h"
#include "platform/core/exceptions.h"
#include "platform/core/formatsettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace qk {
namespace {

using test::EntriesOf;
using test::Items;
using test::KeysOf;
using test::Parsed;
using test::Rendered;
using test::SectionsOf;
using test::ValuesOf;

// Exercises the store after parsing: lookups, writes, removals, typed values and the flag that
// tells whether anything changed, then the entry that holds one section's keys and values. Names
// are matched without regard to case, and where a key is repeated, reads, writes and deletions act
// on the newest one, which stands first. Typed reads convert the stored text when asked and fall
// back to the caller's default. The entry tests pin the indexes on which the order of equal keys
// rests.
TEST(MemIniStore, ReadStringFindsTheNewestKeyOrGivesTheDefault) {
  const auto ini = Parsed(u"[S]\na=1\nempty=\nk=old\nK=new\n[Header only]");
  struct Case {
    StringView section, ident, expected;
  };
  const Case cases[] = {
      {u"S", u"a", u"1"},           {u"s", u"A", u"1"},          {u"S", u"empty", u""},
      {u"S", u"k", u"new"},         {u"S", u"missing", u"def"},  {u"T", u"a", u"def"},
      {u"Header only", u"", u"def"}, {u"S", u"a ", u"def"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini->ReadString(c.section, c.ident, u"def"), c.expected)
        << std::string(c.section.begin(), c.section.end()) << "/" << std::string(c.ident.begin(), c.ident.end());
}

TEST(MemIniStore, WriteStringReplacesOnlyTheKeyThatReadsReturn) {
  auto ini = Parsed(u"[S]\nk=1\nk=2");
  ini->SetChanged(false);
  ini->WriteString(u"S", u"K", u"3");
  EXPECT_TRUE(ini->Changed());
  EXPECT_EQ(ini->ReadString(u"S", u"k", u""), u"3");
  EXPECT_EQ(ValuesOf(*ini, u"S"), (Items{u"3", u"1"}));
  // The written key brings its own spelling: the entry for k=2 becomes K=3, while the older k=1
  // stays behind it.
  EXPECT_EQ(KeysOf(*ini, u"S"), (Items{u"K", u"k"}));
}

TEST(MemIniStore, WriteStringCreatesSectionAndKeyAndSplitsTheLine) {
  TqkMemIniFile ini;
  ini.WriteString(u"New", u"key", u"a=b");
  ini.WriteString(u"new", u"x=y", u"z");  // the line "x=y=z" is split at its first '='
  ini.WriteString(u"NEW", u"blank", u"");
  EXPECT_EQ(SectionsOf(ini), (Items{u"New"}));
  EXPECT_EQ(Rendered(ini), u"[New]\nblank=\nkey=a=b\nx=y=z\n\n");
  EXPECT_EQ(ini.ReadString(u"New", u"x", u""), u"y=z");
  EXPECT_FALSE(ini.ValueExists(u"New", u"x=y"));
}

TEST(MemIniStore, ListsAreReplacedByTheSectionsKeysAndValues) {
  const auto ini = Parsed(u"[S]\nb=2\na=1\nA=0\n[R]\n[T]\nx=");
  TStringList target;
  target.Add(u"stale");
  ini->ReadSection(u"S", target);
  EXPECT_EQ(test::ItemsOf(target), (Items{u"A", u"a", u"b"}));
  ini->ReadSectionValues(u"S", target);
  EXPECT_EQ(test::ItemsOf(target), (Items{u"0", u"1", u"2"}));
  ini->ReadSectionValues(u"T", target);
  // One key with an empty value gives one empty item, unlike the empty list of a section without
  // keys.
  EXPECT_EQ(test::ItemsOf(target), (Items{u""}));
  ini->ReadSection(u"missing", target);
  // A missing section still empties the target, so items from an earlier call don't linger.
  EXPECT_EQ(target.Count(), 0);
  target.Add(u"stale");
  ini->ReadSectionValues(u"missing", target);
  EXPECT_EQ(target.Count(), 0);
  target.Add(u"stale");
  ini->ReadSections(target);
  EXPECT_EQ(test::ItemsOf(target), (Items{u"R", u"S", u"T"}));
}

TEST(MemIniStore, ExistenceOfSectionsAndValues) {
  const auto ini = Parsed(u"[S]\na=1\nb=\n[Empty]");
  struct Case {
    StringView section, ident;
    bool section_exists, value_exists;
  };
  // A section that has just a header counts as not existing here, though ReadSections does list
  // such a section, as R in the test above shows. The key b has an empty value and still exists.
  const Case cases[] = {
      {u"S", u"a", true, true},      {u"s", u"B", true, true},  {u"S", u"c", true, false},
      {u"Empty", u"", false, false}, {u"T", u"a", false, false},
  };
  for (const auto& c : cases) {
    const std::string what(c.section.begin(), c.section.end());
    EXPECT_EQ(ini->SectionExists(c.section), c.section_exists) << what;
    EXPECT_EQ(ini->ValueExists(c.section, c.ident), c.value_exists) << what;
    // The generic answers, built on ReadSection, agree with the store's own.
    EXPECT_EQ(ini->TqkCustomIniFile::SectionExists(c.section), c.section_exists) << what;
    EXPECT_EQ(ini->TqkCustomIniFile::ValueExists(c.section, c.ident), c.value_exists) << what;
  }
}

TEST(MemIniStore, RemovalsAndWhetherTheyMarkTheStoreChanged) {
  struct Case {
    const char* what;
    std::function<void(TqkMemIniFile&)> action;
    StringView rendered;
    bool changed;
  };
  // DeleteKey marks the store changed once its section is found, even if the key isn't there; a
  // missing section leaves the flag alone. The equal keys are stored as K=1, k=2, so deleting K
  // takes K=1 away and leaves k=2.
  const Case cases[] = {
      {"erase a section", [](TqkMemIniFile& i) { i.EraseSection(u"s"); }, u"[T]\nx=1\n\n", true},
      {"erase a missing section", [](TqkMemIniFile& i) { i.EraseSection(u"U"); },
       u"[S]\na=0\nk=2\nK=1\n\n[T]\nx=1\n\n", false},
      {"delete the newest of repeated keys", [](TqkMemIniFile& i) { i.DeleteKey(u"S", u"K"); },
       u"[S]\na=0\nk=2\n\n[T]\nx=1\n\n", true},
      {"delete a missing key", [](TqkMemIniFile& i) { i.DeleteKey(u"S", u"b"); },
       u"[S]\na=0\nk=2\nK=1\n\n[T]\nx=1\n\n", true},
      {"delete in a missing section", [](TqkMemIniFile& i) { i.DeleteKey(u"U", u"a"); },
       u"[S]\na=0\nk=2\nK=1\n\n[T]\nx=1\n\n", false},
      {"clear", [](TqkMemIniFile& i) { i.Clear(); }, u"", true},
  };
  for (const auto& c : cases) {
    auto ini = Parsed(u"[S]\nk=2\nK=1\na=0\n[T]\nx=1");
    // Parsing sets the flag, so it is cleared here to let the check below show the effect of the
    // row's action.
    ini->SetChanged(false);
    c.action(*ini);
    EXPECT_EQ(Rendered(*ini), c.rendered) << c.what;
    EXPECT_EQ(ini->Changed(), c.changed) << c.what;
  }
}

TEST(MemIniStore, IntegersAndBooleans) {
  const auto ini = Parsed(u"[S]\nhex=0x1F\nHex=0X1f\ndollar=$1F\nneg=-5\nx=x\nempty=\nbare=0x\nblank= 1\n"
                          u"zero=0\ntwo=2");
  struct Case {
    StringView ident;
    int expected;
  };
  // Both 0x, in either case, and $ introduce hexadecimal: 1F is 1 * 16 + 15 = 31. Text that isn't
  // wholly a number, such as a bare 0x or a 1 after a blank, gives the default 7, as an empty or
  // missing value does.
  const Case cases[] = {
      {u"hex", 31}, {u"Hex", 31}, {u"dollar", 31}, {u"neg", -5},   {u"x", 7},
      {u"empty", 7}, {u"bare", 7}, {u"blank", 7},  {u"missing", 7}, {u"two", 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini->ReadInteger(u"S", c.ident, 7), c.expected) << std::string(c.ident.begin(), c.ident.end());

  EXPECT_FALSE(ini->ReadBool(u"S", u"zero", true));
  EXPECT_TRUE(ini->ReadBool(u"S", u"two", false));
  EXPECT_TRUE(ini->ReadBool(u"S", u"x", true));
  EXPECT_FALSE(ini->ReadBool(u"S", u"missing", false));
  EXPECT_TRUE(ini->ReadBool(u"S", u"missing", true));

  ini->WriteInteger(u"W", u"i", -42);
  ini->WriteBool(u"W", u"t", true);
  ini->WriteBool(u"W", u"f", false);
  EXPECT_EQ(ValuesOf(*ini, u"W"), (Items{u"0", u"-42", u"1"}));
}

// Puts the process formats back when a test changed them.
class MemIniLocaleFormats : public ::testing::Test {
protected:
  void TearDown() override { FormatSettings = FSaved; }
  // Copied when the fixture is constructed, which googletest does anew for each test before its
  // body runs, so it holds the formats from before the test changed them.
  TFormatSettings FSaved = FormatSettings;
};

TEST_F(MemIniLocaleFormats, FloatsAndDatesUseTheProcessFormats) {
  FormatSettings.DecimalSeparator = u',';
  FormatSettings.DateSeparator = u'.';
  FormatSettings.ShortDateFormat = u"dd.MM.yyyy";
  FormatSettings.LongTimeFormat = u"hh:mm:ss";
  TqkMemIniFile ini;
  const TDateTime date = EncodeDate(2024, 2, 29);
  const TDateTime time = EncodeTime(13, 45, 30, 0);
  ini.WriteFloat(u"S", u"float", 2.5);
  ini.WriteDate(u"S", u"date", date);
  ini.WriteTime(u"S", u"time", time);
  ini.WriteDateTime(u"S", u"both", date + time);
  EXPECT_EQ(ini.ReadString(u"S", u"float", u""), u"2,5");
  EXPECT_EQ(ini.ReadString(u"S", u"date", u""), u"29.02.2024");
  EXPECT_EQ(ini.ReadString(u"S", u"time", u""), u"13:45:30");
  EXPECT_EQ(ini.ReadString(u"S", u"both", u""), u"29.02.2024 13:45:30");
  EXPECT_EQ(ini.ReadFloat(u"S", u"float", 0), 2.5);
  EXPECT_EQ(ini.ReadDate(u"S", u"date", 0), date);
  // The time is a fraction of a day, 49530 / 86400 for 13:45:30, which has no exact binary form,
  // so a few units in the last place are tolerated. The whole-day date and 2.5 are exact and can
  // be compared with EXPECT_EQ.
  EXPECT_DOUBLE_EQ(ini.ReadTime(u"S", u"time", 0), time);
  EXPECT_DOUBLE_EQ(ini.ReadDateTime(u"S", u"both", 0), date + time);
}

TEST_F(MemIniLocaleFormats, UnreadableTypedTextGivesTheDefault) {
  const auto ini = Parsed(u"[S]\nempty=\nword=abc\npoint=2.5");
  // Set after parsing, yet it applies: the store holds text, and the separator matters when
  // ReadFloat converts it. With a comma expected, 2.5 is unreadable.
  FormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(ini->ReadFloat(u"S", u"point", -1), -1);
  for (const StringView ident : {u"empty", u"word", u"missing"}) {
    const std::string what(ident.begin(), ident.end());
    EXPECT_EQ(ini->ReadFloat(u"S", ident, -1), -1) << what;
    EXPECT_EQ(ini->ReadDate(u"S", ident, -1), -1) << what;
    EXPECT_EQ(ini->ReadTime(u"S", ident, -1), -1) << what;
    EXPECT_EQ(ini->ReadDateTime(u"S", ident, -1), -1) << what;
  }
}

TEST(MemIniStore, ChangedIsSetByChangesAndLoadingOnly) {
  TqkMemIniFile ini;
  EXPECT_TRUE(ini.Changed());  // loading an absent file empties the store
  ini.SetChanged(false);
  ini.WriteInteger(u"S", u"a", 1);
  EXPECT_TRUE(ini.Changed());
  ini.SetChanged(false);
  EXPECT_EQ(ini.ReadInteger(u"S", u"a", 0), 1);
  TStringList list;
  ini.GetStrings(list);
  EXPECT_FALSE(ini.Changed());
}

TEST(MemIniEntry, AddPutsEachKeyInFrontOfItsEquals) {
  TMemIniEntry entry;
  EXPECT_EQ(entry.Add(u"b", u"1"), 0);
  EXPECT_EQ(entry.Add(u"a", u"2"), 0);
  EXPECT_EQ(entry.Add(u"B", u"3"), 1);
  EXPECT_EQ(entry.Add(StringView(u"c=4=5")), 3);
  // Without '=' the value is empty. As the newest b it goes to index 1, behind a=2 and in front of
  // B=3 and b=1.
  EXPECT_EQ(entry.Add(StringView(u"b")), 1);
  EXPECT_EQ(EntriesOf(entry), (Items{u"a=2", u"b=", u"B=3", u"b=1", u"c=4=5"}));

  int index = -1;
  // Find gives the first of the equal keys, the newest, which is the b without a value and not the
  // one spelt B.
  EXPECT_TRUE(entry.Find(u"B", index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(entry.Find(u"bb", index));
  // A key not found yields the place where it would be inserted: bb goes after the three b keys
  // and before c.
  EXPECT_EQ(index, 4);
  EXPECT_FALSE(entry.Find(u"d", index));
  EXPECT_EQ(index, 5);
}

TEST(MemIniEntry, PropertiesReadAndWriteOneKey) {
  TMemIniEntry entry;
  entry.Add(u"key", u"value");
  EXPECT_EQ(entry.Count(), 1);
  EXPECT_EQ(entry.Keys(0), u"key");
  EXPECT_EQ(entry.Values(0), u"value");
  EXPECT_EQ(entry.Entries(0), u"key=value");
  entry.SetValues(0, u"other");
  EXPECT_EQ(entry.GetValue(0), u"other");
  entry.Delete(0);
  EXPECT_EQ(entry.Count(), 0);
  // With the last entry gone, index 0 is out of range, and both the getter and the setter raise.
  EXPECT_THROW(entry.getKey(0), EListError);
  EXPECT_THROW(entry.SetValue(0, u"x"), EListError);
}

TEST(MemIniEntry, KeyAddedThroughTheListHasAnEmptyValueUntilSet) {
  TMemIniEntry entry;
  entry.Add(u"a", u"1");
  // The key goes straight into the key list without a value, so GetValue must cope with an entry
  // whose value was not set.
  EXPECT_EQ(entry.StringList().Add(u"B"), 1);
  EXPECT_EQ(entry.GetValue(1), u"");
  entry.SetValue(1, u"2");
  EXPECT_EQ(EntriesOf(entry), (Items{u"a=1", u"B=2"}));
}

TEST(MemIniEntry, AssignTakesLinesOrRefusesOtherSources) {
  TMemIniEntry entry;
  entry.Add(u"old", u"0");
  TStringList lines;
  lines.SetText(u"y=1\nx\nY=2");
  entry.Assign(&lines);
  // The earlier old=0 is gone, since Assign replaces the contents, and Y=2 stands before y=1 as
  // with single Adds.
  EXPECT_EQ(EntriesOf(entry), (Items{u"x=", u"Y=2", u"y=1"}));

  TMemIniEntry other;
  try {
    entry.Assign(&other);
    FAIL() << "assigning an entry should raise";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"Cannot assign a TMemIniEntry to a TMemIniEntry");
  }
  // The refused Assign leaves the entry as it was: the three lines assigned earlier remain.
  EXPECT_EQ(entry.Count(), 3);
}

TEST(MemIniEntry, ClearAndDeleteFreeTheValues) {
  // Run under LeakSanitizer: a value left behind is reported as a leak.
  TMemIniEntry entry;
  for (const StringView key : {u"a", u"b", u"c"}) entry.Add(String(key), String(key));
  entry.Delete(1);
  EXPECT_EQ(EntriesOf(entry), (Items{u"a=a", u"c=c"}));
  entry.Clear();
  EXPECT_EQ(entry.Count(), 0);
}

}  // namespace
}  // namespace qk
