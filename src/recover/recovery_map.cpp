#include "recover/recovery_map.h"

#include "recover/huge_pages.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qk {

TRecoveryMap::THash TRecoveryMap::HashOf(StringView key) {
  const std::size_t hash = std::hash<StringView>{}(key);
  return static_cast<THash>(hash ^ (hash >> 32));
}

namespace {

// Unused records are squeezed out once they take a third of the blocks, and
// at least a block's worth: the blocks then hold at most half as much again
// as the records in use.
constexpr std::size_t kSqueezeFrom = 2 << 20;

// The index is at most three quarters full: fuller, probes for new IDs run long; emptier, a
// large index takes pages that the system must clear first, which costs more than the probes.
bool HasRoomFor(std::size_t entries, std::size_t slots) { return 4 * entries <= 3 * slots; }

// A slot as one word, for taking it atomically.
using TSlotWord [[gnu::may_alias]] = std::uint64_t;

}  // namespace

void TRecoveryMap::Clear() {
  FEntries = {};
  FRecords.Clear();
  FUnusedBytes = 0;
  FreeIndex();
}

TRecoveryMap::TEntry TRecoveryMap::Entry(std::size_t index) const {
  TEntry entry;
  ReadEntry(index, entry.Key, entry.Value);
  return entry;
}

String TRecoveryMap::Key(std::size_t index) const {
  String key;
  Stored(index).ReadKey(key);
  return key;
}

String TRecoveryMap::Value(std::size_t index) const {
  String value;
  Stored(index).ReadValue(value);
  return value;
}

void TRecoveryMap::ReadEntry(std::size_t index, String& key, String& value) const {
  const TStoredEntry record = Stored(index);
  record.ReadKey(key);
  record.ReadValue(value);
}

template <class Equals>
std::size_t TRecoveryMap::SlotOf(THash hash, Equals&& equals) const {
  const std::size_t mask = FSlotCount - 1;
  std::size_t slot = HomeSlot(hash);
  while (FSlots[slot].Entry != 0 && (FSlots[slot].Hash != hash || !equals(Stored(FSlots[slot].Entry - 1)))) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

std::size_t TRecoveryMap::SlotOf(StringView key, THash hash) const {
  return SlotOf(hash, [&](const TStoredEntry& stored) { return stored.KeyEquals(key); });
}

void TRecoveryMap::TSlotsFree::operator()(TSlot* slots) const { std::free(slots); }

void TRecoveryMap::InsertSlot(TSlot moved) {
  std::size_t slot = HomeSlot(moved.Hash);
  while (FSlots[slot].Entry != 0) {
    slot = (slot + 1) & (FSlotCount - 1);
  }
  FSlots[slot] = moved;
}

// Moves the index into a table of `slotCount` slots; an allocation failure keeps the old one.
void TRecoveryMap::Resize(std::size_t slotCount) {
  std::unique_ptr<TSlot[], TSlotsFree> resized(static_cast<TSlot*>(std::malloc(slotCount * sizeof(TSlot))));
  if (!resized) {
    throw std::bad_alloc();
  }
  // Cleared here rather than by calloc: probing reads a slot before writing it, and a page the
  // system hands out zeroed is first mapped for reading, then copied on the write, which stops
  // every thread of the process to flush its address translations.
  AdviseHugePages(resized.get(), slotCount * sizeof(TSlot));
  std::memset(resized.get(), 0, slotCount * sizeof(TSlot));
  const std::unique_ptr<TSlot[], TSlotsFree> old = std::exchange(FSlots, std::move(resized));
  const std::size_t oldCount = std::exchange(FSlotCount, slotCount);
  FSlotShift = 32 - std::countr_zero(FSlotCount);
  // The old slots are in hash order: they land in the new table in order, not at random.
  for (std::size_t i = 0; i < oldCount; ++i) {
    if (old[i].Entry != 0) {
      InsertSlot(old[i]);
    }
  }
}

void TRecoveryMap::Prefetch(THash hash, int step) const {
  if (!FSlots) {
    return;
  }
  const TSlot& slot = FSlots[HomeSlot(hash)];
  if (step == 0) {
    __builtin_prefetch(&slot);
  } else if (slot.Entry != 0 && slot.Hash == hash) {
    if (step == 1) {
      __builtin_prefetch(&FEntries[slot.Entry - 1]);
    } else {
      __builtin_prefetch(FRecords.Address(FEntries[slot.Entry - 1]));
    }
  }
}

void TRecoveryMap::Store(StringView key, StringView value, THash hash) {
  const auto [entry, inserted] = Insert(key, value, hash);
  if (!inserted) {
    Replace(entry, key, value);
  }
}

std::pair<std::uint32_t, bool> TRecoveryMap::Insert(StringView key, StringView value, THash hash) {
  if (!FSlots) {
    Resize(16);
  } else if (!HasRoomFor(FEntries.size() + 1, FSlotCount)) {
    Resize(FSlotCount * 2);
  }
  TSlot& slot = FSlots[SlotOf(key, hash)];
  if (slot.Entry != 0) {
    return {slot.Entry - 1, false};
  }
  const std::uint32_t entry = NextEntry();
  FEntries.push_back(FRecords.Append(key, value, entry));
  slot = {entry + 1, hash};
  return {entry, true};
}

void TRecoveryMap::FreeIndex() {
  FSlots.reset();
  FSlotCount = 0;
  FSlotShift = 32;
}

void TRecoveryMap::StoreAll(TRecoveryMap&& later) {
  if (IsEmpty()) {
    *this = std::move(later);
    return;
  }
  // The hashes of the later entries, from their slots, which then go before this index grows.
  std::vector<THash> hashes(later.Count());
  later.ReleaseIndex([&](std::uint32_t entry, THash hash) { hashes[entry] = hash; });
  std::size_t slotCount = FSlotCount;
  while (!HasRoomFor(Count() + later.Count() + 1, slotCount)) {
    slotCount *= 2;
  }
  if (slotCount != FSlotCount) {
    Resize(slotCount);
  }
  constexpr std::size_t kAhead = 8;  // slots fetched this many entries before they are probed
  const TRecordBlocks::TPlace shift = FRecords.Adopt(std::move(later.FRecords));
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    if (i + kAhead < hashes.size()) {
      __builtin_prefetch(&FSlots[HomeSlot(hashes[i + kAhead])]);
    }
    const TRecordBlocks::TPlace place = later.FEntries[i] + shift;
    const TStoredEntry record = FRecords.Record(place);
    TSlot& slot = FSlots[SlotOf(hashes[i], [&](const TStoredEntry& stored) { return stored.KeyEquals(record); })];
    if (slot.Entry != 0) {
      TRecordBlocks::TPlace& replaced = FEntries[slot.Entry - 1];
      FUnusedBytes += FRecords.SlotBytes(replaced);
      replaced = place;
      FRecords.SetOwner(place, slot.Entry - 1);
      continue;
    }
    const std::uint32_t entry = NextEntry();
    FEntries.push_back(place);
    FRecords.SetOwner(place, entry);
    slot = {entry + 1, hashes[i]};
  }
  later.Clear();
  SqueezeWhenWorthIt();
}

