/*
 * Packs key and value pairs into large blocks and reads them back through the place that Append
 * returns. Append measures the record, starts a new block if the last one lacks room, then writes
 * two varints and the characters; Record decodes the varints and returns a view into the block.
 * The view owns nothing, so it is valid until the blocks are freed.
 */
#include "recover/record_blocks.h"

#include "recover/huge_pages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

namespace qk {

namespace {

// Huge pages where the system grants them: a million records then cost a few
// dozen page faults instead of thousands.
constexpr std::size_t kBlockBytes = 2 << 20;

// Must agree with PutVarint, which checks no bounds: Append reserves room by this count.
std::size_t VarintSize(std::size_t value) {
  std::size_t size = 1;
  for (; value >= 0x80; value >>= 7) {
    ++size;
  }
  return size;
}

// Seven bits a byte, lowest first, the high bit meaning that more follow: 300 becomes 0xAC 0x02.
std::uint8_t* PutVarint(std::uint8_t* at, std::size_t value) {
  for (; value >= 0x80; value >>= 7) {
    *at++ = static_cast<std::uint8_t>(value | 0x80);
  }
  *at++ = static_cast<std::uint8_t>(value);
  return at;
}

const std::uint8_t* GetVarint(const std::uint8_t* at, std::size_t& value) {
  value = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t byte = *at++;
    // For 0xAC 0x02 this gives 0x2C, then adds 2 << 7: 44 + 256 = 300.
    value |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (byte < 0x80) {
      return at;
    }
  }
}

bool IsNarrow(StringView text) {
  return std::all_of(text.begin(), text.end(), [](Char c) { return c <= 0xFF; });
}

// With `wide` false each unit is cut to its low byte, so the caller must have checked the text
// with IsNarrow.
std::uint8_t* PutChars(std::uint8_t* at, StringView text, bool wide) {
  if (wide) {
    std::memcpy(at, text.data(), text.size() * sizeof(Char));
    return at + text.size() * sizeof(Char);
  }
  return std::copy(text.begin(), text.end(), at);
}

}  // namespace

void TRecordBlocks::TRecord::Read(std::size_t from, std::size_t length, String& out) const {
  out.resize(length);
  if (Wide) {
    std::memcpy(out.data(), Chars + from * sizeof(Char), length * sizeof(Char));
  } else {
    std::copy(Chars + from, Chars + from + length, out.begin());
  }
}

bool TRecordBlocks::TRecord::KeyEquals(StringView key) const {
  if (key.size() != KeyLength) {
    return false;
  }
  // The lengths are equal from here on, so neither comparison reads past the key's part of the
  // record.
  if (Wide) {
    return std::memcmp(Chars, key.data(), KeyLength * sizeof(Char)) == 0;
  }
  return std::equal(key.begin(), key.end(), Chars);
}

bool TRecordBlocks::TRecord::KeyEquals(const TRecord& other) const {
  if (other.KeyLength != KeyLength) {
    return false;
  }
  if (Wide == other.Wide) {
    return std::memcmp(Chars, other.Chars, KeyLength * (Wide ? sizeof(Char) : 1)) == 0;
  }
  // One record narrow, the other wide because of its text.
  const TRecord& wide = Wide ? *this : other;
  const TRecord& narrow = Wide ? other : *this;
  for (std::size_t i = 0; i < KeyLength; ++i) {
    Char unit;
    // Copied out because a wide record may start at an odd address.
    std::memcpy(&unit, wide.Chars + i * sizeof(Char), sizeof unit);
    if (unit != narrow.Chars[i]) {
      return false;
    }
  }
  return true;
}

// The blocks come from std::aligned_alloc, so they go back through std::free, not delete[].
void TRecordBlocks::TBlockFree::operator()(std::uint8_t* block) const { std::free(block); }

TRecordBlocks::TBlock TRecordBlocks::AllocateBlock(std::size_t bytes) {
  // std::aligned_alloc is given a multiple of the alignment: 2 MiB + 1 byte becomes 4 MiB.
  const std::size_t rounded = (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
  auto* block = static_cast<std::uint8_t*>(std::aligned_alloc(kBlockBytes, rounded));
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  AdviseHugePages(block, rounded);
  return TBlock(block);
}

TRecordBlocks::TPlace TRecordBlocks::Append(StringView key, StringView value) {
  const bool wide = !IsNarrow(key) || !IsNarrow(value);
  // The width flag takes the lowest bit: a key of 5 characters gives 10 when narrow, 11 when wide.
  const std::size_t keyAndWidth = key.size() << 1 | (wide ? 1 : 0);
  const std::size_t size = VarintSize(keyAndWidth) + VarintSize(value.size()) +
                           (key.size() + value.size()) * (wide ? sizeof(Char) : 1);
  if (FBlocks.empty() || FBlockCapacity - FBlockUsed < size) {
    // A record larger than a block gets a block of its own.
    FBlockCapacity = std::max(kBlockBytes, size);
    FBlocks.push_back(AllocateBlock(FBlockCapacity));
    FBlockUsed = 0;
  }
  // Block 3 at offset 0x40 gives 0x300000040.
  const TPlace place = static_cast<TPlace>(FBlocks.size() - 1) << 32 | FBlockUsed;
  std::uint8_t* at = FBlocks.back().get() + FBlockUsed;
  at = PutVarint(PutVarint(at, keyAndWidth), value.size());
  PutChars(PutChars(at, key, wide), value, wide);
  FBlockUsed += size;
  return place;
}

TRecordBlocks::TRecord TRecordBlocks::Record(TPlace place) const {
  const std::uint8_t* at = FBlocks[place >> 32].get() + (place & 0xFFFFFFFF);
  TRecord record{};
  std::size_t keyAndWidth = 0;
  at = GetVarint(GetVarint(at, keyAndWidth), record.ValueLength);
  record.Chars = at;
  record.KeyLength = keyAndWidth >> 1;
  record.Wide = (keyAndWidth & 1) != 0;
  return record;
}

TRecordBlocks::TPlace TRecordBlocks::Adopt(TRecordBlocks&& other) {
  // With 3 blocks here, the other's place 0x100000010 is found at 0x400000010 afterwards.
  const TPlace shift = static_cast<TPlace>(FBlocks.size()) << 32;
  if (!other.FBlocks.empty()) {
    FBlocks.insert(FBlocks.end(), std::make_move_iterator(other.FBlocks.begin()),
                   std::make_move_iterator(other.FBlocks.end()));
    // Appending goes on in the last adopted block; an empty `other` leaves the current block in
    // use.
    FBlockUsed = other.FBlockUsed;
    FBlockCapacity = other.FBlockCapacity;
  }
  other.Clear();
  return shift;
}

void TRecordBlocks::Clear() {
  FBlocks.clear();
  FBlockUsed = 0;
  FBlockCapacity = 0;
}

}  // namespace qk
