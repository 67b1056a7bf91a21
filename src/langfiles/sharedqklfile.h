// The parsed file of a whole-file load: while a dispatcher loads every
// container from one QKL file, or a container loads every list, the file is
// parsed once and each list reader takes it from here.
#pragma once

#include "langfiles/qkldocument.h"
#include "langfiles/sharedslot.h"

namespace qk {

// Held by the whole-file load for as long as its list readers read.
using TSharedQklFileScope = TSharedSlotScope<TQklDocument>;

// The file of the load under way, or nullptr.
inline TQklDocument* SharedQklFile() { return TSharedQklFileScope::Current(); }

}  // namespace qk
