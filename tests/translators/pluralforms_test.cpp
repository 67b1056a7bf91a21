// gettext's plural formulas: read and evaluated as ngettext evaluates them,
// gettext's own for each language (msginit's), and their forms matched with
// ICU's categories by evaluating them, for every locale the table has.
#include "translators/gettextplurals_p.h"
#include "translators/pluralforms.h"
#include "translators/pofile.h"

#include "platform/core/utf.h"
#include "support/run_program.h"
#include "support/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qk::test {
namespace {

using ::testing::HasSubstr;

const char kRussian[] =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

std::vector<std::uint64_t> Forms(const TPluralFormula& formula, const std::vector<std::uint64_t>& numbers) {
  std::vector<std::uint64_t> forms;
  for (std::uint64_t n : numbers) forms.push_back(formula.Evaluate(n).value_or(999));
  return forms;
}

TEST(PluralFormula, EvaluatesAsCDoes) {
  struct TCase {
    const char* Header;
    std::vector<std::uint64_t> Numbers;
    std::vector<std::uint64_t> Forms;
  };
  const TCase cases[] = {
      {kRussian, {1, 2, 5, 11, 21, 22, 25, 111, 0}, {0, 1, 2, 2, 0, 1, 2, 2, 2}},
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {1, 2, 5, 12, 21, 22, 112, 122}, {0, 1, 2, 2, 2, 1, 2, 1}},
      {"nplurals=1; plural=0;", {0, 1, 2, 1000}, {0, 0, 0, 0}},
      {"nplurals=2; plural=(n != 1);", {0, 1, 2, 21}, {1, 0, 1, 1}},
      // No parentheses around the whole, spaces anywhere, a ?: chain to the right.
      {"nplurals=3;plural= (n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2 ;", {1, 3, 5}, {0, 1, 2}},
      // Precedence: * before +, + before <, < before ==, == before &&, && before ||.
      {"nplurals=9; plural=1 + 2 * 3;", {0}, {7}},
      {"nplurals=2; plural=n < 2 == 1;", {1, 5}, {1, 0}},
      {"nplurals=2; plural=0 && 1 || 1;", {0}, {1}},
      {"nplurals=2; plural=!n;", {0, 7}, {1, 0}},
      {"nplurals=2; plural=n != 0 && 10 / n > 2;", {0, 2, 5}, {0, 1, 0}},  // the right side is not reached for 0
      // Unsigned arithmetic as gettext's: 0 - 1 is the largest number.
      {"nplurals=2; plural=n - 1 > 5;", {0, 1, 7}, {1, 0, 1}},
  };
  for (const TCase& c : cases) {
    const TPluralFormula formula(c.Header);
    EXPECT_EQ(Forms(formula, c.Numbers), c.Forms) << c.Header;
  }
  EXPECT_EQ(TPluralFormula(kRussian).Count(), 3);
  EXPECT_EQ(TPluralFormula(kRussian).Text(), kRussian);
  EXPECT_FALSE(TPluralFormula("nplurals=2; plural=10 / n;").Evaluate(0));
  EXPECT_FALSE(TPluralFormula("nplurals=2; plural=n % (n - n);").Evaluate(3));
}

TEST(PluralFormula, RefusesWhatGettextDoesNotRead) {
  const std::string deep(200, '(');
  const char* bad[] = {
      "", "plural=n;", "nplurals=; plural=n;", "nplurals=0; plural=0;", "nplurals=1000; plural=0;",
      "nplurals=2;", "nplurals=2; plural=;", "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n != 1);",
      "nplurals=2; plural=n = 1;", "nplurals=2; plural=n ? 1;", "nplurals=2; plural=x;", "nplurals=2; plural=n | 1;",
      "nplurals=2; plural=-1;", "nplurals=2; plural=99999999999999999999999;",
  };
  for (const char* header : bad) EXPECT_THROW(TPluralFormula{header}, EPoError) << header;
  // Nesting is bounded, whatever the input: parentheses, negations, a long chain of operators.
  EXPECT_THROW(TPluralFormula("nplurals=2; plural=" + deep + "n" + std::string(200, ')') + ";"), EPoError);
  EXPECT_THROW(TPluralFormula("nplurals=2; plural=" + std::string(5000, '!') + "n;"), EPoError);
  std::string chain = "nplurals=2; plural=n";
  for (int i = 0; i < 5000; ++i) chain += "+n";
  EXPECT_THROW(TPluralFormula{chain}, EPoError);
  try {
    TPluralFormula("nplurals=2; plural=(n != 1;");
  } catch (const EPoError& e) {
    EXPECT_THAT(StringToUtf8(e.Message()), HasSubstr("Plural-Forms header \"nplurals=2; plural=(n != 1;\""));
  }
}

TEST(GettextPluralForms, AreMsginitsOwn) {
  const auto installed = RunProgram("command -v", "msginit").Status == 0;
  if (!installed) GTEST_SKIP() << "gettext's msginit is not installed";
  TempDir dir;
  WriteFile(dir.Path("x.pot"), "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: x\\n\"\n"
                               "\"Content-Type: text/plain; charset=UTF-8\\n\"\n");
  // Languages of msginit's own table; Arabic is not in it (gettext 0.21).
  for (const char* locale : {"en", "de", "ru", "pl", "ja", "fr", "pt_BR", "cs", "ga"}) {
    const TRun run = RunProgram("msginit", std::string("--no-translator --no-wrap -l ") + locale + " -i " +
                                               dir.Path("x.pot").string() + " -o -");
    ASSERT_EQ(run.Status, 0) << run.Output;
    std::string tag = locale;
    std::replace(tag.begin(), tag.end(), '_', '-');
    EXPECT_THAT(run.Output, HasSubstr("\"Plural-Forms: " + GettextPluralForms(Utf8ToString(tag)) + "\\n\""))
        << locale;
  }
}

