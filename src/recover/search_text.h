// The text that the recovery pattern searches: the decoded source with CR LF
// line ends only, a CR LF after the last line, and nothing from the first NUL
// character on. It is built from decoded pieces one after the other, each
// added to the end of the text searched so far.
#pragma once

#include "platform/core/string.h"

#include <cstddef>

namespace qk {

// Keeps what a piece's end leaves open (a CR whose LF may begin the next
// piece, a NUL already met), so that the pieces make the same text as the
// whole source would.
class TSearchTextBuilder {
public:
  // Adds the next piece of decoded text to `text`. False once a NUL has ended
  // the text; what comes after it is ignored.
  bool Append(StringView decoded, String& text);
  // After the last piece: ends the last line.
  void Finish(String& text);

  // The line breaks written so far.
  std::size_t LineBreaks() const { return FLineBreaks; }

private:
  std::size_t FLineBreaks = 0;
  bool FEnded = false;
  bool FAfterCr = false;       // the last piece ended with a CR, already written as CR LF
  bool FAtLineStart = true;
};

}  // namespace qk
