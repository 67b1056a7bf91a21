// A recovery's progress as the events it reported, for tests that compare
// them with what a run should show.
#pragma once

#include "recover/recovery_progress.h"

#include <string>
#include <vector>

namespace qk::test {

class TRecordingProgress : public RecoveryProgress {
public:
  void Started() override { Events.push_back("Started"); }
  void Found(int count) override { Events.push_back("Found " + std::to_string(count)); }
  void Finished() override { Events.push_back("Finished"); }
  std::vector<std::string> Events;
};

}  // namespace qk::test
