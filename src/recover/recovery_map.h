// The recovery map: string ID to recovered text. Keys compare exactly
// (IDS_1 and ids_1 are two entries). Entries keep the order in which their ID
// was first found, which is the file order users expect to see; storing an ID
// again replaces its text where it stands. Entry i pairs Key(i) with Value(i).
//
// A large source gives a million entries, so the map holds little more than
// their characters: each entry's ID and text lie one after the other in a few
// big blocks, one byte a character when all of them are below U+0100 (the
// common case), two bytes otherwise, behind a header of their lengths. An
// entry costs eight bytes of order and, at most half full, sixteen of hash
// index besides.
#pragma once

#include "platform/core/string.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qk {

class TRecoveryMap {
public:
  struct TEntry {
    String Key;
    String Value;
  };

  class TIterator {
  public:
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

  // A key's hash, computed once for Prefetch and Store.
  using THash = std::uint32_t;
  static THash HashOf(StringView key);

  void Clear();
  // Inserts the ID at the end, or replaces the text of the ID already present.
  void Store(StringView key, StringView value) { Store(key, value, HashOf(key)); }
  void Store(StringView key, StringView value, THash hash);
  // A hint some time before Store(key, ...): starts loading the part of the
  // index that Store will look at, a cache miss in a large map.
  void Prefetch(THash hash) const;

  std::size_t Count() const { return FEntries.size(); }
  bool IsEmpty() const { return FEntries.empty(); }
  TEntry Entry(std::size_t index) const;
  String Key(std::size_t index) const;
  String Value(std::size_t index) const;
  // Entry `index` into buffers that a caller going through many entries reuses.
  void ReadEntry(std::size_t index, String& key, String& value) const;

  // An entry's characters as the map keeps them, the ID's first: one byte a
  // character when all are below U+0100, else UTF-16 units (unaligned). For
  // writers that go through a million entries without making strings of them.
  struct TStoredEntry {
    const std::uint8_t* Chars;
    std::size_t KeyLength;
    std::size_t ValueLength;
    bool Wide;
  };
  TStoredEntry Stored(std::size_t index) const;
  std::optional<String> Find(StringView key) const;

  TIterator begin() const { return TIterator(*this, 0); }
  TIterator end() const { return TIterator(*this, FEntries.size()); }

private:
  // An entry's place: block index in the high half, offset in the low one.
  using TPlace = std::uint64_t;
  // Open addressing with linear probing, at most half full. A slot keeps the
  // key's hash, so that probing and growing rarely touch the records.
  struct TSlot {
    std::uint32_t Entry;  // entry index + 1; 0 for an empty slot
    THash Hash;
  };
  struct TRecord;
  struct TBlockFree {
    void operator()(std::uint8_t* block) const;
  };
  using TBlock = std::unique_ptr<std::uint8_t[], TBlockFree>;

  static TBlock AllocateBlock(std::size_t bytes);
  TRecord RecordOf(std::size_t index) const;
  // Where a key's probe starts: its hash's top bits, so that the slots stay
  // in the order of their hashes and growing walks both tables in order.
  std::size_t HomeSlot(THash hash) const { return hash >> FSlotShift; }
  std::size_t SlotOf(StringView key, THash hash) const;  // the key's slot or the empty one ending its probe
  void Grow();
  TPlace Append(StringView key, StringView value);

  std::vector<TPlace> FEntries;
  struct TSlotsFree {
    void operator()(TSlot* slots) const;
  };
  // From calloc: a large index comes zeroed by the system, with no pass of its own to clear it.
  std::unique_ptr<TSlot[], TSlotsFree> FSlots;
  std::size_t FSlotCount = 0;
  int FSlotShift = 32;  // 32 - log2(slot count)
  std::vector<TBlock> FBlocks;
  std::size_t FBlockUsed = 0;  // of the last block
  std::size_t FBlockCapacity = 0;
};

}  // namespace qk
