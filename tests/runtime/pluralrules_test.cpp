// Plural categories of numbers by each language's own rules, the languages
// known by their names or their Locales entry, and the IDs of the forms.
#include "runtime/pluralrules.h"

#include "platform/core/stringlist.h"
#include "platform/core/utf.h"
#include "runtime/languagetag.h"
#include "runtime_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace qk {
namespace {

using test::SetLines;

// Languages named as translators name them, in English or in themselves.
class PluralRulesTest : public ::testing::Test {
protected:
  // Language numbers are one-based positions in this list, so Русский is language 2. The last name
  // is one that no language goes by, which gives the tests a language without rules of its own.
  PluralRulesTest() {
    Lang.SetNumOfLanguages(6);
    SetLines(*Lang.LangNames(), {u"English", u"Русский", u"Polski", u"日本語", u"العربية", u"Language 6"});
  }
  TqkLang Lang{nullptr};
};

}  // namespace

// Closing the unnamed namespace around this function lets gtest find it by argument-dependent
// lookup in the namespace of the category type. Failed expectations then print the keyword, such
// as few, in place of a bare number.
void PrintTo(TPluralCategory category, std::ostream* out) { *out << StringToUtf8(String(PluralKeyword(category))); }

namespace {

// Language counts from 1, as in the fixture, and N may be negative.
struct TCategoryCase {
  int Language;
  std::int64_t N;
  TPluralCategory Category;
};

TEST_F(PluralRulesTest, ANumberTakesTheCategoryOfItsLanguagesRules) {
  constexpr int en = 1, ru = 2, pl = 3, ja = 4, ar = 5, unnamed = 6;
  // The rows sit where rules change. Russian 111 ends in 1, but 111 mod 100 is 11, so it is
  // pcMany, while 1021 leaves 21 and is pcOne. Polish keeps pcOne for the number 1 itself, so 21
  // is pcMany there. Arabic 102 leaves 2, which is in neither the few range 3 to 10 nor the many
  // range 11 to 99, so it falls to pcOther, while 103 leaves 3 and is pcFew.
  const TCategoryCase cases[] = {
      {en, 0, pcOther},    {en, 1, pcOne},      {en, 2, pcOther},    {en, 21, pcOther},
      {ru, 0, pcMany},     {ru, 1, pcOne},      {ru, 2, pcFew},      {ru, 4, pcFew},
      {ru, 5, pcMany},     {ru, 11, pcMany},    {ru, 12, pcMany},    {ru, 21, pcOne},
      {ru, 22, pcFew},     {ru, 25, pcMany},    {ru, 111, pcMany},   {ru, 1021, pcOne},
      {ru, 1022, pcFew},   {ru, 1025, pcMany},  {pl, 1, pcOne},      {pl, 2, pcFew},
      {pl, 5, pcMany},     {pl, 12, pcMany},    {pl, 21, pcMany},    {pl, 22, pcFew},
      {pl, 112, pcMany},   {pl, 122, pcFew},    {ja, 0, pcOther},    {ja, 1, pcOther},
      {ja, 2, pcOther},    {ar, 0, pcZero},     {ar, 1, pcOne},      {ar, 2, pcTwo},
      {ar, 3, pcFew},      {ar, 10, pcFew},     {ar, 11, pcMany},    {ar, 99, pcMany},
      {ar, 100, pcOther},  {ar, 102, pcOther},  {ar, 103, pcFew},    {unnamed, 1, pcOther},
      // CLDR reads the absolute value.
      {en, -1, pcOne},     {ru, -21, pcOne},    {ru, -2, pcFew},
      // Large numbers by their last digits too.
      {ru, 1000000000000001, pcOne},            {ru, 1000000000000002, pcFew},
  };
  for (const auto& c : cases) {
    // Asked twice: the second answer comes from what the first remembered.
    for (int time = 0; time < 2; ++time)
      EXPECT_EQ(Lang.PluralCategory(c.N, c.Language), c.Category)
          << "language " << c.Language << ", n " << c.N << ", time " << time;
  }
}

// Categories are listed in the order of the enumeration, and those without a rule are left out.
// Russian and Polish list pcOther although whole numbers do not reach it, because their fractions
// do.
TEST_F(PluralRulesTest, ALanguageUsesTheCategoriesOfItsRulesOnly) {
  using Categories = std::vector<TPluralCategory>;
  EXPECT_EQ(Lang.PluralRules(1).Categories(), (Categories{pcOne, pcOther}));
  EXPECT_EQ(Lang.PluralRules(2).Categories(), (Categories{pcOne, pcFew, pcMany, pcOther}));
  EXPECT_EQ(Lang.PluralRules(3).Categories(), (Categories{pcOne, pcFew, pcMany, pcOther}));
  EXPECT_EQ(Lang.PluralRules(4).Categories(), Categories{pcOther});
  EXPECT_EQ(Lang.PluralRules(5).Categories(), (Categories{pcZero, pcOne, pcTwo, pcFew, pcMany, pcOther}));
  EXPECT_EQ(Lang.PluralRules(6).Categories(), Categories{pcOther});
  // Outside the languages there is no locale.
  EXPECT_EQ(Lang.PluralRules(0).Categories(), Categories{pcOther});
  // Languages 0 and 7 lie just outside the range 1 to 6; both get the single category pcOther and
  // raise no error.
  EXPECT_EQ(Lang.PluralRules(7).Categories(), Categories{pcOther});
  EXPECT_EQ(Lang.PluralCategory(1, 7), pcOther);
}

// The number 21 tells three of the languages apart: pcOther in English, pcOne in Russian, pcMany
// in Polish. Each change below must therefore drop the answer remembered for the question before
// it, or the old category would come back.
TEST_F(PluralRulesTest, TheRulesFollowTheNamesAndTheLocalesEntry) {
  EXPECT_EQ(Lang.PluralCategory(21, 1), pcOther);
  Lang.LangNames()->SetStrings(0, u"Russian");
  EXPECT_EQ(Lang.PluralCategory(21, 1), pcOne);
  // The Locales entry names the locale before the name does.
  SetLines(*Lang.Locales(), {u"Locale|pl|ru|||||"});
  // The fields after the word Locale belong to languages 1, 2 and so on. Language 1 is now pl
  // although its name still says Russian, and language 2 is ru.
  EXPECT_EQ(Lang.PluralCategory(21, 1), pcMany);
  EXPECT_EQ(Lang.PluralCategory(21, 2), pcOne);
  Lang.Locales()->SetStrings(0, test::L(u"Locale|en|ru|||||"));
  EXPECT_EQ(Lang.PluralCategory(21, 1), pcOther);
  // A change inside an update block shows once the block ends.
  Lang.Locales()->BeginUpdate();
  Lang.Locales()->SetStrings(0, test::L(u"Locale|ar|ru|||||"));
  Lang.Locales()->EndUpdate();
  EXPECT_EQ(Lang.PluralCategory(2, 1), pcTwo);
  Lang.Locales()->Clear();
  // With the entry gone the name decides again. 2 was pcTwo under ar and is pcFew in Russian.
  EXPECT_EQ(Lang.PluralCategory(2, 1), pcFew);  // "Russian" again
  // Moving a language moves its rules with its name.
  Lang.MoveLanguage(3, 1);
  // Polski moved from place 3 to place 1 and pushed Russian to place 2, so the same number 21 now
  // gives the answers of the languages in their new places.
  EXPECT_EQ(Lang.PluralCategory(21, 1), pcMany);  // Polski
  EXPECT_EQ(Lang.PluralCategory(21, 2), pcOne);   // Russian
}

// Every locale ICU has rules for, and numbers around every modulus and
// value the rules name: the remembered and the reduced categories are the
// ones ICU gives (below 2^53, where ICU reads a number exactly).
TEST(PluralRules, EveryLocaleAnswersAsICUDoes) {
  // The run from 0 to 2100 passes through every remainder modulo 100 and modulo 1000 at least
  // twice, so small values that a rule names directly are met again as mere remainders.
  std::vector<std::int64_t> numbers;
  for (std::int64_t n = 0; n <= 2100; ++n) numbers.push_back(n);
  // A double holds every whole number up to 2^53 exactly. Above that the cast in the select call
  // below could round to a neighbour with another last digit.
  constexpr std::int64_t kExact = std::int64_t{1} << 53;
  // The powers run from 1000 to 10^15. Products such as 11 * 10^15 pass the limit and are dropped
  // by the check inside the loops, and the smallest value, 1000 - 101, is still positive.
  for (std::int64_t power = 1000; power < kExact; power *= 10)
    for (std::int64_t k : {1, 2, 3, 7, 11})
      for (std::int64_t offset : {-101, -11, -2, -1, 0, 1, 2, 3, 5, 11, 12, 21, 101, 111})
        if (k * power + offset < kExact) numbers.push_back(k * power + offset);
  std::mt19937_64 random(26);
  // Shifting 64 random bits right by 11 to 60 leaves between 53 and 4 of them, so the values stay
  // below 2^53 and spread over all magnitudes. The fixed seed repeats the same numbers in each
  // run.
  for (int i = 0; i < 2000; ++i) numbers.push_back(static_cast<std::int64_t>(random() >> (11 + random() % 50)));

  // Many locales share one rule text. Remembering the texts lets each distinct set of rules be
  // checked once, which keeps the loop over locales times numbers short.
  std::set<std::string> seenRules;
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  for (int32_t l = 0; l < count; ++l) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string tag = locales[l].toLanguageTag<std::string>(status);
    // The ICU locale is rebuilt from the tag, so that ICU and TPluralRules both start from the
    // same text.
    const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    std::unique_ptr<icu::PluralRules> icuRules(icu::PluralRules::forLocale(locale, status));
    // ICU calls return at once when the status passed in already holds a failure, so one check
    // covers the three calls above.
    ASSERT_TRUE(U_SUCCESS(status)) << tag;
    std::string text;
    icuRules->getRules().toUTF8String(text);
    if (!seenRules.insert(text).second) continue;
    const TPluralRules rules(Utf8ToString(tag));
    for (std::int64_t n : numbers) {
      std::string keyword;
      icuRules->select(static_cast<double>(n)).toUTF8String(keyword);
      ASSERT_EQ(StringToUtf8(String(PluralKeyword(rules.Select(n)))), keyword) << tag << " " << n << ": " << text;
      // The sign must not matter, and ICU is asked about the positive number alone, so the
      // negative one is compared with our own answer.
      ASSERT_EQ(rules.Select(-n), rules.Select(n)) << tag << " " << n;
    }
  }
  // Guards against passing without having compared much, as would happen if ICU offered few or no
  // locales.
  EXPECT_GT(seenRules.size(), 20u);
}

