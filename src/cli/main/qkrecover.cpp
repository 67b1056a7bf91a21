// qkrecover: the string-recovery utility's command line, for build scripts and CI.
#include "cli/recover_command.h"
#include "cli/stdconsole.h"

int main(int argc, char** argv) { return qk::RunOnStdConsole("qkrecover", qk::RunRecoverCommand, argc, argv); }
