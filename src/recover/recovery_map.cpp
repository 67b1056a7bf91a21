#include "recover/recovery_map.h"

#include "recover/huge_pages.h"

#include <algorithm>
#include <functional>

namespace qk {

namespace {

constexpr std::size_t kBlockChars = 1 << 18;

}  // namespace

void TRecoveryMap::Clear() {
  FEntries.clear();
  FSlots.clear();
  FBlocks.clear();
  FBlockUsed = 0;
  FBlockCapacity = 0;
}

TRecoveryMap::TEntry TRecoveryMap::Entry(std::size_t index) const {
  const TRecord& record = FEntries[index];
  const Char* key = FBlocks[record.Block].get() + record.Offset;
  return {StringView(key, record.KeyLength), StringView(key + record.KeyLength, record.ValueLength)};
}

std::uint32_t TRecoveryMap::HashOf(StringView key) {
  const std::size_t hash = std::hash<StringView>{}(key);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::size_t TRecoveryMap::SlotOf(StringView key, std::uint32_t hash) const {
  const std::size_t mask = FSlots.size() - 1;
  std::size_t slot = hash & mask;
  while (FSlots[slot].Entry != 0 && (FSlots[slot].Hash != hash || Key(FSlots[slot].Entry - 1) != key)) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void TRecoveryMap::Grow() {
  std::vector<TSlot> old;
  old.swap(FSlots);
  FSlots.reserve(old.empty() ? 16 : old.size() * 2);
  AdviseHugePages(FSlots.data(), FSlots.capacity() * sizeof(TSlot));
  FSlots.resize(FSlots.capacity(), TSlot{0, 0});
  const std::size_t mask = FSlots.size() - 1;
  for (const TSlot& moved : old) {
    if (moved.Entry == 0) {
      continue;
    }
    std::size_t slot = moved.Hash & mask;
    while (FSlots[slot].Entry != 0) {
      slot = (slot + 1) & mask;
    }
    FSlots[slot] = moved;
  }
}

TRecoveryMap::TRecord TRecoveryMap::Append(StringView key, StringView value) {
  const std::size_t size = key.size() + value.size();
  if (FBlocks.empty() || FBlockCapacity - FBlockUsed < size) {
    // A record larger than a block gets a block of its own.
    FBlockCapacity = std::max(kBlockChars, size);
    FBlocks.push_back(std::make_unique_for_overwrite<Char[]>(FBlockCapacity));
    FBlockUsed = 0;
  }
  const TRecord record{static_cast<std::uint32_t>(FBlocks.size() - 1), static_cast<std::uint32_t>(FBlockUsed),
                       static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(value.size())};
  Char* at = FBlocks.back().get() + FBlockUsed;
  std::copy(value.begin(), value.end(), std::copy(key.begin(), key.end(), at));
  FBlockUsed += size;
  return record;
}

void TRecoveryMap::Store(StringView key, StringView value) {
  if ((FEntries.size() + 1) * 2 > FSlots.size()) {
    Grow();
  }
  const std::uint32_t hash = HashOf(key);
  const TRecord record = Append(key, value);
  TSlot& slot = FSlots[SlotOf(key, hash)];
  if (slot.Entry != 0) {
    // A replaced text leaves its old characters unused in their block; that is rare.
    FEntries[slot.Entry - 1] = record;
    return;
  }
  FEntries.push_back(record);
  slot = {static_cast<std::uint32_t>(FEntries.size()), hash};
}

void TRecoveryMap::Prefetch(StringView key) const {
  if (!FSlots.empty()) {
    __builtin_prefetch(&FSlots[HashOf(key) & (FSlots.size() - 1)]);
  }
}

std::optional<StringView> TRecoveryMap::Find(StringView key) const {
  if (FSlots.empty()) {
    return std::nullopt;
  }
  const TSlot& slot = FSlots[SlotOf(key, HashOf(key))];
  if (slot.Entry == 0) {
    return std::nullopt;
  }
  return Value(slot.Entry - 1);
}

}  // namespace qk
