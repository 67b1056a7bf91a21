// The searched text (see search_text.h) held a window at a time: the text
// before the window is dropped, the text after it not yet read, so that the
// memory a run needs does not grow with the size of the source.
#pragma once

#include "platform/core/string.h"
#include "recover/search_text.h"
#include "recover/source_decoder.h"

#include <cstddef>

namespace qk {

class TStream;

// How much is searched and how much of the source is decoded at a time. The
// defaults suit large sources; tests make them tiny so that every kind of
// window boundary occurs.
struct TSearchWindowSize {
  std::size_t TextUnits = 1 << 20;
  std::size_t SourceBytes = 256 << 10;
};

class TSearchWindow {
public:
  TSearchWindow(TStream& source, std::size_t pieceBytes) : FDecoder(source, pieceBytes) {}

  // Reads on until the window reaches position `upTo` or the text ends,
  // dropping the text before position `keepFrom` when it has to read.
  // Positions count from the start of the text.
  void Cover(std::size_t keepFrom, std::size_t upTo);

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
};

}  // namespace qk
