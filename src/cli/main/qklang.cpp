// qklang: the language files of a program read, printed and converted from
// the command line, for build scripts and translators.
#include "cli/lang_command.h"
#include "cli/stdconsole.h"

int main(int argc, char** argv) { return qk::RunOnStdConsole("qklang", qk::RunLangCommand, argc, argv); }