TEST(PluralRules, ALargeNumberStandsForTheSmallOneWithItsRemainders) {
  struct Case {
    const char16_t* Rules;
    // From Base on, numbers with the same remainder by Modulus share a category. With 100 and 100,
    // 1022 may be answered as 122. Base 0 means that no such reduction holds.
    std::uint64_t Base;
    std::uint64_t Modulus;
  };
  // Modulus is the least common multiple of the moduli in the rules: 10 and 100 give 100, 3 and 4
  // give 12, and rules without a modulus give 1. Base must also lie past the values compared
  // directly, so n = 250 gives 251.
  const Case cases[] = {
      {u"one: i  in 1..1 and v  in 0..0; other: ", 2, 1},
      {u"few: v  in 0..0 and i mod 10 in 2..4 and i mod 100 not in 12..14; one: v  in 0..0 and i mod 10 in 1..1 "
       u"and i mod 100 not in 11..11; other: ",
       100, 100},
      {u"many: e  in 0..0 and i  not in 0..0 and i mod 1000000 in 0..0 and v  in 0..0 or e  not in 0..5; "
       u"one: i  in 0..0, 1..1; other: ",
       1000000, 1000000},
      {u"one: n % 3 = 1; two: n%4=2; other: ", 12, 12},  // moduli that do not divide each other
      {u"zero: n = 250; other: ", 251, 1},
      {u"other: ", 1, 1},
      // What an integer's value alone cannot settle: no reduction.
      {u"one: n = 1.5; other: ", 0, 1},
      {u"one: n = 1 @integer 1; other: ", 0, 1},
      {u"one: n mod 0 = 1; other: ", 0, 1},
      {u"one: n mod 99999999999999 = 1; other: ", 0, 1},
  };
  for (const Case& c : cases) {
    const TPluralRules::TReduction reduction = TPluralRules::ReductionOf(c.Rules);
    EXPECT_EQ(reduction.Base, c.Base) << StringToUtf8(c.Rules);
    EXPECT_EQ(reduction.Modulus, c.Modulus) << StringToUtf8(c.Rules);
  }
  // Beyond what ICU reads exactly, the last digits still decide.
  const TPluralRules russian(u"ru");
  // This number is odd and above 2^53, where a double holds even numbers only. Its remainder by
  // 100 is 1, hence pcOne; the next one leaves 3, hence pcFew.
  EXPECT_EQ(russian.Select(9007199254741001), pcOne);
  EXPECT_EQ(russian.Select(9007199254741003), pcFew);
  EXPECT_EQ(russian.Select(std::numeric_limits<std::int64_t>::max()), pcMany);  // ...807
  // The absolute value of the minimum does not fit in a signed 64-bit integer, so it cannot be had
  // by plain negation in that type.
  EXPECT_EQ(russian.Select(std::numeric_limits<std::int64_t>::min()), pcMany);  // ...808
  EXPECT_EQ(TPluralRules(u"fr").Select(std::int64_t{3} << 60), pcOther);
  // French gives pcMany to nonzero multiples of a million. 4 * 10^18 is one, while 3 * 2^60 above
  // ends in 928 and is not.
  EXPECT_EQ(TPluralRules(u"fr").Select(std::int64_t{4'000'000'000'000'000'000}), pcMany);
}

