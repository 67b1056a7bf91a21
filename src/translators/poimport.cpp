#include "translators/poimport.h"

#include "platform/core/ansistrings.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "runtime/charsets.h"
#include "runtime/languagetag.h"
#include "translators/filemessages.h"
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

// A text to write: into an entry the file has, or into a new Strings entry
// for a plural form the file lacks.
struct TPlannedText {
  int Owner;
  std::optional<TFileEntry> Entry;
  String NewKey;
  String Text;
};

// What decides a catalogue's plural forms: its own Plural-Forms, else
// gettext's formula for the language, against the language's rules.
struct TPluralSpec {
  String Tag;
  std::optional<std::string> Header;
};

// A catalogue's messages sorted, one by one, into the texts to write and
// what the report only counts or names.
class TImportPlan {
public:
  TImportPlan(const TLanguageFile& file, int language, bool acceptStale, TPluralSpec plurals, const String& fileName,
              TPoImportReport& report)
      : FFile(file), FLanguage(language), FAcceptStale(acceptStale), FPlurals(std::move(plurals)),
        FFileName(fileName), FReport(report), FMessages(FileMessages(file)) {
    for (const TFileMessage& message : FMessages) FByContext.emplace(StringToUtf8(message.Context), &message);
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
    if (std::all_of(message.Translations.begin(), message.Translations.end(),
                    [](const std::string& text) { return text.empty(); })) {
      ++FReport.Untranslated;
      return;
    }
    const auto found = message.Context ? FByContext.find(*message.Context) : FByContext.end();
    if (found == FByContext.end()) {
      FReport.Unknown.push_back(name);
      return;
    }
    const TFileMessage& entry = *found->second;
    if (entry.IsPlural() != message.IdPlural.has_value()) {
      FReport.WrongKind.push_back(name);
      return;
    }
    if (entry.IsPlural())
      AddPlural(message, entry, name);
    else
      AddPlain(message, entry, name);
  }

  const std::vector<TPlannedText>& Texts() const { return FTexts; }
  const std::vector<String>& Problems() const { return FProblems; }

private:
  // Whether the message is to be taken: fresh (or stale ones accepted) and
  // the first for its entry.
  bool Takes(const TFileMessage& entry, bool stale, const String& name) {
    if (stale) {
      FReport.Stale.push_back(name);
      if (!FAcceptStale) return false;
    }
    if (!FDecided.insert(&entry).second) {
      FReport.Repeated.push_back(name);
      return false;
    }
    return true;
  }

  void AddPlain(const TPoMessage& message, const TFileMessage& entry, const String& name) {
    const String source = EntryText(FFile, *entry.Entry, FReport.Source);
    if (!Takes(entry, message.Id != CatalogText(source), name)) return;
    Take(entry, entry.Entry, String(), message.Translations.front(), EntryText(FFile, *entry.Entry, FLanguage), source);
  }

  void AddPlural(const TPoMessage& message, const TFileMessage& entry, const String& name) {
    const TPluralSource source = PluralSource(FFile, entry, Source(), FReport.Source);
    if (!Takes(entry, message.Id != CatalogText(source.Singular) || *message.IdPlural != CatalogText(source.Plural),
               name))
      return;
    const TPoPluralForms& forms = Target().Forms();
    for (int c = 0; c < PluralCategoryCount; ++c) {
      const auto category = TPluralCategory(c);
      const std::optional<int> form = forms.FormOf(category);
      if (!form || static_cast<std::size_t>(*form) >= message.Translations.size()) continue;
      const std::string& translation = message.Translations[static_cast<std::size_t>(*form)];
      // A form left empty keeps the file's text.
      if (translation.empty()) continue;
      String sourceForm = FormText(FFile, entry, category, FReport.Source);
      Take(entry, entry.Forms[category], PluralFormID(entry.PluralID, category), translation,
           FormText(FFile, entry, category, FLanguage), sourceForm.empty() ? source.Plural : sourceForm);
    }
  }

