/*
 * Turns qkrecover's command line into a TRecoverArgs, or raises EUsageError with the reason. The
 * reader hands over one argument at a time, and the loop stores it as a source or an option. Rules
 * that involve several arguments are tested after the loop, so the order in which they were given
 * doesn't matter. What an export needs, such as an owner name, is not tested here but when the run
 * validates its export options.
 */
#include "cli/recover_args.h"

#include "platform/core/utf.h"

namespace qk {

const char* const kRecoverUsage =
    "Usage: qkrecover [options] SOURCE...\n"
    "Recovers the string IDs and texts of a Pascal or C++ source whose lookup calls\n"
    "keep their text in a comment: GetTextOrDefault('IDS_12' (* 'Press OK' *)).\n"
    "Several sources go into one map, in the order given: an ID found again in a\n"
    "later source takes its later text. They are searched at once on every core.\n"
    "\n"
    "  -t, --type pascal|cpp     source type; default: by each source's extension\n"
    "                            (.pas/.dpr Pascal, else C++)\n"
    "  -b, --brace-comments      Pascal {...} comments instead of (*...*)\n"
    "  -m, --method NAME         a replacement method (repeatable); default: GetText,\n"
    "                            GetTextOrDefault, GetTextC, GetTextOrDefaultC, GetTextW,\n"
    "                            GetTextOrDefaultW\n"
    "      --methods-file FILE   replacement methods, one per line\n"
    "      --json                print the recovered map as one JSON object {\"ID\": \"text\", ...}\n"
    "  -o, --qkl FILE            export as QKL, as Create QKL does\n"
    "      --owner NAME          owner type name (required with --qkl)\n"
    "      --language NAME       language name (default \"English\")\n"
    "      --delimiter TEXT      delimiter (default \"~!@#\")\n"
    "      --utf8                save as UTF-8\n"
    "  -q, --quiet               no progress on standard error\n"
    "  -h, --help                show this help\n"
    "      --version             show the version\n"
    "\n"
    "Prints one line per ID, ID<TAB>text, with CR, LF, TAB and backslash in the text\n"
    "written as \\r, \\n, \\t and \\\\. Exit status: 0 success, 1 error, 2 bad usage.\n";

// An option given twice keeps its last value, except -m, whose values add up. Sources also keep
// their order, which decides whose text an ID ends up with.
TRecoverArgs ParseRecoverArgs(const std::vector<std::string>& args) {
  TRecoverArgs parsed;
  TArgReader reader(args);
  std::string option;
  bool isOption;
  std::optional<std::string> inlineValue;
  while (reader.Next(option, isOption, inlineValue)) {
    if (!isOption) {
      parsed.Sources.push_back(Utf8ToString(option));
      continue;
    }
    if (option == "-t" || option == "--type") {
      // ValueOf gets the option's value together with any inline one; options that are mere
      // switches call NoValue instead.
      const String type = reader.ValueOf(option, inlineValue);
      if (type != u"pascal" && type != u"cpp") {
        throw EUsageError(u"the source type is 'pascal' or 'cpp', not '" + type + u"'");
      }
      // Set only when -t is given. Left unset, the type is chosen for each source by its name, so
      // one run can mix Pascal and C++.
      parsed.SourceIsCpp = type == u"cpp";
    } else if (option == "-b" || option == "--brace-comments") {
      NoValue(option, inlineValue);
      parsed.BraceComments = true;
    } else if (option == "-m" || option == "--method") {
      parsed.Methods.push_back(reader.ValueOf(option, inlineValue));
    } else if (option == "--methods-file") {
      parsed.MethodsFile = reader.ValueOf(option, inlineValue);
    } else if (option == "--json") {
      NoValue(option, inlineValue);
      parsed.Json = true;
    } else if (option == "-o" || option == "--qkl") {
      parsed.ExportOptions.FileName = reader.ValueOf(option, inlineValue);
      parsed.Export = true;
    } else if (option == "--owner") {
      parsed.ExportOptions.OwnerTypeName = reader.ValueOf(option, inlineValue);
      // Each of the export options turns the export on, not just --qkl. Thus --owner without --qkl
      // reaches the validation of the export options instead of being silently ignored.
      parsed.Export = true;
    } else if (option == "--language") {
      parsed.ExportOptions.LanguageName = reader.ValueOf(option, inlineValue);
      parsed.Export = true;
    } else if (option == "--delimiter") {
      parsed.ExportOptions.Delimiter = reader.ValueOf(option, inlineValue);
      parsed.Export = true;
    } else if (option == "--utf8") {
      NoValue(option, inlineValue);
      // The export options keep this flag as text, "True" or "False", so a bool won't do here.
      parsed.ExportOptions.SaveAsUtf8 = u"True";
      parsed.Export = true;
    } else if (option == "-q" || option == "--quiet") {
      NoValue(option, inlineValue);
      parsed.Quiet = true;
    } else if (option == "-h" || option == "--help") {
      // Parsing goes on after this, so an unknown option later on the line is still a usage error
      // and no help is shown.
      parsed.Help = true;
    } else if (option == "--version") {
      parsed.Version = true;
    } else {
      throw EUsageError(Utf8ToString("unknown option '" + option + "'"));
    }
  }
  // MethodList would read the file and drop the -m names without a word, so the two together are
  // refused.
  if (parsed.MethodsFile && !parsed.Methods.empty()) {
    throw EUsageError(u"give the methods either with -m or with --methods-file");
  }
  if (parsed.Sources.empty() && !parsed.Help && !parsed.Version) {
    throw EUsageError(u"no SOURCE given");
  }
  // An export over a source or the methods file would replace what the run reads.
  if (parsed.Export && !parsed.ExportOptions.FileName.empty()) {
    std::vector<String> inputs = parsed.Sources;
    if (parsed.MethodsFile) inputs.push_back(*parsed.MethodsFile);
    if (const std::optional<String> input = InputNamedBy(parsed.ExportOptions.FileName, inputs))
      throw EUsageError(u"the QKL file " + parsed.ExportOptions.FileName + u" would write over " + *input +
                        u", which the run reads");
  }
  return parsed;
}

}  // namespace qk
