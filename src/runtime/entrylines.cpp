/*
 * Reads, rewrites and merges the delimited fields of entry lines, keeping no state between calls.
 * Fields are found in two ways: DelimitedFieldView counts from 0 and wants a closing delimiter,
 * while DelimitedFieldStart and the two functions built on it count from 1 and accept a last field
 * that nothing closes. Deleting or moving a value takes the line apart and joins it again, whereas
 * ReplaceLanguageValue edits the line in place. The list forms apply the same work line by line
 * and write the results back.
 */
#include "runtime/entrylines.h"

#include "platform/core/strings.h"

#include <algorithm>
#include <vector>

namespace qk {

// Skips n delimiters, then needs one more to close the field: in "K|a|b" field 1 is "a", but field
// 2 is empty. The result points into s, so s must outlive it.
StringView DelimitedFieldView(StringView s, Char d, int n) {
  if (n < 0) return {};
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    const size_t next = s.find(d, start);
    if (next == StringView::npos) return {};
    start = next + 1;
  }
  const size_t end = s.find(d, start);
  if (end == StringView::npos) return {};
  return s.substr(start, end - start);
}

String GetDelimitedField(StringView s, Char d, int n) { return String(DelimitedFieldView(s, d, n)); }

// In "A||B|" the fields 1, 2 and 3 start at 1, 3 and 4. For field 4, p steps over the final D past
// the end, and 0 is returned.
int DelimitedFieldStart(int n, StringView s, Char d) {
  const int length = static_cast<int>(s.size());
  int p = 1;
  int count = 0;
  // Positions are 1-based as the field counting of the entry lines is.
  while (p <= length && count != n) {
    if (s[p - 1] == d) ++p;  // one delimiter only: an empty field counts
    if (p <= length) {
      ++count;
      if (count == n) return p;
    }
    while (p <= length && s[p - 1] != d) ++p;
  }
  return 0;
}

int DelimitedFieldPos(int n, StringView s, Char d) {
  const int start = DelimitedFieldStart(n, s, d);
  return start > 0 ? start : static_cast<int>(s.size());
}

String ExtractDelimitedField(int n, StringView s, Char d) {
  const int p = DelimitedFieldPos(n, s, d);
  // Catches the length that DelimitedFieldPos returns for a missing field. A real field starting
  // there is caught too: field 2 of "A|B" is empty, that of "A|BC" is "BC".
  if (p <= 0 || p >= static_cast<int>(s.size())) return String();
  const size_t from = static_cast<size_t>(p - 1);
  const size_t end = s.find(d, from);
  return String(s.substr(from, end == StringView::npos ? StringView::npos : end - from));
}

int CountDelimiters(StringView s, Char d) {
  return static_cast<int>(std::count(s.begin(), s.end(), d));
}

bool HasNoValues(StringView s, Char d, int numOfLanguages) {
  const size_t first = s.find_first_not_of(d);
  const int stripped = first == StringView::npos ? 0 : int(s.find_last_not_of(d) - first + 1);
  // With two languages "Key|||" gives 6 - 2 - 1 = 3, the length of "Key", so it has no values;
  // "Key|a||" gives 4 against the 5 of "Key|a". Signed sizes let a short line go below zero.
  return int(s.size()) - numOfLanguages - 1 >= stripped;
}

namespace {

// The values 1 to CountDelimiters - 1 of a line, as GetDelimitedField reads them.
std::vector<String> LanguageValues(StringView s, Char d) {
  std::vector<String> values;
  const int count = CountDelimiters(s, d);
  for (int i = 1; i < count; ++i) values.push_back(GetDelimitedField(s, d, i));
  return values;
}

String JoinEntry(StringView key, const std::vector<String>& values, Char d) {
  String line(key);
  line += d;
  for (const String& value : values) {
    line += value;
    line += d;
  }
  return line;
}

template <class LineFn>
void RewriteLines(TStrings& list, LineFn rewrite) {
  for (int i = list.Count() - 1; i >= 0; --i) list.SetStrings(i, rewrite(list.Strings(i)));
}

}  // namespace

