#include "recover/usable_cores.h"

#include <algorithm>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

namespace qk {

std::size_t UsableCores() {
  cpu_set_t cores;
  if (::sched_getaffinity(0, sizeof cores, &cores) == 0) {
    return static_cast<std::size_t>(CPU_COUNT(&cores));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

void RunOnThreads(std::size_t count, const std::function<void(std::size_t)>& round) {
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < count; ++i) {
    try {
      threads.emplace_back(round, i);
    } catch (const std::system_error&) {
      round(i);
    }
  }
  if (count > 0) {
    round(0);
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
}

}  // namespace qk
