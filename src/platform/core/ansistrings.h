// String routines that treat every letter, not only A to Z: case mapping by
// the Unicode simple case mappings, independent of the process locale. Each
// routine keeps the length in UTF-16 code units, as the platform's in-place
// mapping does; a letter whose mapping would change that length is kept.
#pragma once

#include "platform/core/string.h"

#include <cstdint>
#include <initializer_list>

namespace qk {

// Every letter mapped to its upper (lower) case.
String AnsiUpperCase(StringView s);
String AnsiLowerCase(StringView s);

// Ordinal comparison of the case-folded texts: <0, 0, >0.
int AnsiCompareText(StringView a, StringView b);
bool AnsiSameText(StringView a, StringView b);  // AnsiCompareText(a, b) == 0
// A hash of the case-folded text: texts that AnsiCompareText takes for equal share it.
std::uint32_t AnsiHashText(StringView s);
// The same in 64 bits, so that millions of texts rarely share one by chance.
std::uint64_t AnsiHashText64(StringView s);

// StringReplace's options: every occurrence rather than the first, letters of any case.
enum TReplaceFlag { rfReplaceAll = 1, rfIgnoreCase = 2 };

// The platform's `set of TReplaceFlag`: StringReplace's flags argument.
class TReplaceFlags {
public:
  constexpr TReplaceFlags() = default;
  constexpr TReplaceFlags(std::initializer_list<TReplaceFlag> flags) {
    for (TReplaceFlag f : flags) FBits |= f;
  }
  constexpr bool Contains(TReplaceFlag f) const { return (FBits & f) != 0; }

private:
  unsigned FBits = 0;
};

// Replaces the first occurrence of oldPattern, or every one with rfReplaceAll;
// rfIgnoreCase folds every letter. An empty pattern changes nothing.
String StringReplace(StringView s, StringView oldPattern, StringView newPattern, TReplaceFlags flags);

}  // namespace qk
