// The command line of qkform.
#pragma once

#include "cli/arguments.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qk {

struct TFormArgs {
  String Command;                    // totext, tobinary
  String File;
  std::optional<String> Output;      // -o
  std::optional<std::size_t> Offset; // --offset N, totext only
  bool Help = false;
  bool Version = false;
};

// `args` without the program name. Raises EUsageError.
TFormArgs ParseFormArgs(const std::vector<std::string>& args);

extern const char* const kFormUsage;

}  // namespace qk
