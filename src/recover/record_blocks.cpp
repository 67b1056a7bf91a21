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
// dozen page faults instead of thousands. The first blocks are smaller, so
// that the maps of many small sources take little memory and ask for no huge
// page (on a busy machine the system may stop to make one).
constexpr std::size_t kBlockBytes = 2 << 20;
constexpr std::size_t kFirstBlockBytes = 64 << 10;

// Must agree with PutVarint, which checks no bounds: Append reserves room by this count.
std::size_t VarintSize(std::size_t value) {
  std::size_t size = 1;
  for (; value >= 0x80; value >>= 7) {
    ++size;
  }
  return size;
}

// `value` in `width` bytes at least, padded with empty continuation bytes.
std::uint8_t* PutVarint(std::uint8_t* at, std::size_t value, std::size_t width = 1) {
  for (std::size_t written = 1; value >= 0x80 || written < width; value >>= 7, ++written) {
    *at++ = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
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

std::uint8_t* PutChars(std::uint8_t* at, StringView text, bool wide) {
  if (wide) {
    // An empty text may have no characters to point at: memcpy takes no null pointer.
    if (!text.empty()) std::memcpy(at, text.data(), text.size() * sizeof(Char));
    return at + text.size() * sizeof(Char);
  }
  return std::copy(text.begin(), text.end(), at);
}

// A record's header and characters: the owner (four bytes, so that a map
// taking over another's records can write its own), the key's length and
// width, the value's length.
struct TBody {
  std::size_t KeyAndWidth;
  bool Wide;
  std::uint32_t Owner;
  std::size_t Size;

  TBody(StringView key, StringView value, std::uint32_t owner)
      : KeyAndWidth(key.size() << 1 | (IsNarrow(key) && IsNarrow(value) ? 0 : 1)),
        Wide((KeyAndWidth & 1) != 0),
        Owner(owner),
        Size(sizeof(std::uint32_t) + VarintSize(KeyAndWidth) + VarintSize(value.size()) +
             (key.size() + value.size()) * (Wide ? sizeof(Char) : 1)) {}

  void Put(std::uint8_t* at, StringView key, StringView value) const {
    std::memcpy(at, &Owner, sizeof Owner);
    at = PutVarint(PutVarint(at + sizeof Owner, KeyAndWidth), value.size());
    PutChars(PutChars(at, key, Wide), value, Wide);
  }
};

// Slots are rounded up to eight bytes, the slot's size in front.
constexpr std::size_t kSlotGrain = 8;

struct TSlotSize {
  std::size_t Bytes;
  std::size_t HeaderBytes;
};

TSlotSize SlotSizeFor(std::size_t body) {
  for (std::size_t header = 1;; ++header) {
    const std::size_t bytes = (header + body + kSlotGrain - 1) / kSlotGrain * kSlotGrain;
    if (VarintSize(bytes) <= header) {
      return {bytes, header};
    }
  }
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

TRecordBlocks::TBlockMemory TRecordBlocks::AllocateBlock(std::size_t bytes) {
  if (bytes < kBlockBytes) {
    auto* block = static_cast<std::uint8_t*>(std::malloc(bytes));
    if (block == nullptr) {
      throw std::bad_alloc();
    }
    return TBlockMemory(block);
  }
  const std::size_t rounded = (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
  auto* block = static_cast<std::uint8_t*>(std::aligned_alloc(kBlockBytes, rounded));
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  AdviseHugePages(block, rounded);
  return TBlockMemory(block);
}

TRecordBlocks::TPlace TRecordBlocks::Reserve(std::size_t bytes) {
  if (FBlocks.empty() || FBlocks.back().Capacity - FBlocks.back().Used < bytes) {
    // Each block twice the one before up to the full size; a record larger than that gets a
    // block of its own.
    const std::size_t grown = FBlocks.empty() ? kFirstBlockBytes : std::min(kBlockBytes, 2 * FBlocks.back().Capacity);
    const std::size_t capacity = std::max(grown, bytes);
    FBlocks.push_back({AllocateBlock(capacity), 0, capacity});
  }
  TBlock& block = FBlocks.back();
  const TPlace place = static_cast<TPlace>(FBlocks.size() - 1) << 32 | block.Used;
  block.Used += bytes;
  FUsedBytes += bytes;
  return place;
}

std::size_t TRecordBlocks::ReadSlotSize(const std::uint8_t*& at) {
  std::size_t size = 0;
  at = GetVarint(at, size);
  return size;
}

std::uint32_t TRecordBlocks::OwnerAt(const std::uint8_t* body) {
  std::uint32_t owner;
  std::memcpy(&owner, body, sizeof owner);
  return owner;
}

void TRecordBlocks::SetOwner(TPlace place, std::uint32_t owner) {
  const std::uint8_t* body = Address(place);
  ReadSlotSize(body);
  std::memcpy(const_cast<std::uint8_t*>(body), &owner, sizeof owner);
}

TRecordBlocks::TPlace TRecordBlocks::Adopt(TRecordBlocks&& other) {
  const TPlace shift = static_cast<TPlace>(FBlocks.size()) << 32;
  // The maps of many small sources end with blocks half used: what they do not use goes back.
  for (TBlock& block : other.FBlocks) {
    if (block.Capacity - block.Used >= kFirstBlockBytes / 4) {
      if (auto* shrunk = static_cast<std::uint8_t*>(std::realloc(block.Memory.get(), std::max<std::size_t>(block.Used, 1)))) {
        block.Memory.release();
        block.Memory.reset(shrunk);
        block.Capacity = block.Used;
      }
    }
  }
  FBlocks.insert(FBlocks.end(), std::make_move_iterator(other.FBlocks.begin()),
                 std::make_move_iterator(other.FBlocks.end()));
  FUsedBytes += other.FUsedBytes;
  other.Clear();
  return shift;
}

TRecordBlocks::TPlace TRecordBlocks::Append(StringView key, StringView value, std::uint32_t owner) {
  const TBody body(key, value, owner);
  const TSlotSize slot = SlotSizeFor(body.Size);
  const TPlace place = Reserve(slot.Bytes);
  std::uint8_t* at = FBlocks.back().Memory.get() + (place & 0xFFFFFFFF);
  body.Put(PutVarint(at, slot.Bytes, slot.HeaderBytes), key, value);
  return place;
}

bool TRecordBlocks::Overwrite(TPlace place, StringView key, StringView value, std::uint32_t owner) {
  std::uint8_t* const start = FBlocks[place >> 32].Memory.get() + (place & 0xFFFFFFFF);
  const std::uint8_t* body = start;
  const std::size_t slot = ReadSlotSize(body);
  const auto header = static_cast<std::size_t>(body - start);
  const TBody fresh(key, value, owner);
  if (header + fresh.Size > slot) {
    return false;
  }
  fresh.Put(start + header, key, value);
  return true;
}

std::size_t TRecordBlocks::SlotBytes(TPlace place) const {
  const std::uint8_t* at = FBlocks[place >> 32].Memory.get() + (place & 0xFFFFFFFF);
  return ReadSlotSize(at);
}

TRecordBlocks::TRecord TRecordBlocks::Record(TPlace place) const {
  const std::uint8_t* at = FBlocks[place >> 32].Memory.get() + (place & 0xFFFFFFFF);
  ReadSlotSize(at);
  TRecord record{};
  std::size_t keyAndWidth = 0;
  at = GetVarint(GetVarint(at + sizeof(std::uint32_t), keyAndWidth), record.ValueLength);
  record.Chars = at;
  record.KeyLength = keyAndWidth >> 1;
  record.Wide = (keyAndWidth & 1) != 0;
  return record;
}

void TRecordBlocks::Clear() {
  FBlocks.clear();
  FUsedBytes = 0;
}

}  // namespace qk
