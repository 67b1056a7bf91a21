#include "recover/sharded_store.h"

#include "recover/usable_cores.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <utility>

namespace qk {

namespace {

// A batch is handed over once it holds this much: large enough that a shard
// is taken rarely, small enough that the batches in flight stay in the cache.
constexpr std::size_t kBatchBytes = 32 << 10;
// Batches made for each shard beyond the ones the producers fill; once they
// are all waiting, a producer stores its batch itself.
constexpr std::size_t kSpareBatchesPerShard = 8;
// Matches fetched this many before they are stored.
constexpr std::size_t kAhead = 8;

struct TMatchHeader {
  std::uint64_t Place;
  TRecoveryMap::THash Hash;
  std::uint32_t KeyLength;
  std::uint32_t ValueLength;
};

constexpr std::size_t kGrain = 8;

std::size_t MatchBytes(std::size_t keyLength, std::size_t valueLength) {
  return (sizeof(TMatchHeader) + (keyLength + valueLength) * sizeof(Char) + kGrain - 1) / kGrain * kGrain;
}

struct TMatch {
  TMatchHeader Header;
  StringView Key;
  StringView Value;
};

// The match at `at` of a batch, and where the next one starts. The characters stay where
// they are (aligned: every match starts at a multiple of eight bytes).
std::size_t ReadMatch(const TShardedStore::TBatch& batch, std::size_t at, TMatch& match) {
  std::memcpy(&match.Header, batch.data() + at, sizeof match.Header);
  const auto* chars = reinterpret_cast<const Char*>(batch.data() + at + sizeof(TMatchHeader));
  match.Key = StringView(chars, match.Header.KeyLength);
  match.Value = StringView(chars + match.Header.KeyLength, match.Header.ValueLength);
  return at + MatchBytes(match.Header.KeyLength, match.Header.ValueLength);
}

// Of each entry of a shard: while matches are stored, the places of its first
// and its last match; for the merge, its first place with its index and hash,
// written over the last place, so that sorting the entries takes no memory.
struct TEntryPlaces {
  std::uint64_t First;
  std::uint64_t LastOrEntry;

