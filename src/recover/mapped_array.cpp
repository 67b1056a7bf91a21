#include "recover/mapped_array.h"

#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace qk {

TMappedBytes::~TMappedBytes() {
  if (FData != nullptr) {
    ::munmap(FData, FCapacity);
  }
}

namespace {

void* MapPages(std::size_t bytes) {
  void* data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) {
    throw std::bad_alloc();
  }
  // Advice for the whole mapping, never a part: a part would become a mapping of its own, and
  // a mapping in parts cannot be moved by mremap.
  ::madvise(data, bytes, MADV_HUGEPAGE);
  return data;
}

}  // namespace

void TMappedBytes::Reserve(std::size_t bytes, std::size_t used) {
  if (bytes <= FCapacity) {
    return;
  }
  static const auto kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::size_t capacity = FCapacity == 0 ? kPage : FCapacity;
  while (capacity < bytes) {
    capacity *= 2;
  }
  void* data = FData == nullptr ? MAP_FAILED : ::mremap(FData, FCapacity, capacity, MREMAP_MAYMOVE);
  if (data == MAP_FAILED) {
    data = MapPages(capacity);
    if (FData != nullptr) {
      std::memcpy(data, FData, used);
      ::munmap(FData, FCapacity);
    }
  }
  FData = data;
  FCapacity = capacity;
}

}  // namespace qk
