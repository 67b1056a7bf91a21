// The recovery map: string ID to recovered text. Keys compare exactly
// (IDS_1 and ids_1 are two entries). Entries keep the order in which their ID
// was first found, which is the file order users expect to see; storing an ID
// again replaces its text where it stands. Entry i pairs Key(i) with Value(i).
//
// A recovery stores every match as it is found, so that the map never holds
// more than one record per ID, however often an ID is found again. A large
// source gives a million entries, so the map holds little more than their
// characters (see record_blocks.h), an eight-byte place per entry and a hash
// index at most three quarters full; texts replaced by longer ones leave
// records that are squeezed out once they take a third of the blocks.
#pragma once

#include "platform/core/string.h"
#include "recover/mapped_array.h"
#include "recover/record_blocks.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qk {

// What a recovery run fills and the QKL export and the main window's list
// read: `for (auto [id, text] : map)` goes through it in file order, and
// Find looks an ID up.
class TRecoveryMap {
public:
  // An entry copied out of the map.
  struct TEntry {
    String Key;  // the string ID
    String Value;  // its text
  };

  // Goes through the entries in order, making an entry's strings as it is
  // read, so a loop over a million entries holds one at a time.
  class TIterator {
  public:
    // At entry `index`; Count() is the end.
    TIterator(const TRecoveryMap& map, std::size_t index) : FMap(&map), FIndex(index) {}
    TEntry operator*() const { return FMap->Entry(FIndex); }
    TIterator& operator++() {
      ++FIndex;
      return *this;
    }
    bool operator==(const TIterator& other) const { return FIndex == other.FIndex; }

  private:
    const TRecoveryMap* FMap;
    std::size_t FIndex;
  };

  // The hash of a key that Store and Insert take, so that a caller storing
  // from several threads computes it once, where the key is found.
  using THash = std::uint32_t;
  static THash HashOf(StringView key);

  // Drops every entry and gives the memory back.
  void Clear();
  // Inserts the ID at the end, or replaces the text of the ID already present.
  void Store(StringView key, StringView value) { Store(key, value, HashOf(key)); }
  void Store(StringView key, StringView value, THash hash);
  // Inserts the ID with its text at the end, or finds it, leaving its text:
  // the entry's index, and whether the entry is new.
  std::pair<std::uint32_t, bool> Insert(StringView key, StringView value, THash hash);
  // Replaces the text of entry `entry`, whose ID is `key`.
  void Replace(std::uint32_t entry, StringView key, StringView value);
  // Asks the processor to fetch what storing a key of this hash will read,
  // one step of the probe at a time: the slot (step 0), the entry found there
  // (1), its record (2). Each step reads what the one before fetched.
  void Prefetch(THash hash, int step) const;
  // Stores every entry of `later`, a map of the matches further on, in its
  // order, taking its records over where they are.
  void StoreAll(TRecoveryMap&& later);
  // Fills the map from several threads at once with the entries of `parts`,
  // maps that have no ID in common, taking their records over where they are
  // (see TShardedStore): made on one thread, it clears the map, and then every
  // one of `count` indices is given an entry by Put(), from any thread, each
  // index once; Finish() ends it, on one thread, leaving `parts` empty.
  class TAssembly {
  public:
    // Clears map and takes the parts' records over; count is the number of
    // entries of all parts together.
    TAssembly(TRecoveryMap& map, std::vector<TRecoveryMap>& parts, std::size_t count);
    // Entry `entry` of part `part`, whose ID has this hash, becomes entry `index`.
    void Put(std::size_t index, std::uint32_t part, std::uint32_t entry, THash hash);
    // Asks the processor to fetch what Put() of that entry writes.
    void Prefetch(std::uint32_t part, std::uint32_t entry, THash hash) const;
    // Empties the parts and, when worth it, squeezes out the records of
    // replaced texts; once every index was given its entry.
    void Finish();

  private:
    TRecordBlocks::TPlace PlaceOf(std::uint32_t part, std::uint32_t entry) const {
      return FParts[part].FEntries[entry] + FShifts[part];
    }

    TRecoveryMap& FMap;
    std::vector<TRecoveryMap>& FParts;
    std::vector<TRecordBlocks::TPlace> FShifts;
  };

  // Calls `visit(entry, hash)` for every entry, in the index's order, and
  // then frees the index: what is left are the entries and their records,
  // for StoreAll() or TAssembly to take over, or for Clear().
  template <class Visit>
  void ReleaseIndex(Visit&& visit) {
    for (std::size_t i = 0; i < FSlotCount; ++i) {
      if (FSlots[i].Entry != 0) {
        visit(FSlots[i].Entry - 1, FSlots[i].Hash);
      }
    }
    FreeIndex();
  }

  // Count, the number of distinct IDs, and IsEmpty.
  std::size_t Count() const { return FEntries.size(); }
  bool IsEmpty() const { return FEntries.empty(); }
  // Entry, Key and Value of entry `index`, 0 to Count() - 1, in the order the
  // IDs were first found, made into strings.
  TEntry Entry(std::size_t index) const;
  String Key(std::size_t index) const;
  String Value(std::size_t index) const;
  // Entry `index` into buffers that a caller going through many entries reuses.
  void ReadEntry(std::size_t index, String& key, String& value) const;

  // An entry's characters as the map keeps them, for writers that go through
  // a million entries without making strings of them.
  using TStoredEntry = TRecordBlocks::TRecord;
  TStoredEntry Stored(std::size_t index) const { return FRecords.Record(FEntries[index]); }

  // The text of the ID, compared exactly; nullopt when the map has no such
  // ID (and after ReleaseIndex).
  std::optional<String> Find(StringView key) const;

  // Entries in order, as TIterator reads them.
  TIterator begin() const { return TIterator(*this, 0); }
  TIterator end() const { return TIterator(*this, FEntries.size()); }

private:
  // Open addressing with linear probing, at most three quarters full. A slot
  // keeps the key's hash, so that probing and growing rarely touch the records.
  struct TSlot {
    std::uint32_t Entry;  // entry index + 1; 0 for an empty slot
    THash Hash;
  };
  struct TSlotsFree {
    void operator()(TSlot* slots) const;
  };

  // Where a key's probe starts: its hash's top bits, so that the slots stay
  // in the order of their hashes and growing walks both tables in order.
  std::size_t HomeSlot(THash hash) const { return hash >> FSlotShift; }
  // The slot of the key that `equals` finds, or the empty one ending its probe.
  template <class Equals>
  std::size_t SlotOf(THash hash, Equals&& equals) const;
  std::size_t SlotOf(StringView key, THash hash) const;
  void Resize(std::size_t slotCount);
  void FreeIndex();
  void InsertSlot(TSlot slot);
  std::uint32_t NextEntry() const;
  void SqueezeWhenWorthIt();

  TRecordBlocks FRecords;
  std::size_t FUnusedBytes = 0;  // of records no entry owns any more
  TMappedArray<TRecordBlocks::TPlace> FEntries;
  std::unique_ptr<TSlot[], TSlotsFree> FSlots;
  std::size_t FSlotCount = 0;
  int FSlotShift = 32;  // 32 - log2(slot count)
};

}  // namespace qk
