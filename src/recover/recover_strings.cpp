#include "recover/recover_strings.h"

#include "platform/streams/stream.h"
#include "recover/line_iteration.h"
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
// The match's text may be gone by then: the ID is kept as a copy.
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
    place.Id.assign(id);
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
    String Id;
    String Text;
  };

  void Store(const TPending& pending) { FResults.Store(pending.Id, pending.Text); }

  TRecoveryMap& FResults;
  TPending FPending[kDelay];
  std::size_t FAdded = 0;
};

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
    TDelayedStore store(results);
    while (search.Next(sourceName)) {
      store.Add(search.Group(kIdGroup),
                [&](String& buffer) { CommentText(search.Group(kTextGroup), syntax.Quote, buffer); });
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