// Even 1 is pcOther here: a tag that is empty, unknown or malformed gets no borrowed rules and
// raises no error.
TEST(PluralRules, AnUnknownLocaleHasOneForm) {
  for (const char16_t* tag : {u"", u"xx", u"und", u"not a tag"}) {
    const TPluralRules rules(tag);
    EXPECT_EQ(rules.Select(1), pcOther) << StringToUtf8(tag);
    EXPECT_EQ(rules.Categories(), std::vector<TPluralCategory>{pcOther}) << StringToUtf8(tag);
  }
}

TEST(PluralForms, TheFormsIDIsTheIDWithTheKeywordInBrackets) {
  const StringView keywords[] = {u"zero", u"one", u"two", u"few", u"many", u"other"};
  // Casting the index works because the enumeration runs from 0 in the order of the keywords
  // above.
  for (int i = 0; i < PluralCategoryCount; ++i) {
    const auto category = static_cast<TPluralCategory>(i);
    EXPECT_EQ(PluralKeyword(category), keywords[i]);
    EXPECT_EQ(PluralCategoryOfKeyword(keywords[i]), category);
  }
  EXPECT_EQ(PluralFormID(u"IDS_7", pcFew), u"IDS_7[few]");
  EXPECT_EQ(PluralFormID(u"", pcOther), u"[other]");
  String reused = u"a much longer ID than the next one";
  // The old, longer content must be replaced in full, with nothing of it left behind the new ID.
  SetPluralFormID(reused, u"IDS_1", pcOne);
  EXPECT_EQ(reused, u"IDS_1[one]");
  // Keywords match exactly: another letter case, a trailing space or an empty text gives no
  // category.
  for (const char16_t* other : {u"One", u"ONE", u"", u"one ", u"several"})
    EXPECT_FALSE(PluralCategoryOfKeyword(other)) << StringToUtf8(other);
}

