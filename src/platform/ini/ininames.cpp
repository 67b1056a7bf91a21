#include "platform/ini/ininames.h"

#include "platform/core/ansistrings.h"

#include <algorithm>

namespace qk {

int CompareIniNames(StringView a, StringView b) { return AnsiCompareText(a, b); }

std::uint32_t HashIniName(StringView name) { return AnsiHashText(name); }

std::uint64_t HashIniName64(StringView name) { return AnsiHashText64(name); }

bool SameIniName(StringView a, StringView b) {
  // Folding keeps lengths, so names of other lengths differ; equal units
  // need no folding. Language files compare many long keys that share most
  // of their units.
  if (a.size() != b.size()) return false;
  size_t same = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin());
  if (same == a.size()) return true;
  // A pair split at its second unit is compared whole.
  if (same > 0 && (a[same - 1] & 0xFC00) == 0xD800) --same;
  return CompareIniNames(a.substr(same), b.substr(same)) == 0;
}

}  // namespace qk
