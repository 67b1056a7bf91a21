// A large source searched in as many parts as there are cores, each on a
// thread of its own: part k's search begins at its boundary, a line start
// near k/n of the source, and goes on past the next part's boundary until it
// meets that part's search (see part_meeting.h), taking over its matches
// from there; so each part's matches that count are those between where the
// part before meets it and where it meets the next, and together they are
// the matches of one search over the whole text. Every part hands its
// matches to one store sharded by ID (sharded_store.h), so the memory
// follows the results, not the number of parts.
//
// Only for method lists of plain names (TRecoveryPattern::LiteralMethods):
// their searches need no step meter, whose steps would have to be carried
// from part to part. Where the parts do not all meet (a part failed, the
// text ended before a boundary, a meeting lies past the matches kept), the
// caller searches the source another way, for the results and the errors
// of one search.
#pragma once

#include "platform/core/string.h"
#include "recover/recovery_map.h"
#include "recover/recovery_pattern.h"
#include "recover/search_window.h"

#include <functional>
#include <memory>

namespace qk {

class RecoveryProgress;
class TStream;
class TWindowedSearch;

// What RecoverInParts did, and so whether the caller still has to search
// the source.
struct TPartedOutcome {
  // Whether the parts searched the source and met.
  enum TKind {
    NotSearched,  // a pattern with a meter or \G, one part, a small source, one that cannot be read twice
    Failed,       // the parts did not all meet: `results` is empty
    Done,         // `results` holds the whole source's results
  } Kind = NotSearched;  // what RecoverInParts did
  int Count = 0;     // the matches, once Done
  int Reported = 0;  // the last count given to progress.Found()
};

// Searches the source that `openSource` opens in parts at once, the calling
// thread searching the first with `firstSearch` over `firstText`, neither of
// which has read anything yet, and moves the results into `results`.
// Progress: every tenth match of the first part as found, the rest when the
// parts meet. The first part's search errors (the whole text's) propagate.
TPartedOutcome RecoverInParts(const std::function<std::unique_ptr<TStream>()>& openSource, TStream& firstSource,
                              TSearchWindow& firstText, TWindowedSearch& firstSearch, const TRecoveryPattern& pattern,
                              Char quote, const TSearchWindowSize& window, const String& sourceName,
                              TRecoveryMap& results, RecoveryProgress& progress);

}  // namespace qk
