#include "translators/coverage.h"

#include "translators/fileentries.h"
#include "translators/languagefile.h"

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

}  // namespace

TFileCoverage MeasureCoverage(const TLanguageFile& file, int source) {
  file.CheckLanguage(source);
  TFileCoverage coverage;
  coverage.Source = source;
  const int languages = file.LanguageCount();
  for (int n = 1; n <= languages; ++n) coverage.LanguageNames.push_back(file.LanguageName(n));
  for (int owner = 0; owner < file.OwnerCount(); ++owner)
    coverage.Owners.push_back({file.OwnerName(owner), std::vector<TLanguageCoverage>(languages), {}});

  for (const TFileEntry& entry : FileEntries(file)) {
    TOwnerCoverage& owner = coverage.Owners[static_cast<std::size_t>(entry.Owner)];
    const int texts = EntryTextCount(file, entry);
    const int ownLanguages = file.Container(entry.Owner).NumOfLanguages();
    if (texts != ownLanguages) owner.Mismatched.push_back({entry.Context, texts, ownLanguages});
    const String sourceText = EntryText(file, entry, source);
    if (sourceText.empty()) continue;
    for (int n = 1; n <= languages; ++n) {
      TLanguageCoverage& counts = owner.Languages[static_cast<std::size_t>(n - 1)];
      ++counts.Entries;
      const String text = n == source ? sourceText : EntryText(file, entry, n);
      if (text.empty()) {
        ++counts.Untranslated;
        counts.UntranslatedEntries.push_back(entry.Context);
        continue;
      }
      ++counts.Translated;
      if (n != source && text == sourceText) ++counts.Identical;
    }
  }

  coverage.Total.resize(static_cast<std::size_t>(languages));
  for (const TOwnerCoverage& owner : coverage.Owners)
    for (int n = 0; n < languages; ++n)
      Add(coverage.Total[static_cast<std::size_t>(n)], owner.Languages[static_cast<std::size_t>(n)]);
  return coverage;
}

}  // namespace qk
