/*
 * Shrinks a memory range to the 2 MiB pages lying wholly inside it and advises the kernel to use
 * huge pages there.
 */
#include "recover/huge_pages.h"

#include <cstdint>
#include <sys/mman.h>

namespace qk {

void AdviseHugePages(void* data, std::size_t bytes) {
  constexpr std::uintptr_t kHugePage = 2 << 20;
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (address + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (address + bytes) & ~(kHugePage - 1);
  // For 2 MiB starting at address 1 MiB, begin and end both come to 2 MiB: no whole page, so no
  // call.
  if (end > begin) {
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
}

}  // namespace qk
