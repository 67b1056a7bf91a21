// Choices the main window makes before a run, shared with the command line.
#pragma once

#include "platform/core/string.h"

#include <vector>

namespace qk {

// The names of the translation container's text lookup methods, in the order
// the window lists them: GetText, GetTextOrDefault, GetTextC, ...
const std::vector<String>& DefaultReplacementMethods();

// A ".pas" or ".dpr" file (in any case) is Pascal; anything else is C++.
bool IsPascalSourceName(StringView fileName);

}  // namespace qk