TEST(GettextPluralForms, ARegionOrScriptFallsBackToItsLanguage) {
  EXPECT_EQ(GettextPluralForms(u"ru"), kRussian);
  EXPECT_EQ(GettextPluralForms(u"ru-UA"), kRussian);
  EXPECT_EQ(GettextPluralForms(u"de-AT"), "nplurals=2; plural=(n != 1);");
  EXPECT_EQ(GettextPluralForms(u"pt-BR"), "nplurals=2; plural=(n > 1);");
  EXPECT_EQ(GettextPluralForms(u"zh-Hant-TW"), "nplurals=1; plural=0;");
  // gettext's converter's, from CLDR's rules: Arabic's six forms in CLDR's order.
  EXPECT_EQ(GettextPluralForms(u"ar"), "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && "
                                       "n%100<=10 ? 3 : n%100>=11 && n%100<=99 ? 4 : 5);");
  for (const char16_t* none : {u"", u"xx", u"Language 2"}) EXPECT_EQ(GettextPluralForms(none), "nplurals=1; plural=0;");
}

std::string Categories(const TPoPluralForms& forms) {
  std::string out;
  for (int k = 0; k < forms.Count(); ++k)
    out += (k ? " " : "") + (forms.CategoryOf(k) ? StringToUtf8(String(PluralKeyword(*forms.CategoryOf(k)))) : "-");
  return out;
}

TEST(PoPluralForms, EachFormIsTheCategoryOfItsNumbers) {
  struct TCase {
    const char16_t* Tag;
    const char* Categories;
    std::vector<TPluralCategory> NotCarried;
  };
  const TCase cases[] = {
      {u"en", "one other", {}},
      {u"de", "one other", {}},
      {u"ru", "one few many", {pcOther}},  // "other" is for fractions
      {u"pl", "one few many", {pcOther}},
      {u"ja", "other", {}},
      {u"ar", "zero one two few many other", {}},
      {u"fr", "one other", {pcMany}},  // gettext's two forms: 1000000 goes with "other"
      {u"ga", "one two other", {pcFew, pcMany}},
      {u"lv", "one other zero", {}},  // gettext's zero is 0 alone, and CLDR's 10 or 11 go with "other"
  };
  for (const TCase& c : cases) {
    const TPluralRules rules(c.Tag);
    const TPluralFormula formula(GettextPluralForms(c.Tag));
    const TPoPluralForms forms(formula, rules);
    EXPECT_EQ(Categories(forms), c.Categories) << StringToUtf8(c.Tag);
    for (int k = 0; k < forms.Count(); ++k) EXPECT_EQ(forms.FormOf(*forms.CategoryOf(k)), k) << StringToUtf8(c.Tag);
    for (TPluralCategory category : c.NotCarried) EXPECT_FALSE(forms.FormOf(category)) << StringToUtf8(c.Tag);
  }
  // A translator's tool may write the forms in another order: the order follows the formula.
  const TPoPluralForms reordered(
      TPluralFormula("nplurals=3; plural=(n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 0 : "
                     "n%10==1 && n%100!=11 ? 2 : 1);"),
      TPluralRules(u"ru"));
  EXPECT_EQ(Categories(reordered), "few many one");
}

TEST(PoPluralForms, EveryFormulaOfTheTableFitsItsLanguage) {
  for (const TGettextPluralForms& row : GettextPluralTable()) {
    std::string tag = row.Locale == std::string("root") ? "" : row.Locale;
    std::replace(tag.begin(), tag.end(), '_', '-');
    const TPluralRules rules(Utf8ToString(tag));
    const TPoPluralForms forms(TPluralFormula(row.Formula), rules);
    // Every form holds a category, each category at most one form.
    for (int k = 0; k < forms.Count(); ++k) {
      ASSERT_TRUE(forms.CategoryOf(k)) << row.Locale << " form " << k;
      EXPECT_EQ(forms.FormOf(*forms.CategoryOf(k)), k) << row.Locale;
    }
  }
  EXPECT_GT(GettextPluralTable().size(), 150u);
}

TEST(PoPluralForms, AFormulaThatDoesNotFitIsRefused) {
  const TPluralRules rules(u"ru");
  EXPECT_THROW(TPoPluralForms(TPluralFormula("nplurals=2; plural=n % 10;"), rules), EPoError);
  EXPECT_THROW(TPoPluralForms(TPluralFormula("nplurals=2; plural=10 / (n - 7);"), rules), EPoError);
  // A form no number takes holds nothing.
  const TPoPluralForms dead(TPluralFormula("nplurals=3; plural=n == 1 ? 0 : 1;"), TPluralRules(u"en"));
  EXPECT_EQ(Categories(dead), "one other -");
}

}  // namespace
}  // namespace qk::test
