// qkform's work from the command line to the exit status: form streams
// converted between the binary and the text form format, for people who
// inspect form resources and language-file records.
#pragma once

#include "cli/recover_command.h"

#include <string>
#include <vector>

namespace qk {

// `args` without the program name. Returns 0 when done, 1 on bad input (an
// unreadable file, a malformed stream or text: the message, naming the
// file, goes to the console's error stream) and 2 on bad usage.
int RunFormCommand(const std::vector<std::string>& args, RecoverConsole& console);

}  // namespace qk
