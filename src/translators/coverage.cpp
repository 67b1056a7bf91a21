/*
 * Counts, for each owner and language of a language file, how many messages have a text, lack one
 * or repeat the source's. One pass over the raw entries records those with an unexpected number of
 * texts; a second pass over the messages fills the counts, taking plain and plural messages
 * through different tests. The per-owner figures are summed into the file's totals last, so both
 * passes write only to owners.
 */
#include "translators/coverage.h"

#include "translators/fileentries.h"
#include "translators/filemessages.h"
#include "translators/languagefile.h"

#include <optional>

namespace qk {

namespace {

void Add(TLanguageCoverage& sum, const TLanguageCoverage& part) {
  sum.Entries += part.Entries;
  sum.Translated += part.Translated;
  sum.Untranslated += part.Untranslated;
  sum.Identical += part.Identical;
  sum.UntranslatedEntries.insert(sum.UntranslatedEntries.end(), part.UntranslatedEntries.begin(),
                                 part.UntranslatedEntries.end());
}

// Whether each form the language needs is the source's singular or plural text.
bool IsSourcesPlural(const TLanguageFile& file, const TFileMessage& message, const TPluralLanguage& plurals,
                     int language, const TPluralSource& source) {
  for (int c = 0; c < PluralCategoryCount; ++c) {
    // Categories the language has no form for are skipped, so they can't make a message count as
    // different.
    if (!plurals.Forms().FormOf(TPluralCategory(c))) continue;
    const String text = FormText(file, message, TPluralCategory(c), language);
    if (text != source.Singular && text != source.Plural) return false;
  }
  return true;
}

}  // namespace

TFileCoverage MeasureCoverage(const TLanguageFile& file, int source) {
  // Must come first: source - 1 indexes the texts further down.
  file.CheckLanguage(source);
  TFileCoverage coverage;
  coverage.Source = source;
  const int languages = file.LanguageCount();
  for (int n = 1; n <= languages; ++n) coverage.LanguageNames.push_back(file.LanguageName(n));
  // Pushed in owner order, since entries and messages find their owner here by index.
  for (int owner = 0; owner < file.OwnerCount(); ++owner)
    coverage.Owners.push_back({file.OwnerName(owner), std::vector<TLanguageCoverage>(languages), {}});

  for (const TFileEntry& entry : FileEntries(file)) {
    const int texts = EntryTextCount(file, entry);
    const int ownLanguages = file.Container(entry.Owner).NumOfLanguages();
    // Compared with the owner's own number of languages, which is read separately from the file's.
    if (texts != ownLanguages)
      coverage.Owners[static_cast<std::size_t>(entry.Owner)].Mismatched.push_back({entry.Context, texts, ownLanguages});
  }

  // Each language's plural forms, made when a plural message first asks.
  std::vector<std::optional<TPluralLanguage>> plurals(static_cast<std::size_t>(languages));
  const auto pluralsOf = [&](int n) -> const TPluralLanguage& {
    // The vector keeps its size, so references handed out earlier stay valid while other languages
    // are filled in.
    std::optional<TPluralLanguage>& language = plurals[static_cast<std::size_t>(n - 1)];
    if (!language) language.emplace(file.LanguageTag(n));
    return *language;
  };
  for (const TFileMessage& message : FileMessages(file)) {
    TOwnerCoverage& owner = coverage.Owners[static_cast<std::size_t>(message.Owner)];
    // A plain message's text, or a plural one's source texts: the message is
    // translated when it has them, or every form its language needs, and
    // identical when those are the source's.
    std::optional<TPluralSource> pluralSource;
    std::vector<String> texts;  // a plain message's, of every language
    String sourceText;
    if (message.IsPlural()) {
      pluralSource = PluralSource(file, message, pluralsOf(source), source);
      sourceText = pluralSource->Singular;
    } else {
      texts = EntryTexts(file, *message.Entry, languages);
      sourceText = texts[static_cast<std::size_t>(source - 1)];
    }
    // Skipped before any count, so Entries stays the sum of Translated and Untranslated. A plural
    // message is judged by its singular alone.
    if (sourceText.empty()) continue;
    for (int n = 1; n <= languages; ++n) {
      TLanguageCoverage& counts = owner.Languages[static_cast<std::size_t>(n - 1)];
      ++counts.Entries;
      bool translated = false;
      bool identical = false;
      if (pluralSource) {
        translated = HasEveryForm(file, message, pluralsOf(n), n);
        identical = IsSourcesPlural(file, message, pluralsOf(n), n, *pluralSource);
      } else {
        const String& text = texts[static_cast<std::size_t>(n - 1)];
        translated = !text.empty();
        identical = text == sourceText;
      }
      // With source 1 and the texts "Open", "" and "Open", language 2 counts as untranslated,
      // language 3 as translated and identical, and language 1 as translated only.
      if (!translated) {
        ++counts.Untranslated;
        counts.UntranslatedEntries.push_back(message.Context);
        continue;
      }
      ++counts.Translated;
      if (n != source && identical) ++counts.Identical;
    }
  }

  coverage.Total.resize(static_cast<std::size_t>(languages));
  // Untranslated contexts are appended owner by owner, so the total list follows the owners'
  // order.
  for (const TOwnerCoverage& owner : coverage.Owners)
    for (int n = 0; n < languages; ++n)
      Add(coverage.Total[static_cast<std::size_t>(n)], owner.Languages[static_cast<std::size_t>(n)]);
  return coverage;
}

}  // namespace qk
