// Where the utility keeps its per-user settings: an INI file shared with the
// suite's other tools, each in a section of its own.
#pragma once

#include "platform/core/string.h"

namespace qk {

// $XDG_CONFIG_HOME/Brelmark/TqkLang.ini, with ~/.config when the variable
// is unset or not an absolute path.
String SettingsFileName();

}  // namespace qk
