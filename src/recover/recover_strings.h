// The recovery engine: finds the lookup calls of a Pascal or C++ source whose
// text was left in a comment, e.g. GetTextOrDefault('IDS_12' (* 'Press OK' *)),
// and fills the recovery map with string ID -> text.
#pragma once

#include "platform/core/string.h"
#include "recover/recovery_map.h"
#include "recover/recovery_progress.h"
#include "recover/search_window.h"

#include <string>

namespace qk {

// Clears `results`, reads the file and stores every call found; returns the
// number of calls, repeats of an ID included. `methods` holds one method name
// per line. Errors: the platform's file errors (EFOpenError),
// ERegularExpressionError for a method list that is not valid pattern syntax,
// ESearchLimitError for a search that would run too long. `results` is empty
// after an error; progress.Finished() is called in every case. The results
// do not depend on `window`, only the memory and the threads used.
int RecoverStringsFromSource(const String& fileName, StringView methods, bool sourceIsCpp,
                             bool braceComments, TRecoveryMap& results, RecoveryProgress& progress,
                             const TSearchWindowSize& window = {});

// The same on a source already in memory; `sourceName` stands for the file in
// error messages. The results do not depend on `window`, only the memory used.
int RecoverStringsFromBytes(std::string bytes, const String& sourceName, StringView methods,
                            bool sourceIsCpp, bool braceComments, TRecoveryMap& results,
                            RecoveryProgress& progress, const TSearchWindowSize& window = {});

// One line of a comment's text without the white space (and control
// characters) at both ends and without one quote at each end; a line of
// nothing but white space comes back unchanged.
String CleanCommentLine(StringView line, Char quote);

}  // namespace qk
