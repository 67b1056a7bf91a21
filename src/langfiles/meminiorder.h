// The order of the store's section and key names, and putting a section's
// parsed lines into it at once.
#pragma once

#include "langfiles/memini.h"

#include <vector>

namespace qk {

// Every letter compared without regard to case (A to Z fold as CompareText
// folds them); independent of the process locale. <0, 0 or >0.
int CompareNames(StringView a, StringView b);

// Reorders lines given in text order as adding them one by one to a sorted
// key list would: by key and, among equal keys, from the last line to the
// first. Linear for lines already in strictly ascending order.
void OrderAsAdded(std::vector<TMemIniEntry::TKeyValue>& lines);

}  // namespace qk
