// The console of the command-line programs: standard output and standard
// error, remembering whether writing the output failed.
#pragma once

#include "cli/recover_command.h"

#include <cstdio>
#include <unistd.h>

namespace qk {

class TStdConsole : public RecoverConsole {
public:
  void Out(std::string_view text) override { FOutFailed |= std::fwrite(text.data(), 1, text.size(), stdout) != text.size(); }
  void Err(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  }
  bool ErrIsTerminal() const override { return ::isatty(STDERR_FILENO) == 1; }
  bool OutFailed() { return std::fflush(stdout) != 0 || FOutFailed; }

private:
  bool FOutFailed = false;
};

}  // namespace qk
