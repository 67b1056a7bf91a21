// Where the recovery results keep their characters. A large source gives a
// million (ID, text) records, so each record lies right after the one before
// in a few big blocks: its characters one byte each when all are below
// U+0100 (the common case), UTF-16 units otherwise, behind a header of their
// lengths and of the entry that owns the record. A record's slot is rounded
// up a little, so that an ID found again with a text of about the same
// length is rewritten where it stands; the blocks can be walked record by
// record, so that the records no entry owns any more are squeezed out block
// by block, never holding two copies of the rest.
#pragma once

#include "platform/core/string.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qk {

// The record store under the recovery map (and the matches a second-half
// search keeps): records are appended and found again by their place, and
// the map squeezes them when it is worth it.
class TRecordBlocks {
public:
  // A record's place: block index in the high half, offset in the low one.
  using TPlace = std::uint64_t;

  // A record's characters as kept, the ID's first: one byte a character, or
  // UTF-16 units (unaligned) when `Wide`.
  struct TRecord {
    const std::uint8_t* Chars;  // the ID's characters, then the text's
    std::size_t KeyLength;      // in bytes, or in UTF-16 units when Wide
    std::size_t ValueLength;    // likewise
    bool Wide;                  // UTF-16 units rather than bytes

    // ReadKey and ReadValue decode the ID or the text into a string a
    // caller reuses; KeyEquals compares the ID without decoding it.
    void ReadKey(String& key) const { Read(0, KeyLength, key); }
    void ReadValue(String& value) const { Read(KeyLength, ValueLength, value); }
    bool KeyEquals(StringView key) const;
    bool KeyEquals(const TRecord& other) const;

  private:
    void Read(std::size_t from, std::size_t length, String& out) const;
  };

  // `owner` is whatever the caller needs to find the record's user again
  // when the blocks are squeezed (an entry index).
  TPlace Append(StringView key, StringView value, std::uint32_t owner);
  // Writes the record again at `place` when it fits in the slot there.
  bool Overwrite(TPlace place, StringView key, StringView value, std::uint32_t owner);
  // The record at `place`, valid until the blocks change.
  TRecord Record(TPlace place) const;
  // Where the slot at `place` starts in memory, for a caller to prefetch.
  const std::uint8_t* Address(TPlace place) const { return FBlocks[place >> 32].Memory.get() + (place & 0xFFFFFFFF); }
  // The bytes of the slot at `place`.
  std::size_t SlotBytes(TPlace place) const;
  // The bytes of all slots.
  std::size_t UsedBytes() const { return FUsedBytes; }
  // Gives the record at `place` another owner (see Append).
  void SetOwner(TPlace place, std::uint32_t owner);
  // Frees every block; no place is valid afterwards.
  void Clear();
  // Takes over the blocks of `other`, whose places then add the value returned.
  TPlace Adopt(TRecordBlocks&& other);

  // Moves every record for which `keep(owner, place)` holds into new blocks,
  // block by block, freeing each old block once its records are moved, and
  // calls `moved(owner, newPlace)` for each.
  template <class Keep, class Moved>
  void Squeeze(Keep&& keep, Moved&& moved);

private:
  struct TBlockFree {
    void operator()(std::uint8_t* block) const;
  };
  using TBlockMemory = std::unique_ptr<std::uint8_t[], TBlockFree>;
  struct TBlock {
    TBlockMemory Memory;
    std::size_t Used = 0;
    std::size_t Capacity = 0;
  };
  static TBlockMemory AllocateBlock(std::size_t bytes);
  // Room for `bytes` at the end of the last block, a new one if needed.
  TPlace Reserve(std::size_t bytes);
  // The slot at `at`: its whole size, and where its header and characters start.
  static std::size_t ReadSlotSize(const std::uint8_t*& at);
  static std::uint32_t OwnerAt(const std::uint8_t* body);

  std::vector<TBlock> FBlocks;
  std::size_t FUsedBytes = 0;
};

template <class Keep, class Moved>
void TRecordBlocks::Squeeze(Keep&& keep, Moved&& moved) {
  TRecordBlocks squeezed;
  for (std::size_t index = 0; index < FBlocks.size(); ++index) {
    TBlock& block = FBlocks[index];
    for (std::size_t offset = 0; offset < block.Used;) {
      const std::uint8_t* body = block.Memory.get() + offset;
      const std::size_t slot = ReadSlotSize(body);
      const TPlace place = static_cast<TPlace>(index) << 32 | offset;
      const std::uint32_t owner = OwnerAt(body);
      if (keep(owner, place)) {
        const TPlace to = squeezed.Reserve(slot);
        TBlock& target = squeezed.FBlocks.back();
        std::copy(block.Memory.get() + offset, block.Memory.get() + offset + slot,
                  target.Memory.get() + (to & 0xFFFFFFFF));
        moved(owner, to);
      }
      offset += slot;
    }
    block = TBlock();
  }
  *this = std::move(squeezed);
}

}  // namespace qk
