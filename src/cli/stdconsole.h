// The console of the command-line programs: standard output and standard
// error, remembering whether writing the output failed.
#pragma once

#include "cli/recover_command.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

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

// A program's main: its command run on the standard console. Output that
// could not be written whole is a failure, whatever the command returned.
inline int RunOnStdConsole(const char* program, int (*command)(const std::vector<std::string>&, RecoverConsole&),
                           int argc, char** argv) {
  TStdConsole console;
  const int status = command(std::vector<std::string>(argv + 1, argv + argc), console);
  if (console.OutFailed()) {
    std::perror((std::string(program) + ": cannot write the output").c_str());
    return 1;
  }
  return status;
}

}  // namespace qk
