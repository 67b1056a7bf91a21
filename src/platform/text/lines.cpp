/*
 * Splits text at CR, LF or CR LF, and joins lines with a separator of the caller's choice.
 */
#include "platform/text/lines.h"

namespace qk {

std::vector<String> SplitLines(StringView text) {
  std::vector<String> lines;
  const Char* p = text.data();
  const Char* const end = p + text.size();
  while (p < end) {
    const Char* start = p;
    while (p < end && *p != u'\r' && *p != u'\n') ++p;
    lines.emplace_back(start, p);
    // Takes CR LF as one break. A break at the end adds no empty line: "a\n" gives one line,
    // "a\n\nb" three.
    if (p < end && *p++ == u'\r' && p < end && *p == u'\n') ++p;
  }
  return lines;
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
