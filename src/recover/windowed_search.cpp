#include "recover/windowed_search.h"

#include "platform/core/format.h"
#include "platform/core/utf.h"
#include "recover/recover_errors.h"

#include <algorithm>

namespace qk {

namespace {

// \G holds only where the search was started; a pattern that may hold it
// (a method line may) cannot be searched from a later start. An escaped
// backslash is skipped, so that \\G is not taken for it.
bool MayAssertSearchStart(StringView pattern) {
  for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
    if (pattern[i] == u'\\') {
      if (pattern[i + 1] == u'G') {
        return true;
      }
      ++i;
    }
  }
  return false;
}

// How far before its start a match attempt may look: every lookbehind, nested
// or not, goes back at most `maxLookbehind` characters and \b one more, and a
// pattern holds fewer lookbehinds than a quarter of its length. One unit more
// keeps the start of the held text from passing for the start of the text
// (\A); characters take two units at most.
std::size_t ContextFor(std::size_t maxLookbehind, std::size_t patternLength) {
  return 2 * (maxLookbehind + 1) * (1 + patternLength / 4) + 1;
}

}  // namespace

TWindowedSearch::TWindowedSearch(TSearchWindow& text, TRecoveryRegex& regex, const TRecoveryPattern& pattern,
                                 std::size_t windowUnits)
    : FText(text),
      FRegex(regex),
      FWindowUnits(std::max<std::size_t>(windowUnits, 2)),
      FContext(ContextFor(regex.MaxLookbehind(), pattern.Text.size())),
      FKeepSearchStart(MayAssertSearchStart(pattern.Text)) {}

// A window that ends at `upTo`, or one unit earlier so as not to part a CR LF
// or a surrogate pair; the text at the cut is in the window.
std::size_t TWindowedSearch::SubjectEnd(std::size_t upTo) const {
  if (upTo >= FText.End()) {
    return FText.End();
  }
  const Char before = FText.Text()[upTo - 1 - FText.Start()];
  const Char after = FText.Text()[upTo - FText.Start()];
  const bool splitsPair = (before == u'\r' && after == u'\n') || (IsHighSurrogate(before) && IsLowSurrogate(after));
  return splitsPair ? upTo - 1 : upTo;
}

bool TWindowedSearch::Next(const String& sourceName) {
  // No match starts between the search's start and `restart`, whatever text follows.
  std::size_t restart = FPaused ? *FPaused : FSearchStart;
  FPaused.reset();
  // The window searched last serves until a search runs into its end.
  std::size_t upTo = FWindowEnd > restart ? FWindowEnd : restart + FWindowUnits;
  bool afterPartial = false;
  for (;;) {
    const std::size_t keepFrom = restart - std::min(restart, FContext);
    if (keepFrom > FSearchStart && !FSearchStartLine) {
      FSearchStartLine = FText.LineOf(FSearchStart);
    }
    FText.Cover(keepFrom, upTo + 1);  // one unit more shows whether the cut parts a pair
    const std::optional<std::size_t> boundary = FText.BoundaryPosition();
    if (FPauseAfterBoundary && !afterPartial && boundary && restart < *boundary) {
      upTo = std::min(upTo, *boundary);  // pause right at the boundary rather than a window later
    }
    const std::size_t subjectEnd = SubjectEnd(upTo);
    FWindowEnd = subjectEnd;
    const bool wholeRest = FText.Ended() && subjectEnd == FText.End();
    FSubject = FText.Text().substr(0, subjectEnd - FText.Start());
    switch (FRegex.Search(FSubject, restart - FText.Start(), !wholeRest, FText.Start())) {
      case TSearchOutcome::Match:
        FMatchStart = FText.Start() + FRegex.MatchStart();
        FSearchStart = FText.Start() + FRegex.MatchEnd();
        FSearchStartLine.reset();
        return true;
      case TSearchOutcome::NoMatch:
        if (wholeRest) {
          return false;
        }
        restart = FKeepSearchStart ? FSearchStart : subjectEnd;
        if (FPauseAfterBoundary && boundary && restart >= *boundary) {
          FPauseAfterBoundary = false;
          FPaused = restart;
          return false;
        }
        break;
      case TSearchOutcome::Partial:
        restart = FKeepSearchStart ? FSearchStart : std::max(restart, FText.Start() + FRegex.MatchStart());
        FRegex.TakeBackWorkFrom(restart - FText.Start());
        afterPartial = true;
        break;
      case TSearchOutcome::Failed:
        throw ESearchLimitError(Format(u"Search of \"%s\" stopped after line %d: %s",
                                       {sourceName, FSearchStartLine ? *FSearchStartLine : FText.LineOf(FSearchStart),
                                        FRegex.FailureReason()}));
    }
    // Past the window, by as much again as the possible match already takes.
    upTo = subjectEnd + std::max(FWindowUnits, subjectEnd - restart);
  }
}

}  // namespace qk
