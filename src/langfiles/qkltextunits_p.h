// Names and texts as units of a language file's text: an ANSI file's bytes,
// each one character, or a Unicode file's UTF-16 units. Names compare as
// CompareIniNames compares their characters, whichever units hold them.
#pragma once

#include "langfiles/qkltext.h"
#include "platform/ini/ininames.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace qk::qkltext {

int CompareByteNames(std::string_view a, std::string_view b);

inline int CompareNames(StringView a, StringView b) { return CompareIniNames(a, b); }
inline int CompareNames(std::string_view a, std::string_view b) { return CompareByteNames(a, b); }
inline bool SameNames(StringView a, StringView b) { return SameIniName(a, b); }
inline bool SameNames(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a == b || CompareByteNames(a, b) == 0);
}

template <class View>
bool StartsWithName(View key, View prefix) {
  return key.size() >= prefix.size() && SameNames(key.substr(0, prefix.size()), prefix);
}

// Units of characters.
inline void AppendAsUnits(String& out, StringView text) { out.append(text); }
inline void AppendAsUnits(std::string& out, StringView text) { AppendTextAsBytes(out, text); }

// A name in the units of a text; false for a name that no byte of an ANSI
// text can spell.
inline bool InUnitsOf(StringView name, String& units) {
  units.assign(name);
  return true;
}
inline bool InUnitsOf(StringView name, std::string& bytes) {
  if (std::any_of(name.begin(), name.end(), [](Char c) { return c > 0xFF; })) return false;
  bytes = TextAsBytes(name);
  return true;
}

}  // namespace qk::qkltext
