// The recovery map: string ID to recovered text. Keys compare exactly
// (IDS_1 and ids_1 are two entries). Entries keep the order in which their ID
// was first found, which is the file order users expect to see; storing an ID
// again replaces its text where it stands. Entry i pairs Key(i) with Value(i).
#pragma once

#include "platform/core/string.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qk {

class TRecoveryMap {
public:
  struct TEntry {
    String Key;
    String Value;
  };

  void Clear();
  // Inserts the ID at the end, or replaces the text of the ID already present.
  void Store(StringView key, String value);

  std::size_t Count() const { return FEntries.size(); }
  bool IsEmpty() const { return FEntries.empty(); }
  const String& Key(std::size_t index) const { return FEntries[index].Key; }
  const String& Value(std::size_t index) const { return FEntries[index].Value; }
  const String* Find(StringView key) const;  // the text of the ID, or null

  std::vector<TEntry>::const_iterator begin() const { return FEntries.begin(); }
  std::vector<TEntry>::const_iterator end() const { return FEntries.end(); }

private:
  static constexpr std::uint32_t kEmptySlot = 0;  // slots hold entry index + 1

  std::size_t SlotOf(StringView key) const;  // the slot holding the key or the empty one ending its probe
  void Grow();

  std::vector<TEntry> FEntries;
  std::vector<std::uint32_t> FSlots;  // open addressing, linear probing, at most half full
};

}  // namespace qk
