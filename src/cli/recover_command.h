// qkrecover's work from the parsed command line to the exit status, on a
// console that tests can stand in for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qk {

class RecoverConsole {
public:
  virtual ~RecoverConsole() = default;
  virtual void Out(std::string_view text) = 0;
  virtual void Err(std::string_view text) = 0;
  virtual bool ErrIsTerminal() const = 0;
};

// `args` without the program name. Returns 0 on success (also when nothing is
// found), 1 on an error, whose message goes to the console's error stream,
// and 2 on bad usage.
int RunRecoverCommand(const std::vector<std::string>& args, RecoverConsole& console);

}  // namespace qk
