#include "cli/lang_ansi.h"

#include "cli/lang_input.h"
#include "platform/core/sysutils.h"
#include "platform/text/codepage.h"
#include "runtime/charsets.h"
#include "runtime/extended.h"
#include "runtime/qkcomp.h"

#include <algorithm>
#include <vector>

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
  const TStrings& names = *lang.LangNames();
  std::vector<int> codePages;  // of each language's character set
  for (int language = 1; language <= lang.NumOfLanguages(); ++language)
    codePages.push_back(CharsetToCodePage(lang.GetCharsetForLanguage(language)));
  const auto lost = [&](const String& what) {
    throw EInputError(output, u"an ANSI file cannot hold " + what + u"; " + wayOut);
  };

  for (int i = 0; i < names.Count(); ++i)
    if (!PageHolds(names.Strings(i), ansi))
      lost(u"the name of language " + IntToStr(i + 1) + u" \"" + names.Strings(i) + u"\": code page " +
           IntToStr(ansi) + u" lacks some of its characters");
  const Char d = lang.LangDelimChar();
  const auto checkTexts = [&](const String& where, StringView values) {
    for (int language = 1; language <= lang.NumOfLanguages(); ++language) {
      const int codePage = codePages[static_cast<std::size_t>(language - 1)];
      if (PageHolds(ExtendedValue(values, d, language), codePage)) continue;
      const String name = language <= names.Count() ? u" (" + names.Strings(language - 1) + u")" : String();
      lost(u"the text of " + where + u" in language " + IntToStr(language) + name + u": code page " +
           IntToStr(codePage) + u" of its character set lacks some of its characters");
    }
  };
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    const TStrings* list = lang.GetPropListByType(TStringsType(kind));
    for (int i = 0; list && i < list->Count(); ++i) {
      const String line = list->Strings(i);
      const StringView key = StringView(line).substr(0, line.find(d));
      const String where = ListName(kind) + u" " + owner + u"." + String(key);
      if (!PageHolds(key, ansi)) lost(u"the key of " + where);
      if (key.size() < line.size()) checkTexts(where, StringView(line).substr(key.size() + 1));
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