// An index out of range removes nothing, but the line is still rebuilt from its closed values, so
// text after the last D is not carried over.
String DeleteLanguageValue(StringView s, int index, Char d) {
  std::vector<String> values = LanguageValues(s, d);
  if (index >= 1 && index <= static_cast<int>(values.size())) values.erase(values.begin() + (index - 1));
  return JoinEntry(GetDelimitedField(s, d, 0), values, d);
}

void DeleteLanguageValue(TStrings& list, int index, Char d) {
  RewriteLines(list, [&](const String& line) { return DeleteLanguageValue(line, index, d); });
}

String MoveLanguageValue(StringView s, int fromIndex, int toIndex, Char d) {
  if (fromIndex == toIndex || fromIndex < 1 || toIndex < 1) return String(s);
  std::vector<String> values = LanguageValues(s, d);
  // A short line lacks trailing values: they read as empty, so moving one
  // of them moves an empty value rather than failing.
  values.resize(std::max<size_t>(values.size(), static_cast<size_t>(std::max(fromIndex, toIndex))));
  // toIndex counts places after the removal: moving 1 to 3 turns "K|a|b|c|" into "K|b|c|a|". The
  // resize above keeps both positions within the vector.
  String moved = std::move(values[fromIndex - 1]);
  values.erase(values.begin() + (fromIndex - 1));
  values.insert(values.begin() + (toIndex - 1), std::move(moved));
  return JoinEntry(GetDelimitedField(s, d, 0), values, d);
}

void MoveLanguageValue(TStrings& list, int fromIndex, int toIndex, Char d) {
  RewriteLines(list, [&](const String& line) { return MoveLanguageValue(line, fromIndex, toIndex, d); });
}

// Nothing is escaped, so newDelim must not occur in the texts: it would split a value in two.
void ReplaceDelimiterInList(Char oldDelim, Char newDelim, TStrings& list) {
  for (int i = 0; i < list.Count(); ++i) {
    String line = list.Strings(i);
    if (line.find(oldDelim) == String::npos) continue;
    std::replace(line.begin(), line.end(), oldDelim, newDelim);
    list.SetStrings(i, line);
  }
}

bool ReplaceLanguageValue(String& line, StringView value, int lang, Char d) {
  if (lang < 1) return false;
  // The lang-th D starts the old value, the (lang + 1)-th ends it.
  size_t start = String::npos;
  size_t pos = 0;
  for (int k = 0; k < lang; ++k) {
    start = line.find(d, pos);
    if (start == String::npos) return false;
    pos = start + 1;
  }
  const size_t end = line.find(d, start + 1);
  if (end == String::npos) {
    // Reached when nothing closes the value: for language 2 both "K|a|" and "K|a|b" become
    // "K|a|X".
    line.replace(start + 1, String::npos, value);
  } else {
    line.replace(start + 1, end - start - 1, value);
  }
  return true;
}

namespace {

// The pieces between delimiters; the empty piece after a final D is dropped.
std::vector<StringView> EntryPieces(StringView line, Char d) {
  std::vector<StringView> pieces;
  for (;;) {
    const auto end = line.find(d);
    if (end == StringView::npos) {
      if (!line.empty()) pieces.push_back(line);
      return pieces;
    }
    pieces.push_back(line.substr(0, end));
    line.remove_prefix(end + 1);
  }
}

}  // namespace

String MergeEntryLines(StringView existing, StringView entry, Char d) {
  const std::vector<StringView> old = EntryPieces(existing, d);
  const std::vector<StringView> own = EntryPieces(entry, d);
  String merged;
  for (std::size_t i = 0; i < std::max(old.size(), own.size()); ++i) {
    // The key comes from the existing line unless that is empty. "K|a|b|" merged with "K||x|c|"
    // gives "K|a|x|c|": the empty piece keeps "a", "x" replaces "b", and "c" is added.
    const bool takeOwn = i >= old.size() || (i > 0 && i < own.size() && !own[i].empty());
    merged += takeOwn ? own[i] : old[i];
    merged += d;
  }
  return merged;
}

}  // namespace qk
