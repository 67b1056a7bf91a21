// qkrecover: the string-recovery utility's command line, for build scripts and CI.
#include "cli/recover_command.h"

#include <cstdio>
#include <unistd.h>

namespace {

class TStdConsole : public qk::RecoverConsole {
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

}  // namespace

int main(int argc, char** argv) {
  TStdConsole console;
  const int status = qk::RunRecoverCommand(std::vector<std::string>(argv + 1, argv + argc), console);
  if (console.OutFailed()) {
    std::perror("qkrecover: cannot write the output");
    return 1;
  }
  return status;
}
