// What one match of the recovery pattern gives: the string ID (group 2) and
// the comment's text (group 3), taken line by line, each line cleaned, and
// joined with CR LF.
#pragma once

#include "platform/core/string.h"

namespace qk {

class TWindowedSearch;

// `line` without the white space (and control characters) at both ends and
// without one quote at each end; a line of nothing but white space comes back
// unchanged.
StringView CleanedCommentLine(StringView line, Char quote);

// Of the match just found by `search`: the string ID, and the text, which
// may lie in `buffer`, reused from match to match.
StringView RecoveredId(const TWindowedSearch& search);
StringView RecoveredText(const TWindowedSearch& search, Char quote, String& buffer);

}  // namespace qk
