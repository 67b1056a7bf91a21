// qklang's work from the command line to the exit status: the language
// files of a program read, printed and converted without a line of code.
#pragma once

#include "cli/recover_command.h"

#include <string>
#include <vector>

namespace qk {

// `args` without the program name. Returns 0 on success, 1 on bad input (the
// message, naming the file, goes to the console's error stream) and 2 on
// bad usage.
int RunLangCommand(const std::vector<std::string>& args, RecoverConsole& console);

}  // namespace qk
