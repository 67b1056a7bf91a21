// po-import's reading of hostile PO files: random bytes read through the
// gettext library end in a catalogue or in an error of ours, never in an exit
// from inside the library. A catalogue read is written and read again, and
// taken into a language file (an existing language and a new one) whose
// plural forms its plural messages meet; whatever was taken is stored so that
// the same catalogue taken again changes nothing. Its Plural-Forms formula is
// read and matched with the categories of languages of one, three and six
// forms, and refused only by an error of ours.
#include "platform/core/exceptions.h"
#include "platform/core/utf.h"
#include "translators/languagefile.h"
#include "translators/pluralforms.h"
#include "translators/poimport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using namespace qk;

void Check(bool condition) {
  if (!condition) std::abort();
}

// An ANSI file of two forms in three languages, Russian in its own code page;
// a message of the first form has plural forms in English and German.
const char kFile[] =
    "\r\n[Captions]\r\nTfrmA.Button1=Open~!@#\xD6" "ffnen~!@#\xCE\xF2\xEA\xF0\xFB\xF2\xFC~!@#\r\n"
    "TfrmA.TfrmA=Main\x19\x1Awindow~!@#Haupt~!@#~!@#\r\nTfrmB.Label1=About~!@#~!@#~!@#\r\n"
    "\r\n[CharSets]\r\nTfrmA.TfrmA=ANSI_CHARSET~!@#ANSI_CHARSET~!@#RUSSIAN_CHARSET~!@#\r\n"
    "\r\n[Collections]\r\nTfrmA.List1.Items-0+.Caption=Item~!@#~!@#~!@#\r\n"
    "\r\n[Extended]\r\nTfrmB.Label1.Width=75~!@#~!@#~!@#\r\nTfrmB.Label1.Width_TypeKind=tkInteger\r\n"
    "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=Deutsch\r\nLanguage_3=Russian\r\n"
    "\r\n[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n\r\n[Strings]\r\nTfrmA.IDS_1=Hello~!@#~!@#~!@#\r\n"
    "TfrmA.IDS_2[one]=%d file~!@#%d Datei~!@#~!@#\r\nTfrmA.IDS_2[other]=%d files~!@#%d Dateien~!@#~!@#\r\n\r\n";

// A folder of this process's own for the language file and what is saved.
struct TScratch {
  TScratch() {
    Folder = std::filesystem::temp_directory_path() / ("qklang-po-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
    std::ofstream(Folder / "app.qkl", std::ios::binary) << std::string_view(kFile, sizeof kFile - 1);
  }
  ~TScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
  String Name(const char* file) const { return Utf8ToString((Folder / file).string()); }

  std::filesystem::path Folder;
};

const TScratch& Scratch() {
  static const TScratch scratch;
  return scratch;
}

void TakeInto(const TPoCatalog& catalog, int language) {
  const auto file = TLanguageFile::Open(Scratch().Name("app.qkl"));
  TPoImportOptions options;
  options.Language = language;
  options.AcceptStale = true;
  TPoImportReport report;
  try {
    report = ImportPoCatalog(*file, catalog, u"fuzz.po", options);
  } catch (const EPoError&) {
    return;
  }
  file->Save(Scratch().Name("saved.qkl"));
  const auto saved = TLanguageFile::Open(Scratch().Name("saved.qkl"));
  Check(saved->LanguageCount() == file->LanguageCount());
  Check(ImportPoCatalog(*saved, catalog, u"fuzz.po", options).Changed == 0);
}

void MatchPluralForms(const TPoCatalog& catalog) {
  const std::optional<std::string> header = PoHeaderField(catalog.Header, "Plural-Forms");
  if (!header) return;
  static const TPluralRules languages[] = {TPluralRules(u"ja"), TPluralRules(u"ru"), TPluralRules(u"ar")};
  try {
    const TPluralFormula formula(*header);
    for (const TPluralRules& rules : languages) {
      const TPoPluralForms forms(formula, rules);
      for (int k = 0; k < forms.Count(); ++k)
        if (forms.CategoryOf(k)) Check(forms.FormOf(*forms.CategoryOf(k)).has_value());
    }
  } catch (const EPoError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TPoCatalog catalog;
  try {
    catalog = ReadPoCatalog(bytes, u"fuzz.po");
  } catch (const EPoError&) {
    return 0;
  }
  // What the library read, it writes and reads again.
  const TPoCatalog again = ReadPoCatalog(WritePoCatalog(catalog), u"again.po");
  Check(again.Messages.size() == catalog.Messages.size());
  MatchPluralForms(catalog);
  TakeInto(catalog, 2);
  TakeInto(catalog, 4);
  return 0;
}
