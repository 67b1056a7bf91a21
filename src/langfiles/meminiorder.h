// Putting a section's parsed lines into the order of the store's key names
// (CompareIniNames) at once.
#pragma once

#include "langfiles/memini.h"

#include <vector>

namespace qk {

// Reorders lines given in text order as adding them one by one to a sorted
// key list would: by key and, among equal keys, from the last line to the
// first. Linear for lines already in strictly ascending order.
void OrderAsAdded(std::vector<TMemIniEntry::TKeyValue>& lines);

}  // namespace qk
