// Walks the lines of a text without copying them: lines end at CR LF, a lone
// CR or a lone LF, and a line break after the last line adds no empty line.
#pragma once

#include "platform/core/string.h"

namespace qk {

// Calls `visit(line)` for every line of text, in order; an empty text has
// no lines.
template <class Visit>
void ForEachLine(StringView text, Visit&& visit) {
  std::size_t start = 0;
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    const Char c = text[i];
    if (c != u'\r' && c != u'\n') {
      continue;
    }
    visit(text.substr(start, i - start));
    if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') {
      ++i;
    }
    start = i + 1;
  }
  if (start < size) {
    visit(text.substr(start));
  }
}

}  // namespace qk
