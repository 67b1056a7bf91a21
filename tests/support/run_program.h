// Running one of the command-line programs as a user would, through the
// shell, with its standard output and error together.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace qk::test {

struct TRun {
  int Status;
  std::string Output;  // stdout and stderr
};

inline TRun RunProgram(const std::string& program, const std::string& arguments) {
  const std::string command = program + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  TRun run{0, ""};
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace qk::test
