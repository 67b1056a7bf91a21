// What one match of the recovery pattern gives: the string ID (group 2) and
// the comment's text (group 3), taken line by line, each line cleaned, and
// joined with CR LF.
#pragma once

#include "platform/core/string.h"

namespace qk {

class TRecoveryLog;
class TWindowedSearch;

// `line` without the white space (and control characters) at both ends and
// without one quote at each end; a line of nothing but white space comes back
// unchanged.
StringView CleanedCommentLine(StringView line, Char quote);

// Adds the match just found by `search` to `log`; `buffer` is reused from
// match to match.
void LogMatch(const TWindowedSearch& search, Char quote, TRecoveryLog& log, String& buffer);

}  // namespace qk
