// The searched text (see search_text.h) held a window at a time: the text
// before the window is dropped, the text after it not yet read, so that the
// memory a run needs does not grow with the size of the source.
#pragma once

#include "platform/core/string.h"
#include "recover/search_text.h"
#include "recover/source_decoder.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace qk {

class TStream;

// How much is searched and how much of the source is decoded at a time. The
// defaults suit large sources; tests make them tiny so that every kind of
// window boundary occurs, and halve tiny sources.
struct TSearchWindowSize {
  std::size_t TextUnits = 1 << 18;  // of the text searched at a time
  std::size_t SourceBytes = 64 << 10;  // of the source decoded at a time
  // From this size on a source is searched in two halves at once (see
  // second_half.h), or in parts (see parted_search.h) of at least half this size.
  std::size_t HalvesFrom = 4 << 20;
  // How many parts at most: 0 for one for each usable core.
  std::size_t Parts = 0;
};

// What a search of one source, or of one part of it, reads its text from:
// the search asks it to Cover the positions it needs and reads them in Text.
class TSearchWindow {
public:
  // A whole source, its encoding found as TSourceDecoder finds it.
  TSearchWindow(TStream& source, std::size_t pieceBytes, const TSourceDecoder::TUtf8Check& check = {})
      : FDecoder(source, pieceBytes, check) {}
  // A part of a source whose start was read before, from the stream's position on.
  TSearchWindow(TStream& source, std::size_t pieceBytes, TTextEncoding encoding)
      : FDecoder(source, pieceBytes, encoding) {}

  // The source's encoding, as its byte-order mark or its bytes tell.
  TTextEncoding Encoding() const { return FDecoder.Encoding(); }
  // Marks the text's position that the source's byte `offset`, a line start,
  // begins; known once the window has read past it, unless the text ended
  // first. A boundary set before is forgotten.
  void SetBoundary(std::uint64_t offset) {
    FDecoder.SetBoundary(offset);
    FBoundaryPosition.reset();
  }
  // Where the text of the boundary begins, once known.
  std::optional<std::size_t> BoundaryPosition() const { return FBoundaryPosition; }

  // Reads on until the window reaches position `upTo` or the text ends,
  // dropping the text before position `keepFrom` when it has to read.
  // Positions count from the start of the text.
  void Cover(std::size_t keepFrom, std::size_t upTo);

  // The window: Text holds the text from position Start to End.
  std::size_t Start() const { return FStart; }
  std::size_t End() const { return FStart + FText.size(); }
  StringView Text() const { return FText; }
  // The window goes to the end of the text.
  bool Ended() const { return FEnded; }

  // The line, counted from 1, of a position in the window.
  std::size_t LineOf(std::size_t position) const;

private:
  void Drop(std::size_t before);

  TSourceDecoder FDecoder;
  TSearchTextBuilder FBuilder;
  String FText;
  std::size_t FStart = 0;
  bool FEnded = false;
  std::optional<std::size_t> FBoundaryPosition;
};

}  // namespace qk
