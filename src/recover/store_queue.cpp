#include "recover/store_queue.h"

#include <utility>

namespace qk {

void TStoreQueue::StoreOldest() {
  TPending& oldest = At(FCount - 1);
  FMap.Store(oldest.Key, oldest.Value, oldest.Hash);
  --FCount;
}

void TStoreQueue::Store(StringView key, StringView value) {
  if (FCount == kDepth) {
    StoreOldest();
  }
  FNewest = (FNewest + 1) % kDepth;
  ++FCount;
  TPending& newest = At(0);
  newest.Key.assign(key);
  newest.Value.assign(value);
  newest.Hash = TRecoveryMap::HashOf(key);
  FMap.Prefetch(newest.Hash, 0);
  for (int step = 1; step < 3; ++step) {
    if (const std::size_t age = step * kStepAge; age < FCount) {
      FMap.Prefetch(At(age).Hash, step);
    }
  }
}

void TStoreQueue::StoreAll(TRecoveryMap&& later) {
  Flush();
  FMap.StoreAll(std::move(later));
}

void TStoreQueue::Flush() {
  while (FCount > 0) {
    StoreOldest();
  }
}

}  // namespace qk