  std::uint32_t Entry() const { return static_cast<std::uint32_t>(LastOrEntry >> 32); }
  TRecoveryMap::THash Hash() const { return static_cast<TRecoveryMap::THash>(LastOrEntry); }
  bool operator<(const TEntryPlaces& other) const { return First < other.First; }
};

}  // namespace

struct TShardedStore::TShard {
  std::mutex Holder;  // held by the thread storing into the shard
  std::mutex InboxLock;
  std::vector<TBatch> Inbox;  // handed over while another thread held the shard
  TRecoveryMap Map;
  TMappedArray<TEntryPlaces> Places;
};

TShardedStore::TShardedStore(std::size_t shards) {
  for (std::size_t i = 0; i < std::max<std::size_t>(shards, 1); ++i) {
    FShards.push_back(std::make_unique<TShard>());
  }
}

TShardedStore::~TShardedStore() = default;

TShardedStore::TProducer::TProducer(TShardedStore& store) : FStore(store), FBatches(store.FShards.size()) {}

void TShardedStore::TProducer::Add(std::uint64_t place, StringView key, StringView value) {
  const TRecoveryMap::THash hash = TRecoveryMap::HashOf(key);
  const std::size_t shard = hash % FBatches.size();
  TBatch& batch = FBatches[shard];
  const std::size_t at = batch.size();
  batch.resize(at + MatchBytes(key.size(), value.size()));
  const TMatchHeader header{place, hash, static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(value.size())};
  std::uint8_t* out = batch.data() + at;
  std::memcpy(out, &header, sizeof header);
  out += sizeof header;
  if (!key.empty()) std::memcpy(out, key.data(), key.size() * sizeof(Char));
  if (!value.empty()) std::memcpy(out + key.size() * sizeof(Char), value.data(), value.size() * sizeof(Char));
  if (batch.size() >= kBatchBytes) {
    HandOver(shard);
  }
}

void TShardedStore::TProducer::HandOver(std::size_t shard) {
  TBatch& batch = FBatches[shard];
  TBatch fresh;
  if (!FStore.TakeFree(fresh)) {
    // Every batch waits to be stored: this one is stored now, and filled again.
    TShard& target = *FStore.FShards[shard];
    target.Holder.lock();
    FStore.StoreAndRelease(target, batch);
    batch.clear();
    return;
  }
  std::swap(batch, fresh);
  FStore.Deliver(shard, fresh);
}

void TShardedStore::TProducer::Flush() {
  for (std::size_t shard = 0; shard < FBatches.size(); ++shard) {
    TBatch& batch = FBatches[shard];
    if (!batch.empty()) {
      TShard& target = *FStore.FShards[shard];
      target.Holder.lock();
      FStore.StoreAndRelease(target, batch);
      batch.clear();
    }
  }
}

bool TShardedStore::TakeFree(TBatch& batch) {
  std::lock_guard lock(FFreeLock);
  if (!FFree.empty()) {
    batch = std::move(FFree.back());
    FFree.pop_back();
    batch.clear();
    return true;
  }
  if (FBatchesMade < kSpareBatchesPerShard * FShards.size()) {
    ++FBatchesMade;
    batch.reserve(kBatchBytes + MatchBytes(0, 0));
    return true;
  }
  return false;
}

void TShardedStore::Recycle(TBatch&& batch) {
  std::lock_guard lock(FFreeLock);
  FFree.push_back(std::move(batch));
}

// Hands `batch` to the shard: stored at once if no other thread holds the
// shard, else left in its inbox for the holder. The batch handed over comes
// back empty, to be recycled by whoever stores it.
void TShardedStore::Deliver(std::size_t index, TBatch& batch) {
  TShard& shard = *FShards[index];
  if (shard.Holder.try_lock()) {
    StoreAndRelease(shard, batch);
    Recycle(std::move(batch));
    return;
  }
  {
    std::lock_guard lock(shard.InboxLock);
    shard.Inbox.push_back(std::move(batch));
  }
  // The holder may have looked at the inbox just before: whoever then holds the shard stores it.
  if (shard.Holder.try_lock()) {
    TBatch none;
    StoreAndRelease(shard, none);
  }
}

// With the shard held: stores `batch` and everything in the inbox, then
// lets the shard go, also where storing throws. A batch that comes into the
// inbox meanwhile is stored by this thread or by the next that takes the shard.
void TShardedStore::StoreAndRelease(TShard& shard, TBatch& batch) {
  std::unique_lock held(shard.Holder, std::adopt_lock);
  Store(shard, batch);
  for (;;) {
    for (;;) {
      TBatch waiting;
      {
        std::lock_guard lock(shard.InboxLock);
        if (shard.Inbox.empty()) break;
        waiting = std::move(shard.Inbox.back());
        shard.Inbox.pop_back();
      }
      Store(shard, waiting);
      Recycle(std::move(waiting));
    }
    held.unlock();
    {
      std::lock_guard lock(shard.InboxLock);
      if (shard.Inbox.empty()) return;
    }
    if (!held.try_lock()) return;  // its holder stores what came in
  }
}

void TShardedStore::Store(TShard& shard, const TBatch& batch) {
  // A store that failed half-way (memory) may have an entry without its places: the run
  // goes no further, and no other thread may store into it meanwhile.
  if (FFailed) {
    return;
  }
  try {
    StoreMatches(shard, batch);
  } catch (...) {
    FFailed = true;
    throw;
  }
}

void TShardedStore::StoreMatches(TShard& shard, const TBatch& batch) {
  TMatch match;
  TMatch ahead;
  std::size_t aheadAt = 0;
  for (std::size_t i = 0; i < kAhead && aheadAt < batch.size(); ++i) {
    aheadAt = ReadMatch(batch, aheadAt, ahead);
    shard.Map.Prefetch(ahead.Header.Hash, 0);
  }
  for (std::size_t at = 0; at < batch.size();) {
    at = ReadMatch(batch, at, match);
    if (aheadAt < batch.size()) {
      aheadAt = ReadMatch(batch, aheadAt, ahead);
      shard.Map.Prefetch(ahead.Header.Hash, 0);
    }
    const std::uint64_t place = match.Header.Place;
    const auto [entry, inserted] = shard.Map.Insert(match.Key, match.Value, match.Header.Hash);
    if (inserted) {
      shard.Places.push_back({place, place});
      continue;
    }
    TEntryPlaces& places = shard.Places[entry];
    if (place > places.LastOrEntry) {
      shard.Map.Replace(entry, match.Key, match.Value);
      places.LastOrEntry = place;
    }
    places.First = std::min(places.First, place);
  }
}

void TShardedStore::MoveInto(TRecoveryMap& results) {
  if (FFailed) {
    throw std::bad_alloc();  // the thread that failed has thrown it too, and no search met
  }
  // Each shard's entries by their first places, a shard on each thread. The shard's index goes
  // first: the results get one of their own.
  const std::size_t shards = FShards.size();
  std::vector<std::span<const TEntryPlaces>> sorted(shards);
  RunOnThreads(shards, [&](std::size_t index) {
    TShard& shard = *FShards[index];
    TBatch none;
    shard.Holder.lock();
    StoreAndRelease(shard, none);  // nothing should be left: every producer has flushed
    shard.Map.ReleaseIndex([&](std::uint32_t entry, TRecoveryMap::THash hash) {
      shard.Places[entry].LastOrEntry = static_cast<std::uint64_t>(entry) << 32 | hash;
    });
    std::sort(shard.Places.begin(), shard.Places.end());
    sorted[index] = std::span<const TEntryPlaces>(shard.Places.data(), shard.Places.size());
  });
  // The places split into as many ranges, at places taken from the largest shard; each range
  // merged from every shard on a thread of its own, straight into the results.
  std::size_t total = 0;
  std::size_t largest = 0;
  for (std::size_t index = 0; index < shards; ++index) {
    total += sorted[index].size();
    largest = sorted[index].size() > sorted[largest].size() ? index : largest;
  }
  std::vector<std::uint64_t> splits;  // where each range starts
  for (std::size_t range = 0; range < shards; ++range) {
    const std::span<const TEntryPlaces> firsts = sorted[largest];
    splits.push_back(range == 0 || firsts.empty() ? 0 : firsts[firsts.size() * range / shards].First);
  }
  // Of each range, where it starts in each shard and in the results.
  std::vector<std::vector<std::size_t>> starts(shards + 1, std::vector<std::size_t>(shards));
  std::vector<std::size_t> firstIndex(shards + 1, 0);
  for (std::size_t range = 0; range <= shards; ++range) {
    for (std::size_t index = 0; index < shards; ++index) {
      const std::span<const TEntryPlaces> firsts = sorted[index];
      starts[range][index] = range == shards ? firsts.size()
                                             : static_cast<std::size_t>(std::lower_bound(firsts.begin(), firsts.end(), TEntryPlaces{splits[range], 0}) - firsts.begin());
      firstIndex[range] += starts[range][index];
    }
  }
  std::vector<TRecoveryMap> maps;
  for (const std::unique_ptr<TShard>& shard : FShards) {
    maps.push_back(std::move(shard->Map));
    shard->Map.Clear();
  }
  TRecoveryMap::TAssembly assembly(results, maps, total);
  RunOnThreads(shards, [&](std::size_t range) {
    std::vector<std::size_t> next = starts[range];
    const std::vector<std::size_t>& end = starts[range + 1];
    // The merged entries go in a few behind, so that what each one writes is fetched first.
    struct TMerged {
      std::uint32_t Part;
      const TEntryPlaces* First;
    };
    TMerged pending[kAhead];
    const std::size_t index = firstIndex[range];
    std::size_t merged = 0;
    std::size_t put = 0;
    const auto putOldest = [&] {
      const TMerged& oldest = pending[put % kAhead];
      assembly.Put(index + put++, oldest.Part, oldest.First->Entry(), oldest.First->Hash());
    };
    for (;;) {
      std::size_t best = shards;
      for (std::size_t part = 0; part < shards; ++part) {
        if (next[part] < end[part] && (best == shards || sorted[part][next[part]].First < sorted[best][next[best]].First)) {
          best = part;
        }
      }
      if (best == shards) {
        break;
      }
      const TEntryPlaces& first = sorted[best][next[best]++];
      assembly.Prefetch(static_cast<std::uint32_t>(best), first.Entry(), first.Hash());
      pending[merged++ % kAhead] = {static_cast<std::uint32_t>(best), &first};
      if (merged - put == kAhead) {
        putOldest();
      }
    }
    while (put < merged) {
      putOldest();
    }
  });
  assembly.Finish();
  for (const std::unique_ptr<TShard>& shard : FShards) {
    shard->Places = {};
  }
}

}  // namespace qk
