// Measuring text in a font. A widget set answers with its real font
// metrics; without one a fixed approximation answers, so that headless
// programs and tests get the same figures on every machine.
#pragma once

#include "platform/core/string.h"

namespace qk {

class TFont;

// A width and a height in pixels.
struct TSize {
  int Width = 0, Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// The extent of text drawn on one line (line breaks are not interpreted).
TSize TextExtent(const TFont& font, StringView text);
// The bounding box of text broken into lines at its line breaks and
// word-wrapped at maxWidth pixels (no wrapping when maxWidth <= 0).
TSize WrappedTextExtent(const TFont& font, StringView text, int maxWidth);

// What a caption shows: its accelerator markers gone, "&&" left as "&".
// Captions are measured and drawn so.
String StripAccelerators(StringView caption);

// The headless approximation: every character (UTF-16 unit) is
// ceil(0.55 * em) pixels wide and a line is ceil(1.2 * em) high, em being
// the font's pixel height; words wrap at blanks, a word wider than the
// line stands on its own line.
TSize ApproximateTextExtent(const TFont& font, StringView text);
TSize ApproximateWrappedTextExtent(const TFont& font, StringView text, int maxWidth);  // lines of at most maxWidth

}  // namespace qk
