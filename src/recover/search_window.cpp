#include "recover/search_window.h"

#include <algorithm>

namespace qk {

void TSearchWindow::Cover(std::size_t keepFrom, std::size_t upTo) {
  if (FEnded || End() >= std::max(upTo, keepFrom)) {
    // Dropping text moves the rest: only worth it before reading more. Once the text has
    // ended, a drop for every match of the last window would move it over and over.
    return;
  }
  Drop(keepFrom);
  StringView piece;
  while (!FEnded && End() < std::max(upTo, keepFrom)) {
    if (!FDecoder.NextPiece(piece) || !FBuilder.Append(piece, FText)) {
      FBuilder.Finish(FText);
      FEnded = true;
    } else if (!FBoundaryPosition && FDecoder.AtBoundary()) {
      FBoundaryPosition = End();
    }
    Drop(keepFrom);
  }
}

void TSearchWindow::Drop(std::size_t before) {
  const std::size_t count = std::min(before, End()) - std::min(before, FStart);
  FText.erase(0, count);
  FStart += count;
}

std::size_t TSearchWindow::LineOf(std::size_t position) const {
  // Every line break of the text so far is one LF: those after the position are in the window.
  const auto after = std::count(FText.begin() + static_cast<std::ptrdiff_t>(position - FStart), FText.end(), u'\n');
  return FBuilder.LineBreaks() - static_cast<std::size_t>(after) + 1;
}

}  // namespace qk
