/*
 * Carries out one qklang command and turns its outcome into an exit status. The arguments are
 * parsed first, then the command word picks the work: jobs on forms, PO files and coverage go to
 * functions of their own, while owners, names, dump and convert are done here. These open the
 * input once and load from it the owners they need, as containers. Text to print is gathered in a
 * string and reaches the console only at the end, so a failure halfway prints no partial result.
 * Errors travel as exceptions up to the entry function, which words them for the error stream.
 */
#include "cli/lang_command.h"

#include "cli/lang_args.h"
#include "cli/lang_extractui.h"
#include "cli/lang_forms.h"
#include "cli/lang_input.h"
#include "cli/lang_translators.h"
#include "cli/recover_output.h"
#include "langfiles/qkbfile.h"
#include "platform/core/format.h"
#include "platform/core/sysutils.h"
#include "platform/core/typeinfo.h"
#include "platform/core/utf.h"
#include "platform/core/version.h"
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"
#include "translators/languagefile.h"

#include <algorithm>
#include <memory>

namespace qk {

namespace {

// The enumerator's name without its first two characters. The dumps use it as the name of the
// list, so renaming an enumerator changes what scripts read.
String ListName(int kind) { return GetEnumName(TypeInfoOf<TStringsType>(), kind).substr(2); }

// Writes one field per language, counted from 1, even where a text is empty, so a field's position
// tells its language. Text output puts a tab before each field, because the key already stands to
// the left; JSON puts a comma only between fields. Texts a and b give tab a tab b, or "a","b".
void AppendTexts(std::string& out, const TqkLang& lang, StringView values, bool json) {
  for (int language = 1; language <= lang.NumOfLanguages(); ++language) {
    const String text = ExtendedValue(values, lang.LangDelimChar(), language);
    if (json) {
      out += language > 1 ? "," : "";
      AppendJsonString(out, text);
    } else {
      out += '\t';
      AppendTextField(out, text);
    }
  }
}

// The entry lines' keys and their values, without the key.
std::pair<StringView, StringView> SplitEntry(StringView line, Char d) {
  // Only the first delimiter counts. With | as delimiter, Key|one|two| splits into Key and
  // one|two|. A line without one is all key and has no values. Both parts are views into the line,
  // so the caller must keep the line alive while using them.
  const size_t end = line.find(d);
  if (end == StringView::npos) return {line, {}};
  return {line.substr(0, end), line.substr(end + 1)};
}

// One row per entry: list name, key, then the texts, parted by tabs. Extended items follow in the
// same shape, with the word Extended in the list column.
std::string DumpAsText(const TqkLang& lang) {
  std::string out;
  const Char d = lang.LangDelimChar();
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    // The container may have no list of this kind; the loop condition then skips it.
    const TStrings* list = lang.GetPropListByType(TStringsType(kind));
    for (int i = 0; list && i < list->Count(); ++i) {
      const String line = list->Strings(i);
      const auto [key, values] = SplitEntry(line, d);
      AppendUtf8(out, ListName(kind));
      out += '\t';
      AppendTextField(out, key);
      AppendTexts(out, lang, values, false);
      out += '\n';
    }
  }
  const TqkExtendedItems& items = *lang.ExtendedTranslations();
  for (int i = 0; i < items.Count(); ++i) {
    out += "Extended\t";
    AppendTextField(out, items.Items(i)->Identifier());
    AppendTexts(out, lang, items.Items(i)->Values(), false);
    out += '\n';
  }
  return out;
}

std::string DumpAsJson(const TqkLang& lang) {
  std::string out = "{\"languages\":[";
  for (int i = 0; i < lang.LangNames()->Count(); ++i) {
    out += i > 0 ? "," : "";
    AppendJsonString(out, lang.LangNames()->Strings(i));
  }
  out += "],\"lists\":{";
  const Char d = lang.LangDelimChar();
  // The comma cannot hang on the kind's number, since missing lists are skipped: if kind 0 has no
  // list, kind 1 is the first one written and must not start with a comma.
  bool firstList = true;
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    const TStrings* list = lang.GetPropListByType(TStringsType(kind));
    if (!list) continue;
    out += firstList ? "" : ",";
    firstList = false;
    AppendJsonString(out, ListName(kind));
    out += ":[";
    for (int i = 0; i < list->Count(); ++i) {
      const String line = list->Strings(i);
      const auto [key, values] = SplitEntry(line, d);
      out += i > 0 ? ",{\"key\":" : "{\"key\":";
      AppendJsonString(out, key);
      out += ",\"texts\":[";
      AppendTexts(out, lang, values, true);
      out += "]}";
    }
    out += "]";
  }
  out += "},\"extended\":[";
  const TqkExtendedItems& items = *lang.ExtendedTranslations();
  for (int i = 0; i < items.Count(); ++i) {
    out += i > 0 ? ",{\"identifier\":" : "{\"identifier\":";
    AppendJsonString(out, items.Items(i)->Identifier());
    out += ",\"texts\":[";
    AppendTexts(out, lang, items.Items(i)->Values(), true);
    out += "]}";
  }
  out += "]}\n";
  return out;
}

