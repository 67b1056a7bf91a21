// The text that the recovery pattern searches: the decoded source with CR LF
// line ends only, a CR LF after the last line, and nothing from the first NUL
// character on. It is built in one pass from decoded pieces into a buffer
// reserved once, so that a large source is never held twice as text.
#pragma once

#include "platform/core/string.h"

#include <cstddef>

namespace qk {

class TSearchTextBuilder {
public:
  // `capacity`: at least the length of the finished text.
  explicit TSearchTextBuilder(std::size_t capacity);

  // Adds the next piece of decoded text. False once a NUL has ended the text;
  // what comes after it is ignored.
  bool Append(StringView decoded);
  String Finish();

private:
  String FText;
  bool FEnded = false;
  bool FAfterCr = false;       // the last piece ended with a CR, already written as CR LF
  bool FAtLineStart = true;
};

}  // namespace qk
