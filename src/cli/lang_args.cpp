#include "cli/lang_args.h"

#include "platform/core/utf.h"

namespace qk {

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
    "      --delimiter TEXT      delimiter of the texts written (default \"~!@#\")\n"
    "  -o, --output FILE         the file extract and embed write\n"
    "\n"
    "A file whose extension is .qkb (any case) is a QKB file, any other a QKL file.\n"
    "A form resource is binary when it starts with TPF0, text otherwise.\n"
    "  -h, --help                show this help\n"
    "      --version             show the version\n"
    "\n"
    "CR, LF, TAB and backslash in printed texts are written as \\r, \\n, \\t and \\\\.\n"
    "Exit status: 0 success, 1 error, 2 bad usage.\n";

namespace {

// The file arguments each command takes; 0: one or more.
std::size_t FileCount(const String& command) {
  if (command == u"owners" || command == u"names" || command == u"dump") return 1;
  if (command == u"convert" || command == u"embed") return 2;
  if (command == u"extract") return 1;
  if (command == u"extract-ui") return 0;  // one or more
  throw EUsageError(u"unknown command '" + command + u"'");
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
      if (parsed.Command.empty())
        parsed.Command = Utf8ToString(arg);
      else
        parsed.Files.push_back(Utf8ToString(arg));
    } else if (arg == "--owner") {
      parsed.Owner = reader.ValueOf(arg, inlineValue);
    } else if (arg == "-o" || arg == "--output") {
      parsed.Output = reader.ValueOf(arg, inlineValue);
    } else if (arg == "--merge") {
      NoValue(arg, inlineValue);
      parsed.Merge = true;
    } else if (arg == "--json") {
      NoValue(arg, inlineValue);
      parsed.Json = true;
    } else if (arg == "--utf8" || arg == "--ansi") {
      NoValue(arg, inlineValue);
      parsed.Utf8 = arg == "--utf8";
    } else if (arg == "--delimiter") {
      parsed.Delimiter = reader.ValueOf(arg, inlineValue);
    } else if (arg == "-h" || arg == "--help") {
      parsed.Help = true;
    } else if (arg == "--version") {
      parsed.Version = true;
    } else {
      throw EUsageError(Utf8ToString("unknown option '" + arg + "'"));
    }
  }
  if (parsed.Help || parsed.Version) return parsed;
  if (parsed.Command.empty()) throw EUsageError(u"no COMMAND given");
  if (FileCount(parsed.Command) == 0) {
    if (parsed.Files.empty()) throw EUsageError(u"'" + parsed.Command + u"' takes one file or more");
  } else if (parsed.Files.size() != FileCount(parsed.Command))
    throw EUsageError(u"'" + parsed.Command + u"' takes " + (FileCount(parsed.Command) == 1 ? u"one file" : u"two files"));
  if (parsed.Command == u"dump" && !parsed.Owner) throw EUsageError(u"'dump' needs --owner CLASS");
  if ((parsed.Command == u"extract" || parsed.Command == u"embed" || parsed.Command == u"extract-ui") && !parsed.Output)
    throw EUsageError(u"'" + parsed.Command + u"' needs -o FILE");
  if (parsed.Delimiter.empty()) throw EUsageError(u"the delimiter cannot be empty");
  return parsed;
}

}  // namespace qk
