/*
 * Keeps one anonymous mapping that grows by doubling from a single page and is unmapped by the
 * destructor.
 */
#include "recover/mapped_array.h"

#include "recover/huge_pages.h"

#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace qk {

TMappedBytes::~TMappedBytes() {
  if (FData != nullptr) {
    ::munmap(FData, FCapacity);
  }
}

void TMappedBytes::Reserve(std::size_t bytes) {
  if (bytes <= FCapacity) {
    return;
  }
  static const auto kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::size_t capacity = FCapacity == 0 ? kPage : FCapacity;
  // With 4096-byte pages, a first request for 10000 bytes maps 16384.
  while (capacity < bytes) {
    capacity *= 2;
  }
  void* data = FData == nullptr
                   ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                   : ::mremap(FData, FCapacity, capacity, MREMAP_MAYMOVE);
  // The members change after this test, so a failed growth leaves the old mapping in place and
  // owned.
  if (data == MAP_FAILED) {
    throw std::bad_alloc();
  }
  FData = data;
  FCapacity = capacity;
  AdviseHugePages(FData, FCapacity);
}

}  // namespace qk
