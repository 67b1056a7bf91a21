// The order of a section's key lines in the store, found at once for a
// whole parsed section: by name (CompareIniNames) and, among equal names,
// from the last line to the first, as adding the lines one by one to the
// sorted key list would place them.
//
// Sorting a large section compares keys that share long prefixes and lie
// all over the text, so names are ordered in passes over small items: each
// holds eight folded ASCII units of its key from the current depth, and the
// items are sorted by those (radix sort); groups that agree in them go on
// eight units deeper. Keys with units outside ASCII, where folding is not
// one unit to one unit, and names that are equal are ordered by full
// comparison. The work grows with the units that tell the keys apart, not
// with n log n comparisons of whole keys.
#pragma once

#include "platform/core/string.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qk {

// Keys as units of the file's text: UTF-16 units, or bytes (each byte one
// character, or UTF-8). compare orders two keys as CompareIniNames orders
// their texts; it is asked only where an ASCII unit is not the answer.
template <class Unit>
using TNameCompare = int (*)(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b);

// The line numbers (indexes into keys) in the store's order; empty when the
// keys ascend strictly already, so that the lines stand in that order.
template <class Unit>
std::vector<std::uint32_t> StoreOrderOfNames(const std::vector<std::basic_string_view<Unit>>& keys,
                                             TNameCompare<Unit> compare);

}  // namespace qk
