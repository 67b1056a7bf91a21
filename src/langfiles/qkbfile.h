// QKB binary language files: the complete translation state of one or more
// containers, one record per owner form class, each record the container in
// the binary form format.
#pragma once

#include "platform/core/string.h"

namespace qk {

// A file is a QKB file by its extension alone: ".qkb" in any letter case.
bool IsQKBFileName(StringView fileName);

}  // namespace qk
