// How many threads a run can have at once: the cores the process may run
// on (taskset, a container's limit), not all the machine's.
#pragma once

#include <cstddef>

namespace qk {

std::size_t UsableCores();

}  // namespace qk
