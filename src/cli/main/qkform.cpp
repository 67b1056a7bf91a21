// qkform: converts form streams between the binary and the text form
// format, for people who inspect form resources and language-file records.
#include "cli/form_command.h"
#include "cli/stdconsole.h"

int main(int argc, char** argv) { return qk::RunOnStdConsole("qkform", qk::RunFormCommand, argc, argv); }
