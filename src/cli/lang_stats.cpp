/*
 * Reports how far each language of a language file is translated, as a table or as JSON, and can
 * act as a gate for build scripts. ShowCoverage measures the file once, and the printers and the
 * check all read that one TFileCoverage. Languages are numbered from 1 throughout, while the
 * vectors that hold their names and counts start at 0, so lookups subtract one. The list of shown
 * languages narrows the rows and the check, but not the measuring.
 */
#include "cli/lang_translators.h"
#include "cli/recover_output.h"
#include "platform/core/utf.h"
#include "translators/coverage.h"
#include "translators/languagefile.h"

#include <algorithm>

namespace qk {

namespace {

// The languages shown and checked: --language N alone, or all of them.
std::vector<int> ShownLanguages(const TLangArgs& args, const TLanguageFile& file) {
  // The number is checked here because it later serves, less one, as a vector index with no test
  // of its own.
  if (args.Language) {
    file.CheckLanguage(*args.Language);
    return {*args.Language};
  }
  std::vector<int> all;
  for (int n = 1; n <= file.LanguageCount(); ++n) all.push_back(n);
  return all;
}

using TRow = std::vector<std::string>;

// Lays the rows out in two passes, since a cell can be padded only when the widest cell of its
// column is known. Rows may differ in length: the widths grow to the longest.
std::string Table(const std::vector<TRow>& rows) {
  std::vector<std::size_t> widths;
  for (const TRow& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths.resize(std::max(widths.size(), row.size()));
      // Measured in UTF-16 units and not in UTF-8 bytes: a Cyrillic name of seven letters takes 14
      // bytes but seven columns, and counting bytes would push the columns after it out of line.
      widths[c] = std::max(widths[c], Utf8ToString(row[c]).size());
    }
  std::string out;
  for (const TRow& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string pad(widths[c] - Utf8ToString(row[c]).size(), ' ');
      // Names to the left, figures to the right.
      line += c < 2 ? row[c] + pad : pad + row[c];
      if (c + 1 < row.size()) line += "  ";
    }
    // Cuts the padding off the line's end. For a line of blanks alone, find_last_not_of gives
    // npos, which wraps to 0 when one is added, so the line comes out empty.
    out += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return out;
}

// The source language gets "-" for its identical texts, as comparing it with itself would tell
// nothing. The JSON output writes the number there.
TRow CountsRow(const std::string& owner, const TFileCoverage& coverage, int language, const TLanguageCoverage& counts) {
  return {owner, std::to_string(language) + " " + StringToUtf8(coverage.LanguageNames[static_cast<std::size_t>(language - 1)]),
          std::to_string(counts.Entries), std::to_string(counts.Translated), std::to_string(counts.Untranslated),
          language == coverage.Source ? "-" : std::to_string(counts.Identical)};
}

const TLanguageCoverage& Of(const std::vector<TLanguageCoverage>& languages, int language) {
  return languages[static_cast<std::size_t>(language - 1)];
}

std::string AsText(const TFileCoverage& coverage, const std::vector<int>& languages, const String& fileName) {
  std::string out = StringToUtf8(fileName) + ": " + std::to_string(coverage.LanguageNames.size()) +
                    (coverage.LanguageNames.size() == 1 ? " language" : " languages") + ", source " +
                    std::to_string(coverage.Source) + " " +
                    StringToUtf8(coverage.LanguageNames[static_cast<std::size_t>(coverage.Source - 1)]) + "\n";
  std::vector<TRow> rows = {{"owner", "language", "entries", "translated", "untranslated", "identical"}};
  for (const TOwnerCoverage& owner : coverage.Owners)
    for (int n : languages) rows.push_back(CountsRow(StringToUtf8(owner.Owner), coverage, n, Of(owner.Languages, n)));
  // With a single owner the sums would only repeat its rows, so they are left out. The JSON output
  // has its total in either case.
  if (coverage.Owners.size() > 1)
    for (int n : languages) rows.push_back(CountsRow("(all)", coverage, n, Of(coverage.Total, n)));
  out += Table(rows);
  // Lists mismatches in both directions, too few texts as well as too many; CheckProblems fails
  // only on too many.
  for (const TOwnerCoverage& owner : coverage.Owners)
    for (const TMismatchedEntry& entry : owner.Mismatched)
      out += StringToUtf8(entry.Context) + ": " + std::to_string(entry.Texts) + " texts for " +
             std::to_string(entry.Languages) + " languages\n";
  return out;
}

// Serves both an owner's counts and the total. The array holds only the shown languages, so each
// object carries its own number, and a reader can't rely on the position.
void AppendCounts(std::string& out, const TFileCoverage& coverage, const std::vector<int>& languages,
                  const std::vector<TLanguageCoverage>& counts) {
  out += "[";
  for (std::size_t i = 0; i < languages.size(); ++i) {
    const int n = languages[i];
    const TLanguageCoverage& c = Of(counts, n);
    out += (i ? ",{\"language\":" : "{\"language\":") + std::to_string(n) + ",\"name\":";
    AppendJsonString(out, coverage.LanguageNames[static_cast<std::size_t>(n - 1)]);
    out += ",\"entries\":" + std::to_string(c.Entries) + ",\"translated\":" + std::to_string(c.Translated) +
           ",\"untranslated\":" + std::to_string(c.Untranslated) + ",\"identical\":" + std::to_string(c.Identical) +
           "}";
  }
  out += "]";
}

std::string AsJson(const TFileCoverage& coverage, const std::vector<int>& languages, const String& fileName) {
  std::string out = "{\"file\":";
  AppendJsonString(out, fileName);
  out += ",\"source\":" + std::to_string(coverage.Source) + ",\"languages\":[";
  // Names all the file's languages even when --language narrows the counts below, so that "source"
  // can be looked up here by its number less one.
  for (std::size_t i = 0; i < coverage.LanguageNames.size(); ++i) {
    out += i ? "," : "";
    AppendJsonString(out, coverage.LanguageNames[i]);
  }
  out += "],\"owners\":[";
  for (std::size_t i = 0; i < coverage.Owners.size(); ++i) {
    const TOwnerCoverage& owner = coverage.Owners[i];
    out += i ? ",{\"owner\":" : "{\"owner\":";
    AppendJsonString(out, owner.Owner);
    out += ",\"languages\":";
    AppendCounts(out, coverage, languages, owner.Languages);
    out += ",\"mismatched\":[";
    for (std::size_t m = 0; m < owner.Mismatched.size(); ++m) {
      out += m ? ",{\"context\":" : "{\"context\":";
      AppendJsonString(out, owner.Mismatched[m].Context);
      out += ",\"texts\":" + std::to_string(owner.Mismatched[m].Texts) + "}";
    }
    out += "]}";
  }
  out += "],\"total\":";
  AppendCounts(out, coverage, languages, coverage.Total);
  out += "}\n";
  return out;
}

// What --check finds wrong, one line each; none when the gate passes.
std::vector<std::string> CheckProblems(const TFileCoverage& coverage, const std::vector<int>& languages,
                                       const String& fileName) {
  const std::string name = StringToUtf8(fileName);
  std::vector<std::string> problems;
  for (int n : languages) {
    const TLanguageCoverage& total = Of(coverage.Total, n);
    if (total.Untranslated == 0) continue;
    problems.push_back(name + ": language " + std::to_string(n) + " (" +
                       StringToUtf8(coverage.LanguageNames[static_cast<std::size_t>(n - 1)]) + "): " +
                       std::to_string(total.Untranslated) + " of " + std::to_string(total.Entries) +
                       " texts untranslated: " + ListedContexts(total.UntranslatedEntries));
  }
  // Looks at the owners' mismatches whatever languages are being checked, because a surplus text
  // belongs to the entry and not to one language. Three texts for two languages are a problem; one
  // text for two is not reported here.
  for (const TOwnerCoverage& owner : coverage.Owners)
    for (const TMismatchedEntry& entry : owner.Mismatched)
      if (entry.Texts > entry.Languages)
        problems.push_back(name + ": " + StringToUtf8(entry.Context) + " holds " + std::to_string(entry.Texts) +
                           " texts for " + std::to_string(entry.Languages) +
                           " languages (a text held the delimiter and was split)");
  return problems;
}

}  // namespace

int ShowCoverage(const TLangArgs& args, RecoverConsole& console) {
  const String& fileName = args.Files[0];
  const auto file = OpenLanguageFile(fileName);
  const TFileCoverage coverage = MeasureCoverage(*file, args.Source.value_or(1));
  const std::vector<int> languages = ShownLanguages(args, *file);
  // The report goes out before the check, so a build that fails with status 1 still has the full
  // figures on its output and the reasons on the error stream.
  console.Out(args.Json ? AsJson(coverage, languages, fileName) : AsText(coverage, languages, fileName));
  if (!args.Check) return 0;
  std::vector<int> checked;
  // The source is left out of the gate, as it is what the others are translated from. If
  // --language names the source, this list is empty and only surplus texts can fail the check.
  std::copy_if(languages.begin(), languages.end(), std::back_inserter(checked),
               [&](int n) { return n != coverage.Source; });
  const std::vector<std::string> problems = CheckProblems(coverage, checked, fileName);
  for (const std::string& problem : problems) console.Err("qklang: " + problem + "\n");
  return problems.empty() ? 0 : 1;
}

}  // namespace qk
