/*
 * Keeps texts by string ID as stored records, an array of their places in first-found order, and a
 * hash index over that array. Assign takes the first two from a log and leaves the index unmade;
 * the first Store or Find builds it, and Store then keeps it in step. Reading by position goes
 * straight through the places.
 */
#include "recover/recovery_map.h"

#include "recover/huge_pages.h"
#include "recover/recovery_log.h"

#include <bit>
#include <cstdlib>
#include <functional>
#include <new>
#include <utility>

namespace qk {

TRecoveryMap::THash TRecoveryMap::HashOf(StringView key) {
  const std::size_t hash = std::hash<StringView>{}(key);
  return static_cast<THash>(hash ^ (hash >> 32));
}

void TRecoveryMap::Clear() {
  FEntries.clear();
  FRecords.Clear();
  FSlots.reset();
  // Null slots make the next Store or Find rebuild the index. HomeSlot must wait for that, as
  // shifting a 32-bit hash by 32 is undefined.
  FSlotCount = 0;
  FSlotShift = 32;
}

void TRecoveryMap::Assign(TRecoveryLog&& log) {
  Clear();
  // This must come before TakeRecords: the log reads its records to tell apart IDs that share a
  // hash.
  FEntries = log.LastOfEachId();
  FRecords = log.TakeRecords();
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

std::size_t TRecoveryMap::SlotOf(StringView key, THash hash) const {
  const std::size_t mask = FSlotCount - 1;
  std::size_t slot = HomeSlot(hash);
  // The stored hash is compared first, so a record is read only when the hashes agree. The probe
  // ends because at least half the slots are empty.
  while (FSlots[slot].Entry != 0 && (FSlots[slot].Hash != hash || !Stored(FSlots[slot].Entry - 1).KeyEquals(key))) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void TRecoveryMap::TSlotsFree::operator()(TSlot* slots) const { std::free(slots); }

// Compares no keys, so the caller must know that the key is not in the table yet.
void TRecoveryMap::Insert(TSlot moved) const {
  std::size_t slot = HomeSlot(moved.Hash);
  while (FSlots[slot].Entry != 0) {
    slot = (slot + 1) & (FSlotCount - 1);
  }
  FSlots[slot] = moved;
}

// Moves the index into a table of `slotCount` slots; an allocation failure keeps the old one.
void TRecoveryMap::Resize(std::size_t slotCount) const {
  std::unique_ptr<TSlot[], TSlotsFree> resized(static_cast<TSlot*>(std::calloc(slotCount, sizeof(TSlot))));
  if (!resized) {
    throw std::bad_alloc();
  }
  const std::unique_ptr<TSlot[], TSlotsFree> old = std::exchange(FSlots, std::move(resized));
  const std::size_t oldCount = std::exchange(FSlotCount, slotCount);
  AdviseHugePages(FSlots.get(), FSlotCount * sizeof(TSlot));
  // The slot count must be a power of two: 16 slots give a shift of 28, so the hash's top four
  // bits pick the slot.
  FSlotShift = 32 - std::countr_zero(FSlotCount);
  // The old slots are in hash order: they land in the new table in order, not at random.
  for (std::size_t i = 0; i < oldCount; ++i) {
    if (old[i].Entry != 0) {
      Insert(old[i]);
    }
  }
}

void TRecoveryMap::IndexAll() const {
  std::size_t slotCount = 16;
  // The extra one leaves room for the entry Store is about to add: 7 entries fit 16 slots, 8 need
  // 32.
  while (slotCount < 2 * (FEntries.size() + 1)) {
    slotCount *= 2;
  }
  Resize(slotCount);
  String key;
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    Stored(i).ReadKey(key);
    Insert({static_cast<std::uint32_t>(i + 1), HashOf(key)});
  }
}

void TRecoveryMap::Store(StringView key, StringView value) {
  if (!FSlots) {
    IndexAll();
  } else if ((FEntries.size() + 1) * 2 > FSlotCount) {
    Resize(FSlotCount * 2);
  }
  const THash hash = HashOf(key);
  // Taken only after any resize, which would free the slots this reference points into.
  TSlot& slot = FSlots[SlotOf(key, hash)];
  const TRecordBlocks::TPlace place = FRecords.Append(key, value);
  if (slot.Entry != 0) {
    // A replaced text leaves its old record unused in its block; that is rare.
    FEntries[slot.Entry - 1] = place;
    return;
  }
  FEntries.push_back(place);
  // After the push the size is the new index plus one, so 0 stays free to mean an empty slot.
  slot = {static_cast<std::uint32_t>(FEntries.size()), hash};
}

std::optional<String> TRecoveryMap::Find(StringView key) const {
  if (!FSlots) {
    IndexAll();
  }
  const TSlot& slot = FSlots[SlotOf(key, HashOf(key))];
  if (slot.Entry == 0) {
    return std::nullopt;
  }
  return Value(slot.Entry - 1);
}

}  // namespace qk