TEST(PluralForms, AFormsIDGivesBackItsIDAndCategory) {
  for (int i = 0; i < PluralCategoryCount; ++i) {
    const auto category = static_cast<TPluralCategory>(i);
    const String key = PluralFormID(u"IDS_7", category);
    const auto parsed = ParsePluralFormID(key);
    ASSERT_TRUE(parsed) << StringToUtf8(key);
    EXPECT_EQ(parsed->ID, u"IDS_7");
    EXPECT_EQ(parsed->Category, category);
  }
  // The last brackets count: an ID may hold brackets of its own.
  EXPECT_EQ(ParsePluralFormID(u"Items[2][few]")->ID, u"Items[2]");
  // The text must end in a known keyword in brackets and have an ID before them. So [one] is
  // refused, although PluralFormID builds such a text from an empty ID.
  for (const char16_t* plain : {u"IDS_7", u"[one]", u"IDS_7[One]", u"IDS_7[one] ", u"IDS_7[several]", u"IDS_7one]",
                                u"IDS_7[]", u""})
    EXPECT_FALSE(ParsePluralFormID(plain)) << StringToUtf8(plain);
}

TEST(PluralRules, TheSamplesOfACategoryAreIntegersOfIt) {
  for (const char16_t* tag : {u"en", u"fr", u"ru", u"pl", u"ar", u"lt", u"ja"}) {
    const TPluralRules rules(tag);
    // A category without integer samples passes this loop unchecked, which is why the two
    // expectations at the end look at the sample lists themselves.
    for (TPluralCategory category : rules.Categories())
      for (std::uint64_t n : rules.IntegerSamples(category))
        EXPECT_EQ(rules.Select(static_cast<std::int64_t>(n)), category) << StringToUtf8(tag) << " " << n;
  }
  // French "many" is for millions only, Lithuanian "many" for fractions only.
  EXPECT_THAT(TPluralRules(u"fr").IntegerSamples(pcMany), testing::Contains(1000000u));
  EXPECT_THAT(TPluralRules(u"lt").IntegerSamples(pcMany), testing::IsEmpty());
}

}  // namespace
}  // namespace qk
