// Splitting a text into lines and joining lines into a text.
#pragma once

#include "platform/core/string.h"

#include <vector>

namespace qk {

// Lines end at CR LF, a lone CR or a lone LF; a break after the last line adds
// no empty line, and an empty text has no lines.
std::vector<String> SplitLines(StringView text);
// The same lines as views into the text, for readers that copy only what
// they keep.
std::vector<StringView> SplitLineViews(StringView text);

// The lines with the separator between them, and after the last one too when
// afterLast is set.
String JoinLines(const std::vector<String>& lines, StringView separator, bool afterLast);

}  // namespace qk
