/*
 * Checks, before a QKL file is written, that it can hold a container's contents and give them
 * back, and raises an error naming the first thing that would be lost. Texts must not clash with
 * the delimiter, whatever the encoding. For an ANSI file, delimiter, language names, keys and
 * identifiers must also fit the system's ANSI code page, and each text the code page of its
 * language's character set.
 */
#include "cli/lang_holds.h"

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
    // The set of a single-byte page makes each later test a plain lookup. Other pages have no
    // table, leave the set empty and are tested by encoding.
    if (const auto* table = SingleByteTable(codePage)) {
      FHeld.emplace();
      for (char16_t c : *table) FHeld->set(c);
    }
  }

  bool Holds(StringView text) const {
    // Plain ASCII passes on every page, which spares most keys the costlier tests.
    if (std::all_of(text.begin(), text.end(), [](Char c) { return c < 0x80; })) return true;
    if (FHeld) return std::all_of(text.begin(), text.end(), [&](Char c) { return FHeld->test(c); });
    // A character the page lacks does not survive the way there and back, so the result differs
    // from the text.
    return DecodeCodePage(EncodeCodePage(text, FCodePage), FCodePage) == text;
  }

private:
  int FCodePage;
  std::optional<std::bitset<0x10000>> FHeld;
};

// Whether a text would not read back whole before the delimiter that follows
// it: the delimiter inside it, or the start of the delimiter at its end.
bool HoldsDelimiter(StringView text, StringView delimiter) {
  // An empty delimiter would be found at the start of any text, and every text would be refused.
  if (delimiter.empty()) return false;
  if (text.find(delimiter) != StringView::npos) return true;
  // With ## as delimiter, the text a# is written as a###, where the first ## begins one character
  // too early and only a comes back. Length 1 catches this; the full length was covered by the
  // search above.
  for (std::size_t length = 1; length < delimiter.size() && length <= text.size(); ++length)
    if (text.ends_with(delimiter.substr(0, length))) return true;
  return false;
}

}  // namespace

void CheckQklFileHolds(TqkCustomLang& lang, const String& output, StringView delimiter, const String& wayOut) {
  const bool ansiFile = !lang.StoreAsUTF8();
  // In UTF-8 only a clash with the delimiter can do harm, so without a delimiter nothing is left
  // to check.
  if (!ansiFile && delimiter.empty()) return;
  const TPageCheck ansi(GetAnsiCodePage());
  const String owner = lang.FileOwnerKey();
  const TStrings& names = *lang.LangNames();
  std::vector<int> codePages;  // of each language's character set
  std::map<int, TPageCheck> checks;
  for (int language = 1; language <= lang.NumOfLanguages(); ++language) {
    codePages.push_back(CharsetToCodePage(lang.GetCharsetForLanguage(language)));
    // Languages that share a code page share one check, so its table is built once.
    checks.try_emplace(codePages.back(), codePages.back());
  }
  const auto lost = [&](const String& what) {
    throw EInputError(output, u"an ANSI file cannot hold " + what + u"; " + wayOut);
  };
  const auto inAnsi = [&](StringView text) { return !ansiFile || ansi.Holds(text); };
  const String ansiLacks = u": code page " + IntToStr(GetAnsiCodePage()) + u" lacks some of its characters";

  if (!inAnsi(delimiter)) lost(u"the delimiter \"" + String(delimiter) + u"\"" + ansiLacks);
  for (int i = 0; i < names.Count(); ++i)
    if (!inAnsi(names.Strings(i)))
      lost(u"the name of language " + IntToStr(i + 1) + u" \"" + names.Strings(i) + u"\"" + ansiLacks);
  const Char d = lang.LangDelimChar();
  // values: the texts, each ended by the delimiter (the last perhaps not).
  const auto checkTexts = [&](StringView values, const auto& where) {
    // Stops early when an entry holds fewer texts than there are languages.
    for (int language = 1; language <= lang.NumOfLanguages() && !values.empty(); ++language) {
      const StringView text = values.substr(0, values.find(d));
      // Drops the text and its delimiter. With | as delimiter, Ja|Nein loses 3 characters and
      // leaves Nein; there 5 would be too many, so the minimum takes 4.
      values.remove_prefix(std::min(values.size(), text.size() + 1));
      const auto place = [&] {
        const String name = language <= names.Count() ? u" (" + names.Strings(language - 1) + u")" : String();
        return where() + u" in language " + IntToStr(language) + name;
      };
      if (HoldsDelimiter(text, delimiter))
        throw EInputError(output, u"the delimiter \"" + String(delimiter) + u"\" is in the text of " + place() +
                                      u" (or begins at its end); choose another one (--delimiter TEXT)");
      const int codePage = codePages[static_cast<std::size_t>(language - 1)];
      if (ansiFile && !checks.at(codePage).Holds(text))
        lost(u"the text of " + place() + u": code page " + IntToStr(codePage) +
             u" of its character set lacks some of its characters");
    }
  };
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    const TStrings* list = lang.GetPropListByType(TStringsType(kind));
    String scratch;
    for (int i = 0; list && i < list->Count(); ++i) {
      const StringView line = list->LineView(i, scratch);
      const StringView key = line.substr(0, line.find(d));
      // A function, so that the description is put together only when an error needs it.
      const auto where = [&] { return ListName(kind) + u" " + owner + u"." + String(key); };
      if (!inAnsi(key)) lost(u"the key of " + where());
      // A line that is only a key, with no delimiter after it, has no texts to check.
      if (key.size() < line.size()) checkTexts(line.substr(key.size() + 1), where);
    }
  }
  const TqkExtendedItems& items = *lang.ExtendedTranslations();
  for (int i = 0; i < items.Count(); ++i) {
    const auto where = [&] { return u"Extended " + owner + u"." + items.Items(i)->Identifier(); };
    if (!inAnsi(items.Items(i)->Identifier())) lost(u"the identifier of " + where());
    checkTexts(items.Items(i)->Values(), where);
  }
}

}  // namespace qk
