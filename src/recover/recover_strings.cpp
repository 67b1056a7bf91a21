#include "recover/recover_strings.h"

#include "platform/streams/stream.h"
#include "recover/line_iteration.h"
#include "recover/pending_matches.h"
#include "recover/recovery_pattern.h"
#include "recover/recovery_regex.h"
#include "recover/windowed_search.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace qk {

namespace {

constexpr int kIdGroup = 2;
constexpr int kTextGroup = 3;

StringView CleanedLine(StringView line, Char quote) {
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
  if (end > begin && line[end - 1] == quote) {
    --end;
  }
  return line.substr(begin, end - begin);
}

// The comment's text line by line, each line cleaned, joined with CR LF;
// appended to `text`.
void AppendCommentText(StringView group, Char quote, String& text) {
  bool first = true;
  ForEachLine(group, [&](StringView line) {
    if (!first) {
      text += u"\r\n";
    }
    text += CleanedLine(line, quote);
    first = false;
  });
}

int Recover(const String& sourceName, const std::function<std::unique_ptr<TStream>()>& openSource,
            StringView methods, bool sourceIsCpp, bool braceComments, TRecoveryMap& results,
            RecoveryProgress& progress, const TSearchWindowSize& window) {
  results.Clear();
  const TSourceSyntax syntax = SourceSyntaxFor(sourceIsCpp, braceComments);
  const TRecoveryPattern pattern = AssembleRecoveryPattern(methods, syntax);
  progress.Started();
  int count = 0;
  try {
    // The source is opened, and its encoding found, before the pattern is compiled, so that
    // a file that cannot be read is reported before a method list that is not valid.
    const std::unique_ptr<TStream> source = openSource();
    TSearchWindow text(*source, window.SourceBytes);
    TRecoveryRegex regex(pattern);
    TWindowedSearch search(text, regex, pattern, window.TextUnits);
    TPendingMatches store(results);
    while (search.Next(sourceName)) {
      store.Add(search.Group(kIdGroup),
                [&](String& text) { AppendCommentText(search.Group(kTextGroup), syntax.Quote, text); });
      ++count;
      if (count % 10 == 0) {
        progress.Found(count);
      }
    }
    store.Flush();
  } catch (...) {
    results.Clear();
    progress.Finished();
    throw;
  }
  progress.Finished();
  return count;
}

}  // namespace

int RecoverStringsFromSource(const String& fileName, StringView methods, bool sourceIsCpp,
                             bool braceComments, TRecoveryMap& results, RecoveryProgress& progress) {
  return Recover(
      fileName, [&] { return std::make_unique<TFileStream>(fileName, fmOpenRead); }, methods, sourceIsCpp,
      braceComments, results, progress, TSearchWindowSize());
}

int RecoverStringsFromBytes(std::string bytes, const String& sourceName, StringView methods,
                            bool sourceIsCpp, bool braceComments, TRecoveryMap& results,
                            RecoveryProgress& progress, const TSearchWindowSize& window) {
  return Recover(
      sourceName, [&] { return std::make_unique<TReadOnlyMemoryStream>(bytes); }, methods, sourceIsCpp,
      braceComments, results, progress, window);
}

String CleanCommentLine(StringView line, Char quote) { return String(CleanedLine(line, quote)); }

}  // namespace qk
