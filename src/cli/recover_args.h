// The command line of qkrecover.
#pragma once

#include "cli/arguments.h"
#include "recover/qkl_export.h"

#include <optional>
#include <string>
#include <vector>

namespace qk {

struct TRecoverArgs {
  std::vector<String> Sources;      // in their order
  std::optional<bool> SourceIsCpp;  // unset: by the file's extension
  bool BraceComments = false;
  std::vector<String> Methods;      // -m, in their order
  std::optional<String> MethodsFile;
  bool Json = false;
  bool Export = false;              // some export option was given
  TQklExportOptions ExportOptions{u"", u"", u"English", u"~!@#", u"False"};
  bool Quiet = false;
  bool Help = false;
  bool Version = false;
};

// `args` without the program name. Raises EUsageError.
TRecoverArgs ParseRecoverArgs(const std::vector<std::string>& args);

extern const char* const kRecoverUsage;

}  // namespace qk