TRecoveryMap::TAssembly::TAssembly(TRecoveryMap& map, std::vector<TRecoveryMap>& parts, std::size_t count)
    : FMap(map), FParts(parts) {
  FMap.Clear();
  if (count + 1 >= std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("more than 4294967294 string IDs");
  }
  for (TRecoveryMap& part : FParts) {
    part.FreeIndex();
    FShifts.push_back(FMap.FRecords.Adopt(std::move(part.FRecords)));
    FMap.FUnusedBytes += part.FUnusedBytes;
  }
  std::size_t slotCount = 16;
  while (!HasRoomFor(count + 1, slotCount)) {
    slotCount *= 2;
  }
  // Zero pages from the system, each first touched by the write of a Put(): no pass clears them.
  FMap.FSlots.reset(static_cast<TSlot*>(std::calloc(slotCount, sizeof(TSlot))));
  if (!FMap.FSlots) {
    throw std::bad_alloc();
  }
  FMap.FSlotCount = slotCount;
  FMap.FSlotShift = 32 - std::countr_zero(slotCount);
  AdviseHugePages(FMap.FSlots.get(), slotCount * sizeof(TSlot));
  FMap.FEntries = TMappedArray<TRecordBlocks::TPlace>(count);
}

void TRecoveryMap::TAssembly::Put(std::size_t index, std::uint32_t part, std::uint32_t entry, THash hash) {
  const TRecordBlocks::TPlace place = PlaceOf(part, entry);
  FMap.FEntries[index] = place;
  FMap.FRecords.SetOwner(place, static_cast<std::uint32_t>(index));
  // Other threads fill other slots meanwhile: a slot is taken by exchanging it, empty, for the
  // entry's, and linear probing finds the entry from its home slot whatever the order of taking.
  static_assert(sizeof(TSlot) == sizeof(std::uint64_t));
  std::uint64_t taken;
  const TSlot mine{static_cast<std::uint32_t>(index + 1), hash};
  std::memcpy(&taken, &mine, sizeof taken);
  const std::size_t mask = FMap.FSlotCount - 1;
  for (std::size_t slot = FMap.HomeSlot(hash);; slot = (slot + 1) & mask) {
    std::uint64_t empty = 0;
    if (__atomic_compare_exchange_n(reinterpret_cast<TSlotWord*>(&FMap.FSlots[slot]), &empty, taken, false,
                                    __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
      return;
    }
  }
}

void TRecoveryMap::TAssembly::Prefetch(std::uint32_t part, std::uint32_t entry, THash hash) const {
  __builtin_prefetch(FMap.FRecords.Address(PlaceOf(part, entry)), 1);
  __builtin_prefetch(&FMap.FSlots[FMap.HomeSlot(hash)], 1);
}

void TRecoveryMap::TAssembly::Finish() {
  for (TRecoveryMap& part : FParts) {
    part.Clear();
  }
  FMap.SqueezeWhenWorthIt();
}

// A slot keeps the entry's index + 1 in 32 bits.
std::uint32_t TRecoveryMap::NextEntry() const {
  if (FEntries.size() + 1 >= std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("more than 4294967294 string IDs");
  }
  return static_cast<std::uint32_t>(FEntries.size());
}

// Most repeats of an ID bring the same text, or one of about its length: it
// goes where the old one stood.
void TRecoveryMap::Replace(std::uint32_t entry, StringView key, StringView value) {
  TRecordBlocks::TPlace& place = FEntries[entry];
  if (FRecords.Overwrite(place, key, value, entry)) {
    return;
  }
  FUnusedBytes += FRecords.SlotBytes(place);
  place = FRecords.Append(key, value, entry);
  SqueezeWhenWorthIt();
}

void TRecoveryMap::SqueezeWhenWorthIt() {
  if (FUnusedBytes < kSqueezeFrom || 3 * FUnusedBytes < FRecords.UsedBytes()) {
    return;
  }
  FRecords.Squeeze([&](std::uint32_t owner, TRecordBlocks::TPlace place) { return FEntries[owner] == place; },
                   [&](std::uint32_t owner, TRecordBlocks::TPlace place) { FEntries[owner] = place; });
  FUnusedBytes = 0;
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
