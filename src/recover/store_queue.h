// Storing a million matches into the recovery map one by one waits for
// memory at every probe: the map's index and records outgrow the cache, and
// each match's ID lands at a random slot. The queue holds the last few
// matches and stores each one some matches later, in the order they came,
// having asked the processor to fetch its slot, entry and record one after
// the other in the meantime.
#pragma once

#include "platform/core/string.h"
#include "recover/recovery_map.h"

#include <array>
#include <cstddef>

namespace qk {

// What a search stores its matches through, in place of storing into the
// map itself: the map gains the same entries in the same order.
class TStoreQueue {
public:
  // Stores into map, which must outlive the queue.
  explicit TStoreQueue(TRecoveryMap& map) : FMap(map) {}

  // Stores the match into the map now or a few calls later, and always
  // before Flush() returns.
  void Store(StringView key, StringView value);
  // Stores every entry of `later` after the matches queued so far, taking
  // its records over.
  void StoreAll(TRecoveryMap&& later);
  // Stores every match still queued; the map is then complete.
  void Flush();

private:
  struct TPending {
    String Key;
    String Value;
    TRecoveryMap::THash Hash = 0;
  };
  // Matches wait this long; each third of the wait is one step of the probe.
  static constexpr std::size_t kDepth = 12;
  static constexpr std::size_t kStepAge = kDepth / 3;

  TPending& At(std::size_t age) { return FPending[(FNewest + kDepth - age) % kDepth]; }
  void StoreOldest();

  TRecoveryMap& FMap;
  std::array<TPending, kDepth> FPending;
  std::size_t FNewest = 0;
  std::size_t FCount = 0;
};

}  // namespace qk
