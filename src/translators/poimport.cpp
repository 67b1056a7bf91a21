#include "translators/poimport.h"

#include "platform/core/ansistrings.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "translators/fileentries.h"
#include "translators/languagefile.h"
#include "translators/poexport.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace qk {

namespace {

String HeaderText(const TPoCatalog& catalog, const char* field) {
  return Trim(Utf8ToString(PoHeaderField(catalog.Header, field).value_or(std::string())));
}

// The file's language of that name (any letter case), or 0.
int LanguageNamed(const TLanguageFile& file, StringView name) {
  for (int n = 1; !name.empty() && n <= file.LanguageCount(); ++n)
    if (AnsiSameText(Trim(file.LanguageName(n)), name)) return n;
  return 0;
}

int SourceLanguage(const TLanguageFile& file, const TPoCatalog& catalog, const TPoImportOptions& options) {
  if (options.Source) return *options.Source;
  const int named = LanguageNamed(file, HeaderText(catalog, QklSourceLanguageField));
  return named > 0 ? named : 1;
}

// The name the catalogue gives its language: its X-Qkl-Language, else its
// Language as a BCP 47 tag.
String CatalogLanguageName(const TPoCatalog& catalog) {
  if (String name = HeaderText(catalog, QklLanguageField); !name.empty()) return name;
  String tag = HeaderText(catalog, "Language");
  std::replace(tag.begin(), tag.end(), u'_', u'-');
  return tag;
}

// The language the catalogue is for, checked against the file's.
String CheckedLanguageName(const TLanguageFile& file, const TPoCatalog& catalog, const String& fileName,
                           int language) {
  const String named = CatalogLanguageName(catalog);
  if (language <= file.LanguageCount()) {
    const String own = file.LanguageName(language);
    if (!HeaderText(catalog, QklLanguageField).empty() && !AnsiSameText(named, Trim(own))) {
      const int other = LanguageNamed(file, named);
      throw EPoError(fileName + u" is a translation into \"" + named + u"\", but language " + IntToStr(language) +
                     u" of " + file.FileName() + u" is \"" + own + u"\"" +
                     (other > 0 ? u" (\"" + named + u"\" is language " + IntToStr(other) + u")" : String()));
    }
    return own;
  }
  if (named.empty())
    throw EPoError(fileName + u" names no language (X-Qkl-Language or Language) for the new language " +
                   IntToStr(language) + u" of " + file.FileName());
  if (const int existing = LanguageNamed(file, named))
    throw EPoError(file.FileName() + u" has \"" + named + u"\" already, as language " + IntToStr(existing));
  if (const String problem = file.NameProblem(named); !problem.empty())
    throw EPoError(u"the name \"" + named + u"\" that " + fileName + u" gives its language cannot be stored in " +
                   file.FileName() + u": " + problem);
  for (int owner = 0; owner < file.OwnerCount(); ++owner)
    if (file.Container(owner).NumOfLanguages() + 1 < language)
      throw EPoError(file.OwnerName(owner) + u" of " + file.FileName() + u" has " +
                     IntToStr(file.Container(owner).NumOfLanguages()) + u" languages: language " +
                     IntToStr(language) + u" cannot be added to it");
  return named;
}

String AddCR(String text) {
  String out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
  return out;
}

// The catalogue's text as the file holds it: with CR LF line breaks where
// the source text has them.
String FileText(const std::string& translation, StringView source) {
  String text = Utf8ToString(translation);
  return source.find(u"\r\n") != StringView::npos ? AddCR(std::move(text)) : text;
}

struct TPlannedText {
  const TFileEntry* Entry;
  String Text;
};

// A catalogue's messages sorted, one by one, into the texts to write and
// what the report only counts or names.
class TImportPlan {
public:
  TImportPlan(const TLanguageFile& file, int language, bool acceptStale, TPoImportReport& report)
      : FFile(file), FLanguage(language), FAcceptStale(acceptStale), FReport(report), FEntries(FileEntries(file)) {
    for (const TFileEntry& entry : FEntries) FByContext.emplace(StringToUtf8(entry.Context), &entry);
  }

