// qkform: converts form streams between the binary and the text form
// format, for people who inspect form resources and language-file records.
//
//   qkform totext FILE [--offset N] [-o OUT]   binary (TPF0...) to text
//   qkform tobinary FILE -o OUT                text to binary
//
// Exit status: 0 done, 1 bad input (unreadable file, malformed stream or
// text), 2 bad usage.
#include "cli/stdconsole.h"
#include "platform/core/exceptions.h"
#include "platform/core/utf.h"
#include "platform/core/version.h"
#include "platform/streams/atomicfile.h"
#include "platform/streams/componentstreams.h"
#include "platform/streams/textform.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qk;

constexpr const char* Usage =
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

struct TOptions {
  std::string Command;
  std::string File;
  std::optional<std::string> Output;
  std::optional<std::size_t> Offset;
};

class EUsage : public std::exception {
public:
  explicit EUsage(std::string message) : FMessage(std::move(message)) {}
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

TOptions ParseArguments(const std::vector<std::string>& args) {
  TOptions options;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw EUsage(arg + " needs a value");
      return args[++i];
    };
    if (arg == "-o") {
      options.Output = value();
    } else if (arg == "--offset") {
      const std::string& text = value();
      std::size_t offset = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), offset);
      if (error != std::errc() || end != text.data() + text.size())
        throw EUsage("--offset needs a number of bytes, not '" + text + "'");
      options.Offset = offset;
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw EUsage("unknown option " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) throw EUsage("expected a command and a file");
  options.Command = positional[0];
  options.File = positional[1];
  if (options.Command != "totext" && options.Command != "tobinary")
    throw EUsage("unknown command " + options.Command);
  if (options.Command == "tobinary" && !options.Output) throw EUsage("tobinary needs -o OUT");
  if (options.Command == "tobinary" && options.Offset) throw EUsage("--offset is for totext");
  return options;
}

std::string ToText(const std::string& bytes, const TOptions& options) {
  const std::size_t offset = options.Offset.value_or(0);
  if (offset > bytes.size())
    throw EReadError(u"Offset " + Utf8ToString(std::to_string(offset)) + u" is beyond the end of the file (" +
                     Utf8ToString(std::to_string(bytes.size())) + u" bytes)");
  if (!options.Offset && FindFormSignature(bytes) != 0) {
    const std::size_t found = FindFormSignature(bytes);
    if (found != std::string_view::npos)
      throw EReadError(u"Invalid stream format: no TPF0 signature at offset 0; one starts at offset " +
                       Utf8ToString(std::to_string(found)) + u" (use --offset " +
                       Utf8ToString(std::to_string(found)) + u")");
  }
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

int Run(const TOptions& options, TStdConsole& console) {
  try {
    const std::string input = ReadFileBytes(Utf8ToString(options.File));
    const std::string result = options.Command == "totext" ? ToText(input, options) : ToBinary(input);
    if (options.Output) {
      WriteFileAtomically(Utf8ToString(*options.Output), result);
    } else {
      console.Out(result);
    }
    return 0;
  } catch (const Exception& e) {
    console.Err("qkform: " + options.File + ": " + e.what() + "\n");
  } catch (const std::bad_alloc&) {
    console.Err("qkform: out of memory\n");
  }
  return 1;
}

int Run(const std::vector<std::string>& args, TStdConsole& console) {
  for (const std::string& arg : args)
    if (arg == "-h" || arg == "--help") {
      console.Out(Usage);
      return 0;
    } else if (arg == "--version") {
      console.Out("qkform " QK_VERSION_STRING "\n");
      return 0;
    }
  TOptions options;
  try {
    options = ParseArguments(args);
  } catch (const EUsage& e) {
    console.Err(std::string("qkform: ") + e.what() + "\n" + Usage);
    return 2;
  }
  return Run(options, console);
}

}  // namespace

int main(int argc, char** argv) {
  TStdConsole console;
  const int status = Run(std::vector<std::string>(argv + 1, argv + argc), console);
  if (console.OutFailed()) {
    std::perror("qkform: cannot write the output");
    return 1;
  }
  return status;
}
