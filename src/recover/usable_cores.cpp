#include "recover/usable_cores.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace qk {

std::size_t UsableCores() {
  cpu_set_t cores;
  if (::sched_getaffinity(0, sizeof cores, &cores) == 0) {
    return static_cast<std::size_t>(CPU_COUNT(&cores));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace qk
