// A growing array of plain values in memory mapped for it alone. Growing
// moves the mapping (mremap), never the values, and the system hands out
// pages only as the array fills them, huge ones where it grants them. For the
// arrays of a large recovery, which std::vector would copy at every doubling
// and so fault in twice over. Where the system will not move the mapping as
// one piece, the values are copied into a new one: growing fails only for
// want of memory.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace qk {

// The untyped part: a mapping of `Capacity` bytes, zero-filled by the system.
class TMappedBytes {
public:
  TMappedBytes() = default;
  // Maps at least `bytes`; raises std::bad_alloc.
  explicit TMappedBytes(std::size_t bytes) { Reserve(bytes, 0); }
  ~TMappedBytes();
  // Moving hands the mapping over, never its bytes.
  TMappedBytes(TMappedBytes&& other) noexcept
      : FData(std::exchange(other.FData, nullptr)), FCapacity(std::exchange(other.FCapacity, 0)) {}
  TMappedBytes& operator=(TMappedBytes&& other) noexcept {
    std::swap(FData, other.FData);
    std::swap(FCapacity, other.FCapacity);
    return *this;
  }

  // Data, the mapping (nullptr before the first Reserve), and Capacity,
  // its size in bytes.
  void* Data() const { return FData; }
  std::size_t Capacity() const { return FCapacity; }
  // At least `bytes`, keeping the first `used`; raises std::bad_alloc.
  void Reserve(std::size_t bytes, std::size_t used);

private:
  void* FData = nullptr;
  std::size_t FCapacity = 0;
};

// The entries of the recovery map and of a shard's places: a std::vector-like
// array of trivially copyable values that a million pushes grow in place.
template <class T>
class TMappedArray {
  static_assert(std::is_trivially_copyable_v<T>);

public:
  TMappedArray() = default;
  // `count` values, each zero.
  explicit TMappedArray(std::size_t count) : FBytes(count * sizeof(T)), FSize(count) {}
  TMappedArray(TMappedArray&& other) noexcept
      : FBytes(std::move(other.FBytes)), FSize(std::exchange(other.FSize, 0)) {}
  TMappedArray& operator=(TMappedArray&& other) noexcept {
    FBytes = std::move(other.FBytes);
    std::swap(FSize, other.FSize);
    return *this;
  }

  // Grows the mapping when full; raises std::bad_alloc.
  void push_back(const T& value) {
    if ((FSize + 1) * sizeof(T) > FBytes.Capacity()) {
      FBytes.Reserve((FSize + 1) * sizeof(T), FSize * sizeof(T));
    }
    data()[FSize++] = value;
  }
  // Keeps the first `count` values.
  void Truncate(std::size_t count) { FSize = count < FSize ? count : FSize; }
  void clear() { FSize = 0; }

  // As std::vector's; indices are not checked.
  T* data() { return static_cast<T*>(FBytes.Data()); }
  const T* data() const { return static_cast<const T*>(FBytes.Data()); }
  std::size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T* begin() { return data(); }
  T* end() { return data() + FSize; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + FSize; }

private:
  TMappedBytes FBytes;
  std::size_t FSize = 0;
};

}  // namespace qk
