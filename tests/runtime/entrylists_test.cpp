/*
 * Exercises the container methods that read, replace, pad and clear entry lines, where a line is a
 * key followed by one value per language. Keys are matched without regard to letter case, and
 * where two lines share a key the first one counts. The cases concentrate on lines with too few
 * values, since reading, replacing and padding each treat those differently.
 */
#include "runtime/qklnglnk.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

using test::D;
using test::L;
using test::SetLines;
using test::Shown;
using Lines = std::vector<String>;

TEST(EntryLists, GetStringValueTakesTheFirstLineWithTheKeyInAnyLetterCase) {
  TqkLang lang(nullptr);
  // Two lines share the key IDS_6, so a search that went on past the first match would return the
  // second text.
  SetLines(*lang.Strings(), {u"IDS_6|Found so far: %d|Bisher gefunden: %d|", u"IDS_6|second|zweite|",
                             u"no delimiter", u"IDS_7|x|"});
  struct {
    const char16_t* Name;
    int Lang;
    const char16_t* Expected;
  } cases[] = {
      {u"IDS_6", 1, u"Found so far: %d"},
      {u"ids_6", 2, u"Bisher gefunden: %d"},
      {u"IDS_6", 3, u""},   // a missing value reads as empty
      {u"IDS_7", 2, u""},
      {u"IDS_8", 1, u""},   // no such key
      {u"", 0, u""},        // a line without delimiter has an empty key but no key field
  };
  for (const auto& c : cases) EXPECT_EQ(lang.GetStringValue(*lang.Strings(), c.Name, c.Lang), c.Expected) << c.Lang;
}

// Unlike reading, replacing depends on the number of delimiters: language n needs at least n of
// them in the line.
TEST(EntryLists, ReplaceStringValueRewritesOnlyTheFirstMatchingLine) {
  TqkLang lang(nullptr);
  TStringList list;
  SetLines(list, {u"K|a|b|", u"k|c|d|", u"Other|e|"});
  lang.ReplaceStringValue(list, u"X", u"K", 1);
  EXPECT_EQ(Shown(list), (Lines{u"K|X|b|", u"k|c|d|", u"Other|e|"}));
  // Other|e| has exactly two delimiters, so language 2 begins after the last one and the result
  // gets no closing delimiter.
  lang.ReplaceStringValue(list, u"Y", u"other", 2);
  EXPECT_EQ(Shown(list)[2], u"Other|e|Y");
  lang.ReplaceStringValue(list, u"Z", u"other", 4);  // fewer delimiters: untouched
  EXPECT_EQ(Shown(list)[2], u"Other|e|Y");
  lang.ReplaceStringValue(list, u"Z", u"Missing", 1);
  EXPECT_EQ(list.Count(), 3);
}

// The fallback needs UseDefaultLanguage; setting a default language alone leaves an empty value
// empty.
TEST(EntryLists, GetLangValueFallsBackToTheDefaultLanguageOnlyWhenAsked) {
  TqkLang lang(nullptr);
  lang.SetNumOfLanguages(3);
  lang.SetDefaultLanguage(2);
  const String line = L(u"K|one||three|");
  EXPECT_EQ(lang.GetLangValue(line, D, 2), u"");
  lang.SetUseDefaultLanguage(true);
  lang.SetDefaultLanguage(1);
  struct {
    int Language;
    const char16_t* Expected;
  } cases[] = {{1, u"one"}, {2, u"one"}, {3, u"three"}, {4, u"one"}};
  // Language 4 lies beyond the line's values and falls back just like the empty second value.
  for (const auto& c : cases) EXPECT_EQ(lang.GetLangValue(line, D, c.Language), c.Expected) << c.Language;
  lang.SetDefaultLanguage(2);  // the default itself is empty: stays empty
  EXPECT_EQ(lang.GetLangValue(line, D, 2), u"");
}

TEST(EntryLists, NormalizeListPadsButNeverShortens) {
  TqkLang lang(nullptr);
  lang.SetNumOfLanguages(3);
  TStringList list;
  SetLines(list, {u"K|a|", u"K|a|b|c|d|", u"K|a|b|c|", u"bare"});
  lang.NormalizeList(list);
  // Three languages need four delimiters. K|a| has two and gains two, bare has none and gains
  // four, and the line with four values keeps its surplus one.
  EXPECT_EQ(Shown(list), (Lines{u"K|a|||", u"K|a|b|c|d|", u"K|a|b|c|", u"bare||||"}));
}

TEST(EntryLists, ClearTranslationsEmptiesTheListsAndKeepsTheSettings) {
  TqkLang lang(nullptr);
  SetLines(*lang.LangNames(), {u"English", u"Deutsch"});
  lang.SetNumOfLanguages(2);
  lang.DoNotTranslate()->Add(u"FormStorage1");
  // Some kinds may have no list, in which case the pointer is null and the kind is skipped.
  for (int kind = 0; kind < StringsTypeCount; ++kind)
    if (TStrings* list = lang.GetPropListByType(TStringsType(kind))) SetLines(*list, {u"K|a|b|"});
  lang.ClearTranslations();
  for (int kind = 0; kind < StringsTypeCount; ++kind)
    if (TStrings* list = lang.GetPropListByType(TStringsType(kind))) {
      EXPECT_EQ(list->Count(), 0) << kind;
    }
  EXPECT_EQ(lang.LangNames()->Count(), 2);
  EXPECT_EQ(lang.DoNotTranslate()->Count(), 1);
  // The default exclusions count as settings, so clearing the translations leaves them in place.
  EXPECT_EQ(lang.ExcludedProperties()->Count(), 30);

  // A linked container has no dialog-caption or locale list to clear.
  TqkLangLinked linked(nullptr);
  SetLines(*linked.Locales(), {u"Currency String|€|"});
  linked.ClearTranslations();
  // The dialog captions a linked container starts with are still there after the call.
  EXPECT_EQ(linked.DlgsCaptions()->Count(), 15);
  EXPECT_EQ(linked.Locales()->Count(), 1);
}

TEST(EntryLists, StringsTypesMatchInAnyLetterCase) {
  TqkLang lang(nullptr);
  EXPECT_TRUE(lang.IsStringsType(u"TStringList"));
  // The whole type name has to match: TStrings is refused although it is part of longer listed
  // names.
  EXPECT_TRUE(lang.IsStringsType(u"TIB_StringList"));
  EXPECT_FALSE(lang.IsStringsType(u"TStrings"));
  lang.StringsTypes()->Add(u"TMyLines");
  EXPECT_TRUE(lang.IsStringsType(u"tmylines"));
}

}  // namespace
}  // namespace qk
