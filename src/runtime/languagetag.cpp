/*
 * Works out a language's locale tag by trying one source after another, an empty string meaning
 * "no answer, go on to the next". An entry in Locales is asked first and the language's listed
 * name last; for a dispatcher, the linked containers' entries are tried in turn before its own
 * names. Either text is read as a locale code first and only then looked up among the names ICU
 * shows for its locales. That name index is built once and shared by all later calls.
 */
#include "runtime/languagetag.h"

#include "platform/core/stringlist.h"
#include "platform/core/sysutils.h"
#include "runtime/entrylines.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"

#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace qk {

namespace {

std::u16string Folded(icu::UnicodeString text) {
  // Index keys and searched names both pass through here, so " DEUTSCH " and "Deutsch" meet as
  // "deutsch". The parameter is a copy, which makes changing it in place harmless to the caller.
  text.trim().foldCase();
  return std::u16string(text.getBuffer(), static_cast<size_t>(text.length()));
}

std::u16string Folded(StringView text) {
  return Folded(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())));
}

String TagOf(const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const std::string tag = locale.toLanguageTag<std::string>(status);
  // ICU writes "und" for a locale without a language, which would otherwise pass for a real tag.
  if (U_FAILURE(status) || tag.empty() || tag == "und") return String();
  return String(tag.begin(), tag.end());
}

// A tag can be well formed without naming a language: "german" has the shape of a language subtag.
// This check turns it down as a code, so that it reaches the name index. ICU's list ends with a
// null pointer.
bool IsKnownLanguage(const char* language) {
  for (const char* const* code = uloc_getISOLanguages(); *code; ++code)
    if (std::strcmp(*code, language) == 0) return true;
  return false;
}

// Every locale ICU has data for, and every language alone, under its name in
// English and in itself. English names are entered first, so that where an
// English name and another language's own name meet, the English one wins.
class TNameIndex {
public:
  TNameIndex() {
    std::vector<icu::Locale> locales;
    for (const char* const* code = uloc_getISOLanguages(); *code; ++code) locales.emplace_back(*code);
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    locales.insert(locales.end(), available, available + count);
    const icu::Locale english = icu::Locale::getEnglish();
    // Languages alone precede the regional locales in the vector, so where two share a name, the
    // plain language is the one kept.
    for (const auto& locale : locales) Enter(locale, english);
    for (const auto& locale : locales) Enter(locale, locale);
  }

  String Find(StringView name) const {
    const auto found = FTags.find(Folded(name));
    return found == FTags.end() ? String() : found->second;
  }

private:
  void Enter(const icu::Locale& locale, const icu::Locale& in) {
    icu::UnicodeString shown;
    locale.getDisplayName(in, shown);
    // Without data for a language ICU shows its code, which is no name.
    if (shown.isEmpty() || shown == icu::UnicodeString(locale.getName())) return;
    // try_emplace keeps the first tag entered under a name, which is what gives the order of the
    // constructor's loops its effect.
    FTags.try_emplace(Folded(shown), TagOf(locale));
  }

  std::unordered_map<std::u16string, String> FTags;
};

// A code such as "de_AT" or "pt-BR" whose language ICU knows.
String TagOfCode(StringView name) {
  if (name.empty() || name.size() > 64) return String();
  std::string code;
  for (Char c : name) {
    // Only ASCII letters, digits and the two separators pass, so the narrowing cast below loses
    // nothing. A name such as "German (Austria)" stops at its space and is left to the index.
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
          c == u'_'))
      return String();
    code.push_back(static_cast<char>(c));
  }
  // Language tags are parsed with hyphens. The caller passes folded text, so "pt_BR" arrives as
  // "pt_br", becomes "pt-br" here and leaves TagOf as "pt-BR".
  std::replace(code.begin(), code.end(), '_', '-');
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(code, status);
  if (U_FAILURE(status) || locale.isBogus() || !IsKnownLanguage(locale.getLanguage())) return String();
  return TagOf(locale);
}

String LocaleEntryTag(const TqkCustomLang& container, int language) {
  const Char d = container.LangDelimChar();
  const TStrings& locales = *container.Locales();
  for (int i = 0; i < locales.Count(); ++i) {
    const String line = locales.Strings(i);
    // The first line with this key decides, in any letter case. If its value names no locale the
    // result is empty and later lines are not tried.
    if (SameText(EntryKey(line, d), LocaleTagKey)) return LanguageTagOfName(GetDelimitedField(line, d, language));
  }
  return String();
}

String NameOf(const TStrings& names, int language) {
  // The range check comes before the list access: language 3 of two names gives an empty string.
  return language >= 1 && language <= names.Count() ? names.Strings(language - 1) : String();
}

}  // namespace

String LanguageTagOfName(StringView name) {
  const std::u16string trimmed = Folded(name);
  if (trimmed.empty()) return String();
  if (String tag = TagOfCode(trimmed); !tag.empty()) return tag;
  // Made at the first name that is not a code, since filling it walks ICU's locales twice. C++
  // guarantees one initialization even with several threads.
  static const TNameIndex index;
  return index.Find(trimmed);
}

String LanguageTag(const TqkCustomLang& container, int language) {
  if (String tag = LocaleEntryTag(container, language); !tag.empty()) return tag;
  return LanguageTagOfName(NameOf(*container.LangNames(), language));
}

String LanguageTag(const TqkLangDispatcher& dispatcher, int language) {
  // The lowest-numbered container whose entry yields a tag wins. The containers' own LangNames are
  // not consulted, only the dispatcher's.
  for (int i = 0; i < dispatcher.QkLangsCount(); ++i)
    if (String tag = LocaleEntryTag(*dispatcher.QkLangs(i), language); !tag.empty()) return tag;
  return LanguageTagOfName(NameOf(*dispatcher.LangNames(), language));
}

}  // namespace qk
