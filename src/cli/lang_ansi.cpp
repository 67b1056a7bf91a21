/*
 * Checks whether the names, keys and texts of a container fit the code pages they would be written
 * in, and raises EInputError at the first that does not. Language names, keys and identifiers are
 * tested against the ANSI code page, each text against the page of its own language's character
 * set. The page checks are built up front; the language names come first, then the lists by type,
 * then the extended items.
 */
#include "cli/lang_ansi.h"

#include "cli/lang_input.h"
#include "platform/core/sysutils.h"
#include "platform/text/codepage.h"
#include "runtime/charsets.h"
#include "runtime/extended.h"
#include "runtime/qkcomp.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <optional>
#include <vector>

namespace qk {

namespace {

// Whether a code page holds texts: a single-byte page by the set of its
// characters, another by encoding and decoding the text.
class TPageCheck {
public:
  explicit TPageCheck(int codePage) : FCodePage(codePage) {
    // A page without such a table leaves FHeld empty, which sends Holds down the slower round
    // trip.
    if (const auto* table = SingleByteTable(codePage)) {
      FHeld.emplace();
      for (char16_t c : *table) FHeld->set(c);
    }
  }

  bool Holds(StringView text) const {
    if (std::all_of(text.begin(), text.end(), [](Char c) { return c < 0x80; })) return true;
    if (FHeld) return std::all_of(text.begin(), text.end(), [&](Char c) { return FHeld->test(c); });
    // Characters the page lacks do not survive the round trip, so the result differs from the
    // text.
    return DecodeCodePage(EncodeCodePage(text, FCodePage), FCodePage) == text;
  }

private:
  int FCodePage;
  std::optional<std::bitset<0x10000>> FHeld;
};

}  // namespace

void CheckAnsiFileHolds(TqkCustomLang& lang, const String& output, const String& wayOut) {
  if (lang.StoreAsUTF8()) return;
  const TPageCheck ansi(GetAnsiCodePage());
  const String owner = lang.FileOwnerKey();
  const TStrings& names = *lang.LangNames();
  std::vector<int> codePages;  // of each language's character set
  std::map<int, TPageCheck> checks;
  for (int language = 1; language <= lang.NumOfLanguages(); ++language) {
    codePages.push_back(CharsetToCodePage(lang.GetCharsetForLanguage(language)));
    // Languages that share a page share its check: try_emplace builds none when the key is there.
    checks.try_emplace(codePages.back(), codePages.back());
  }
  const auto lost = [&](const String& what) {
    throw EInputError(output, u"an ANSI file cannot hold " + what + u"; " + wayOut);
  };

  for (int i = 0; i < names.Count(); ++i)
    if (!ansi.Holds(names.Strings(i)))
      lost(u"the name of language " + IntToStr(i + 1) + u" \"" + names.Strings(i) + u"\": code page " +
           IntToStr(GetAnsiCodePage()) + u" lacks some of its characters");
  const Char d = lang.LangDelimChar();
  // values: the texts, each ended by the delimiter (the last perhaps not).
  const auto checkTexts = [&](StringView values, const auto& where) {
    for (int language = 1; language <= lang.NumOfLanguages() && !values.empty(); ++language) {
      const StringView text = values.substr(0, values.find(d));
      // The last text may lack its delimiter, hence the min: with ! as delimiter, "Yes!Ja" drops
      // four characters, then two, and the empty rest ends the loop.
      values.remove_prefix(std::min(values.size(), text.size() + 1));
      const int codePage = codePages[static_cast<std::size_t>(language - 1)];
      if (checks.at(codePage).Holds(text)) continue;
      // The name list may be shorter than the number of languages; the message then gives the
      // number alone.
      const String name = language <= names.Count() ? u" (" + names.Strings(language - 1) + u")" : String();
      lost(u"the text of " + where() + u" in language " + IntToStr(language) + name + u": code page " +
           IntToStr(codePage) + u" of its character set lacks some of its characters");
    }
  };
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    const TStrings* list = lang.GetPropListByType(TStringsType(kind));
    String scratch;
    for (int i = 0; list && i < list->Count(); ++i) {
      const StringView line = list->LineView(i, scratch);
      const StringView key = line.substr(0, line.find(d));
      // A lambda, so that the place is put into words only for a text that fails.
      const auto where = [&] { return ListName(kind) + u" " + owner + u"." + String(key); };
      if (!ansi.Holds(key)) lost(u"the key of " + where());
      // A line without a delimiter is all key: there are no texts, and key.size() + 1 would lie
      // past its end.
      if (key.size() < line.size()) checkTexts(line.substr(key.size() + 1), where);
    }
  }
  const TqkExtendedItems& items = *lang.ExtendedTranslations();
  for (int i = 0; i < items.Count(); ++i) {
    const auto where = [&] { return u"Extended " + owner + u"." + items.Items(i)->Identifier(); };
    if (!ansi.Holds(items.Items(i)->Identifier())) lost(u"the identifier of " + where());
    checkTexts(items.Items(i)->Values(), where);
  }
}

}  // namespace qk
