// Where the recovery results keep their characters. A large source gives a
// million (ID, text) records, so each record lies right after the one before
// in a few big blocks: its characters one byte each when all are below
// U+0100 (the common case), UTF-16 units otherwise, behind a header of their
// lengths. A record, once appended, never moves.
#pragma once

#include "platform/core/string.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qk {

class TRecordBlocks {
public:
  // A record's place: block index in the high half, offset in the low one.
  using TPlace = std::uint64_t;

  // A record's characters as kept, the ID's first: one byte a character, or
  // UTF-16 units (unaligned) when `Wide`.
  struct TRecord {
    const std::uint8_t* Chars;
    std::size_t KeyLength;
    std::size_t ValueLength;
    bool Wide;

    void ReadKey(String& key) const { Read(0, KeyLength, key); }
    void ReadValue(String& value) const { Read(KeyLength, ValueLength, value); }
    bool KeyEquals(StringView key) const;
    bool KeyEquals(const TRecord& other) const;

  private:
    void Read(std::size_t from, std::size_t length, String& out) const;
  };

  TPlace Append(StringView key, StringView value);
  TRecord Record(TPlace place) const;
  void Clear();
  // Takes over the blocks of `other`, whose places then add the value returned.
  TPlace Adopt(TRecordBlocks&& other);

private:
  struct TBlockFree {
    void operator()(std::uint8_t* block) const;
  };
  using TBlock = std::unique_ptr<std::uint8_t[], TBlockFree>;
  static TBlock AllocateBlock(std::size_t bytes);

  std::vector<TBlock> FBlocks;
  std::size_t FBlockUsed = 0;  // of the last block
  std::size_t FBlockCapacity = 0;
};

}  // namespace qk