// The input file read once, its reading errors reported as the file's.
std::unique_ptr<TLanguageFile> OpenInput(const String& fileName) {
  return ReadingInput(fileName, [&] { return TLanguageFile::Open(fileName); });
}

// The owner's entries are read only here, after the file was opened, so this step needs its own
// wrapping for its errors to name the file.
std::unique_ptr<TqkLang> LoadOwner(const TLanguageFile& file, const String& owner) {
  return ReadingInput(file.FileName(), [&] { return file.LoadOwner(owner); });
}

// EInputError naming the file's owners unless the owner is one of them,
// letter for letter: a misspelt owner would load as an empty container (a
// QKL file's keys in another letter case, as part of one), and a script take
// what is printed for the owner's entries.
void CheckOwner(const TLanguageFile& file, const String& owner) {
  const std::vector<String>& owners = file.DistinctOwners();
  if (std::find(owners.begin(), owners.end(), owner) != owners.end()) return;
  String held;
  for (const String& name : owners) held += (held.empty() ? u"" : u", ") + name;
  throw EInputError(file.FileName(), u"no owner " + owner + (held.empty() ? u" (it holds none)" : u" (it holds " + held + u")"));
}

// The name of the output alone decides the format written. An encoding asked for on the command
// line is set after loading, so that it wins over the one that came with the input; without it the
// loaded setting stays.
void Convert(const TLangArgs& args) {
  const String& output = args.Files[1];
  const auto input = OpenInput(args.Files[0]);
  const std::vector<String>& owners = input->DistinctOwners();
  const auto load = [&](const String& owner) {
    std::unique_ptr<TqkLang> lang = LoadOwner(*input, owner);
    if (args.Utf8) lang->SetStoreAsUTF8(*args.Utf8);
    return lang;
  };
  // Each owner merges into what the ones before it wrote.
  if (!IsQKBFileName(output)) {
    // One owner at a time: each goes once it is written.
    size_t next = 0;
    // Lives outside the callback because the save works on the raw pointer it gets back, which
    // must stay valid until the next call. The container before is freed only once the next one
    // has loaded.
    std::unique_ptr<TqkLang> current;
    TqkCustomLang::SaveContainersToFile(output, args.Delimiter, [&]() -> TqkCustomLang* {
      // With two owners the calls return the first, the second and then null, which marks the end.
      current = next < owners.size() ? load(owners[next++]) : nullptr;
      return current.get();
    });
    return;
  }
  // A record per owner: the file cannot hold more, so they are not loaded.
  if (owners.size() > QKBMaxRecords)
    throw EInputError(args.Files[0], Format(u"%d owners, more than a QKB file can hold (%d)",
                                            {static_cast<int>(owners.size()), static_cast<int>(QKBMaxRecords)}));
  // Owns the containers, while the second vector lends plain pointers to them in the same order.
  // Growth of this vector moves the owning pointers but not the containers, so the plain ones stay
  // good until the save is done.
  std::vector<std::unique_ptr<TqkLang>> langs;
  std::vector<TqkCustomLang*> containers;
  for (const String& owner : owners) {
    langs.push_back(load(owner));
    containers.push_back(langs.back().get());
  }
  TqkCustomLang::SaveContainersToBinaryFile(containers, output);
}

