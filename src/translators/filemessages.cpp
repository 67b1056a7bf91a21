/*
 * Groups a language file's entries into messages and answers questions about their plural texts.
 * FileMessages walks the entries once, passing plain ones through and gathering keyed forms under
 * one message per owner and ID. The messages hold entries, not texts, so FormText reads the file
 * at each call and sees its current content. PluralSource and HasEveryForm both build on FormText
 * and treat an empty text like an absent form.
 */
#include "translators/filemessages.h"

#include "platform/core/sysutils.h"
#include "runtime/entrylines.h"
#include "translators/languagefile.h"

#include <unordered_map>

namespace qk {

namespace {

// The ID and category of an entry that is a form: a Strings entry keyed ID[category].
struct TOwnedFormKey {
  String ID;
  TPluralCategory Category;
};

std::optional<TOwnedFormKey> FormOf(const TLanguageFile& file, const TFileEntry& entry) {
  if (entry.Kind != stStrings) return std::nullopt;
  const TqkCustomLang& lang = file.Container(entry.Owner);
  const String line = lang.GetPropListByType(stStrings)->Strings(entry.Index);
  const std::optional<TPluralFormKey> key = ParsePluralFormID(EntryKey(line, lang.LangDelimChar()));
  if (!key) return std::nullopt;
  // The ID is copied because line ends with this call.
  return TOwnedFormKey{String(key->ID), key->Category};
}

}  // namespace

std::vector<TFileMessage> FileMessages(const TLanguageFile& file) {
  std::vector<TFileMessage> messages;
  // Each plural message's place, by its context with the letters A to Z in upper case.
  std::unordered_map<String, std::size_t> plural;
  for (TFileEntry& entry : FileEntries(file)) {
    const std::optional<TOwnedFormKey> form = FormOf(file, entry);
    if (!form) {
      String context = entry.Context;
      // The braces evaluate left to right, so Owner is read before the entry is moved from.
      messages.push_back({entry.Owner, std::move(context), std::move(entry), String(), {}});
      continue;
    }
    String context = u"Plurals: " + file.OwnerName(entry.Owner) + u'.' + form->ID;
    // The map keeps an index, not a pointer, since messages may reallocate as it grows; size() is
    // taken before the push, so it is the new message's place.
    const auto [at, added] = plural.emplace(UpperCase(context), messages.size());
    if (added) messages.push_back({entry.Owner, std::move(context), std::nullopt, form->ID, {}});
    // A key the owner holds twice is named once by FileEntries, for the line readers take.
    std::optional<TFileEntry>& slot = messages[at->second].Forms[form->Category];
    if (!slot) slot = std::move(entry);
  }
  return messages;
}

String FormText(const TLanguageFile& file, const TFileMessage& message, TPluralCategory category, int language) {
  const std::optional<TFileEntry>& form = message.Forms[category];
  return form ? EntryText(file, *form, language) : String();
}

// FForms is built from the other two members, so it must stay declared after them.
TPluralLanguage::TPluralLanguage(StringView tag, std::optional<std::string_view> header)
    : FRules(std::make_unique<TPluralRules>(tag)),
      FFormula(header ? *header : std::string_view(GettextPluralForms(tag))),
      FForms(FFormula, *FRules) {}

TPluralSource PluralSource(const TLanguageFile& file, const TFileMessage& message, const TPluralLanguage& source,
                           int language) {
  const auto text = [&](int category) { return FormText(file, message, TPluralCategory(category), language); };
  // The categories with a text, last first.
  const auto lastWithText = [&](int skipped) {
    // Starts at pcOther and counts down; a skipped value of -1 matches no category and so excludes
    // none.
    for (int c = pcOther; c >= 0; --c)
      if (c != skipped)
        if (String found = text(c); !found.empty()) return std::pair(c, std::move(found));
    return std::pair(-1, String());
  };
  TPluralSource texts;
  int singular = source.Rules().Select(1);
  texts.Singular = text(singular);
  // singular changes along with the text, so that the plural's search skips the category really
  // used. With only "few" filled, Singular comes from "few", the search past it finds nothing, and
  // Plural repeats Singular.
  if (texts.Singular.empty()) std::tie(singular, texts.Singular) = lastWithText(-1);
  texts.Plural = text(pcOther);
  if (texts.Plural.empty()) texts.Plural = lastWithText(singular).second;
  if (texts.Plural.empty()) texts.Plural = texts.Singular;
  return texts;
}

bool HasEveryForm(const TLanguageFile& file, const TFileMessage& message, const TPluralLanguage& plurals,
                  int language) {
  // A category the language's forms do not use is passed over, so its empty text does not count.
  for (int c = 0; c < PluralCategoryCount; ++c)
    if (plurals.Forms().FormOf(TPluralCategory(c)) && FormText(file, message, TPluralCategory(c), language).empty())
      return false;
  return true;
}

}  // namespace qk
