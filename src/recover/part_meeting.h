// What the searches of a source in parts (second_half.h, parted_search.h)
// share: where a later part starts, and where the search of the part before
// it meets it. A part's search starts at a line start (its boundary), a few
// lines after where it reads, for lookbehinds; the search before it goes on
// past the boundary until no match starts between its last match and a place
// where the later search also begins a search: from there on the later
// search's matches are the very matches of one search over the whole text.
#pragma once

#include "platform/text/bom.h"
#include "recover/record_blocks.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qk {

class TStream;

// Where a later part's search reads from and where its matches count from,
// in bytes of the source.
struct TPartStart {
  std::uint64_t LeadStart;  // a line start, at least the lead-in before the boundary
  std::uint64_t Boundary;   // the first line start at or after the aim
};

// Where a part of the source starts whose boundary is the first line start
// at or after byte `aim` of `size`, looked for in the bytes around the aim; a
// line start is where a line break ends, so the text from there decodes as
// it does inside the whole source. Nothing where none is near enough.
std::optional<TPartStart> FindPartStart(TStream& source, std::uint64_t size, TTextEncoding encoding,
                                        std::size_t leadIn, std::uint64_t aim);

// The first matches of a later part's search are kept one by one: the search
// before it meets it within them, or never.
constexpr std::size_t kMeetingPlacesKept = 4096;

// A match of a later part's search, kept one by one for the meeting.
struct TMatchPlace {
  std::size_t Start, End;  // in the text, counted from the boundary
  std::uint64_t Work;      // the steps metered up to the match's end
  TRecordBlocks::TPlace Record;  // its ID and text
};

// What MeetingAt found.
struct TMeeting {
  // Whether the searches meet at the place asked about.
  enum TKind {
    At,     // the later part's matches from `From` on are the whole text's
    Later,  // not at this place; perhaps at a later one
    Never,  // past the matches kept
  } Kind;  // what MeetingAt found there
  std::size_t From = 0;  // where they meet, from the boundary, when At
};

// Where the search before meets the later part, having found that no match
// starts between its last match and `offset` (from the boundary). `places`
// are all the later part's matches up to `keptUpTo` (from the boundary; the
// later ones were handed on, or are those of the parts after it, for which
// the later part met them). From a place that no match of
// the later part runs across, the later part's next match is the whole
// text's: the attempts before it, from either start, are the same attempts.
// `sameStart` asks for more, a place where the later part also began a
// search, so that the same attempts were made on both sides of it (for the
// step meter, which counts them).
TMeeting MeetingAt(const std::vector<TMatchPlace>& places, std::size_t keptUpTo, std::size_t offset, bool sameStart);

}  // namespace qk
