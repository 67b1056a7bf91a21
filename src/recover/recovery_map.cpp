#include "recover/recovery_map.h"

#include "recover/huge_pages.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>
#include <cstring>
#include <functional>
#include <utility>

namespace qk {

namespace {

// Huge pages where the system grants them: a million entries then cost a few
// dozen page faults instead of thousands.
constexpr std::size_t kBlockBytes = 2 << 20;

std::size_t VarintSize(std::size_t value) {
  std::size_t size = 1;
  for (; value >= 0x80; value >>= 7) {
    ++size;
  }
  return size;
}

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
    std::memcpy(at, text.data(), text.size() * sizeof(Char));
    return at + text.size() * sizeof(Char);
  }
  return std::copy(text.begin(), text.end(), at);
}

}  // namespace

void TRecoveryMap::TBlockFree::operator()(std::uint8_t* block) const { std::free(block); }

TRecoveryMap::TBlock TRecoveryMap::AllocateBlock(std::size_t bytes) {
  const std::size_t rounded = (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
  auto* block = static_cast<std::uint8_t*>(std::aligned_alloc(kBlockBytes, rounded));
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  AdviseHugePages(block, rounded);
  return TBlock(block);
}

// An entry as stored: its characters, the ID's first.
struct TRecoveryMap::TRecord : TStoredEntry {

  void Read(std::size_t from, std::size_t length, String& out) const {
    out.resize(length);
    if (Wide) {
      std::memcpy(out.data(), Chars + from * sizeof(Char), length * sizeof(Char));
    } else {
      std::copy(Chars + from, Chars + from + length, out.begin());
    }
  }

  bool KeyEquals(StringView key) const {
    if (key.size() != KeyLength) {
      return false;
    }
    if (Wide) {
      return std::memcmp(Chars, key.data(), KeyLength * sizeof(Char)) == 0;
    }
    return std::equal(key.begin(), key.end(), Chars);
  }
};

void TRecoveryMap::Clear() {
  FEntries.clear();
  FSlots.reset();
  FSlotCount = 0;
  FSlotShift = 32;
  FBlocks.clear();
  FBlockUsed = 0;
  FBlockCapacity = 0;
}

TRecoveryMap::TRecord TRecoveryMap::RecordOf(std::size_t index) const {
  const TPlace place = FEntries[index];
  const std::uint8_t* at = FBlocks[place >> 32].get() + (place & 0xFFFFFFFF);
  TRecord record{};
  std::size_t keyAndWidth = 0;
  at = GetVarint(GetVarint(at, keyAndWidth), record.ValueLength);
  record.Chars = at;
  record.KeyLength = keyAndWidth >> 1;
  record.Wide = (keyAndWidth & 1) != 0;
  return record;
}

TRecoveryMap::TStoredEntry TRecoveryMap::Stored(std::size_t index) const { return RecordOf(index); }

TRecoveryMap::TEntry TRecoveryMap::Entry(std::size_t index) const {
  TEntry entry;
  ReadEntry(index, entry.Key, entry.Value);
  return entry;
}

String TRecoveryMap::Key(std::size_t index) const {
  const TRecord record = RecordOf(index);
  String key;
  record.Read(0, record.KeyLength, key);
  return key;
}

String TRecoveryMap::Value(std::size_t index) const {
  const TRecord record = RecordOf(index);
  String value;
  record.Read(record.KeyLength, record.ValueLength, value);
  return value;
}

void TRecoveryMap::ReadEntry(std::size_t index, String& key, String& value) const {
  const TRecord record = RecordOf(index);
  record.Read(0, record.KeyLength, key);
  record.Read(record.KeyLength, record.ValueLength, value);
}

TRecoveryMap::THash TRecoveryMap::HashOf(StringView key) {
  const std::size_t hash = std::hash<StringView>{}(key);
  return static_cast<THash>(hash ^ (hash >> 32));
}

std::size_t TRecoveryMap::SlotOf(StringView key, THash hash) const {
  const std::size_t mask = FSlotCount - 1;
  std::size_t slot = HomeSlot(hash);
  while (FSlots[slot].Entry != 0 &&
         (FSlots[slot].Hash != hash || !RecordOf(FSlots[slot].Entry - 1).KeyEquals(key))) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void TRecoveryMap::TSlotsFree::operator()(TSlot* slots) const { std::free(slots); }

void TRecoveryMap::Grow() {
  const std::size_t oldCount = FSlotCount;
  const std::size_t newCount = oldCount == 0 ? 16 : oldCount * 2;
  std::unique_ptr<TSlot[], TSlotsFree> grown(static_cast<TSlot*>(std::calloc(newCount, sizeof(TSlot))));
  if (!grown) {
    throw std::bad_alloc();
  }
  const std::unique_ptr<TSlot[], TSlotsFree> old = std::exchange(FSlots, std::move(grown));
  FSlotCount = newCount;
  AdviseHugePages(FSlots.get(), FSlotCount * sizeof(TSlot));
  FSlotShift = 32 - std::countr_zero(FSlotCount);
  const std::size_t mask = FSlotCount - 1;
  // The old slots are in hash order: they land in the new table in order, not at random.
  for (std::size_t i = 0; i < oldCount; ++i) {
    const TSlot& moved = old[i];
    if (moved.Entry == 0) {
      continue;
    }
    std::size_t slot = HomeSlot(moved.Hash);
    while (FSlots[slot].Entry != 0) {
      slot = (slot + 1) & mask;
    }
    FSlots[slot] = moved;
  }
}

TRecoveryMap::TPlace TRecoveryMap::Append(StringView key, StringView value) {
  const bool wide = !IsNarrow(key) || !IsNarrow(value);
  const std::size_t keyAndWidth = key.size() << 1 | (wide ? 1 : 0);
  const std::size_t size = VarintSize(keyAndWidth) + VarintSize(value.size()) +
                           (key.size() + value.size()) * (wide ? sizeof(Char) : 1);
  if (FBlocks.empty() || FBlockCapacity - FBlockUsed < size) {
    // A record larger than a block gets a block of its own.
    FBlockCapacity = std::max(kBlockBytes, size);
    FBlocks.push_back(AllocateBlock(FBlockCapacity));
    FBlockUsed = 0;
  }
  const TPlace place = static_cast<TPlace>(FBlocks.size() - 1) << 32 | FBlockUsed;
  std::uint8_t* at = FBlocks.back().get() + FBlockUsed;
  at = PutVarint(PutVarint(at, keyAndWidth), value.size());
  PutChars(PutChars(at, key, wide), value, wide);
  FBlockUsed += size;
  return place;
}

void TRecoveryMap::Store(StringView key, StringView value, THash hash) {
  if ((FEntries.size() + 1) * 2 > FSlotCount) {
    Grow();
  }
  TSlot& slot = FSlots[SlotOf(key, hash)];
  const TPlace place = Append(key, value);
  if (slot.Entry != 0) {
    // A replaced text leaves its old record unused in its block; that is rare.
    FEntries[slot.Entry - 1] = place;
    return;
  }
  if (FEntries.size() == FEntries.capacity()) {
    FEntries.reserve(std::max<std::size_t>(16, FEntries.capacity() * 2));
    AdviseHugePages(FEntries.data(), FEntries.capacity() * sizeof(TPlace));
  }
  FEntries.push_back(place);
  slot = {static_cast<std::uint32_t>(FEntries.size()), hash};
}

void TRecoveryMap::Prefetch(THash hash) const {
  if (FSlots) {
    __builtin_prefetch(&FSlots[HomeSlot(hash)]);
  }
}

std::optional<String> TRecoveryMap::Find(StringView key) const {
  if (!FSlots) {
    return std::nullopt;
  }
  const TSlot& slot = FSlots[SlotOf(key, HashOf(key))];
  if (slot.Entry == 0) {
    return std::nullopt;
  }
  return Value(slot.Entry - 1);
}

}  // namespace qk
