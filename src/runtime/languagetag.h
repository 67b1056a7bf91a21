// The locale a language of a container stands for, as a BCP 47 tag ("de",
// "pt-BR"). Containers know their languages by number and name only; Qt's own
// translations, plural rules and translators' files need the locale, so every
// one of them asks here and they agree on it.
#pragma once

#include "platform/core/string.h"

namespace qk {

class TqkCustomLang;
class TqkLangDispatcher;

// The key of the Locales entry that names each language's locale ("Locale",
// values such as "de-DE" or "Deutsch"). It is no catalogue item, so switching
// passes it by.
inline constexpr StringView LocaleTagKey = u"Locale";

// A locale code ("de", "de_AT", "de-AT", "zh-Hant-TW") or a language's name in
// English or in itself ("German", "Deutsch", "German (Austria)", "Русский"), in
// any letter case, as a BCP 47 tag; empty when it names no locale ("Language 2").
String LanguageTagOfName(StringView name);

// The tag of language `language` (1-based) of a container: its Locales entry
// "Locale" where that has a value naming a locale for the language, else the
// language's name in LangNames; empty when neither names one.
String LanguageTag(const TqkCustomLang& container, int language);

// The same for the dispatcher's languages: the first linked container's
// Locales entry that names one, else the dispatcher's own name of it.
String LanguageTag(const TqkLangDispatcher& dispatcher, int language);

}  // namespace qk
