/*
 * Builds the shared list operations and text forms on a few virtual methods: Count, Get, Insert,
 * Delete and Clear from the descendant, and Put, GetObject and PutObject, which it may override.
 * Edits made of several steps run inside Updating, whose blocks nest, so a descendant hears of
 * them as one change. Name=value access finds a line with IndexOfName and then rewrites or deletes
 * that whole line. Lookups of text go through the virtual CompareStrings, so overriding it changes
 * them together.
 */
#include "platform/core/strings.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/lines.h"
#include "platform/core/sysutils.h"

namespace qk {

QK_IMPLEMENT_CLASS(TStrings)

void TStrings::Error(String message) { throw EStringListError(std::move(message)); }

void TStrings::ListIndexError(int index) {
  Error(ListIndexOutOfBoundsText(index));
}

int TStrings::CompareStrings(StringView a, StringView b) const { return CompareText(a, b); }

StringView TStrings::LineView(int index, String& scratch) const {
  scratch = Get(index);
  return scratch;
}

int TStrings::Add(const String& s) {
  const int index = Count();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(const String& s, TObject* object) {
  const int index = Add(s);
  // Uses the index Add returned, because a descendant may place the line elsewhere than at the
  // end.
  PutObject(index, object);
  return index;
}

void TStrings::InsertObject(int index, const String& s, TObject* object) {
  Insert(index, s);
  PutObject(index, object);
}

void TStrings::AddStrings(const TStrings& strings) {
  Updating([&] {
    // Count taken once, so that a list can append itself.
    const int count = strings.Count();
    // Goes through the virtual AddObject, so the receiving list's own rules on order and
    // duplicates apply.
    for (int i = 0; i < count; ++i) AddObject(strings.Get(i), strings.GetObject(i));
  });
}

void TStrings::Put(int index, const String& s) {
  Updating([&] {
    // The object is read before Delete takes its line away. A descendant whose Delete frees
    // objects has to override Put, Move and Exchange, as TStringList does, or a freed object would
    // be put back.
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, s, object);
  });
}

void TStrings::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  Updating([&] {
    const String s = Get(curIndex);
    TObject* object = GetObject(curIndex);
    Delete(curIndex);
    // newIndex counts in the list after the removal: moving 0 to 2 in A B C D leaves B C D, and
    // inserting at 2 gives B C A D.
    InsertObject(newIndex, s, object);
  });
}

void TStrings::Exchange(int index1, int index2) {
  Updating([&] {
    const String s = Get(index1);
    TObject* object = GetObject(index1);
    // Line index1 is overwritten first, which is why its text and object were saved above.
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, s);
    PutObject(index2, object);
  });
}

int TStrings::IndexOf(StringView s) const {
  const int count = Count();
  for (int i = 0; i < count; ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

int TStrings::IndexOfName(StringView name) const {
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    const String line = Get(i);
    const size_t at = line.find(FNameValueSeparator);
    // Testing for npos first keeps a line without the separator from matching as if it were all
    // name.
    if (at != String::npos && CompareStrings(StringView(line).substr(0, at), name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
  const int count = Count();
  for (int i = 0; i < count; ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

bool TStrings::Equals(const TStrings& strings) const {
  const int count = Count();
  if (count != strings.Count()) return false;
  for (int i = 0; i < count; ++i)
    if (Get(i) != strings.Get(i)) return false;
  return true;
}

String TStrings::Names(int index) const {
  String line = Get(index);
  const size_t at = line.find(FNameValueSeparator);
  line.resize(at == String::npos ? 0 : at);
  return line;
}

String TStrings::ValueFromIndex(int index) const {
  // Lets Values pass on the -1 of IndexOfName and get an empty string.
  if (index < 0) return {};
  const String line = Get(index);
  const size_t at = line.find(FNameValueSeparator);
  // Later separators belong to the value: Key=a=b gives a=b. For Key= the start equals the length,
  // which substr allows, giving an empty string.
  return at == String::npos ? String() : line.substr(at + 1);
}

String TStrings::Values(StringView name) const { return ValueFromIndex(IndexOfName(name)); }

void TStrings::SetValues(StringView name, StringView value) {
  const int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  String line(name);
  line += FNameValueSeparator;
  line += value;
  // A replaced line keeps its place but takes the spelling of name: setting KEY to 2 over key=1
  // gives KEY=2.
  if (index < 0)
    Add(line);
  else
    Put(index, line);
}

void TStrings::SetValueFromIndex(int index, StringView value) {
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  // A negative index appends a line. It has no name, so the value 5 is stored as =5.
  if (index < 0) index = Add(String());
  String line = Names(index);
  line += FNameValueSeparator;
  line += value;
  Put(index, line);
}

String TStrings::Text() const {
  const int count = Count();
  String text;
  for (int i = 0; i < count; ++i) {
    text += Get(i);
    // The last line gets a break too, so a list of one empty line differs from an empty list,
    // whose text is empty.
    text += u"\r\n";
  }
  return text;
}

void TStrings::SetText(StringView text) {
  // The lines are copied out before Clear, so text may be a view into this very list.
  const std::vector<String> lines = SplitLines(text);
  Updating([&] {
    Clear();
    for (const String& line : lines) Add(line);
  });
}

String TStrings::CommaText() const { return DelimitedTextWith(u',', u'"', false); }

void TStrings::SetCommaText(StringView text) { SetDelimitedTextWith(text, u',', u'"', false); }

String TStrings::DelimitedText() const { return DelimitedTextWith(FDelimiter, FQuoteChar, FStrictDelimiter); }

void TStrings::SetDelimitedText(StringView text) {
  SetDelimitedTextWith(text, FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStrings::BeginUpdate() {
  // Called while the count is still 0, since TStringList fires its events only at 0; EndUpdate
  // lowers the count first for the same reason.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count can't go negative.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent* source) {
  const TStrings* strings = As<TStrings>(source);
  if (!strings) {
    TPersistent::Assign(source);
    return;
  }
  // Clear would otherwise empty the source before its lines were read.
  if (strings == this) return;
  Updating([&] {
    Clear();
    FNameValueSeparator = strings->FNameValueSeparator;
    FDelimiter = strings->FDelimiter;
    FQuoteChar = strings->FQuoteChar;
    FStrictDelimiter = strings->FStrictDelimiter;
    FWriteBOM = strings->FWriteBOM;
    FEncoding = strings->FEncoding;
    AddStrings(*strings);
  });
}

}  // namespace qk
