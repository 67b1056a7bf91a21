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
  // Text goes in a run at a time; a CR LF is already what the text holds, so
  // only a lone CR or LF, or the NUL, ends a run.
  std::size_t run = i;
  const auto appendRun = [&](std::size_t end) {
    if (end > run) {
      text.append(decoded.substr(run, end - run));
      FAtLineStart = decoded[end - 1] == u'\n';  // an LF in a run ends a CR LF
    }
  };
  for (;;) {
    const std::size_t at = NextSpecial(decoded, i);
    if (at == size) {
      break;
    }
    const Char c = decoded[at];
    if (c == u'\r' && at + 1 < size && decoded[at + 1] == u'\n') {
      ++FLineBreaks;
      i = at + 2;
      continue;
    }
    appendRun(at);
    if (c == u'\0') {
      FEnded = true;
      return false;
    }
    text.append(u"\r\n");
    ++FLineBreaks;
    FAtLineStart = true;
    i = at + 1;
    FAfterCr = c == u'\r' && i == size;
    run = i;
  }
  appendRun(size);
  return true;
}

void TSearchTextBuilder::Finish(String& text) {
  if (!FAtLineStart) {
    text.append(u"\r\n");
    ++FLineBreaks;
  }
}

}  // namespace qk
