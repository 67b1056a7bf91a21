// qkrecover: the string-recovery utility's command line, for build scripts and CI.
#include "cli/recover_command.h"
#include "cli/stdconsole.h"

int main(int argc, char** argv) {
  qk::TStdConsole console;
  const int status = qk::RunRecoverCommand(std::vector<std::string>(argv + 1, argv + argc), console);
  if (console.OutFailed()) {
    std::perror("qkrecover: cannot write the output");
    return 1;
  }
  return status;
}
