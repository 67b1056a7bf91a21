// Finds the matches of the recovery pattern in the searched text a window at
// a time, exactly as one search over the whole text would find them: each
// search begins where the previous match ended, and a match that may run past
// the window's end (the matcher's hard partial matching tells) is searched
// again in a window that goes on further, as large as the match needs.
#pragma once

#include "platform/core/string.h"
#include "recover/recovery_pattern.h"
#include "recover/recovery_regex.h"
#include "recover/search_window.h"

#include <cstddef>
#include <optional>

namespace qk {

// The search loop of one source or part: Next() until false, reading each
// match's groups before the next call. The window and regex stay the
// caller's and must outlive it.
class TWindowedSearch {
public:
  // Searches a window of windowUnits text units at a time, more where a
  // match needs it.
  TWindowedSearch(TSearchWindow& text, TRecoveryRegex& regex, const TRecoveryPattern& pattern,
                  std::size_t windowUnits);

  // The next match; false when there is none. A search that exceeds the
  // matcher's limits raises ESearchLimitError naming `sourceName` and the line
  // where the search began.
  bool Next(const String& sourceName);

  // Of the match just found, until the next call.
  StringView Group(int number) const { return FRegex.Group(FSubject, number); }
  // Of the match just found: MatchStart and MatchEnd, where it starts and
  // ends in the text.
  std::size_t MatchStart() const { return FMatchStart; }
  std::size_t MatchEnd() const { return FSearchStart; }

  // Whether a search from a later start finds the matches that one from the
  // text's start finds there: false where the pattern may assert the search's
  // start (\G).
  bool MayStartAnywhere() const { return !FKeepSearchStart; }
  // How much text before a search's start the matcher may look at.
  std::size_t ContextUnits() const { return FContext; }
  // The steps of the method lines metered so far (see recovery_regex.h).
  std::uint64_t Work() const { return FRegex.Work(); }
  // The first search begins at `position` instead of the text's start.
  void StartAt(std::size_t position) { FSearchStart = position; }
  // Once the window's boundary is known (see TSearchWindow::SetBoundary): the
  // first search that finds no match starting before it, nor up to some
  // place at or after it, stops there, Next() giving false and Paused() that
  // place. The next call goes on from there.
  void PauseAfterBoundary() { FPauseAfterBoundary = true; }
  std::optional<std::size_t> Paused() const { return FPaused; }

private:
  std::size_t SubjectEnd(std::size_t upTo) const;

  TSearchWindow& FText;
  TRecoveryRegex& FRegex;
  std::size_t FWindowUnits;
  std::size_t FContext;         // text kept before a search's start, for lookbehinds and \A
  bool FKeepSearchStart;        // the pattern asserts the search's start (\G): never search from later
  std::size_t FSearchStart = 0; // where the next search over the whole text would begin
  std::size_t FMatchStart = 0;
  bool FPauseAfterBoundary = false;
  std::optional<std::size_t> FPaused;
  std::optional<std::size_t> FSearchStartLine;
  std::size_t FWindowEnd = 0;
  StringView FSubject;
};

}  // namespace qk
