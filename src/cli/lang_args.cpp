/*
 * Turns qklang's arguments into a TLangArgs or raises EUsageError. ParseLangArgs first collects
 * the command, files and options in whatever order they come, then checks them together: the
 * command and its file count, the options it requires, the output and the delimiter. The order
 * matters, since later checks index the files that the count check has proved to be there. No file
 * is read here; at most the output is compared with the inputs to see whether they are the same
 * file.
 */
#include "cli/lang_args.h"

#include "langfiles/qkbfile.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"

#include <string_view>
#include <utility>

namespace qk {

// ParseLangArgs enforces much of what this text promises, such as the file counts and the required
// options, so the two have to change together.
const char* const kLangUsage =
    "Usage: qklang COMMAND [options] FILE...\n"
    "Reads and converts QKL and QKB language files, and the translations in form resources.\n"
    "\n"
    "  qklang owners FILE                   the owner classes the file holds, one per line\n"
    "  qklang names FILE [--owner CLASS]    the language names, one per line\n"
    "  qklang dump FILE --owner CLASS [--json]\n"
    "                                       every entry of CLASS: List<TAB>key<TAB>text...,\n"
    "                                       then Extended<TAB>identifier<TAB>text...\n"
    "  qklang convert IN OUT [--utf8|--ansi]\n"
    "                                       every owner of IN saved into OUT (merged into it)\n"
    "  qklang extract FORM -o FILE [--utf8]\n"
    "                                       the translations of every container of a form\n"
    "                                       resource saved into FILE under the form's class\n"
    "  qklang embed FORM FILE -o OUT [--merge]\n"
    "                                       FILE loaded into every container of the form\n"
    "                                       resource (merged with --merge), written to OUT\n"
    "  qklang extract-ui FORM.ui... -o FILE [--utf8|--ansi]\n"
    "                                       the texts of Qt Designer forms as language 1 of\n"
    "                                       FILE, merged into it (translations stay); a new\n"
    "                                       file is UTF-8 unless --ansi\n"
    "\n"
    "For translators (PO files):\n"
    "  qklang po-export FILE --language N [--source M] [-o OUT.po]\n"
    "  qklang po-export FILE --template [--source M] [-o OUT.pot]\n"
    "                                       every entry of every owner as a PO message: its\n"
    "                                       context names the entry, msgid is the text of\n"
    "                                       language M (default 1), msgstr that of N (empty in\n"
    "                                       a template); an ID's plural forms one plural\n"
    "                                       message in N's order; printed unless -o is given\n"
    "  qklang po-import FILE IN.po --language N [--source M] [--accept-stale] [-o OUT]\n"
    "                                       the translations of IN.po into language N of FILE\n"
    "                                       (one past the last adds a language), FILE\n"
    "                                       rewritten, or OUT written; fuzzy, obsolete and\n"
    "                                       stale messages are not taken\n"
    "  qklang stats FILE [--source M] [--language N] [--json] [--check]\n"
    "                                       per owner and language: entries, translated,\n"
    "                                       untranslated, identical to the source; --check\n"
    "                                       exits 1 when a text (of language N) is untranslated\n"
    "                                       or a line holds more texts than there are languages\n"
    "\n"
    "      --utf8, --ansi        the QKL file written holds UTF-8, or ANSI text (each\n"
    "                            language in the code page of its character set);\n"
    "                            default: as the input holds it\n"
    "      --delimiter TEXT      delimiter of the texts in the QKL file written\n"
    "                            (default \"~!@#\")\n"
    "  -o, --output FILE         the file extract, extract-ui, embed, po-export and\n"
    "                            po-import write\n"
    "  -h, --help                show this help\n"
    "      --version             show the version\n"
    "\n"
    "A file whose extension is .qkb (any case) is a QKB file, any other a QKL file.\n"
    "A form resource is binary when it starts with TPF0, text otherwise.\n"
    "CR, LF, TAB and backslash in printed texts are written as \\r, \\n, \\t and \\\\.\n"
    "Exit status: 0 success, 1 error, 2 bad usage.\n";

namespace {

// The file arguments each command takes; 0: one or more.
std::size_t FileCount(const String& command) {
  // An unknown command matches none of these lines and raises at the end, so asking for the count
  // also validates the command.
  if (command == u"owners" || command == u"names" || command == u"dump") return 1;
  if (command == u"convert" || command == u"embed") return 2;
  if (command == u"extract" || command == u"po-export" || command == u"stats") return 1;
  if (command == u"po-import") return 2;
  // Zero does not mean "no files": the caller takes it as at least one, with no upper limit.
  if (command == u"extract-ui") return 0;  // one or more
  throw EUsageError(u"unknown command '" + command + u"'");
}

// A language number: 1 or more.
int LanguageNumber(const std::string& option, const String& value) {
  int number = 0;
  // Zero, negative numbers and text that is no number are refused alike. There is no check against
  // the file's languages, because how many it holds is not known while arguments are parsed.
  if (!TryStrToInt(value, number) || number < 1)
    throw EUsageError(Utf8ToString("option '" + option + "' needs a language number (1 or more), not '") + value +
                      u"'");
  return number;
}

// The files a command reads as another kind than the one it writes: a form
// resource, a Designer form, a language file read by po-export, a PO file. A
// language file read and written (convert IN IN, po-import FILE) is rewritten
// on purpose, and so is a form resource that embed writes again.
std::vector<String> ReadAsAnotherKind(const TLangArgs& parsed) {
  if (parsed.Command == u"extract" || parsed.Command == u"extract-ui" || parsed.Command == u"po-export")
    return parsed.Files;
  // The second file is the language file for embed and the PO file for po-import. Indexing it is
  // valid because the file count, two for both commands, was checked first.
  if (parsed.Command == u"embed" || parsed.Command == u"po-import") return {parsed.Files[1]};
  return {};
}

// The output given as one of those files (by any name of it) would replace it.
void CheckOutputIsNoInput(const TLangArgs& parsed) {
  // po-export prints when no output is given, and po-import rewrites FILE, so there is nothing to
  // compare.
  if (!parsed.Output) return;
  // InputNamedBy also finds another name of the same file, which is why the message shows both as
  // typed: input a.po and -o ./a.po look different but are one file.
  if (const std::optional<String> input = InputNamedBy(*parsed.Output, ReadAsAnotherKind(parsed)))
    throw EUsageError(u"'" + parsed.Command + u"' reads " + *input + u": -o " + *parsed.Output +
                      u" would write over it");
}

// The setting an option without a value turns on, or none.
bool TLangArgs::*SwitchNamed(const std::string& option) {
  // Each row pairs an option with the field it sets, so a further switch needs a field and a row
  // but no branch in ParseLangArgs.
  static constexpr std::pair<std::string_view, bool TLangArgs::*> switches[] = {
      {"--merge", &TLangArgs::Merge},
      {"--json", &TLangArgs::Json},
      {"--template", &TLangArgs::Template},
      {"--accept-stale", &TLangArgs::AcceptStale},
      {"--check", &TLangArgs::Check},
  };
  for (const auto& [name, setting] : switches)
    if (option == name) return setting;
  // A null member pointer tests false, so the parser's else-if chain goes on to the options after
  // the switches.
  return nullptr;
}

}  // namespace

TLangArgs ParseLangArgs(const std::vector<std::string>& args) {
  TLangArgs parsed;
  TArgReader reader(args);
  std::string arg;
  bool isOption;
  std::optional<std::string> inlineValue;
  while (reader.Next(arg, isOption, inlineValue)) {
    if (!isOption) {
      // The first positional argument is the command wherever it stands: "--json stats a.qkl" and
      // "stats a.qkl --json" parse alike.
      if (parsed.Command.empty())
        parsed.Command = Utf8ToString(arg);
      else
        parsed.Files.push_back(Utf8ToString(arg));
    } else if (arg == "--owner") {
      // A repeated option replaces the earlier value, here and for the others that take one.
      parsed.Owner = reader.ValueOf(arg, inlineValue);
    } else if (arg == "-o" || arg == "--output") {
      parsed.Output = reader.ValueOf(arg, inlineValue);
    } else if (bool TLangArgs::*setting = SwitchNamed(arg)) {
      // Next has already split off the "=" part, so --json=1 matches --json above and is refused
      // here.
      NoValue(arg, inlineValue);
      parsed.*setting = true;
    } else if (arg == "--utf8" || arg == "--ansi") {
      NoValue(arg, inlineValue);
      // Both spellings set one field, so the later wins: --utf8 --ansi asks for ANSI.
      parsed.Utf8 = arg == "--utf8";
    } else if (arg == "--delimiter") {
      parsed.Delimiter = reader.ValueOf(arg, inlineValue);
    } else if (arg == "--language") {
      parsed.Language = LanguageNumber(arg, reader.ValueOf(arg, inlineValue));
    } else if (arg == "--source") {
      parsed.Source = LanguageNumber(arg, reader.ValueOf(arg, inlineValue));
    } else if (arg == "-h" || arg == "--help") {
      // Parsing goes on after this, so an unknown option or a missing value elsewhere on the line
      // is still an error, unlike in qkform, where help wins at once.
      parsed.Help = true;
    } else if (arg == "--version") {
      parsed.Version = true;
    } else {
      throw EUsageError(Utf8ToString("unknown option '" + arg + "'"));
    }
  }
  // Returning before the checks lets "qklang --help" stand without a command; the caller must look
  // at Help and Version before using the rest.
  if (parsed.Help || parsed.Version) return parsed;
  if (parsed.Command.empty()) throw EUsageError(u"no COMMAND given");
  if (FileCount(parsed.Command) == 0) {
    if (parsed.Files.empty()) throw EUsageError(u"'" + parsed.Command + u"' takes one file or more");
  } else if (parsed.Files.size() != FileCount(parsed.Command))
    throw EUsageError(u"'" + parsed.Command + u"' takes " + (FileCount(parsed.Command) == 1 ? u"one file" : u"two files"));
  if (parsed.Command == u"dump" && !parsed.Owner) throw EUsageError(u"'dump' needs --owner CLASS");
  if ((parsed.Command == u"extract" || parsed.Command == u"embed" || parsed.Command == u"extract-ui") && !parsed.Output)
    throw EUsageError(u"'" + parsed.Command + u"' needs -o FILE");
  // A template leaves every msgstr empty and so has no target language; po-import needs one even
  // when --template is given.
  if ((parsed.Command == u"po-import" || (parsed.Command == u"po-export" && !parsed.Template)) && !parsed.Language)
    throw EUsageError(u"'" + parsed.Command + u"' needs --language N");
  // Files[0] is FILE, and the names alone are compared: a.qkl with -o b.qkb is refused. Without -o
  // FILE itself is rewritten, so the kinds agree.
  if (parsed.Command == u"po-import" && parsed.Output && IsQKBFileName(*parsed.Output) != IsQKBFileName(parsed.Files[0]))
    throw EUsageError(u"'po-import' writes a file of FILE's kind: OUT must be a " +
                      String(IsQKBFileName(parsed.Files[0]) ? u"QKB" : u"QKL") + u" file too");
  CheckOutputIsNoInput(parsed);
  // "--delimiter=" gets here as an empty value, which could not separate one text from the next.
  if (parsed.Delimiter.empty()) throw EUsageError(u"the delimiter cannot be empty");
  // A file's lines end at CR or LF, and a text's line breaks are written as U+0019 U+001A.
  if (parsed.Delimiter.find_first_of(u"\r\n\x19\x1A") != String::npos)
    throw EUsageError(u"the delimiter cannot hold a line break, U+0019 or U+001A");
  return parsed;
}

}  // namespace qk
