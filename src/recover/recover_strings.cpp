#include "recover/recover_strings.h"

#include "platform/streams/stream.h"
#include "recover/line_iteration.h"
#include "recover/recovery_pattern.h"
#include "recover/recovery_regex.h"
#include "recover/source_text.h"

#include <algorithm>
#include <functional>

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

// The comment's text line by line, each line cleaned, joined with CR LF; into
// a buffer that the run reuses for every match.
void CommentText(StringView group, Char quote, String& text) {
  text.clear();
  bool first = true;
  ForEachLine(group, [&](StringView line) {
    if (!first) {
      text += u"\r\n";
    }
    text += CleanedLine(line, quote);
    first = false;
  });
}

// Stores each match a few matches after it was found, having asked the map to
// load the part of its index that the store will look at: in a map of a
// million IDs that is a cache miss, which this way overlaps with the search.
class TDelayedStore {
public:
  explicit TDelayedStore(TRecoveryMap& results) : FResults(results) {}

  // `writeText(String&)` puts the match's text into the buffer it is given.
  template <class WriteText>
  void Add(StringView id, WriteText&& writeText) {
    TPending& place = FPending[FAdded % kDelay];
    if (FAdded >= kDelay) {
      Store(place);  // the oldest pending match leaves its place
    }
    place.Id = id;
    writeText(place.Text);
    FResults.Prefetch(id);
    ++FAdded;
  }

  void Flush() {
    for (std::size_t i = FAdded - std::min(FAdded, kDelay); i < FAdded; ++i) {
      Store(FPending[i % kDelay]);
    }
  }

private:
  static constexpr std::size_t kDelay = 8;
  struct TPending {
    StringView Id;
    String Text;
  };

  void Store(const TPending& pending) { FResults.Store(pending.Id, pending.Text); }

  TRecoveryMap& FResults;
  TPending FPending[kDelay];
  std::size_t FAdded = 0;
};

int Recover(const String& sourceName, const std::function<std::string()>& readSource,
            StringView methods, bool sourceIsCpp, bool braceComments, TRecoveryMap& results,
            RecoveryProgress& progress) {
  results.Clear();
  const TSourceSyntax syntax = SourceSyntaxFor(sourceIsCpp, braceComments);
  const TRecoveryPattern pattern = AssembleRecoveryPattern(methods, syntax);
  progress.Started();
  int count = 0;
  try {
    // The file is read before the pattern is compiled, so that a file that cannot be read
    // is reported before a method list that is not valid.
    const String text = SearchTextFromBytes(readSource());
    TRecoveryRegex regex(pattern);
    TDelayedStore store(results);
    for (std::size_t start = 0; regex.Search(text, start, sourceName); start = regex.MatchEnd()) {
      store.Add(regex.Group(text, kIdGroup),
                [&](String& buffer) { CommentText(regex.Group(text, kTextGroup), syntax.Quote, buffer); });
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
      fileName, [&] { return ReadFileBytes(fileName); }, methods, sourceIsCpp, braceComments, results,
      progress);
}

int RecoverStringsFromBytes(std::string bytes, const String& sourceName, StringView methods,
                            bool sourceIsCpp, bool braceComments, TRecoveryMap& results,
                            RecoveryProgress& progress) {
  return Recover(
      sourceName, [&] { return std::move(bytes); }, methods, sourceIsCpp, braceComments, results,
      progress);
}

String CleanCommentLine(StringView line, Char quote) { return String(CleanedLine(line, quote)); }

}  // namespace qk
