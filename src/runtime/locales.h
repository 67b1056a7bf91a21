// The Locales catalogue: the 15 regional items (currency, separators, date and
// time formats, month and day names) that a container can switch together with
// its language. A container keeps one entry line per item in its Locales list,
// keyed by the item's name, and the values it had at creation in MyLocales, so
// that a new list starts from the formats the program was already using.
#pragma once

#include "platform/core/formatsettings.h"
#include "platform/core/strings.h"

#include <array>

namespace qk {

inline constexpr int LocaleItemCount = 15;  // the items of the catalogue
// Older containers stored only the first 11 items (no month and day names).
inline constexpr int LegacyLocaleItemCount = 11;

// One value per catalogue item, in catalogue order: texts as they are,
// separators as one-character strings, name lists joined by ",".
using TLocaleValues = std::array<String, LocaleItemCount>;

// The name of item `index` (0-based), "Currency String" ... "Long Day Names".
StringView LocaleItemKey(int index);

// The catalogue items' values as the settings hold them.
TLocaleValues CaptureLocaleValues(const TFormatSettings& settings);

// Appends the entry lines of items `firstItem` (0-based) to the last, each
// with one language: key, delim, its value in `values`, delim.
void AppendLocaleEntries(TStrings& locales, int firstItem, const TLocaleValues& values, Char delim);

// Sets the item whose name is exactly `key` from `value`. Nothing changes, and
// the result is false, for a key outside the catalogue or an empty value. A
// separator takes the first character; a name list is read as comma text and
// its first items replace names 1, 2, ..., later names keeping theirs.
bool ApplyLocaleItem(TFormatSettings& settings, StringView key, StringView value);

}  // namespace qk
