/*
 * Turns a byte aim into a place where a separate search can start, and later tests where an
 * earlier search may hand over to it. Both functions keep no state: the first reads a window of
 * the source through the stream, moving its position, while the second only compares offsets with
 * matches kept in order of start.
 */
#include "recover/part_meeting.h"

#include "platform/streams/stream.h"

#include <algorithm>
#include <string>

namespace qk {

namespace {

// How far around the aim a line start is looked for.
constexpr std::size_t kSearchedAround = 64 << 10;

}  // namespace

std::optional<TPartStart> FindPartStart(TStream& source, std::uint64_t size, TTextEncoding encoding,
                                        std::size_t leadIn, std::uint64_t aim) {
  // The length 2 is needed because a plain C string would end at its zero byte.
  const std::string lineFeed = encoding == TTextEncoding::Utf16LE   ? std::string("\n\0", 2)
                               : encoding == TTextEncoding::Utf16BE ? std::string("\0\n", 2)
                                                                    : std::string("\n");
  const std::uint64_t unit = lineFeed.size();
  // Offsets stay multiples of the unit: in UTF-16LE, bytes 41 0A 00 01 hold 0A 00 across two
  // characters, which is no line feed.
  aim = std::min(aim, size) / unit * unit;
  const std::uint64_t from = aim - std::min<std::uint64_t>(aim, leadIn + kSearchedAround) / unit * unit;
  std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size - from, aim - from + kSearchedAround)), '\0');
  source.SetPosition(static_cast<std::int64_t>(from));
  bytes.resize(static_cast<std::size_t>(source.Read(bytes.data(), static_cast<std::int64_t>(bytes.size()))));
  const auto isLineStart = [&](std::uint64_t at) {
    return at >= from + unit && at - from <= bytes.size() && bytes.compare(at - from - unit, unit, lineFeed) == 0;
  };
  std::optional<TPartStart> start;
  for (std::uint64_t at = aim; at - from <= bytes.size() && at < size; at += unit) {
    if (isLineStart(at)) {
      start = TPartStart{0, at};
      break;
    }
  }
  // Keeps the subtraction below from wrapping under zero.
  if (!start || start->Boundary < leadIn + unit) {
    return std::nullopt;
  }
  for (std::uint64_t at = (start->Boundary - leadIn) / unit * unit; at > from; at -= unit) {
    if (isLineStart(at)) {
      start->LeadStart = at;
      return start;
    }
  }
  return std::nullopt;
}

TMeeting MeetingAt(const std::vector<TMatchPlace>& places, std::size_t keptUpTo, std::size_t offset, bool sameStart) {
  // The first of the later part's matches that starts at or after the place, unless one runs across it.
  std::size_t from = 0;
  for (; from < places.size() && places[from].Start < offset; ++from) {
    // A match ending exactly at the place does not cross it: with matches 10-20 and 30-40, offset
    // 15 gives Later, 20 or 25 gives At with index 1.
    if (places[from].End > offset) {
      return {TMeeting::Later};
    }
  }
  // Past the kept range, an unlisted match could run across the place.
  if (from == places.size() && offset > keptUpTo) {
    return {TMeeting::Never};
  }
  const bool sameSearches = !sameStart || (from == 0 ? offset == 0 : places[from - 1].End == offset);
  return sameSearches ? TMeeting{TMeeting::At, from} : TMeeting{TMeeting::Later};
}

}  // namespace qk
