// What a recovery run tells its caller while it works: the main window shows
// it in the progress window, the command line on a terminal. Every operation
// does nothing unless a caller overrides it.
#pragma once

#include <utility>

namespace qk {

// Override what you show; a caller that shows nothing passes an instance of
// the class itself. The calls come on the thread that started the run.
class RecoveryProgress {
public:
  virtual ~RecoveryProgress() = default;
  // Once, after the pattern is assembled and before the source is read.
  virtual void Started() {}
  // After every tenth match, with the number of matches so far.
  virtual void Found(int count) {}
  // Once, when the run ends, normally or by an exception.
  virtual void Finished() {}
};

// Found() for every tenth match after the first `before` up to `after`, for
// matches counted all at once.
inline void ReportFound(RecoveryProgress& progress, int before, int after) {
  for (int reported = before / 10 * 10 + 10; reported <= after; reported += 10) {
    progress.Found(reported);
  }
}

// A run between Started() and Finished(): returns what `run()` returns; where
// it throws, `undo()` takes back what it left (the results it filled) before
// Finished() and the exception goes on.
template <class Run, class Undo>
auto RunWithProgress(RecoveryProgress& progress, Run&& run, Undo&& undo) {
  progress.Started();
  try {
    auto result = std::forward<Run>(run)();
    progress.Finished();
    return result;
  } catch (...) {
    std::forward<Undo>(undo)();
    progress.Finished();
    throw;
  }
}

}  // namespace qk
