#include "recover/search_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qk {

namespace {

bool IsSpecial(Char c) { return c == u'\r' || c == u'\n' || c == u'\0'; }

// The first CR, LF or NUL at or after `from`, or the size. Looks at four units
// at a time: ordinary text has none of them, nor anything else below U+000E.
std::size_t NextSpecial(StringView text, std::size_t from) {
  constexpr std::uint64_t kLanes = 0x0001000100010001;
  constexpr std::uint64_t kLaneHighBits = kLanes * 0x8000;
  const std::size_t size = text.size();
  std::size_t i = from;
  while (i < size) {
    if (i + 4 <= size) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, sizeof word);
      if (((word - kLanes * 0x000E) & ~word & kLaneHighBits) == 0) {
        i += 4;
        continue;
      }
    }
    for (const std::size_t stop = std::min(i + 4, size); i < stop; ++i) {
      if (IsSpecial(text[i])) {
        return i;
      }
    }
  }
  return size;
}

}  // namespace

bool TSearchTextBuilder::Append(StringView decoded, String& text) {
  std::size_t i = 0;
  const std::size_t size = decoded.size();
  if (FEnded) {
    return false;
  }
  if (FAfterCr && size > 0 && decoded[0] == u'\n') {
    i = 1;  // the LF of a CR LF split between two pieces
  }
  if (size > 0) {
    FAfterCr = false;
  }
  while (i < size) {
    const std::size_t run = NextSpecial(decoded, i);
    if (run > i) {
      text.append(decoded.substr(i, run - i));
      FAtLineStart = false;
    }
    if (run == size) {
      break;
    }
    const Char c = decoded[run];
    if (c == u'\0') {
      FEnded = true;
      return false;
    }
    text.append(u"\r\n");
    ++FLineBreaks;
    FAtLineStart = true;
    i = run + 1;
    if (c == u'\r') {
      if (i == size) {
        FAfterCr = true;
      } else if (decoded[i] == u'\n') {
        ++i;
      }
    }
  }
  return true;
}

void TSearchTextBuilder::Finish(String& text) {
  if (!FAtLineStart) {
    text.append(u"\r\n");
    ++FLineBreaks;
  }
}

}  // namespace qk
