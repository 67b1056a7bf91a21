// The recovery map: string ID to recovered text. Keys compare exactly
// (IDS_1 and ids_1 are two entries). Entries keep the order in which their ID
// was first found, which is the file order users expect to see; storing an ID
// again replaces its text where it stands. Entry i pairs Key(i) with Value(i).
//
// A large source gives a million entries, so the map holds little more than
// their characters (see record_blocks.h) and an eight-byte place per entry.
// A recovery fills it from its log of matches at once (Assign); the hash
// index that Store and Find need is made only when one of them is first used.
#pragma once

#include "platform/core/string.h"
#include "recover/mapped_array.h"
#include "recover/record_blocks.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace qk {

class TRecoveryLog;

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

  using THash = std::uint32_t;
  static THash HashOf(StringView key);

  void Clear();
  // Inserts the ID at the end, or replaces the text of the ID already present.
  void Store(StringView key, StringView value);
  // The same as Clear() and then Store() of every match in the log, in order.
  void Assign(TRecoveryLog&& log);

  std::size_t Count() const { return FEntries.size(); }
  bool IsEmpty() const { return FEntries.empty(); }
  TEntry Entry(std::size_t index) const;
  String Key(std::size_t index) const;
  String Value(std::size_t index) const;
  // Entry `index` into buffers that a caller going through many entries reuses.
  void ReadEntry(std::size_t index, String& key, String& value) const;

  // An entry's characters as the map keeps them, for writers that go through
  // a million entries without making strings of them.
  using TStoredEntry = TRecordBlocks::TRecord;
  TStoredEntry Stored(std::size_t index) const { return FRecords.Record(FEntries[index]); }
  std::optional<String> Find(StringView key) const;

  TIterator begin() const { return TIterator(*this, 0); }
  TIterator end() const { return TIterator(*this, FEntries.size()); }

private:
  // Open addressing with linear probing, at most half full. A slot keeps the
  // key's hash, so that probing and growing rarely touch the records.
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
  std::size_t SlotOf(StringView key, THash hash) const;  // the key's slot or the empty one ending its probe
  void IndexAll() const;
  void Resize(std::size_t slotCount) const;
  void Insert(TSlot slot) const;

  TRecordBlocks FRecords;
  TMappedArray<TRecordBlocks::TPlace> FEntries;
  // The index, made at the first Store or Find: a map that is only listed never needs it.
  // From calloc: a large index comes zeroed by the system, with no pass of its own to clear it.
  mutable std::unique_ptr<TSlot[], TSlotsFree> FSlots;
  mutable std::size_t FSlotCount = 0;
  mutable int FSlotShift = 32;  // 32 - log2(slot count)
};

}  // namespace qk