  void Take(const TFileMessage& message, const std::optional<TFileEntry>& entry, String newKey,
            const std::string& translation, const String& stored, StringView source) {
    // A line break the catalogue writes as CR LF is a line break like any other.
    if (CatalogText(Utf8ToString(translation)) == CatalogText(stored)) {
      ++FReport.Unchanged;
      return;
    }
    String text = FileText(translation, source);
    String problem = FFile.StorageProblem(message.Owner, FLanguage, text);
    // A name the containers do not know reads as DEFAULT_CHARSET: the language's
    // texts would silently decode in another code page.
    if (problem.empty() && entry && entry->Kind == stCharSets && !text.empty() && !FindCharsetByName(text))
      problem = u"it is no character set name, such as ANSI_CHARSET or RUSSIAN_CHARSET";
    if (!problem.empty())
      FProblems.push_back(message.Context + (entry ? String() : u" [" + newKey + u"]") + u": " + problem);
    FTexts.push_back({message.Owner, entry, entry ? String() : std::move(newKey), std::move(text)});
  }

  const TPluralLanguage& Source() {
    if (!FSource) FSource.emplace(FFile.LanguageTag(FReport.Source));
    return *FSource;
  }
  const TPluralLanguage& Target() {
    if (!FTarget) try {
        FTarget.emplace(FPlurals.Tag, FPlurals.Header);
      } catch (const EPoError& error) {
        throw EPoError(FFileName + u": " + error.Message());
      }
    return *FTarget;
  }

  const TLanguageFile& FFile;
  int FLanguage;
  bool FAcceptStale;
  TPluralSpec FPlurals;
  const String& FFileName;
  TPoImportReport& FReport;
  std::vector<TFileMessage> FMessages;
  std::unordered_map<std::string, const TFileMessage*> FByContext;
  std::unordered_set<const TFileMessage*> FDecided;
  std::optional<TPluralLanguage> FSource;
  std::optional<TPluralLanguage> FTarget;
  std::vector<TPlannedText> FTexts;
  std::vector<String> FProblems;
};

// The plural forms of the catalogue's language: the locale the file will
// give the language (a new one has only its name), and the catalogue's
// Plural-Forms.
TPluralSpec PluralSpec(const TLanguageFile& file, const TPoCatalog& catalog, int language, const String& name) {
  return {language <= file.LanguageCount() ? file.LanguageTag(language) : LanguageTagOfName(name),
          PoHeaderField(catalog.Header, "Plural-Forms")};
}

void AddStringsEntry(TqkCustomLang& lang, const String& key, int language, const String& text) {
  std::vector<String> texts(static_cast<std::size_t>(language));
  texts.back() = text;
  if (!lang.AddString(key, texts)) throw EPoError(u"the entry " + key + u" cannot be added");
}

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

  TImportPlan plan(file, language, options.AcceptStale, PluralSpec(file, catalog, language, report.LanguageName),
                   fileName, report);
  for (const TPoMessage& message : catalog.Messages) plan.Add(message);
  if (!plan.Problems().empty()) RefuseTexts(plan.Problems(), fileName, file);

  if (report.LanguageAdded)
    for (int owner = 0; owner < file.OwnerCount(); ++owner)
      if (file.Container(owner).NumOfLanguages() < language)
        file.Container(owner).InsertLanguage(language, report.LanguageName);
  // The entries the file has first: a new one goes to the end of its list.
  for (const TPlannedText& text : plan.Texts())
    if (text.Entry) SetEntryText(file, *text.Entry, language, text.Text);
  for (const TPlannedText& text : plan.Texts())
    if (!text.Entry) AddStringsEntry(file.Container(text.Owner), text.NewKey, language, text.Text);
  report.Changed = static_cast<int>(plan.Texts().size());
  return report;
}

}  // namespace qk
