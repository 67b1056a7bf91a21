// qklang: the language files of a program read, printed and converted from
// the command line, for build scripts and translators.
#include "cli/lang_command.h"
#include "cli/stdconsole.h"

int main(int argc, char** argv) {
  qk::TStdConsole console;
  const int status = qk::RunLangCommand(std::vector<std::string>(argv + 1, argv + argc), console);
  if (console.OutFailed()) {
    std::perror("qklang: cannot write the output");
    return 1;
  }
  return status;
}
