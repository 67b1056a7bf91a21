// A large source searched on two cores: while the calling thread searches
// from the start, another searches from a line start near the middle (the
// boundary), with a few lines before it for lookbehinds. A search finds the
// leftmost match from where it starts, so once the first search knows that
// no match starts between its last match and a place where the second one
// had no match under way, the second's matches from there on are the very
// matches the first would find: the first search stops and takes them over.
// Until then the first goes on past the boundary by itself, and where the
// two do not meet (the second failed, or the text ended before the
// boundary) the first searches the rest alone, so the results are always
// those of one search.
#pragma once

#include "platform/core/string.h"
#include "recover/part_meeting.h"
#include "recover/record_blocks.h"
#include "recover/recovery_map.h"
#include "recover/recovery_pattern.h"
#include "recover/search_window.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace qk {

class TStoreQueue;
class TStream;
class TWindowedSearch;

// The second half's search, on a thread of its own: how a recovery searches
// a large source on two cores where a search in parts (parted_search.h) was
// not made or did not meet.
class TSecondHalfSearch {
public:
  // Starts the second search on the source that `openSource` opens again,
  // or gives nullptr where it would not pay or could not be joined: a small
  // source, one core, a source that cannot be read twice (`firstSource`, as
  // opened first, tells), a pattern that asserts the search's start (\G).
  // Sets the boundary of `firstText` and asks `firstSearch` to pause after it.
  static std::unique_ptr<TSecondHalfSearch> Start(const std::function<std::unique_ptr<TStream>()>& openSource,
                                                  TStream& firstSource, TSearchWindow& firstText,
                                                  TWindowedSearch& firstSearch,
                                                  const TRecoveryPattern& pattern, Char quote,
                                                  const TSearchWindowSize& window);
  ~TSecondHalfSearch();  // stops the second search and waits for it
  TSecondHalfSearch(const TSecondHalfSearch&) = delete;
  TSecondHalfSearch& operator=(const TSecondHalfSearch&) = delete;

  // What JoinAt did.
  enum class TJoin {
    Joined,  // the second search's matches from there on are in the results
    Later,   // not at this place; perhaps at a later one
    Never,   // the first search goes on alone
  };
  // The first search found that no match starts between its last match and
  // `position` in its text, having metered `work` steps up to there: joins the
  // second search there if it can, waiting for it to end. `results` and
  // `count` gain the matches taken over. The halves meet only where the
  // searches after that place are the same (the end of a match of both, or
  // the boundary), and only where the second's steps, added to the first's,
  // stay within what the whole text allows.
  TJoin JoinAt(std::size_t position, std::uint64_t work, TStoreQueue& results, int& count);

private:
  TSecondHalfSearch(std::unique_ptr<TStream> source, std::uint64_t leadIn, const TSearchWindow& firstText,
                    const TRecoveryPattern& pattern, Char quote, const TSearchWindowSize& window);
  void Run();

  std::unique_ptr<TStream> FSource;  // at the start of the lines before the boundary
  std::uint64_t FLeadIn;             // bytes before the boundary
  TTextEncoding FEncoding;
  const TSearchWindow& FFirstText;
  TRecoveryPattern FPattern;
  Char FQuote;
  TSearchWindowSize FWindow;

  std::atomic<bool> FStop{false};
  bool FFinished = false;  // searched to the text's end without error
  std::int64_t FPeakExcess = 0;  // of the steps metered from the boundary on
  // The first matches one by one, enough to join at; the matches after them by ID.
  std::vector<TMatchPlace> FFirstMatches;
  TRecordBlocks FFirstRecords;
  TRecoveryMap FLater;
  int FLaterCount = 0;
  std::thread FThread;
};

}  // namespace qk
