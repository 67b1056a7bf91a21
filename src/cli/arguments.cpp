/*
 * Walks a command line with one index that Next, ValueOf and TakeValue share: the caller must ask
 * for an option's value before calling Next again, or a value written as its own argument comes
 * back as the next argument. The free functions refuse unwanted values and find an output that is
 * also an input.
 */
#include "cli/arguments.h"

#include "platform/core/utf.h"

#include <filesystem>
#include <system_error>

namespace qk {

bool TArgReader::Next(std::string& arg, bool& isOption, std::optional<std::string>& inlineValue) {
  inlineValue.reset();
  if (AtEnd()) return false;
  arg = FArgs[FIndex++];
  if (!FOptionsEnded && arg == "--") {
    FOptionsEnded = true;
    return Next(arg, isOption, inlineValue);
  }
  isOption = !FOptionsEnded && arg.size() >= 2 && arg[0] == '-';
  if (isOption && arg.compare(0, 2, "--") == 0 && arg.find('=') != std::string::npos) {
    // Cut at the first "=", and the value is taken before the name is shortened: --owner=a=b gives
    // --owner and a=b. A short option such as -o=x stays whole.
    inlineValue = arg.substr(arg.find('=') + 1);
    arg = arg.substr(0, arg.find('='));
  }
  return true;
}

String TArgReader::ValueOf(const std::string& option, const std::optional<std::string>& inlineValue) {
  std::optional<String> value = TakeValue(inlineValue);
  if (!value) throw EUsageError(Utf8ToString("option '" + option + "' needs a value"));
  return *std::move(value);
}

std::optional<String> TArgReader::TakeValue(const std::optional<std::string>& inlineValue) {
  if (inlineValue) return Utf8ToString(*inlineValue);
  if (AtEnd()) return std::nullopt;
  return Utf8ToString(FArgs[FIndex++]);
}

void NoValue(const std::string& option, const std::optional<std::string>& inlineValue) {
  if (inlineValue) throw EUsageError(Utf8ToString("option '" + option + "' takes no value"));
}

std::optional<String> InputNamedBy(const String& output, const std::vector<String>& inputs) {
  for (const String& input : inputs) {
    std::error_code error;
    // The error_code form returns false for a file that does not exist yet instead of throwing.
    if (input == output || std::filesystem::equivalent(StringToUtf8(input), StringToUtf8(output), error))
      return input;
  }
  return std::nullopt;
}

}  // namespace qk
