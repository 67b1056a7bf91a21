#include "platform/core/ansistrings.h"

#include "platform/core/cutf8locale_p.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <wctype.h>

namespace qk {
namespace {

char32_t ToUpper(char32_t c) { return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), CUtf8Locale())); }
char32_t ToLower(char32_t c) { return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), CUtf8Locale())); }
// Lowering first joins letters such as the Kelvin sign with their plain twins.
char32_t Fold(char32_t c) { return c < 0x80 ? AsciiToUpper(Char(c)) : ToUpper(ToLower(c)); }

// The code point at s[i] and its length in units; a lone surrogate stands for itself.
char32_t CodePointAt(StringView s, size_t i, size_t& units) {
  if (IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
    units = 2;
    return 0x10000 + ((char32_t(s[i]) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
  }
  units = 1;
  return s[i];
}

// Maps every code point, keeping the original where the mapping would change
// the number of UTF-16 units (so positions in the result match the source).
template <class Mapping>
String MapCodePoints(StringView s, Mapping map) {
  String out(s);
  for (size_t i = 0; i < out.size();) {
    if (out[i] < 0x80) {
      out[i] = Char(map(out[i]));
      ++i;
      continue;
    }
    size_t units;
    const char32_t c = CodePointAt(out, i, units);
    const char32_t m = map(c);
    if (units == 1 && m < 0x10000 && !(m >= 0xD800 && m <= 0xDFFF) && (c < 0xD800 || c > 0xDFFF)) {
      out[i] = Char(m);
    } else if (units == 2 && m >= 0x10000) {
      out[i] = Char(0xD800 + ((m - 0x10000) >> 10));
      out[i + 1] = Char(0xDC00 + ((m - 0x10000) & 0x3FF));
    }
    i += units;
  }
  return out;
}

// The first UTF-16 unit of a code point: orders code points as their encodings do.
char32_t LeadUnit(char32_t c) { return c < 0x10000 ? c : 0xD800 + ((c - 0x10000) >> 10); }

}  // namespace

String AnsiUpperCase(StringView s) { return MapCodePoints(s, ToUpper); }

String AnsiLowerCase(StringView s) { return MapCodePoints(s, ToLower); }

int AnsiCompareText(StringView a, StringView b) {
  // ASCII units are whole code points that fold on their own: compare them
  // without decoding up to the first unit outside ASCII, where the general
  // loop takes over at a code-point boundary of both texts.
  const size_t common = std::min(a.size(), b.size());
  size_t k = 0;
  for (; k < common && (a[k] | b[k]) < 0x80; ++k) {
    if (a[k] == b[k]) continue;
    const Char x = AsciiToUpper(a[k]), y = AsciiToUpper(b[k]);
    if (x != y) return x < y ? -1 : 1;
  }
  size_t i = k, j = k;
  while (i < a.size() && j < b.size()) {
    size_t ua, ub;
    const char32_t x = Fold(CodePointAt(a, i, ua)), y = Fold(CodePointAt(b, j, ub));
    if (x != y) {
      const char32_t lx = LeadUnit(x), ly = LeadUnit(y);
      if (lx != ly) return lx < ly ? -1 : 1;
      return x < y ? -1 : 1;
    }
    i += ua;
    j += ub;
  }
  if (i < a.size()) return 1;
  return j < b.size() ? -1 : 0;
}

namespace {

// FNV-1a over the folded code points, as AnsiCompareText compares them.
template <class THash, THash kBasis, THash kPrime>
THash FoldedHash(StringView s) {
  THash hash = kBasis;
  for (size_t i = 0; i < s.size();) {
    size_t units = 1;
    const char32_t c = s[i] < 0x80 ? AsciiToUpper(s[i]) : Fold(CodePointAt(s, i, units));
    hash = (hash ^ static_cast<THash>(c)) * kPrime;
    i += units;
  }
  return hash;
}

}  // namespace

std::uint32_t AnsiHashText(StringView s) { return FoldedHash<std::uint32_t, 2166136261u, 16777619u>(s); }

std::uint64_t AnsiHashText64(StringView s) {
  return FoldedHash<std::uint64_t, 14695981039346656037u, 1099511628211u>(s);
}

bool AnsiSameText(StringView a, StringView b) { return a.size() == b.size() && AnsiCompareText(a, b) == 0; }

String StringReplace(StringView s, StringView oldPattern, StringView newPattern, TReplaceFlags flags) {
  if (oldPattern.empty()) return String(s);
  // Folding keeps lengths, so a match in the folded text is a match at the
  // same position in the original.
  String foldedSource, foldedPattern;
  StringView source = s, pattern = oldPattern;
  if (flags.Contains(rfIgnoreCase)) {
    foldedSource = MapCodePoints(s, Fold);
    foldedPattern = MapCodePoints(oldPattern, Fold);
    source = foldedSource;
    pattern = foldedPattern;
  }
  String out;
  size_t from = 0;
  for (size_t at = source.find(pattern); at != StringView::npos; at = source.find(pattern, from)) {
    out.append(s, from, at - from);
    out.append(newPattern);
    from = at + pattern.size();
    if (!flags.Contains(rfReplaceAll)) break;
  }
  out.append(s, from);
  return out;
}

}  // namespace qk
