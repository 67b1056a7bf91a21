// The matches of a recovery in the order found, each record appended where
// the map will keep it. Whether an ID came before is settled once, at the
// end, by sorting the IDs' hashes: looking each of a million IDs up in a hash
// index as it is found costs a cache miss apiece and an index that grows past
// the cache, while a radix sort walks its arrays in order.
#pragma once

#include "platform/core/string.h"
#include "recover/mapped_array.h"
#include "recover/record_blocks.h"

#include <cstdint>
#include <vector>

namespace qk {

class TRecoveryLog {
public:
  void Add(StringView id, StringView text);
  std::size_t Count() const { return FPlaces.size(); }
  // Adds the matches of `later`, a log of the text further on, from its match `from` on.
  void Append(TRecoveryLog&& later, std::size_t from);

  // For each ID, in the order it was first found, the place of its last
  // record; the log's order is used up.
  TMappedArray<TRecordBlocks::TPlace> LastOfEachId();
  TRecordBlocks TakeRecords() { return std::move(FRecords); }

private:
  void MergeRepeats(const std::uint64_t* begin, const std::uint64_t* end);

  TRecordBlocks FRecords;
  TMappedArray<TRecordBlocks::TPlace> FPlaces;  // per match
  TMappedArray<std::uint64_t> FOrder;           // per match: its ID's hash, then its index
  struct TFirst {
    std::uint32_t Index;
    TRecordBlocks::TRecord Record;
  };
  std::vector<TFirst> FFirsts;  // of the IDs that share one hash
};

}  // namespace qk
