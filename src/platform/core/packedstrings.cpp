/*
 * Packs texts behind small headers into shared blocks and reads them back as UTF-16. Add picks the
 * character width, Allocate finds the room, and Store writes header and characters; the reading
 * functions rely on that header alone. Release only moves a block text's bytes from the used to
 * the unused count, while a large text is freed at once.
 */
#include "platform/core/packedstrings.h"

#include <algorithm>
#include <cstring>

namespace qk {

namespace {

constexpr size_t kFirstBlock = 256;
constexpr size_t kLargestBlock = 64 * 1024;
// Texts above this are allocated on their own, and freed when released.
constexpr size_t kOwnAbove = kLargestBlock / 4;

}  // namespace

// Room of a text, rounded to the headers' alignment.
size_t TPackedStrings::Room(size_t length, bool narrow) {
  // Five wide characters take 4 + 10 = 14 bytes, rounded up to 16. Release computes the room again
  // from the header, so both must agree for the counts to balance.
  return (HeaderSize(length) + length * (narrow ? 1 : 2) + 3) & ~size_t{3};
}

TPackedStrings::~TPackedStrings() { Clear(); }

size_t TPackedStrings::LongLength(THandle handle) {
  std::uint64_t length;
  std::memcpy(&length, handle + 4, 8);
  return static_cast<size_t>(length);
}

String TPackedStrings::Text(THandle handle) {
  String text;
  AssignTo(text, handle);
  return text;
}

void TPackedStrings::AssignTo(String& out, THandle handle) {
  const size_t length = Length(handle);
  out.resize(length);
  if (length == 0) return;
  const std::byte* characters = Characters(handle, length);
  if (!(Header(handle) & kNarrow)) {
    std::memcpy(out.data(), characters, length * 2);
    return;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(characters);
  // Read as unsigned char, so that 0x80 to 0xFF widen to the same character.
  std::copy(bytes, bytes + length, out.begin());
}

std::byte* TPackedStrings::Allocate(size_t size, bool& own) {
  own = size > kOwnAbove;
  if (own) {
    std::byte* at = new std::byte[size];
    try {
      // FOwn is the only record that this allocation must be deleted, hence the cleanup if the
      // insert throws.
      FOwn.insert(at);
    } catch (...) {
      delete[] at;
      throw;
    }
    return at;
  }
  // What is left of the old block is abandoned. Block sizes run 256, 512, 1024 and so on to 65536,
  // or go straight to size when that is larger.
  if (size > FLeft) {
    // Blocks grow with the texts, so that a short list holds little.
    FBlockSize = std::max(size, FBlocks.empty() ? kFirstBlock : std::min(kLargestBlock, 2 * FBlockSize));
    FBlocks.reserve(FBlocks.size() + 1);
    FBlocks.push_back(std::make_unique_for_overwrite<std::byte[]>(FBlockSize));
    FNext = FBlocks.back().get();
    FLeft = FBlockSize;
  }
  std::byte* at = FNext;
  FNext += size;
  FLeft -= size;
  FUsed += size;
  return at;
}

TPackedStrings::THandle TPackedStrings::Add(StringView text) {
  if (text.empty()) return nullptr;
  // Short texts, the names lookups compare most, stay two bytes a character
  // and are compared where they lie; one byte each would save them little.
  constexpr size_t kNarrowFrom = 16;
  Char any = 0;
  // The OR of all characters stays below 0x100 only if each of them does.
  for (const Char c : text) any |= c;
  const bool narrow = any < 0x100 && text.size() >= kNarrowFrom;
  bool own = false;
  std::byte* at = Allocate(Room(text.size(), narrow), own);
  return Store(text, at, narrow, own);
}

TPackedStrings::THandle TPackedStrings::Store(StringView text, std::byte* at, bool narrow, bool own) {
  const size_t length = text.size();
  const std::uint32_t flags = (narrow ? kNarrow : 0) | (own ? kOwn : 0);
  // The length sits above the two flag bits: 20 narrow characters in a block give 20 * 4 + 1 = 81.
  // Lengths from kLongLength up store that value as a mark, and the real length follows.
  const std::uint32_t header = static_cast<std::uint32_t>(std::min<size_t>(length, kLongLength)) << 2 | flags;
  std::memcpy(at, &header, 4);
  if (length >= kLongLength) {
    const std::uint64_t longLength = length;
    std::memcpy(at + 4, &longLength, 8);
  }
  std::byte* characters = at + HeaderSize(length);
  if (narrow)
    std::transform(text.begin(), text.end(), reinterpret_cast<unsigned char*>(characters),
                   [](Char c) { return static_cast<unsigned char>(c); });
  else
    std::memcpy(characters, text.data(), length * 2);
  return at;
}

// Release a handle once only: a second call would count its room twice, or delete a large text
// again.
void TPackedStrings::Release(THandle handle) {
  if (!handle) return;
  if (Header(handle) & kOwn) {
    FOwn.erase(handle);
    delete[] handle;
    return;
  }
  const size_t room = Room(Length(handle), (Header(handle) & kNarrow));
  FUsed -= room;
  FUnused += room;
}

// Every handle given out becomes invalid. With FLeft at 0 and no blocks, the next Add starts again
// from the smallest block size.
void TPackedStrings::Clear() {
  for (const std::byte* own : FOwn) delete[] own;
  FOwn.clear();
  FBlocks.clear();
  FNext = nullptr;
  FLeft = 0;
  FBlockSize = 0;
  FUsed = 0;
  FUnused = 0;
}

}  // namespace qk
