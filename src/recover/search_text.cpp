#include "recover/search_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qk {

namespace {

bool IsSpecial(Char c) { return c == u'\r' || c == u'\n' || c == u'\0'; }

// The first CR, LF or NUL at or after `from`, or the size. Looks at eight
// units at a time where the processor can (SSE2), else at four, ordinary text
// holding none of them.
std::size_t NextSpecial(StringView text, std::size_t from) {
  const std::size_t size = text.size();
  std::size_t i = from;
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi16(u'\r');
  const __m128i lf = _mm_set1_epi16(u'\n');
  const __m128i nul = _mm_setzero_si128();
  for (; i + 8 <= size; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(units, lf)),
                                         _mm_cmpeq_epi16(units, nul));
    if (const int found = _mm_movemask_epi8(special); found != 0) {
      return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found))) / 2;
    }
  }
#endif
  // Four units at a time: none of them is below U+000E in ordinary text.
  constexpr std::uint64_t kLanes = 0x0001000100010001;
  constexpr std::uint64_t kLaneHighBits = kLanes * 0x8000;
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
