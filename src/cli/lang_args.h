// The command line of qklang.
#pragma once

#include "cli/arguments.h"

#include <optional>
#include <string>
#include <vector>

namespace qk {

struct TLangArgs {
  String Command;               // owners, names, dump, convert, extract, embed, extract-ui, po-export, po-import, stats
  std::vector<String> Files;    // the command's file arguments, in order
  std::optional<String> Owner;  // --owner
  std::optional<String> Output; // -o, --output
  bool Merge = false;           // --merge
  bool Json = false;
  std::optional<bool> Utf8;     // --utf8 / --ansi; unset: the input's encoding
  String Delimiter = u"~!@#";
  std::optional<int> Language;  // --language N
  std::optional<int> Source;    // --source M
  bool Template = false;        // --template
  bool AcceptStale = false;     // --accept-stale
  bool Check = false;           // --check
  bool Help = false;
  bool Version = false;
};

// `args` without the program name. Raises EUsageError.
TLangArgs ParseLangArgs(const std::vector<std::string>& args);

extern const char* const kLangUsage;

}  // namespace qk
