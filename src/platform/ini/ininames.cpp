#include "platform/ini/ininames.h"

#include "platform/core/ansistrings.h"

namespace qk {

int CompareIniNames(StringView a, StringView b) { return AnsiCompareText(a, b); }

bool SameIniName(StringView a, StringView b) { return CompareIniNames(a, b) == 0; }

}  // namespace qk
