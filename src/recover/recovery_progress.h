// What a recovery run tells its caller while it works: the main window shows
// it in the progress window, the command line on a terminal. Every operation
// does nothing unless a caller overrides it.
#pragma once

namespace qk {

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

}  // namespace qk