// Expects arguments that already fit the command: a first file for the commands read below, a
// second one for convert, and an owner for dump, which is used without a test.
int Run(const TLangArgs& args, RecoverConsole& console) {
  if (args.Command == u"extract") {
    ExtractTranslations(args);
    return 0;
  }
  if (args.Command == u"embed") {
    EmbedTranslations(args);
    return 0;
  }
  if (args.Command == u"extract-ui") {
    ExtractUiTexts(args);
    return 0;
  }
  if (args.Command == u"po-export") {
    ExportPoFile(args, console);
    return 0;
  }
  if (args.Command == u"po-import") {
    ImportPoFile(args, console);
    return 0;
  }
  // The only command here that chooses its own exit status.
  if (args.Command == u"stats") return ShowCoverage(args, console);
  const String& fileName = args.Files[0];
  CheckInputFile(fileName);
  std::string out;
  if (args.Command == u"owners") {
    const auto file = OpenInput(fileName);
    for (const String& owner : file->DistinctOwners()) out += StringToUtf8(owner) + "\n";
  } else if (args.Command == u"names") {
    const auto file = OpenInput(fileName);
    if (args.Owner) CheckOwner(*file, *args.Owner);
    // A QKB file's first record unless told.
    String owner = args.Owner.value_or(String());
    // Without --owner, a QKL file or a QKB file with no records is loaded under an empty owner
    // name; only the language names are wanted from it.
    if (!args.Owner && file->IsQKB() && file->OwnerCount() > 0) owner = file->OwnerName(0);
    const auto lang = LoadOwner(*file, owner);
    for (int i = 0; i < lang->LangNames()->Count(); ++i) out += StringToUtf8(lang->LangNames()->Strings(i)) + "\n";
  } else if (args.Command == u"dump") {
    const auto file = OpenInput(fileName);
    CheckOwner(*file, *args.Owner);
    const auto lang = LoadOwner(*file, *args.Owner);
    out = args.Json ? DumpAsJson(*lang) : DumpAsText(*lang);
  } else {
    // Takes whatever command was not matched above, so a new command needs its branch before this
    // one. Nothing is added to the output string here.
    Convert(args);
  }
  console.Out(out);
  return 0;
}

}  // namespace

// Parsing has a try block of its own because bad usage must give 2 and the hint about --help,
// while an error during the work gives 1. Help is looked at before version, and both before any
// file is touched.
int RunLangCommand(const std::vector<std::string>& args, RecoverConsole& console) {
  TLangArgs parsed;
  try {
    parsed = ParseLangArgs(args);
  } catch (const EUsageError& e) {
    console.Err("qklang: " + StringToUtf8(e.Message()) + "\nTry 'qklang --help' for more information.\n");
    return 2;
  }
  if (parsed.Help) {
    console.Out(kLangUsage);
    return 0;
  }
  if (parsed.Version) {
    console.Out("qklang " QK_VERSION_STRING "\n");
    return 0;
  }
  try {
    return Run(parsed, console);
  } catch (const Exception& e) {
    console.Err("qklang: " + StringToUtf8(e.Message()) + "\n");
  } catch (const std::bad_alloc&) {
    console.Err("qklang: out of memory\n");
  }
  return 1;
}

}  // namespace qk
