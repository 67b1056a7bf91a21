/*
 * Checks how a language's name or a locale entry becomes a language tag such as de-AT, with an
 * empty tag where nothing fits. A name alone is tried first, then a container, whose Locales entry
 * goes before the language's name, and last a dispatcher, which asks its registered containers
 * before using its own names.
 */
#include "runtime/languagetag.h"

#include "platform/core/stringlist.h"
#include "platform/core/utf.h"
#include "runtime/langdispatcher.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

using test::SetLines;

using namespace std::literals;

// Views keep the full length of a name. The row with an embedded null would end at de as a plain
// pointer, and de has a tag, while the whole name must give none.
struct TNameCase {
  std::u16string_view Name;
  std::u16string_view Tag;
};

TEST(LanguageTag, NamesAndCodesGiveTheTagsOfTheirLocales) {
  const TNameCase cases[] = {
      {u"English", u"en"},
      {u"German", u"de"},
      {u"german", u"de"},
      {u"Deutsch", u"de"},
      {u"Russian", u"ru"},
      {u"\u0420\u0443\u0441\u0441\u043a\u0438\u0439", u"ru"},            // Русский
      {u"\u0440\u0443\u0441\u0441\u043a\u0438\u0439", u"ru"},            // русский
      {u"Polski", u"pl"},
      {u"\u65e5\u672c\u8a9e", u"ja"},                                    // 日本語
      {u"Arabic", u"ar"},
      {u"\u0627\u0644\u0639\u0631\u0628\u064a\u0629", u"ar"},            // العربية
      {u"German (Austria)", u"de-AT"},
      {u"Portuguese (Brazil)", u"pt-BR"},
      {u"  French  ", u"fr"},
      {u"de", u"de"},
      {u"de_AT", u"de-AT"},
      {u"de-at", u"de-AT"},
      {u"zh-Hant-TW", u"zh-Hant-TW"},
      {u"sr_Latn", u"sr-Latn"},
      {u"Language 2", u""},
      {u"N1", u""},
      {u"xx", u""},
      {u"", u""},
      {u"-", u""},
      {u"de\0AT"sv, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageTagOfName(c.Name), String(c.Tag)) << StringToUtf8(c.Name);
  }
}

TEST(LanguageTag, ALocalesEntryNamesTheLocaleBeforeTheLanguagesName) {
  TqkLang lang(nullptr);
  // Languages count from 1, so 0 and 5 lie outside and must give an empty tag.
  lang.SetNumOfLanguages(4);
  SetLines(*lang.LangNames(), {u"English", u"German", u"Russian", u"Language 4"});
  EXPECT_EQ(LanguageTag(lang, 1), u"en");
  EXPECT_EQ(LanguageTag(lang, 2), u"de");
  EXPECT_EQ(LanguageTag(lang, 4), u"");
  EXPECT_EQ(LanguageTag(lang, 5), u"");
  EXPECT_EQ(LanguageTag(lang, 0), u"");

  // An empty value, or one that names no locale, leaves it to the name.
  SetLines(*lang.Locales(), {u"Currency String|$|\u20ac|\u20bd|kr|", u"locale|en-US||Klingonisch|sv-SE|"});
  // Column 1 overrides the plain en of the name, column 2 is empty and column 3 names no locale,
  // so both use the name; column 4 gives a tag where the name has none. The key is found in lower
  // case.
  EXPECT_EQ(LanguageTag(lang, 1), u"en-US");
  EXPECT_EQ(LanguageTag(lang, 2), u"de");
  EXPECT_EQ(LanguageTag(lang, 3), u"ru");
  EXPECT_EQ(LanguageTag(lang, 4), u"sv-SE");
}

TEST(LanguageTag, TheDispatcherAsksItsContainersThenItsOwnNames) {
  TqkLangDispatcher dispatcher(nullptr);
  SetLines(*dispatcher.LangNames(), {u"English", u"Deutsch"});
  dispatcher.SetLangNames(dispatcher.LangNames());
  EXPECT_EQ(LanguageTag(dispatcher, 2), u"de");

  TqkLang plain(nullptr);
  TqkLang withLocale(nullptr);
  // Registered first but without a locale entry, so the search has to go on to the second
  // container.
  dispatcher.RegisterContainer(&plain);
  dispatcher.RegisterContainer(&withLocale);
  SetLines(*withLocale.Locales(), {u"Locale|en-GB|de-CH|"});
  EXPECT_EQ(LanguageTag(dispatcher, 1), u"en-GB");
  EXPECT_EQ(LanguageTag(dispatcher, 2), u"de-CH");
  dispatcher.UnregisterContainer(&withLocale);
  dispatcher.UnregisterContainer(&plain);
}

}  // namespace
}  // namespace qk
