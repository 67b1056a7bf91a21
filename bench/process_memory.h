// What the memory benchmarks need of processes: a measurement in a child of
// its own (so that no peak of one hides another's), the lines of
// /proc/self/status, and a fresh start of the peak, so that a measurement
// counts from the memory held before it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace qk::bench {

// A line of /proc/self/status, in KiB (VmRSS, VmHWM, ...); -1 where there is none.
inline long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.starts_with(prefix)) return std::stol(line.substr(prefix.size()));
  return -1;
}

// VmHWM starts again from what the process holds now.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Runs `measure` in a child process, which ends after it; true when the
// child ended with status 0.
inline bool RunInChild(const std::function<void()>& measure) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    measure();
    std::fflush(stdout);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qk::bench
