/*
 * Carries a language file's texts to a PO catalog and back. Both commands open the file through
 * OpenLanguageFile, which loads its owners up front, so a damaged owner stops the command before
 * anything is written. Export then goes straight from the loaded file to PO text. Import changes
 * the loaded file in memory, warns about what it left out, saves, and only then prints its
 * summary. ShowCoverage uses OpenLanguageFile and ListedContexts as well.
 */
#include "cli/lang_input.h"
#include "cli/lang_translators.h"
#include "platform/core/utf.h"
#include "platform/core/version.h"
#include "platform/streams/atomicfile.h"
#include "platform/streams/stream.h"
#include "translators/languagefile.h"
#include "translators/poexport.h"
#include "translators/poimport.h"

#include <algorithm>
#include <filesystem>

namespace qk {

std::unique_ptr<TLanguageFile> OpenLanguageFile(const String& fileName) {
  CheckInputFile(fileName);
  // Every owner now: each command takes them all, and a broken one is the file's error.
  return ReadingInput(fileName, [&] {
    auto file = TLanguageFile::Open(fileName);
    file->LoadEveryOwner();
    return file;
  });
}

// Keeps a message short however long the list is: seven contexts give the first five and then ",
// ...", while exactly five are given without the dots.
std::string ListedContexts(const std::vector<String>& contexts) {
  constexpr std::size_t shown = 5;
  std::string out;
  for (std::size_t i = 0; i < std::min(contexts.size(), shown); ++i) out += (i ? ", " : "") + StringToUtf8(contexts[i]);
  if (contexts.size() > shown) out += ", ...";
  return out;
}

namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// Writes one warning for each kind of trouble that occurred, and nothing for a clean import. Stale
// messages are the one kind whose wording depends on acceptStale, since they may have been taken
// after all.
void WarnAbout(RecoverConsole& console, const String& poName, const TPoImportReport& report, bool acceptStale) {
  const std::string name = StringToUtf8(poName);
  const auto warn = [&](const std::string& text) { console.Err("qklang: warning: " + name + ": " + text + "\n"); };
  // The two counts share one line, and a zero count is left out: 2 and 1 give "2 fuzzy and 1
  // obsolete messages", 1 and 0 give "1 fuzzy message".
  if (report.Fuzzy + report.Obsolete > 0) {
    const std::string fuzzy = report.Fuzzy > 0 ? std::to_string(report.Fuzzy) + " fuzzy" : "";
    const std::string obsolete = report.Obsolete > 0 ? std::to_string(report.Obsolete) + " obsolete" : "";
    warn(fuzzy + (!fuzzy.empty() && !obsolete.empty() ? " and " : "") + obsolete +
         (report.Fuzzy + report.Obsolete == 1 ? " message" : " messages") + " not taken");
  }
  if (!report.Unknown.empty())
    warn(Counted(report.Unknown.size(), "message", "messages") + " for entries the file lacks, not taken: " +
         ListedContexts(report.Unknown));
  if (!report.Stale.empty())
    warn(Counted(report.Stale.size(), "stale message", "stale messages") +
         " (the msgid is no longer the source text), " +
         (acceptStale ? std::string("taken: ") : std::string("not taken (--accept-stale takes them): ")) +
         ListedContexts(report.Stale));
  if (!report.Repeated.empty())
    warn(Counted(report.Repeated.size(), "message", "messages") +
         " for an entry that an earlier message is for, not taken: " + ListedContexts(report.Repeated));
  if (!report.WrongKind.empty())
    warn(Counted(report.WrongKind.size(), "message", "messages") +
         " plural where the entry is not, or not plural where it is, not taken: " + ListedContexts(report.WrongKind));
}

}  // namespace

void ExportPoFile(const TLangArgs& args, RecoverConsole& console) {
  const String& fileName = args.Files[0];
  const auto file = OpenLanguageFile(fileName);
  TPoExportOptions options;
  options.Language = args.Language.value_or(0);
  options.Source = args.Source.value_or(1);
  options.Template = args.Template;
  options.Project = std::filesystem::path(StringToUtf8(fileName)).stem().string();
  options.Generator = "qklang " QK_VERSION_STRING;
  const std::string po = WritePoCatalog(ExportPoCatalog(*file, options));
  if (args.Output)
    WriteFileAtomically(*args.Output, po);
  else
    console.Out(po);
}

void ImportPoFile(const TLangArgs& args, RecoverConsole& console) {
  const String& fileName = args.Files[0];
  const String& poName = args.Files[1];
  const auto file = OpenLanguageFile(fileName);
  CheckInputFile(poName);
  const TPoCatalog catalog = ReadPoCatalog(ReadFileBytes(poName), poName);
  for (const std::string& warning : catalog.Warnings) console.Err("qklang: warning: " + warning + "\n");

  TPoImportOptions options;
  // Dereferenced without a test, so the arguments must hold a language by now. The source goes on
  // as given, without the fallback to 1 that the export uses.
  options.Language = *args.Language;
  options.Source = args.Source;
  options.AcceptStale = args.AcceptStale;
  const TPoImportReport report = ImportPoCatalog(*file, catalog, poName, options);
  WarnAbout(console, poName, report, args.AcceptStale);
  const String& target = args.Output.value_or(fileName);
  // With no change and no -o the file on disk stays untouched. With -o it is saved even when
  // nothing changed, so that a build script finds the output it asked for.
  if (report.ChangesFile() || args.Output) file->Save(target);

  console.Out(StringToUtf8(target) + ": language " + std::to_string(options.Language) + " (" +
              StringToUtf8(report.LanguageName) + ")" + (report.LanguageAdded ? " added" : "") + ", " +
              Counted(report.Changed, "text", "texts") + " taken, " + std::to_string(report.Unchanged) +
              " already there, " + std::to_string(report.Untranslated) + " untranslated in " +
              StringToUtf8(poName) + "\n");
}

}  // namespace qk
