/*
 * Turns qkform's arguments into a TFormArgs or raises EUsageError. A first pass looks for help and
 * version alone; a second reads options and positional arguments through TArgReader. Then the
 * command and its options are checked against each other, so that Command and File are filled in
 * whenever neither help nor version is set.
 */
#include "cli/form_args.h"

#include "platform/core/utf.h"

#include <charconv>

namespace qk {

const char* const kFormUsage =
    "usage: qkform totext FILE [--offset N] [-o OUT]\n"
    "       qkform tobinary FILE -o OUT\n"
    "\n"
    "totext    prints the binary form stream in FILE as text (UTF-8), or writes it to OUT\n"
    "tobinary  converts the text form in FILE to a binary form stream in OUT\n"
    "\n"
    "  --offset N  the binary stream starts at byte N of FILE (it begins with TPF0)\n"
    "  -o OUT      the file to write\n"
    "  -h, --help  shows this help\n"
    "  --version   shows the version\n"
    "\n"
    "Exit status: 0 done, 1 bad input, 2 bad usage.\n";

namespace {

// qkform's own wording, as it has always reported a missing value.
String ValueOf(TArgReader& reader, const std::string& option, const std::optional<std::string>& inlineValue) {
  // TakeValue is empty only at the end of the line: in "-o --offset" the second word becomes the
  // file name.
  std::optional<String> value = reader.TakeValue(inlineValue);
  if (!value) throw EUsageError(Utf8ToString(option + " needs a value"));
  return *std::move(value);
}

std::size_t ByteOffset(const String& value) {
  const std::string text = StringToUtf8(value);
  std::size_t offset = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), offset);
  // from_chars stops at the first character that is no digit, so the end is compared too: "12x" is
  // refused, as are an empty value, a sign and a number too large for size_t.
  if (error != std::errc() || end != text.data() + text.size())
    throw EUsageError(u"--offset needs a number of bytes, not '" + value + u"'");
  return offset;
}

}  // namespace

TFormArgs ParseFormArgs(const std::vector<std::string>& args) {
  TFormArgs parsed;
  // Help and version win wherever they stand, even as an option's value.
  for (const std::string& arg : args) {
    // Each round overwrites both fields, so returning at the first match is what keeps it, and no
    // more than one of them is set.
    parsed.Help = arg == "-h" || arg == "--help";
    parsed.Version = arg == "--version";
    if (parsed.Help || parsed.Version) return parsed;
  }
  std::vector<String> positional;
  TArgReader reader(args);
  std::string arg;
  bool isOption;
  std::optional<std::string> inlineValue;
  while (reader.Next(arg, isOption, inlineValue)) {
    if (!isOption)
      positional.push_back(Utf8ToString(arg));
    else if (arg == "-o")
      parsed.Output = ValueOf(reader, arg, inlineValue);
    else if (arg == "--offset")
      parsed.Offset = ByteOffset(ValueOf(reader, arg, inlineValue));
    else
      throw EUsageError(Utf8ToString("unknown option " + arg + (inlineValue ? "=" + *inlineValue : "")));
  }
  if (positional.size() != 2) throw EUsageError(u"expected a command and a file");
  parsed.Command = positional[0];
  parsed.File = positional[1];
  if (parsed.Command != u"totext" && parsed.Command != u"tobinary")
    throw EUsageError(u"unknown command " + parsed.Command);
  if (parsed.Command == u"tobinary" && !parsed.Output) throw EUsageError(u"tobinary needs -o OUT");
  // Presence counts, not the number: --offset 0 is refused here as well.
  if (parsed.Command == u"tobinary" && parsed.Offset) throw EUsageError(u"--offset is for totext");
  return parsed;
}

}  // namespace qk
