#include "recover/usable_cores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace qk {
namespace {

// Every round runs once, whatever the others do; a round's exception reaches
// the caller (it would end the process on a thread of its own), the first
// round's where several throw.
TEST(RunOnThreads, RunsEveryRoundAndHandsOnTheFirstFailure) {
  for (const std::size_t count : {0u, 1u, 5u}) {
    std::vector<std::atomic<int>> runs(count);
    RunOnThreads(count, [&](std::size_t i) { ++runs[i]; });
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(runs[i], 1) << i << " of " << count;
    }
  }
  std::vector<std::atomic<int>> runs(6);
  try {
    RunOnThreads(runs.size(), [&](std::size_t i) {
      ++runs[i];
      if (i == 2 || i == 4) {
        throw std::runtime_error("round " + std::to_string(i));
      }
    });
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "round 2");
  }
  for (const std::atomic<int>& run : runs) {
    EXPECT_EQ(run, 1);
  }
}

}  // namespace
}  // namespace qk
