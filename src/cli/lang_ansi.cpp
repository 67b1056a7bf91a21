#include "cli/lang_ansi.h"

#include "cli/lang_input.h"
#include "platform/core/sysutils.h"
#include "platform/text/codepage.h"
#include "runtime/charsets.h"
#include "runtime/extended.h"
#include "runtime/qkcomp.h"

#include <algorithm>

namespace qk {

namespace {

bool IsAscii(StringView text) {
  return std::all_of(text.begin(), text.end(), [](Char c) { return c < 0x80; });
}

bool PageHolds(StringView text, int codePage) {
  return IsAscii(text) || DecodeCodePage(EncodeCodePage(text, codePage), codePage) == text;
}

}  // namespace

void CheckAnsiFileHolds(TqkCustomLang& lang, const String& output, const String& wayOut) {
  if (lang.StoreAsUTF8()) return;
  const int ansi = GetAnsiCodePage();
  const String owner = lang.FileOwnerKey();
  const auto lost = [&](const String& what) {
    throw EInputError(output, u"an ANSI file cannot hold " + what + u"; " + wayOut);
  };
  const auto lacks = [&](int language) {
    const String name = language <= lang.LangNames()->Count() ? lang.LangNames()->Strings(language - 1) : String();
    return u" in language " + IntToStr(language) + (name.empty() ? String() : u" (" + name + u")") + u": code page " +
           IntToStr(CharsetToCodePage(lang.GetCharsetForLanguage(language))) +
           u" of its character set lacks some of its characters";
  };
  const TStrings& names = *lang.LangNames();
  for (int i = 0; i < names.Count(); ++i)
    if (!PageHolds(names.Strings(i), ansi))
      lost(u"the name of language " + IntToStr(i + 1) + u" \"" + names.Strings(i) + u"\": code page " +
           IntToStr(ansi) + u" lacks some of its characters");
  const Char d = lang.LangDelimChar();
  const auto checkTexts = [&](const String& where, StringView values) {
    for (int language = 1; language <= lang.NumOfLanguages(); ++language)
      if (const String text = ExtendedValue(values, d, language);
          !PageHolds(text, CharsetToCodePage(lang.GetCharsetForLanguage(language))))
        lost(u"the text of " + where + lacks(language));
  };
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    const TStrings* list = lang.GetPropListByType(TStringsType(kind));
    for (int i = 0; list && i < list->Count(); ++i) {
      const String line = list->Strings(i);
      const size_t end = std::min(line.find(d), line.size());
      const String where = ListName(kind) + u" " + owner + u"." +
                           line.substr(0, end);
      if (!PageHolds(StringView(line).substr(0, end), ansi)) lost(u"the key of " + where);
      if (end < line.size()) checkTexts(where, StringView(line).substr(end + 1));
    }
  }
  const TqkExtendedItems& items = *lang.ExtendedTranslations();
  for (int i = 0; i < items.Count(); ++i) {
    const String where = u"Extended " + owner + u"." + items.Items(i)->Identifier();
    if (!PageHolds(items.Items(i)->Identifier(), ansi)) lost(u"the identifier of " + where);
    checkTexts(where, items.Items(i)->Values());
  }
}

}  // namespace qk
