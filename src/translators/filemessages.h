// A language file's texts as translators get them, one PO message each: every
// entry (fileentries.h) is a message of its own, but an ID's plural forms,
// its Strings entries keyed ID[category], are one plural message together,
// named "Plurals: <owner class>.<ID>". Its texts in a language are the forms
// that language's PO files carry (pluralforms.h).
#pragma once

#include "translators/fileentries.h"
#include "translators/pluralforms.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace qk {

struct TFileMessage {
  int Owner;
  String Context;
  std::optional<TFileEntry> Entry;  // a plain message's entry
  // A plural message's ID, spelled as its first form's key spells it, and
  // the entries of the forms the file has (none where it has not).
  String PluralID;
  std::array<std::optional<TFileEntry>, PluralCategoryCount> Forms;

  bool IsPlural() const { return !Entry; }
};

// Every message, in the order of the entries; a plural one where its first
// form is. An ID whose forms the owner's Strings hold under keys that differ
// only in the case of A to Z is one message, as its look-ups are.
std::vector<TFileMessage> FileMessages(const TLanguageFile& file);

// A plural message's text of a category in a language; empty where the file
// has none.
String FormText(const TLanguageFile& file, const TFileMessage& message, TPluralCategory category, int language);

// A language of the file as its PO files write plural messages: ICU's rules
// for its locale, and gettext's formula for it or a catalogue's own.
class TPluralLanguage {
public:
  // The language's tag as TLanguageFile::LanguageTag gives it; header: a
  // catalogue's Plural-Forms, none for gettext's own formula of the tag.
  // EPoError for a header that cannot be read or does not fit the rules.
  explicit TPluralLanguage(StringView tag, std::optional<std::string_view> header = std::nullopt);

  const TPluralRules& Rules() const { return *FRules; }
  const TPluralFormula& Formula() const { return FFormula; }
  const TPoPluralForms& Forms() const { return FForms; }

private:
  std::unique_ptr<TPluralRules> FRules;
  TPluralFormula FFormula;
  TPoPluralForms FForms;
};

// A plural message's source texts, its msgid and msgid_plural: the form of
// the category of 1 in the source language and its "other" form. Where one
// is empty: "other", then the last category in CLDR's order with a text, for
// the singular; the last such category but the singular's, then the
// singular, for the plural. Both empty when the source has no form.
struct TPluralSource {
  String Singular;
  String Plural;
};
TPluralSource PluralSource(const TLanguageFile& file, const TFileMessage& message, const TPluralLanguage& source,
                           int language);

// Whether every form the language's PO files carry has a text.
bool HasEveryForm(const TLanguageFile& file, const TFileMessage& message, const TPluralLanguage& plurals,
                  int language);

}  // namespace qk
