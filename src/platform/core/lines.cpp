/*
 * Cuts a text into views at its line breaks, copies them where strings are wanted, and joins lines
 * again.
 */
#include "platform/core/lines.h"

namespace qk {

std::vector<StringView> SplitLineViews(StringView text) {
  std::vector<StringView> lines;
  const Char* p = text.data();
  const Char* const end = p + text.size();
  while (p < end) {
    const Char* start = p;
    while (p < end && *p != u'\r' && *p != u'\n') ++p;
    lines.emplace_back(start, static_cast<size_t>(p - start));
    // A CR takes a directly following LF with it, so CR LF ends one line, not two. A final break
    // leaves p at end, so no empty line follows.
    if (p < end && *p++ == u'\r' && p < end && *p == u'\n') ++p;
  }
  return lines;
}

std::vector<String> SplitLines(StringView text) {
  const std::vector<StringView> views = SplitLineViews(text);
  return {views.begin(), views.end()};
}

String JoinLines(const std::vector<String>& lines, StringView separator, bool afterLast) {
  size_t total = 0;
  for (const String& line : lines) total += line.size() + separator.size();
  String out;
  out.reserve(total);
  for (size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (afterLast || i + 1 < lines.size()) out += separator;
  }
  return out;
}

}  // namespace qk
