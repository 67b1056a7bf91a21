// Matches that several threads find at once, stored one record per ID, so
// that the memory follows the results however many threads search: every ID
// belongs to one shard (a map of its own) by its hash, and each thread hands
// its matches to the shards in batches, stored by whichever thread holds the
// shard at the time. A match carries its place, a number that grows with its
// position in the text, so the batches may be stored in any order: an entry
// keeps the text of the match with the last place, and the entries end in
// the order of their first places, as one search in text order stores them.
#pragma once

#include "platform/core/string.h"
#include "recover/mapped_array.h"
#include "recover/recovery_map.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace qk {

// The store of a search in parts: each part's thread adds its matches
// through a TProducer of its own, and MoveInto hands the whole to the map.
class TShardedStore {
public:
  // IDs spread over `shards` maps (at least one), so that as many threads
  // can store at once.
  explicit TShardedStore(std::size_t shards);
  ~TShardedStore();
  TShardedStore(const TShardedStore&) = delete;
  TShardedStore& operator=(const TShardedStore&) = delete;

  // Matches bound for one shard, packed as bytes.
  using TBatch = std::vector<std::uint8_t>;

  // What one thread adds; each thread has its own.
  class TProducer {
  public:
    // With an empty batch for each shard of store.
    explicit TProducer(TShardedStore& store);
    TProducer(const TProducer&) = delete;
    TProducer& operator=(const TProducer&) = delete;

    // No two matches have the same place.
    void Add(std::uint64_t place, StringView key, StringView value);
    // Stores what this producer holds; before the store's results are taken.
    void Flush();

  private:
    void HandOver(std::size_t shard);

    TShardedStore& FStore;
    std::vector<TBatch> FBatches;  // one for each shard
  };

  // Once every producer has flushed: clears `results` and moves the entries
  // into it, in the order of their first places. A store that failed (for
  // memory: its producer has thrown) takes no more matches and cannot be
  // moved: std::bad_alloc.
  void MoveInto(TRecoveryMap& results);

private:
  struct TShard;

  void Deliver(std::size_t shard, TBatch& batch);
  void StoreAndRelease(TShard& shard, TBatch& batch);
  void Store(TShard& shard, const TBatch& batch);
  static void StoreMatches(TShard& shard, const TBatch& batch);
  bool TakeFree(TBatch& batch);
  void Recycle(TBatch&& batch);

  std::vector<std::unique_ptr<TShard>> FShards;
  std::mutex FFreeLock;
  std::vector<TBatch> FFree;  // batches handed over and stored, for reuse
  std::size_t FBatchesMade = 0;
  std::atomic<bool> FFailed{false};
};

}  // namespace qk
