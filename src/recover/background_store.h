// Fills the recovery map on a second thread while the search goes on: in a
// source of a million calls, storing them costs about as much as finding
// them. Matches are handed over in batches, in the order they were found, so
// that the map ends up exactly as if the search had stored each one itself.
// A source with fewer calls than a batch never starts the thread.
#pragma once

#include "platform/core/string.h"
#include "recover/recovery_map.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qk {

class TBackgroundStore {
public:
  explicit TBackgroundStore(TRecoveryMap& results) : FResults(results) {}
  // Stops the thread without storing what is left (the run failed).
  ~TBackgroundStore();
  TBackgroundStore(const TBackgroundStore&) = delete;
  TBackgroundStore& operator=(const TBackgroundStore&) = delete;

  // Adds a match; `appendText(String&)` appends its text to the string given.
  template <class AppendText>
  void Add(StringView id, AppendText&& appendText) {
    const std::size_t start = FFilling.Chars.size();
    FFilling.Chars += id;
    appendText(FFilling.Chars);
    FFilling.Lengths.push_back({id.size(), FFilling.Chars.size() - start - id.size()});
    if (FFilling.Lengths.size() == kBatchMatches) {
      HandOver();
    }
  }

  // Stores everything added; the store thread's error, if any, is raised here.
  void Flush();

private:
  static constexpr std::size_t kBatchMatches = 4096;
  struct TLengths {
    std::size_t Id;
    std::size_t Text;
  };
  struct TBatch {
    String Chars;  // each match's ID, then its text
    std::vector<TLengths> Lengths;

    void Clear() {
      Chars.clear();
      Lengths.clear();
    }
  };

  void HandOver();
  void WaitUntilIdle(std::unique_lock<std::mutex>& lock);
  void StoreBatches();
  static void Store(TRecoveryMap& results, const TBatch& batch);

  TRecoveryMap& FResults;
  TBatch FFilling;
  TBatch FStoring;  // the thread's, while FBusy
  std::thread FThread;
  std::mutex FMutex;
  std::condition_variable FChanged;
  bool FBusy = false;
  bool FStop = false;
  std::exception_ptr FError;
};

}  // namespace qk
