// Entry lines: a key, then one value per language, each value followed by
// the container's delimiter character D ("Label1|&Open|&Öffnen|" with D
// shown as "|"). These primitives read and rewrite one language's value;
// the language files, the switching engine and the editing operations all
// go through them, so their odd corners are kept exactly: a value is only
// read when a delimiter follows it, and a line without D has an empty key.
#pragma once

#include "platform/core/string.h"

namespace qk {

class TStrings;

// Field n counted from 0 (0 the key, i the value of language i): the text
// between the n-th and the (n+1)-th D; empty when that D is missing.
String GetDelimitedField(StringView s, Char d, int n);
// The same field as a view into s.
StringView DelimitedFieldView(StringView s, Char d, int n);

// The 1-based position where field n starts, counted from 1 (1 the key,
// i + 1 the value of language i). An empty field between two D counts, the
// empty text after a final D does not, a leading D is skipped; the length
// of s when s has fewer than n fields.
int DelimitedFieldPos(int n, StringView s, Char d);
// The same position, 0 when s has no field n.
int DelimitedFieldStart(int n, StringView s, Char d);
// The text of that field up to the next D; empty when the field would start
// at the last character of s or not at all.
String ExtractDelimitedField(int n, StringView s, Char d);

// The number of D in s.
int CountDelimiters(StringView s, Char d);

// A line whose values are all empty, as AutoSkipEmpties drops it: no longer
// than its key and the n + 1 delimiters once leading and trailing ones go.
bool HasNoValues(StringView s, Char d, int numOfLanguages);

// The line without the value of language index: its key, D, and every other
// value followed by D. The list form rewrites every line, last first.
String DeleteLanguageValue(StringView s, int index, Char d);
void DeleteLanguageValue(TStrings& list, int index, Char d);
// The line with the value of language fromIndex moved to position toIndex,
// the others keeping their order; values the line lacks count as empty.
String MoveLanguageValue(StringView s, int fromIndex, int toIndex, Char d);
void MoveLanguageValue(TStrings& list, int fromIndex, int toIndex, Char d);

// Replaces every oldDelim by newDelim in every line.
void ReplaceDelimiterInList(Char oldDelim, Char newDelim, TStrings& list);

// Makes value the text between the lang-th and the (lang + 1)-th D. A line
// with exactly lang delimiters gets D and value appended, without a final
// D; a line with fewer, or a lang below 1, is left alone (false).
bool ReplaceLanguageValue(String& line, StringView value, int lang, Char d);

// A descendant form's line merged over an inherited one: the existing key,
// then language by language the entry's value when it has a non-empty one,
// else the existing value, then the entry's values beyond the existing
// line's; joined by D with a final D. Empty values between delimiters count
// as values, the empty text after a final D does not.
String MergeEntryLines(StringView existing, StringView entry, Char d);

// The key of a line: the text before its first D, empty without one.
inline StringView EntryKey(StringView line, Char d) {
  const size_t end = line.find(d);
  return end == StringView::npos ? StringView() : line.substr(0, end);
}

}  // namespace qk
