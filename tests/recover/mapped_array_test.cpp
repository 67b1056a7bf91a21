// A mapped array keeps growing where the system refuses to move its mapping
// as one piece: once a mapping is cut in parts of different kinds (advice for
// huge pages given to a part of it did that), remapping it fails, which the
// array must not take for a lack of memory.
#include "recover/mapped_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace qk {
namespace {

TEST(MappedArray, GrowsWhenItsMappingIsInParts) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  TMappedArray<std::uint64_t> values;
  std::uint64_t next = 0;
  for (int cut = 0; cut < 3; ++cut) {
    const std::size_t filled = values.size() * sizeof(std::uint64_t);
    while (values.size() * sizeof(std::uint64_t) < filled + 3 * page || values.size() % (page / 8) != 1) {
      values.push_back(next++);
    }
    // Advice for one page in the middle makes it a mapping of its own.
    auto* middle =
        reinterpret_cast<std::uint8_t*>(values.data()) + values.size() * sizeof(std::uint64_t) / 2 / page * page;
    ASSERT_EQ(::madvise(middle, page, MADV_RANDOM), 0);
    for (const std::size_t target = 4 * values.size(); values.size() < target;) {
      values.push_back(next++);
    }
  }
  ASSERT_EQ(values.size(), next);
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(values[i], i);
  }
}

}  // namespace
}  // namespace qk
