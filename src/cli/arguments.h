// Reading a command line: positional arguments, options whose value follows
// as the next argument or after "=", and "--" ending the options.
#pragma once

#include "platform/core/exceptions.h"

#include <optional>
#include <string>
#include <vector>

namespace qk {

// Bad usage: an unknown option, a missing value, a missing argument.
class EUsageError : public Exception {
public:
  using Exception::Exception;
};

class TArgReader {
public:
  explicit TArgReader(const std::vector<std::string>& args) : FArgs(args) {}

  // Takes the next argument; false at the end. An option comes with its
  // name in `arg`, isOption set and the value written after "=" in it.
  bool Next(std::string& arg, bool& isOption, std::optional<std::string>& inlineValue);
  // The option's value: the one after "=", or the next argument.
  String ValueOf(const std::string& option, const std::optional<std::string>& inlineValue);
  // The same, or nothing at the end, for a program with its own wording.
  std::optional<String> TakeValue(const std::optional<std::string>& inlineValue);

private:
  bool AtEnd() const { return FIndex >= FArgs.size(); }

  const std::vector<std::string>& FArgs;
  std::size_t FIndex = 0;
  bool FOptionsEnded = false;
};

// Refuses a value given to an option that takes none.
void NoValue(const std::string& option, const std::optional<std::string>& inlineValue);

// The first of `inputs` that `output` names, by the same name or through another
// name of the same file (a link, "./"): writing it would replace what the
// command reads. None when the output is a file of its own or does not exist yet.
std::optional<String> InputNamedBy(const String& output, const std::vector<String>& inputs);

}  // namespace qk