  void Add(const TPoMessage& message) {
    if (message.Obsolete) {
      ++FReport.Obsolete;
      return;
    }
    if (message.Fuzzy) {
      ++FReport.Fuzzy;
      return;
    }
    const String name =
        message.Context ? Utf8ToString(*message.Context) : u"msgid \"" + Utf8ToString(message.Id) + u'"';
    if (message.IdPlural) {
      FReport.Plural.push_back(name);
      return;
    }
    const std::string& translation = message.Translations.front();
    if (translation.empty()) {
      ++FReport.Untranslated;
      return;
    }
    const auto found = message.Context ? FByContext.find(*message.Context) : FByContext.end();
    if (found == FByContext.end()) {
      FReport.Unknown.push_back(name);
      return;
    }
    const TFileEntry& entry = *found->second;
    const String source = EntryText(FFile, entry, FReport.Source);
    if (message.Id != CatalogText(source)) {
      FReport.Stale.push_back(name);
      if (!FAcceptStale) return;
    }
    if (!FDecided.insert(&entry).second) {
      FReport.Repeated.push_back(name);
      return;
    }
    // A line break the catalogue writes as CR LF is a line break like any other.
    if (CatalogText(Utf8ToString(translation)) == CatalogText(EntryText(FFile, entry, FLanguage))) {
      ++FReport.Unchanged;
      return;
    }
    String text = FileText(translation, source);
    if (const String problem = FFile.StorageProblem(entry.Owner, FLanguage, text); !problem.empty())
      FProblems.push_back(entry.Context + u": " + problem);
    FTexts.push_back({&entry, std::move(text)});
  }

  const std::vector<TPlannedText>& Texts() const { return FTexts; }
  const std::vector<String>& Problems() const { return FProblems; }

private:
  const TLanguageFile& FFile;
  int FLanguage;
  bool FAcceptStale;
  TPoImportReport& FReport;
  std::vector<TFileEntry> FEntries;
  std::unordered_map<std::string, const TFileEntry*> FByContext;
  std::unordered_set<const TFileEntry*> FDecided;
  std::vector<TPlannedText> FTexts;
  std::vector<String> FProblems;
};

[[noreturn]] void RefuseTexts(const std::vector<String>& problems, const String& fileName, const TLanguageFile& file) {
  constexpr std::size_t shown = 10;
  String message = IntToStr(static_cast<int>(problems.size())) + (problems.size() == 1 ? u" text" : u" texts") +
                   u" of " + fileName + u" cannot be stored in " + file.FileName() + u", which is left as it was:";
  for (std::size_t i = 0; i < std::min(problems.size(), shown); ++i) message += u"\n  " + problems[i];
  if (problems.size() > shown) message += u"\n  ... and " + IntToStr(static_cast<int>(problems.size() - shown)) + u" more";
  throw EPoError(message);
}

}  // namespace

TPoImportReport ImportPoCatalog(TLanguageFile& file, const TPoCatalog& catalog, const String& fileName,
                                const TPoImportOptions& options) {
  TPoImportReport report;
  const int language = options.Language;
  file.CheckLanguage(language, true);
  report.Source = SourceLanguage(file, catalog, options);
  file.CheckLanguage(report.Source);
  report.LanguageName = CheckedLanguageName(file, catalog, fileName, language);
  report.LanguageAdded = language > file.LanguageCount();

  TImportPlan plan(file, language, options.AcceptStale, report);
  for (const TPoMessage& message : catalog.Messages) plan.Add(message);
  if (!plan.Problems().empty()) RefuseTexts(plan.Problems(), fileName, file);

  if (report.LanguageAdded)
    for (int owner = 0; owner < file.OwnerCount(); ++owner)
      if (file.Container(owner).NumOfLanguages() < language)
        file.Container(owner).InsertLanguage(language, report.LanguageName);
  for (const TPlannedText& text : plan.Texts()) SetEntryText(file, *text.Entry, language, text.Text);
  report.Changed = static_cast<int>(plan.Texts().size());
  return report;
}

}  // namespace qk
