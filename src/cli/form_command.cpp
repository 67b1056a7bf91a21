/*
 * Runs qkform: the arguments are parsed, help or version is answered, and otherwise the whole
 * input file is read, converted in memory and written to OUT or the console. Failures travel as
 * exceptions up to RunFormCommand, which turns them into messages and exit statuses.
 */
#include "cli/form_command.h"

#include "cli/form_args.h"
#include "platform/core/exceptions.h"
#include "platform/core/utf.h"
#include "platform/core/version.h"
#include "platform/streams/atomicfile.h"
#include "platform/streams/componentstreams.h"
#include "platform/streams/textform.h"

#include <new>

namespace qk {

namespace {

String Decimal(std::size_t number) { return Utf8ToString(std::to_string(number)); }

std::string ToText(const std::string& bytes, const TFormArgs& args) {
  const std::size_t offset = args.Offset.value_or(0);
  // An offset equal to the size passes and leaves the converter an empty rest.
  if (offset > bytes.size())
    throw EReadError(u"Offset " + Decimal(offset) + u" is beyond the end of the file (" + Decimal(bytes.size()) +
                     u" bytes)");
  // Told no offset, a stream found further on is named rather than misread.
  if (!args.Offset)
    if (const std::size_t found = FindFormSignature(bytes); found != 0 && found != std::string_view::npos)
      throw EReadError(u"Invalid stream format: no TPF0 signature at offset 0; one starts at offset " +
                       Decimal(found) + u" (use --offset " + Decimal(found) + u")");
  TReadOnlyMemoryStream input(bytes);
  input.SetPosition(static_cast<std::int64_t>(offset));
  TMemoryStream output;
  ObjectBinaryToText(input, output);
  return std::string(output.Bytes());
}

std::string ToBinary(const std::string& bytes) {
  TReadOnlyMemoryStream input(bytes);
  TMemoryStream output;
  ObjectTextToBinary(input, output);
  return std::string(output.Bytes());
}

int Run(const TFormArgs& args, RecoverConsole& console) {
  const std::string input = ReadFileBytes(args.File);
  // The result is complete before anything is written, so a malformed stream or text leaves an
  // existing OUT as it was.
  const std::string result = args.Command == u"totext" ? ToText(input, args) : ToBinary(input);
  if (args.Output)
    WriteFileAtomically(*args.Output, result);
  else
    console.Out(result);
  return 0;
}

}  // namespace

int RunFormCommand(const std::vector<std::string>& args, RecoverConsole& console) {
  TFormArgs parsed;
  // EUsageError is an Exception too; a try block of its own keeps bad usage at status 2 with the
  // usage text, apart from the bad input below at 1.
  try {
    parsed = ParseFormArgs(args);
  } catch (const EUsageError& e) {
    console.Err("qkform: " + StringToUtf8(e.Message()) + "\n" + kFormUsage);
    return 2;
  }
  if (parsed.Help) {
    console.Out(kFormUsage);
    return 0;
  }
  if (parsed.Version) {
    console.Out("qkform " QK_VERSION_STRING "\n");
    return 0;
  }
  try {
    return Run(parsed, console);
  } catch (const Exception& e) {
    console.Err("qkform: " + StringToUtf8(parsed.File) + ": " + StringToUtf8(e.Message()) + "\n");
  } catch (const std::bad_alloc&) {
    console.Err("qkform: out of memory\n");
  }
  // Reached only from the two handlers above, since Run either returns 0 or throws.
  return 1;
}

}  // namespace qk
