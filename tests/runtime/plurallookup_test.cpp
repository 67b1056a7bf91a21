// Messages that agree with a number: the form of the number's category in
// the active language, the fall-backs within a language and across
// languages (each by its own rules), and the ways a look-up is asked.
#include "platform/core/format.h"
#include "platform/core/utf.h"
#include "platform/forms/forms.h"
#include "runtime/langdispatcher.h"
#include "runtime/pluralrules.h"
#include "runtime/testmode.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

using test::SetLines;

constexpr int en = 1, ru = 2, pl = 3, ja = 4, ar = 5;

// A form's container in English, Russian, Polish, Japanese and Arabic, the
// languages named as their translators name them.
class PluralLookupTest : public ::testing::Test {
protected:
  PluralLookupTest() {
    Lang->SetNumOfLanguages(5);
    SetLines(*Lang->LangNames(), {u"English", u"Русский", u"Polski", u"日本語", u"العربية"});
  }
  void SetStrings(std::initializer_list<std::u16string_view> lines) {
    SetLines(*Lang->Strings(), lines);
    Lang->UpdateStrCollections();
  }
  // The message for n in language, filled in as a program would.
  String Message(int language, StringView id, std::int64_t n, bool orDefault = false) {
    Lang->SetActiveLanguage(language);
    return Format(orDefault ? Lang->GetTextOrDefaultPlural(id, n) : Lang->GetTextPlural(id, n), {n});
  }

  TForm Form{nullptr};
  TqkLang* Lang = new TqkLang(&Form);
};

struct TMessageCase {
  int Language;
  std::int64_t N;
  const char16_t* Message;
};

TEST_F(PluralLookupTest, EachLanguageGivesTheFormOfTheNumbersCategory) {
  SetStrings({
      u"IDS_FILES[zero]|||||لا ملفات|",
      u"IDS_FILES[one]|%d file|%d файл|%d plik||ملف واحد|",
      u"IDS_FILES[two]|||||ملفان|",
      u"IDS_FILES[few]||%d файла|%d pliki||%d ملفات|",
      u"IDS_FILES[many]||%d файлов|%d plików||%d ملفًا|",
      u"IDS_FILES[other]|%d files|%d файла|%d pliku|%d 個のファイル|%d ملف|",
  });
  const TMessageCase cases[] = {
      {en, 0, u"0 files"},       {en, 1, u"1 file"},        {en, 2, u"2 files"},       {en, 21, u"21 files"},
      {ru, 1, u"1 файл"},        {ru, 2, u"2 файла"},       {ru, 5, u"5 файлов"},      {ru, 11, u"11 файлов"},
      {ru, 21, u"21 файл"},      {ru, 22, u"22 файла"},     {ru, 25, u"25 файлов"},    {ru, 111, u"111 файлов"},
      {pl, 1, u"1 plik"},        {pl, 2, u"2 pliki"},       {pl, 5, u"5 plików"},      {pl, 12, u"12 plików"},
      {pl, 22, u"22 pliki"},     {pl, 25, u"25 plików"},    {ja, 1, u"1 個のファイル"}, {ja, 5, u"5 個のファイル"},
      {ar, 0, u"لا ملفات"},      {ar, 1, u"ملف واحد"},      {ar, 2, u"ملفان"},         {ar, 3, u"3 ملفات"},
      {ar, 11, u"11 ملفًا"},     {ar, 100, u"100 ملف"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Message(c.Language, u"IDS_FILES", c.N), c.Message) << c.Language << " " << c.N;
    EXPECT_EQ(Message(c.Language, u"ids_files", c.N, true), c.Message) << c.Language << " " << c.N;
    EXPECT_EQ(Format(Lang->GetTextPluralW(u"IDS_FILES", c.N), {c.N}), c.Message);
    EXPECT_EQ(Format(Lang->GetTextOrDefaultPluralW(u"IDS_FILES", c.N), {c.N}), c.Message);
  }
  // The forms are entries like any other: a plain look-up of one reads it.
  Lang->SetActiveLanguage(ru);
  EXPECT_EQ(Lang->GetText(u"IDS_FILES[few]"), u"%d файла");
  EXPECT_EQ(Lang->GetText(PluralFormID(u"IDS_FILES", pcMany)), u"%d файлов");
  EXPECT_EQ(Lang->GetText(u"IDS_FILES"), u"");
}

