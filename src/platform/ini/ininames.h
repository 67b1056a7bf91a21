// Section and key names of INI files: the in-memory store of the language
// files and the profile-string writer match and order them alike, so that a
// name is one section or key whichever of them reads the file.
//
// Names are compared without regard to case, every letter folded by the
// Unicode simple case mappings (größe and GRÖßE are one name), and
// independently of the process locale, so that a file matches and orders its
// names the same way on every machine. Nothing is trimmed here.
#pragma once

#include "platform/core/string.h"

#include <cstdint>

namespace qk {

int CompareIniNames(StringView a, StringView b);  // <0, 0, >0
bool SameIniName(StringView a, StringView b);  // CompareIniNames(a, b) == 0
// Names that SameIniName takes for one share their hash.
std::uint32_t HashIniName(StringView name);
// The same in 64 bits, so that millions of names rarely share one by chance.
std::uint64_t HashIniName64(StringView name);

// For ordered containers keyed by name.
struct TIniNameLess {
  using is_transparent = void;
  bool operator()(StringView a, StringView b) const { return CompareIniNames(a, b) < 0; }  // a before b
};

}  // namespace qk
