#include "recover/recover_strings.h"

#include "platform/streams/stream.h"
#include "recover/parted_search.h"
#include "recover/recovered_match.h"
#include "recover/recovery_pattern.h"
#include "recover/recovery_regex.h"
#include "recover/second_half.h"
#include "recover/store_queue.h"
#include "recover/usable_cores.h"
#include "recover/utf8_check.h"
#include "recover/windowed_search.h"

#include <functional>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace qk {

namespace {

// Beyond a few threads the check waits for the disk or the memory, not for the processor.
constexpr std::size_t kMostCheckThreads = 8;

using TOpenSource = std::function<std::unique_ptr<TStream>()>;

// The search from the text's start, with a second half on another core where
// that pays; Found() is given only the counts after `reported`.
int SearchFromStart(const TOpenSource& openSource, TStream& source, TSearchWindow& text, TWindowedSearch& search,
                    const TRecoveryPattern& pattern, Char quote, const TSearchWindowSize& window,
                    const String& sourceName, TRecoveryMap& results, RecoveryProgress& progress, int reported) {
  std::unique_ptr<TSecondHalfSearch> second =
      TSecondHalfSearch::Start(openSource, source, text, search, pattern, quote, window);
  String buffer;
  TStoreQueue queue(results);
  int count = 0;
  for (;;) {
    const bool found = search.Next(sourceName);
    if (found) {
      queue.Store(RecoveredId(search), RecoveredText(search, quote, buffer));
      ++count;
      if (count % 10 == 0 && count > reported) {
        progress.Found(count);
      }
    } else if (!search.Paused()) {
      break;
    }
    if (second) {
      const int before = count;
      const auto join = second->JoinAt(found ? search.MatchEnd() : *search.Paused(), search.Work(), queue, count);
      if (join == TSecondHalfSearch::TJoin::Joined) {
        ReportFound(progress, std::max(before, reported), count);
        break;
      }
      if (join == TSecondHalfSearch::TJoin::Never) {
        second.reset();
      }
    }
  }
  queue.Flush();
  return count;
}

int Recover(const String& sourceName, const TOpenSource& openSource, StringView methods, bool sourceIsCpp,
            bool braceComments, TRecoveryMap& results, RecoveryProgress& progress, const TSearchWindowSize& window) {
  results.Clear();
  const TSourceSyntax syntax = SourceSyntaxFor(sourceIsCpp, braceComments);
  const TRecoveryPattern pattern = AssembleRecoveryPattern(methods, syntax);
  return RunWithProgress(
      progress,
      [&] {
        // The source is opened, and its encoding found, before the pattern is compiled, so that
        // a file that cannot be read is reported before a method list that is not valid.
        std::unique_ptr<TStream> source = openSource();
        // A source large enough to be searched in halves is checked for UTF-8 on every core.
        const auto checkUtf8 = [&](std::int64_t start) -> std::optional<bool> {
          const std::int64_t size = source->Size();
          if (size < start || static_cast<std::uint64_t>(size - start) < window.HalvesFrom || UsableCores() < 2) {
            return std::nullopt;
          }
          return IsUtf8Source(openSource, static_cast<std::uint64_t>(start), static_cast<std::uint64_t>(size),
                              std::min<std::size_t>(UsableCores(), kMostCheckThreads));
        };
        auto text = std::make_unique<TSearchWindow>(*source, window.SourceBytes, checkUtf8);
        TRecoveryRegex regex(pattern);
        auto search = std::make_unique<TWindowedSearch>(*text, regex, pattern, window.TextUnits);
        const TPartedOutcome parted = RecoverInParts(openSource, *source, *text, *search, pattern, syntax.Quote, window,
                                                     sourceName, results, progress);
        if (parted.Kind == TPartedOutcome::Done) {
          return parted.Count;
        }
        if (parted.Kind == TPartedOutcome::Failed) {
          // Searched again from the start, as one search, in the encoding already found.
          const bool utf8 = text->Encoding() == TTextEncoding::Utf8;
          search.reset();
          text.reset();
          source = openSource();
          text = std::make_unique<TSearchWindow>(*source, window.SourceBytes,
                                                 [utf8](std::int64_t) -> std::optional<bool> { return utf8; });
          search = std::make_unique<TWindowedSearch>(*text, regex, pattern, window.TextUnits);
        }
        return SearchFromStart(openSource, *source, *text, *search, pattern, syntax.Quote, window, sourceName,
                               results, progress, parted.Reported);
      },
      [&] { results.Clear(); });
}

}  // namespace

int RecoverStringsFromSource(const String& fileName, StringView methods, bool sourceIsCpp,
                             bool braceComments, TRecoveryMap& results, RecoveryProgress& progress,
                             const TSearchWindowSize& window) {
  return Recover(
      fileName, [&] { return std::make_unique<TFileStream>(fileName, fmOpenRead); }, methods, sourceIsCpp,
      braceComments, results, progress, window);
}

int RecoverStringsFromBytes(std::string bytes, const String& sourceName, StringView methods,
                            bool sourceIsCpp, bool braceComments, TRecoveryMap& results,
                            RecoveryProgress& progress, const TSearchWindowSize& window) {
  // `bytes` is captured by reference and outlives each call of the function, since it lives until
  // Recover returns.
  return Recover(
      sourceName, [&] { return std::make_unique<TReadOnlyMemoryStream>(bytes); }, methods, sourceIsCpp,
      braceComments, results, progress, window);
}

String CleanCommentLine(StringView line, Char quote) { return String(CleanedCommentLine(line, quote)); }

}  // namespace qk
