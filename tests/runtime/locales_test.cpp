/*
 * Checks how fifteen locale items are captured from a settings record, written as delimited lines
 * and applied back one key at a time. The first tests run these functions on fixed US and German
 * settings. The later ones take the same path through a TqkLang, whose MyLocales values fill
 * language 1 of its Locales list and whose lines are then applied to FormatSettings. Values, keys
 * and lines are matched by index, so they all depend on one catalogue order. FormatSettings is
 * shared by the whole process, so the test that writes it holds a guard.
 */
#include "runtime/locales.h"

#include "platform/core/settings_fixture.h"
#include "platform/core/stringlist.h"
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"
#include "runtime/runtime_fixture.h"
#include "support/string_items.h"

#include <gtest/gtest.h>

#include <functional>

namespace qk {
namespace {

using test::GermanSettings;
using test::Items;
using test::UsSettings;

TEST(LocaleCatalogue, CapturesTheFifteenItemsInCatalogueOrder) {
  // The position identifies an item, so empty values keep their place: entries 7 and 8 are the AM
  // and PM strings, which German lacks. Entries 11 to 14 are name lists joined by commas.
  const TLocaleValues expected{
      u"\u20ac",
      u".",
      u",",
      u".",
      u"dd.MM.yyyy",
      u"dddd, d. MMMM yyyy",
      u":",
      u"",
      u"",
      u"hh:mm",
      u"hh:mm:ss",
      u"Jan,Feb,M\u00e4r,Apr,Mai,Jun,Jul,Aug,Sep,Okt,Nov,Dez",
      u"Januar,Februar,M\u00e4rz,April,Mai,Juni,Juli,August,September,Oktober,November,Dezember",
      u"So,Mo,Di,Mi,Do,Fr,Sa",
      u"Sonntag,Montag,Dienstag,Mittwoch,Donnerstag,Freitag,Samstag",
  };
  EXPECT_EQ(CaptureLocaleValues(GermanSettings()), expected);
}

TEST(LocaleCatalogue, EntryLinesCarryKeyAndOneValue) {
  const TLocaleValues values = CaptureLocaleValues(UsSettings());
  TStringList all;
  AppendLocaleEntries(all, 0, values, u'\x01');
  ASSERT_EQ(all.Count(), LocaleItemCount);
  // A hex escape swallows every hex digit that follows it. The values here start with other
  // characters; one starting with a digit or a letter from a to f would need the literal split
  // after \x01.
  EXPECT_EQ(all.Strings(0), u"Currency String\x01$\x01");
  EXPECT_EQ(all.Strings(1), u"Thousand Separator\x01,\x01");
  EXPECT_EQ(all.Strings(10), u"Long Time Format\x01h:mm:ss AMPM\x01");
  EXPECT_EQ(all.Strings(14), u"Long Day Names\x01Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday\x01");

  // Appending from an item on adds the rest of the catalogue after what is there.
  TStringList tail;
  tail.Add(u"kept");
  // Starting at item 11 leaves the four month and day name lists, and the line already present
  // shows that the list is not cleared first.
  AppendLocaleEntries(tail, LegacyLocaleItemCount, values, u'\t');
  EXPECT_EQ(test::ItemsOf(tail),
            (Items{u"kept", u"Short Month Names\tJan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec\t",
                   u"Long Month Names\tJanuary,February,March,April,May,June,July,August,September,"
                   u"October,November,December\t",
                   u"Short Day Names\tSun,Mon,Tue,Wed,Thu,Fri,Sat\t",
                   u"Long Day Names\tSunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday\t"}));
}

// Expect edits a fresh copy of the US settings into the wanted result. Rows with Applied false
// have an empty Expect, so there the settings must come out unchanged.
struct TApplyCase {
  const char* Name;
  StringView Key;
  StringView Value;
  bool Applied;
  std::function<void(TFormatSettings&)> Expect;  // what changes, on the US settings
};

TEST(LocaleCatalogue, ApplyingAnItemChangesItsSettingOnly) {
  const TApplyCase cases[] = {
      {"text", u"Currency String", u"EUR ", true, [](auto& s) { s.CurrencyString = u"EUR "; }},
      {"apostrophe separator", u"Thousand Separator", u"'", true, [](auto& s) { s.ThousandSeparator = u'\''; }},
      {"separator takes the first character", u"Decimal Separator", u",x", true,
       [](auto& s) { s.DecimalSeparator = u','; }},
      {"date separator", u"Date Separator", u"-", true, [](auto& s) { s.DateSeparator = u'-'; }},
      {"time separator", u"Time Separator", u".", true, [](auto& s) { s.TimeSeparator = u'.'; }},
      {"short date", u"Short Date Format", u"yyyy-MM-dd", true, [](auto& s) { s.ShortDateFormat = u"yyyy-MM-dd"; }},
      {"long date", u"Long Date Format", u"d MMMM yyyy", true, [](auto& s) { s.LongDateFormat = u"d MMMM yyyy"; }},
      {"am", u"Time AM String", u"vorm.", true, [](auto& s) { s.TimeAMString = u"vorm."; }},
      {"pm", u"Time PM String", u"nachm.", true, [](auto& s) { s.TimePMString = u"nachm."; }},
      {"short time", u"Short Time Format", u"HH:mm", true, [](auto& s) { s.ShortTimeFormat = u"HH:mm"; }},
      {"long time", u"Long Time Format", u"HH:mm:ss", true, [](auto& s) { s.LongTimeFormat = u"HH:mm:ss"; }},
      {"three day names replace days 1 to 3", u"Short Day Names", u"So,Mo,Di", true,
       [](auto& s) { s.ShortDayNames[0] = u"So", s.ShortDayNames[1] = u"Mo", s.ShortDayNames[2] = u"Di"; }},
      {"quotes group, blanks separate", u"Long Month Names", u"\"le mai\",juin juillet", true,
       [](auto& s) {
         // The quotes keep the blank inside le mai, while the comma and the bare blank split the
         // rest. Three months are replaced and months 4 to 12 keep their US names.
         s.LongMonthNames[0] = u"le mai", s.LongMonthNames[1] = u"juin", s.LongMonthNames[2] = u"juillet";
       }},
      {"only 12 months are used", u"Short Month Names", u"1,2,3,4,5,6,7,8,9,10,11,12,13", true,
       [](auto& s) {
         // Gives 1 to 9 for i from 0 to 8. At i = 9 the remainder is 0, and 10 and 11 give 1 and
         // 2, so the next line overwrites these three with the two-digit names. The thirteenth
         // name is dropped.
         for (int i = 0; i < 12; ++i) s.ShortMonthNames[i] = String(1, u'0' + (i + 1) % 10);
         s.ShortMonthNames[9] = u"10", s.ShortMonthNames[10] = u"11", s.ShortMonthNames[11] = u"12";
       }},
      {"only 7 days are used", u"Long Day Names", u"a,b,c,d,e,f,g,h", true,
       [](auto& s) { s.LongDayNames = {u"a", u"b", u"c", u"d", u"e", u"f", u"g"}; }},
      {"empty value", u"Thousand Separator", u"", false, [](auto&) {}},
      {"empty name list", u"Short Day Names", u"", false, [](auto&) {}},
      {"key in other case", u"currency string", u"EUR", false, [](auto&) {}},
      {"unknown key", u"Currency", u"EUR", false, [](auto&) {}},
  };
  for (const TApplyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFormatSettings settings = UsSettings(), expected = UsSettings();
    c.Expect(expected);
    EXPECT_EQ(ApplyLocaleItem(settings, c.Key, c.Value), c.Applied);
    // Comparing all captured values also catches an item that changed a setting other than its
    // own.
    EXPECT_EQ(CaptureLocaleValues(settings), CaptureLocaleValues(expected));
  }
}

// Applying every captured value of one set to another gives the first set
// back: what a container applies for its default language restores the
// formats the program started with.
TEST(LocaleCatalogue, CapturedValuesAppliedRestoreTheSettings) {
  const TLocaleValues german = CaptureLocaleValues(GermanSettings());
  const TLocaleValues us = CaptureLocaleValues(UsSettings());
  TFormatSettings settings = UsSettings();
  // The result is ignored on purpose: an item with an empty value reports false, and German has
  // two of them.
  for (int i = 0; i < LocaleItemCount; ++i) ApplyLocaleItem(settings, LocaleItemKey(i), german[i]);
  // The German AM and PM strings are empty, and an empty value changes nothing.
  TLocaleValues expected = german;
  expected[7] = us[7];
  expected[8] = us[8];
  EXPECT_EQ(CaptureLocaleValues(settings), expected);

  for (int i = 0; i < LocaleItemCount; ++i) ApplyLocaleItem(settings, LocaleItemKey(i), us[i]);
  EXPECT_EQ(CaptureLocaleValues(settings), us);
}

// The process-wide formats, put back after the test.
class TFormatSettingsGuard {
public:
  TFormatSettingsGuard() : FSaved(FormatSettings) {}
  // Runs on every way out of the test, also when a failed ASSERT returns early, so later tests do
  // not inherit German formats.
  ~TFormatSettingsGuard() { FormatSettings = FSaved; }

private:
  TFormatSettings FSaved;
};

// Every line of a container's Locales list with its language-`language`
// value applied to the process formats, as a language switch applies them.
void ApplyLocalesList(const TqkCustomLang& lang, int language) {
  const TStrings& locales = *lang.Locales();
  for (int i = 0; i < locales.Count(); ++i) {
    const String line = locales.Strings(i);
    // Language 1 is the field right after the key. For Decimal Separator|.|,| and language 2 the
    // key is Decimal Separator and the value a comma. An empty field changes nothing, so that
    // setting keeps what was applied before.
    ApplyLocaleItem(FormatSettings, EntryKey(line, lang.LangDelimChar()),
                    GetDelimitedField(line, lang.LangDelimChar(), language));
  }
}

TEST(ContainerLocales, ChangeLocalesFillsAnEmptyListOnce) {
  TqkLang lang(nullptr);
  lang.SetChangeLocales(true);
  ASSERT_EQ(lang.Locales()->Count(), LocaleItemCount);
  for (int i = 0; i < LocaleItemCount; ++i)
    EXPECT_EQ(lang.Locales()->Strings(i), String(LocaleItemKey(i)) + test::D + lang.MyLocales()[i] + test::D);

  // Off keeps the lines; on again, with lines present, adds none.
  test::SetLines(*lang.Locales(), {u"Currency String|EUR|"});
  lang.SetChangeLocales(false);
  EXPECT_FALSE(lang.ChangeLocales());
  EXPECT_EQ(test::Shown(*lang.Locales()), (Items{u"Currency String|EUR|"}));
  // One line is far from a full catalogue, yet it is enough to stop the refill, so edited values
  // survive switching the setting off and on.
  lang.SetChangeLocales(true);
  EXPECT_TRUE(lang.ChangeLocales());
  EXPECT_EQ(test::Shown(*lang.Locales()), (Items{u"Currency String|EUR|"}));
}

TEST(ContainerLocales, OnlyAListOfElevenItemsIsUpgraded) {
  TqkLang lang(nullptr);
  // The counts lie on both sides of eleven, to show that a shorter or partly extended list is left
  // alone. The old lines hold two values and the added ones a single value, which tells them apart
  // below.
  for (int count : {0, 10, 11, 12, 15}) {
    SCOPED_TRACE(count);
    lang.Locales()->Clear();
    for (int i = 0; i < count; ++i)
      lang.Locales()->Add(String(LocaleItemKey(i)) + test::D + u"old" + test::D + u"alt" + test::D);
    lang.UpgradeLocales();
    if (count != LegacyLocaleItemCount) {
      EXPECT_EQ(lang.Locales()->Count(), count);
      continue;
    }
    ASSERT_EQ(lang.Locales()->Count(), LocaleItemCount);
    EXPECT_EQ(lang.Locales()->Strings(10), String(LocaleItemKey(10)) + test::D + u"old" + test::D + u"alt" + test::D);
    for (int i = LegacyLocaleItemCount; i < LocaleItemCount; ++i)
      EXPECT_EQ(lang.Locales()->Strings(i), String(LocaleItemKey(i)) + test::D + lang.MyLocales()[i] + test::D);
  }
}

// A second language's values switch the process formats; the first
// language, filled from MyLocales, puts back what the program started with.
TEST(ContainerLocales, ASecondLanguageIsAppliedAndTheFirstRestores) {
  TFormatSettingsGuard guard;
  // Set before the container exists, because its MyLocales values have to be the US ones for
  // language 1 to restore them.
  FormatSettings = UsSettings();
  TqkLang lang(nullptr);
  lang.SetChangeLocales(true);  // one value per line, padded for the second language
  // Has to come before the values are replaced: language 2 must be within the container's count to
  // be written.
  lang.SetNumOfLanguages(2);
  const TLocaleValues german = CaptureLocaleValues(GermanSettings());
  for (int i = 0; i < LocaleItemCount; ++i)
    lang.ReplaceStringValue(*lang.Locales(), german[i], LocaleItemKey(i), 2);

  ApplyLocalesList(lang, 2);
  EXPECT_EQ(FormatSettings.DecimalSeparator, u',');
  EXPECT_EQ(FormatSettings.ThousandSeparator, u'.');
  EXPECT_EQ(FormatSettings.LongMonthNames[2], u"M\u00e4rz");
  EXPECT_EQ(FormatSettings.ShortDayNames[0], u"So");
  EXPECT_EQ(FormatSettings.TimeAMString, u"AM");  // the German value is empty

  ApplyLocalesList(lang, 1);
  EXPECT_EQ(CaptureLocaleValues(FormatSettings), CaptureLocaleValues(UsSettings()));
}

}  // namespace
}  // namespace qk
