#include "recover/background_store.h"

#include <algorithm>
#include <system_error>

namespace qk {

TBackgroundStore::~TBackgroundStore() {
  if (FThread.joinable()) {
    {
      const std::lock_guard lock(FMutex);
      FStop = true;
    }
    FChanged.notify_all();
    FThread.join();
  }
}

void TBackgroundStore::WaitUntilIdle(std::unique_lock<std::mutex>& lock) {
  FChanged.wait(lock, [this] { return !FBusy; });
  if (FError) {
    std::rethrow_exception(FError);
  }
}

void TBackgroundStore::HandOver() {
  if (!FThread.joinable()) {
    try {
      FThread = std::thread([this] { StoreBatches(); });
    } catch (const std::system_error&) {
      // No thread to be had: the search stores its matches itself.
      Store(FResults, FFilling);
      FFilling.Clear();
      return;
    }
  }
  {
    std::unique_lock lock(FMutex);
    WaitUntilIdle(lock);
    std::swap(FFilling, FStoring);
    FBusy = true;
  }
  FChanged.notify_all();
  FFilling.Clear();  // the batch the thread stored before
}

void TBackgroundStore::Flush() {
  if (FThread.joinable()) {
    std::unique_lock lock(FMutex);
    WaitUntilIdle(lock);
  }
  Store(FResults, FFilling);
  FFilling.Clear();
}

void TBackgroundStore::StoreBatches() {
  std::unique_lock lock(FMutex);
  for (;;) {
    FChanged.wait(lock, [this] { return FBusy || FStop; });
    if (FStop) {
      return;
    }
    lock.unlock();
    try {
      Store(FResults, FStoring);
    } catch (...) {
      lock.lock();
      FError = std::current_exception();
      FBusy = false;
      FChanged.notify_all();
      return;
    }
    lock.lock();
    FBusy = false;
    FChanged.notify_all();
  }
}

void TBackgroundStore::Store(TRecoveryMap& results, const TBatch& batch) {
  // The map is asked a few matches ahead to load the part of its index that
  // a store will look at: in a map of a million IDs that is a cache miss.
  constexpr std::size_t kAhead = 8;
  const StringView chars = batch.Chars;
  const std::vector<TLengths>& lengths = batch.Lengths;
  std::size_t at = 0;
  std::size_t aheadAt = 0;
  for (std::size_t ahead = 0; ahead < std::min(kAhead, lengths.size()); ++ahead) {
    results.Prefetch(chars.substr(aheadAt, lengths[ahead].Id));
    aheadAt += lengths[ahead].Id + lengths[ahead].Text;
  }
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (i + kAhead < lengths.size()) {
      results.Prefetch(chars.substr(aheadAt, lengths[i + kAhead].Id));
      aheadAt += lengths[i + kAhead].Id + lengths[i + kAhead].Text;
    }
    results.Store(chars.substr(at, lengths[i].Id), chars.substr(at + lengths[i].Id, lengths[i].Text));
    at += lengths[i].Id + lengths[i].Text;
  }
}

}  // namespace qk