TEST_F(PluralLookupTest, WithinALanguageTheOtherFormAndThenThePlainTextStandIn) {
  SetStrings({
      u"IDS_ITEMS[one]|%d item|||||",
      u"IDS_ITEMS[other]|%d items|%d элемента||||",
      u"IDS_ITEMS|Items: %d|Элементы: %d|Elementy: %d|||",
      u"IDS_PLAIN|Count: %d|Число: %d||||",
      // Keys in capitals, as a translator may type them, are the same entries.
      u"IDS_CAPS[ONE]|%d cap|||||",
      u"IDS_CAPS[OTHER]|%d caps|||||",
  });
  struct Case {
    const char16_t* ID;
    int Language;
    std::int64_t N;
    const char16_t* Message;
  };
  const Case cases[] = {
      {u"IDS_ITEMS", en, 1, u"1 item"},      {u"IDS_ITEMS", en, 3, u"3 items"},
      {u"IDS_ITEMS", ru, 1, u"1 элемента"},  // its "one" form is empty
      {u"IDS_ITEMS", ru, 5, u"5 элемента"},  // it has no "many" form
      {u"IDS_ITEMS", pl, 1, u"Elementy: 1"}, {u"IDS_ITEMS", pl, 5, u"Elementy: 5"},
      {u"IDS_ITEMS", ja, 7, u""},            // nothing in Japanese, and no fall-back asked for
      {u"IDS_PLAIN", en, 1, u"Count: 1"},    {u"IDS_PLAIN", ru, 21, u"Число: 21"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Message(c.Language, c.ID, c.N), c.Message) << StringToUtf8(c.ID) << " " << c.Language << " " << c.N;
  EXPECT_EQ(Message(en, u"IDS_CAPS", 1), u"1 cap");
  EXPECT_EQ(Message(en, u"ids_caps", 2), u"2 caps");
}

// Japanese has one form, English two: what Japanese lacks comes from
// English by English rules, not by the category the number has in Japanese.
TEST_F(PluralLookupTest, TheFirstLanguageStandsInByItsOwnRules) {
  SetStrings({u"IDS_B[one]|%d file|||||", u"IDS_B[other]|%d files|||||"});
  EXPECT_EQ(Message(ru, u"IDS_B", 21), u"");
  EXPECT_EQ(Message(ru, u"IDS_B", 21, true), u"21 files");  // 21 is "one" in Russian
  EXPECT_EQ(Message(ja, u"IDS_B", 1, true), u"1 file");     // 1 is "other" in Japanese
  Lang->SetTranslateType(ttGetDefault);
  EXPECT_EQ(Message(ru, u"IDS_B", 21), u"21 files");
  EXPECT_EQ(Message(ar, u"IDS_B", 1), u"1 file");
  EXPECT_EQ(Message(ar, u"IDS_B", 0), u"0 files");  // "zero" in Arabic

  // Test mode shows the first language's text for the number transformed.
  Lang->SetTranslateType(ttNoChange);
  auto* dispatcher = new TqkLangDispatcher(&Form);
  dispatcher->SetNumOfLanguages(5);
  dispatcher->SetLangNames(Lang->LangNames());
  Lang->SetLangDispatcher(dispatcher);
  dispatcher->TestModeInfo()->SetKind(tmkFlipCase);
  dispatcher->TestModeInfo()->SetActive(true);
  EXPECT_EQ(Message(ru, u"IDS_B", 21), u"21 FILES");
  EXPECT_EQ(Message(ru, u"IDS_B", 1), u"1 FILE");
  EXPECT_EQ(Message(en, u"IDS_B", 1), u"1 file");  // language 1 itself is never transformed
}

TEST_F(PluralLookupTest, TheDefaultLanguageStandsInByItsOwnRulesBeforeTheFirst) {
  SetStrings({
      u"IDS_C[one]|%d file||%d plik|||",
      u"IDS_C[many]|||%d plików|||",
      u"IDS_C[other]|%d files||%d pliku|||",
      u"IDS_D[one]|%d day|||||",
      u"IDS_D[other]|%d days|||||",
  });
  Lang->SetUseDefaultLanguage(true);
  Lang->SetDefaultLanguage(pl);
  const TMessageCase cases[] = {
      {ru, 21, u"21 plików"},  // "one" in Russian, "many" in Polish
      {ru, 1, u"1 plik"},      {ru, 2, u"2 pliku"},  // Polish has no "few" form here
      {ja, 21, u"21 plików"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Message(c.Language, u"IDS_C", c.N, true), c.Message) << c.Language << " " << c.N;
    EXPECT_EQ(Lang->ActiveLanguage(), c.Language);
  }
  // Empty in Polish too: English, by English rules.
  EXPECT_EQ(Message(ru, u"IDS_D", 21, true), u"21 days");
  EXPECT_EQ(Message(ru, u"IDS_D", 21), u"");
  EXPECT_EQ(Lang->ActiveLanguage(), ru);
}

TEST_F(PluralLookupTest, OnlyAnIDWithoutAnyEntryIsMissing) {
  SetStrings({u"IDS_FEW[few]||%d файла||||", u"IDS_PLAIN|Plain|||||"});
  Lang->SetDoRaiseExceptions(true);
  Lang->SetActiveLanguage(en);
  EXPECT_EQ(Lang->GetTextOrDefaultPlural(u"IDS_FEW", 1), u"");  // no English form, but an entry
  EXPECT_EQ(Lang->GetTextPlural(u"IDS_PLAIN", 2), u"Plain");
  Lang->SetActiveLanguage(ru);
  EXPECT_EQ(Lang->GetTextPlural(u"IDS_FEW", 3), u"%d файла");
  const std::function<void()> lookups[] = {
      [&] { Lang->GetTextPlural(u"IDS_NONE", 1); },
      [&] { Lang->GetTextOrDefaultPlural(u"IDS_NONE", 1); },
      [&] { Lang->GetTextPluralC(u"IDS_NONE", 1); },
  };
  for (const auto& lookup : lookups) {
    try {
      lookup();
      ADD_FAILURE() << "no error";
    } catch (const ELanguageError& e) {
      EXPECT_EQ(e.Message(), u"String identifier \"IDS_NONE\" not found!");
    }
  }
  Lang->SetDoRaiseExceptions(false);
  EXPECT_EQ(Lang->GetTextOrDefaultPlural(u"IDS_NONE", 1), u"");
}

TEST_F(PluralLookupTest, CTextsShareTheLookupsBufferAndHostsInCppGetEscapesDecoded) {
  SetStrings({u"IDS_T[one]|one\\tfile|||||", u"IDS_T[other]|files|||||", u"IDS_PLAIN|plain|||||"});
  const Char* plain = Lang->GetTextC(u"IDS_PLAIN");
  const Char* plural = Lang->GetTextPluralC(u"IDS_T", 2);
  EXPECT_EQ(plain, plural);
  EXPECT_EQ(String(plural), u"files");
  EXPECT_EQ(String(Lang->GetTextOrDefaultPluralC(u"IDS_T", 1)), u"one\\tfile");
  EXPECT_EQ(Lang->GetTextPluralC(u"IDS_NONE", 1), nullptr);
  Lang->SetActiveLanguage(ru);
  EXPECT_EQ(Lang->GetTextPluralC(u"IDS_T", 1), nullptr);
  Lang->UsedInCPP = true;
  EXPECT_EQ(Lang->GetTextOrDefaultPlural(u"IDS_T", 1), u"one\tfile");
  Lang->SetActiveLanguage(en);
  EXPECT_EQ(Lang->GetTextPlural(u"IDS_T", 1), u"one\tfile");
}

TEST_F(PluralLookupTest, EditingOperationsKeepTheFormsCurrent) {
  SetStrings({u"IDS_X[other]|%d things|%d вещей||||"});
  EXPECT_EQ(Message(ru, u"IDS_X", 1), u"1 вещей");
  ASSERT_TRUE(Lang->AddString(PluralFormID(u"IDS_X", pcOne), {u"%d thing", u"%d вещь"}));
  EXPECT_EQ(Message(ru, u"IDS_X", 21), u"21 вещь");
  Lang->ReplaceStringValue(*Lang->Strings(), u"%d штука", u"IDS_X[one]", ru);
  EXPECT_EQ(Message(ru, u"IDS_X", 21), u"21 штука");
  ASSERT_TRUE(Lang->DeleteString(u"IDS_X[one]"));
  EXPECT_EQ(Message(ru, u"IDS_X", 21), u"21 вещей");
  // A language inserted in front moves the forms and the rules together.
  Lang->InsertLanguage(1, u"Deutsch");
  EXPECT_EQ(Message(ru + 1, u"IDS_X", 21), u"21 вещей");
  EXPECT_EQ(Message(en + 1, u"IDS_X", 1), u"1 things");
  EXPECT_EQ(Message(1, u"IDS_X", 1, true), u"");  // nothing in German, now the first language
}

// Containers on two forms linked to one dispatcher in English and Russian.
class PluralDelegationTest : public ::testing::Test {
protected:
  PluralDelegationTest() {
    TStringList names;
    names.SetCommaText(u"English,Русский");
    Dispatcher->SetNumOfLanguages(2);
    Dispatcher->SetLangNames(&names);
    for (int i = 0; i < 2; ++i) {
      Langs[i] = new TqkLang(&Forms[i]);
      Langs[i]->SetLangDispatcher(Dispatcher);
    }
    SetLines(*Langs[0]->Strings(), {u"IDS_F[one]|%d file|%d файл|", u"IDS_F[few]||%d файла|",
                                    u"IDS_F[other]|%d files|%d файлов|"});
    SetLines(*Langs[1]->Strings(), {u"IDS_OWN[other]|own|своё|"});
    for (TqkLang* lang : Langs) lang->UpdateStrCollections();
  }

  TForm Forms[2] = {TForm(nullptr), TForm(nullptr)};
  TqkLangDispatcher* Dispatcher = new TqkLangDispatcher(&Forms[0]);
  TqkLang* Langs[2] = {};
};

TEST_F(PluralDelegationTest, FormsComeFromTheFirstLinkedContainerThatHasStrings) {
  TqkLang* asking = Langs[1];
  asking->SetOptions(TqkLangOptions{loUseExtUDStrings});
  asking->SetActiveLanguage(2);
  EXPECT_EQ(asking->GetTextPlural(u"IDS_F", 21), u"%d файл");
  EXPECT_EQ(asking->GetTextPlural(u"IDS_F", 3), u"%d файла");
  EXPECT_EQ(asking->GetTextPlural(u"IDS_F", 5), u"%d файлов");
  EXPECT_EQ(asking->GetTextPlural(u"IDS_OWN", 5), u"");
  asking->SetDoRaiseExceptions(true);
  EXPECT_THROW(asking->GetTextPlural(u"IDS_OWN", 5), ELanguageError);
  asking->SetDoRaiseExceptions(false);
  asking->SetOptions(TqkLangOptions{});
  EXPECT_EQ(asking->GetTextPlural(u"IDS_OWN", 5), u"своё");
  // Without a dispatcher a delegated look-up has no answer.
  asking->SetOptions(TqkLangOptions{loUseExtUDStrings});
  asking->SetLangDispatcher(nullptr);
  EXPECT_EQ(asking->GetTextOrDefaultPlural(u"IDS_F", 1), u"");
}

}  // namespace
}  // namespace qk
