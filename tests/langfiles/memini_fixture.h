// Helpers for the INI store tests: building a store from text and reading its
// rendered text and lists back.
#pragma once

#include "langfiles/memini.h"
#include "platform/core/stringlist.h"
#include "support/string_items.h"

#include <memory>
#include <string>
#include <vector>

namespace qk::test {

// A store parsed from text whose lines are separated by '\n'.
inline std::unique_ptr<TqkMemIniFile> Parsed(StringView text) {
  TStringList lines;
  lines.SetText(text);
  auto ini = std::make_unique<TqkMemIniFile>();
  ini->SetStrings(lines);
  return ini;
}

// The rendered text, each line followed by '\n'.
inline String Rendered(const TqkMemIniFile& ini) {
  TStringList lines;
  ini.GetStrings(lines);
  String text;
  for (const String& line : ItemsOf(lines)) text += line + u'\n';
  return text;
}

inline Items SectionsOf(const TqkMemIniFile& ini) {
  TStringList list;
  ini.ReadSections(list);
  return ItemsOf(list);
}

inline Items KeysOf(const TqkMemIniFile& ini, StringView section) {
  TStringList list;
  ini.ReadSection(section, list);
  return ItemsOf(list);
}

inline Items ValuesOf(const TqkMemIniFile& ini, StringView section) {
  TStringList list;
  ini.ReadSectionValues(section, list);
  return ItemsOf(list);
}

// The key=value lines of an entry in store order.
inline Items EntriesOf(const TMemIniEntry& entry) {
  Items items;
  for (int i = 0; i < entry.Count(); ++i) items.push_back(entry.getEntry(i));
  return items;
}

}  // namespace qk::test
