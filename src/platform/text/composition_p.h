// The compositions of letters with the five combining marks that CP1258
// carries (grave, acute, tilde, hook above, dot below), for the letters CP1258
// has, as the Unicode composed form gives them. Decoding CP1258 composes with them, as the Windows conversion
// does with MB_PRECOMPOSED; encoding uses them to decompose.
#pragma once

#include <span>

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

struct TComposition {
  char16_t Base, Mark, Composed;
};

std::span<const TComposition> Compositions();  // sorted by base, then mark

inline bool IsComposingMark(char16_t c) {
  return c == 0x0300 || c == 0x0301 || c == 0x0303 || c == 0x0309 || c == 0x0323;
}

// The precomposed character for base + mark, or 0 when there is none.
char16_t ComposeWithMark(char16_t base, char16_t mark);

}  // namespace qk

#pragma GCC visibility pop
