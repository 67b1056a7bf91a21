// Names and texts as units of a language file's text: an ANSI file's bytes,
// each one character; a Unicode file's bytes of valid UTF-8 (char8_t); or
// its UTF-16 units. Names compare as CompareIniNames compares their
// characters, whichever units hold them.
#pragma once

#include "langfiles/qkltext.h"
#include "platform/core/utf.h"
#include "platform/ini/ininames.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace qk::qkltext {

int CompareByteNames(std::string_view a, std::string_view b);
int CompareUtf8Names(std::u8string_view a, std::u8string_view b);

inline int CompareNames(StringView a, StringView b) { return CompareIniNames(a, b); }
inline int CompareNames(std::string_view a, std::string_view b) { return CompareByteNames(a, b); }
inline int CompareNames(std::u8string_view a, std::u8string_view b) { return CompareUtf8Names(a, b); }
inline bool SameNames(StringView a, StringView b) { return SameIniName(a, b); }
inline bool SameNames(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a == b || CompareByteNames(a, b) == 0);
}
// Names of one letter in other cases may take other numbers of bytes.
inline bool SameNames(std::u8string_view a, std::u8string_view b) { return a == b || CompareUtf8Names(a, b) == 0; }

template <class View>
bool StartsWithName(View key, View prefix) {
  return key.size() >= prefix.size() && SameNames(key.substr(0, prefix.size()), prefix);
}
// In UTF-8 the prefix is a number of UTF-16 units, as in the text decoded.
bool StartsWithName(std::u8string_view key, std::u8string_view prefix);

// Units of characters.
inline void AppendAsUnits(String& out, StringView text) { out.append(text); }
inline void AppendAsUnits(std::string& out, StringView text) { AppendTextAsBytes(out, text); }
void AppendAsUnits(std::u8string& out, StringView text);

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
// False for a name with a lone surrogate, which no valid UTF-8 spells.
bool InUnitsOf(StringView name, std::u8string& bytes);


}  // namespace qk::qkltext
