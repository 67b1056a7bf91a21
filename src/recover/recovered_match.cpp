/*
 * Passes a match's ID on as found and trims and unquotes its comment line by line; only a comment
 * with line breaks is copied, into the caller's buffer, which must stay unchanged while the text
 * is used.
 */
#include "recover/recovered_match.h"

#include "recover/line_iteration.h"
#include "recover/windowed_search.h"

#include <algorithm>

namespace qk {

namespace {

constexpr int kIdGroup = 2;
constexpr int kTextGroup = 3;

}  // namespace

StringView CleanedCommentLine(StringView line, Char quote) {
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && line[begin] <= u' ') {
    ++begin;
  }
  while (end > begin && line[end - 1] <= u' ') {
    --end;
  }
  if (begin == end) {
    return line;
  }
  if (line[begin] == quote) {
    ++begin;
  }
  // For a lone quote, begin and end are both 1 here; without the first test end would drop to 0
  // and the length wrap around.
  if (end > begin && line[end - 1] == quote) {
    --end;
  }
  return line.substr(begin, end - begin);
}

StringView RecoveredId(const TWindowedSearch& search) { return search.Group(kIdGroup); }

StringView RecoveredText(const TWindowedSearch& search, Char quote, String& buffer) {
  const StringView comment = search.Group(kTextGroup);
  if (std::none_of(comment.begin(), comment.end(), [](Char c) { return c == u'\r' || c == u'\n'; })) {
    // The common case, a comment of one line: no text to join.
    return CleanedCommentLine(comment, quote);
  }
  buffer.clear();
  // An empty buffer would not do as the test: a first line that cleans to nothing still needs its
  // line break.
  bool first = true;
  ForEachLine(comment, [&](StringView line) {
    if (!first) {
      buffer += u"\r\n";
    }
    buffer += CleanedCommentLine(line, quote);
    first = false;
  });
  return buffer;
}

}  // namespace qk
