// Where the utility keeps its per-user settings: an INI file shared with the
// suite's other tools, each in a section of its own.
#pragma once

#include "platform/core/string.h"

namespace qk {

class TIniFile;

// $XDG_CONFIG_HOME/Brelmark/TqkLang.ini, with ~/.config when the variable
// is unset or not an absolute path.
String SettingsFileName();

// Writes a value so that it reads back as itself: the reader trims blanks
// and takes one pair of enclosing quotes away, so a value that starts or
// ends with either is written inside a pair of double quotes.
void WriteSettingString(TIniFile& file, StringView section, StringView ident, const String& value);

}  // namespace qk
