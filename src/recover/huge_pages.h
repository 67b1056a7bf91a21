// The text of a large source and the index of its recovery map take hundreds
// of megabytes that are then walked through or hit at random: huge pages save
// most of their page faults and TLB misses. Only advice: where the system
// ignores it, nothing changes.
#pragma once

#include <cstddef>

namespace qk {

// For the whole 2 MiB pages inside the range, which need not have been written.
void AdviseHugePages(void* data, std::size_t bytes);

}  // namespace qk
