#include "recover/recovery_log.h"

#include "recover/recovery_map.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

namespace qk {

namespace {

constexpr TRecordBlocks::TPlace kDropped = ~TRecordBlocks::TPlace{0};

constexpr int kDigitBits = 11;
constexpr std::size_t kDigits = 3;  // cover the 32 bits of the hash
constexpr std::uint64_t kDigitMask = (1 << kDigitBits) - 1;

int DigitShift(std::size_t digit) { return 32 + static_cast<int>(digit) * kDigitBits; }

// Sorts `keys` by their high 32 bits, keeping equal ones in their order (an
// LSD radix sort); the result is in `keys` or in `spare`, whichever is returned.
std::uint64_t* SortByHash(std::uint64_t* keys, std::uint64_t* spare, std::size_t count) {
  std::array<std::array<std::size_t, 1 << kDigitBits>, kDigits> counts{};
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t digit = 0; digit < kDigits; ++digit) {
      ++counts[digit][(keys[i] >> DigitShift(digit)) & kDigitMask];
    }
  }
  for (std::size_t digit = 0; digit < kDigits; ++digit) {
    auto& starts = counts[digit];
    if (std::find(starts.begin(), starts.end(), count) != starts.end()) {
      continue;  // one value of this digit for all: nothing to move
    }
    std::size_t start = 0;
    for (std::size_t& bucket : starts) {
      start += std::exchange(bucket, start);
    }
    for (std::size_t i = 0; i < count; ++i) {
      spare[starts[(keys[i] >> DigitShift(digit)) & kDigitMask]++] = keys[i];
    }
    std::swap(keys, spare);
  }
  return keys;
}

// A match's index takes the low half of its key.
void CheckRoomFor(std::size_t matches) {
  if (matches >= std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("more than 4294967294 matches");
  }
}

}  // namespace

void TRecoveryLog::Add(StringView id, StringView text) {
  CheckRoomFor(FPlaces.size() + 1);
  FOrder.push_back(static_cast<std::uint64_t>(TRecoveryMap::HashOf(id)) << 32 | FPlaces.size());
  FPlaces.push_back(FRecords.Append(id, text));
}

void TRecoveryLog::Append(TRecoveryLog&& later, std::size_t from) {
  CheckRoomFor(Count() + later.Count() - from);
  const TRecordBlocks::TPlace shift = FRecords.Adopt(std::move(later.FRecords));
  for (std::size_t i = from; i < later.Count(); ++i) {
    FOrder.push_back((later.FOrder[i] & ~std::uint64_t{0xFFFFFFFF}) | FPlaces.size());
    FPlaces.push_back(later.FPlaces[i] + shift);
  }
  later = TRecoveryLog();
}

// The matches of one hash, in the order found: almost always one ID found
// again, rarely different IDs. The first record of each ID takes the place of
// its last; the later ones are dropped.
void TRecoveryLog::MergeRepeats(const std::uint64_t* begin, const std::uint64_t* end) {
  FFirsts.clear();
  for (const std::uint64_t* match = begin; match != end; ++match) {
    const auto index = static_cast<std::uint32_t>(*match);
    const TRecordBlocks::TRecord record = FRecords.Record(FPlaces[index]);
    const auto first = std::find_if(FFirsts.begin(), FFirsts.end(),
                                    [&](const TFirst& f) { return f.Record.KeyEquals(record); });
    if (first == FFirsts.end()) {
      FFirsts.push_back({index, record});
    } else {
      FPlaces[first->Index] = FPlaces[index];
      FPlaces[index] = kDropped;
    }
  }
}

TMappedArray<TRecordBlocks::TPlace> TRecoveryLog::LastOfEachId() {
  const std::size_t count = FOrder.size();
  {
    TMappedArray<std::uint64_t> spare(count);
    const std::uint64_t* sorted = SortByHash(FOrder.data(), spare.data(), count);
    for (std::size_t run = 0; run < count;) {
      std::size_t end = run + 1;
      while (end < count && sorted[end] >> 32 == sorted[run] >> 32) {
        ++end;
      }
      if (end - run > 1) {
        MergeRepeats(sorted + run, sorted + end);
      }
      run = end;
    }
  }
  FOrder = {};
  FFirsts = {};
  FPlaces.Truncate(static_cast<std::size_t>(std::remove(FPlaces.begin(), FPlaces.end(), kDropped) - FPlaces.begin()));
  return std::move(FPlaces);
}

}  // namespace qk
