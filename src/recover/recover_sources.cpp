#include "recover/recover_sources.h"

#include "recover/recover_strings.h"
#include "recover/store_queue.h"
#include "recover/usable_cores.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace qk {

namespace {

// The sources searched at once: the threads take the next source as they
// finish one, but run no further ahead of the source being stored than this
// many times their number, so that the maps waiting to be stored stay few.
constexpr std::size_t kRunAheadPerThread = 2;

class TSourcesRecovery {
public:
  TSourcesRecovery(const std::vector<TRecoverySource>& sources, StringView methods, bool braceComments,
                   std::size_t threads)
      : FSources(sources), FMethods(methods), FBraceComments(braceComments), FDone(sources.size()),
        FRunAhead(threads * kRunAheadPerThread) {
    // A large source is searched in parts on the cores the other sources leave it.
    FWindow.Parts = std::max<std::size_t>(1, UsableCores() / threads);
  }

  struct TSource {
    TRecoveryMap Results;
    int Count = 0;
    std::exception_ptr Error;
    bool Finished = false;
  };

  ~TSourcesRecovery() {
    {
      std::lock_guard lock(FLock);
      FStop = true;
    }
    FChanged.notify_all();
    for (std::thread& thread : FThreads) {
      thread.join();
    }
  }

  // Where no thread can be had, the calling thread recovers what none takes.
  void Start(std::size_t threads) {
    try {
      for (std::size_t i = 0; i < threads; ++i) {
        FThreads.emplace_back([this] { Work(); });
      }
    } catch (const std::system_error&) {
    }
  }

  // The results of source `index`, recovered here if no thread took it; rethrows its error.
  TSource& Take(std::size_t index) {
    std::unique_lock lock(FLock);
    FStored = index;
    FChanged.notify_all();
    if (FNext <= index) {
      FNext = index + 1;
      lock.unlock();
      Recover(index);
      lock.lock();
    }
    FChanged.wait(lock, [&] { return FDone[index].Finished; });
    if (FDone[index].Error) {
      std::rethrow_exception(FDone[index].Error);
    }
    return FDone[index];
  }

private:
  void Work() {
    std::unique_lock lock(FLock);
    for (;;) {
      FChanged.wait(lock, [&] { return FStop || FNext >= FSources.size() || FNext < FStored + FRunAhead; });
      if (FStop || FNext >= FSources.size()) {
        return;
      }
      const std::size_t index = FNext++;
      lock.unlock();
      Recover(index);
      lock.lock();
    }
  }

  void Recover(std::size_t index) {
    TSource& done = FDone[index];
    RecoveryProgress silent;
    try {
      done.Count = RecoverStringsFromSource(FSources[index].FileName, FMethods, FSources[index].SourceIsCpp,
                                            FBraceComments, done.Results, silent, FWindow);
    } catch (...) {
      done.Error = std::current_exception();
    }
    {
      std::lock_guard lock(FLock);
      done.Finished = true;
    }
    FChanged.notify_all();
  }

  const std::vector<TRecoverySource>& FSources;
  StringView FMethods;
  bool FBraceComments;
  TSearchWindowSize FWindow;
  std::vector<TSource> FDone;
  std::size_t FRunAhead;
  std::mutex FLock;
  std::condition_variable FChanged;
  std::size_t FNext = 0;    // the next source no one has taken yet
  std::size_t FStored = 0;  // the source being stored
  bool FStop = false;
  std::vector<std::thread> FThreads;
};

}  // namespace

int RecoverStringsFromSources(const std::vector<TRecoverySource>& sources, StringView methods, bool braceComments,
                              TRecoveryMap& results, RecoveryProgress& progress) {
  if (sources.size() == 1) {
    return RecoverStringsFromSource(sources[0].FileName, methods, sources[0].SourceIsCpp, braceComments, results,
                                    progress);
  }
  results.Clear();
  return RunWithProgress(
      progress,
      [&] {
        const std::size_t threads = std::min(UsableCores(), sources.size());
        TSourcesRecovery recovery(sources, methods, braceComments, threads);
        recovery.Start(threads);
        TStoreQueue queue(results);
        int count = 0;
        for (std::size_t i = 0; i < sources.size(); ++i) {
          auto& source = recovery.Take(i);
          queue.StoreAll(std::move(source.Results));
          ReportFound(progress, count, count + source.Count);
          count += source.Count;
        }
        queue.Flush();
        return count;
      },
      [&] { results.Clear(); });
}

}  // namespace qk
