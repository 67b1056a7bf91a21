// The utility's user guide: an HTML file shipped with the program, shown by
// the desktop's default viewer.
#pragma once

#include "platform/core/string.h"

namespace qk {

// The guide next to the executable (a build tree), else where installing
// puts it (<prefix>/share/doc/qklang beside <prefix>/bin); the first of
// them when neither exists.
String HelpFileName();

// Opens the application's help file at its start. Raises Exception "Cannot
// open the help file "%s"" when it is missing or nothing can show it.
void ShowHelpContents();

}  // namespace qk
