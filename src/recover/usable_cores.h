// How many threads a run can have at once: the cores the process may run
// on (taskset, a container's limit), not all the machine's; and a loop whose
// rounds run on threads of their own.
#pragma once

#include <cstddef>
#include <functional>

namespace qk {

// At least 1.
std::size_t UsableCores();

// Calls `round(i)` for every i below `count`, each on a thread of its own and
// the first on the calling thread, and returns once all have ended. A round
// for which no thread can be had runs on the calling thread. Where rounds
// throw, the exception of the first of them is thrown once all have ended.
void RunOnThreads(std::size_t count, const std::function<void(std::size_t)>& round);

}  // namespace qk
