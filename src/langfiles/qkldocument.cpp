/*
 * Keeps a language file in one of two forms: sorted views into the parsed text, or an INI store
 * with a map of pending writes beside it. Reads go through WithSection, which serves whichever
 * form is current. The first change, or a call of Store or Render, turns the views into the store
 * for good. From then on writes collect per section and are flushed before that section is read.
 * In a document that is not Unicode each unit stands for one byte of the file, and the ToFileText
 * and FromFileText families convert at that border.
 */
#include "langfiles/qkldocument.h"

#include "platform/core/lines.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "platform/text/bom.h"
#include "platform/text/codepage.h"
#include "platform/text/decode.h"

#include <algorithm>

namespace qk {

using namespace qklsections;

// The position in the table is the kind's number, so the order must not change. kind must lie from
// 0 to ListSectionCount - 1, as it is used unchecked.
std::u16string_view qklsections::ListSection(int kind) {
  static constexpr std::u16string_view kSections[ListSectionCount] = {
      u"Captions", u"Hints", u"DisplayLabels", u"Fonts",       u"Multilines", u"Dialogs",
      u"Strings",  u"Other", u"Locales",       u"Collections", u"CharSets",   u"ListView_TreeView_Items"};
  return kSections[kind];
}

// 9 is Collections and 11 is ListView_TreeView_Items in the table of ListSection; the numbers must
// move with it.
bool qklsections::ListKeepsBracketsAsSigns(int kind) { return kind == 9 || kind == 11; }

String BytesAsText(std::string_view bytes) {
  String text;
  AppendBytesAsText(text, bytes);
  return text;
}

// Each byte becomes the unit of the same number, whatever the code page, so AppendTextAsBytes gets
// the same bytes back. The cast to uint8_t keeps 0xE9 at 0x00E9 where char is signed.
void AppendBytesAsText(String& out, std::string_view bytes) {
  const size_t from = out.size();
  out.resize(from + bytes.size());
  std::transform(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(from),
                 [](char byte) { return Char(std::uint8_t(byte)); });
}

std::string TextAsBytes(StringView text) {
  std::string bytes;
  AppendTextAsBytes(bytes, text);
  return bytes;
}

void AppendTextAsBytes(std::string& out, StringView text) {
  const size_t from = out.size();
  out.resize(from + text.size());
  std::transform(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(from),
                 [](Char c) { return c <= 0xFF ? char(c) : '?'; });
}

// Every unit is stored, changed or not, so that the loops run on vectors.
void EscapeLineBreaks(String& text) {
  for (Char& c : text) c = c == u'\r' ? u'\x19' : c == u'\n' ? u'\x1A' : c;
}

void UnescapeLineBreaks(String& text) {
  for (Char& c : text) c = c == u'\x19' ? u'\r' : c == u'\x1A' ? u'\n' : c;
}

// n counts from 1. For "a|b|c" with "|" and n = 2, one pass drops "a|" and the result is "b"; n =
// 4 runs out of delimiters and gives an empty view. With an empty delimiter the whole value is the
// first and only text.
StringView NthText(StringView value, StringView delimiter, int n) {
  if (delimiter.empty()) return n == 1 ? value : StringView();
  for (int i = 1; i < n; ++i) {
    const size_t end = value.find(delimiter);
    if (end == StringView::npos) return {};
    value.remove_prefix(end + delimiter.size());
  }
  return value.substr(0, value.find(delimiter));
}

TLanguageTextDecoder::TLanguageTextDecoder(int codePage) : FCodePage(codePage), FTable(SingleByteTable(codePage)) {}

// Zero units are dropped on both paths. With a table, the output first grows by the full length
// and is cut back to what was written. Without one, the bytes are decoded together, because a
// character may span several of them.
void TLanguageTextDecoder::AppendTo(String& out, StringView text) {
  if (FTable) {
    const size_t from = out.size();
    out.resize(from + text.size());
    Char* next = out.data() + from;
    for (const Char c : text)
      if (c != 0) *next++ = (*FTable)[c <= 0xFF ? c : u'?'];
    out.resize(static_cast<size_t>(next - out.data()));
    return;
  }
  FBytes = TextAsBytes(text);
  std::erase(FBytes, '\0');
  out.append(DecodeCodePage(FBytes, FCodePage));
}

TQklDocument::TQklDocument(bool unicode) : FUnicode(unicode) {}

std::unique_ptr<TQklDocument> TQklDocument::FromBytes(std::string_view bytes) {
  const TBomInfo bom = DetectBom(bytes);
  if (bom.Length > 0) {
    auto document = std::make_unique<TQklDocument>(true);
    // The qualifier is needed: inside the class, DecodeText alone would find the member of that
    // name.
    document->SetParsedText(qk::DecodeText(bytes.substr(bom.Length), bom.Encoding));
    return document;
  }
  // Without a byte order mark, the encoding is named inside the text itself. The option's names
  // and digits are ASCII and read the same either way, so the bytes are parsed raw first and again
  // as UTF-8 if it is set.
  auto document = std::make_unique<TQklDocument>(false);
  document->SetParsedText(BytesAsText(bytes));
  if (document->IsUTF8File()) {
    document->FUnicode = true;
    document->SetParsedText(Utf8ToString(bytes));
  }
  return document;
}

// FSections holds views into FText. The old views go before their text does, and the new text is
// moved to its final place before it is split, so that the new views point into the member.
void TQklDocument::SetParsedText(String text) {
  FSections.clear();
  FText = std::move(text);
  FSections = TqkMemIniFile::ParseSections(SplitLineViews(FText));
  FStoreMade = false;
  FDistinctKeys.clear();
}

// The store keeps strings of its own, so the views and then their text can be released once it is
// filled. Calling this again does nothing.
void TQklDocument::MakeStore() {
  if (FStoreMade) return;
  FStore.SetSections(FSections);
  FSections = {};
  FText = String();
  FStoreMade = true;
}

std::unique_ptr<TQklDocument> TQklDocument::FromStream(TStream& stream) {
  std::string rest(static_cast<size_t>(std::max<std::int64_t>(0, stream.Size() - stream.Position())), '\0');
  stream.ReadBuffer(rest.data(), static_cast<std::int64_t>(rest.size()));
  return FromBytes(rest);
}

// Converts names as well as values by rendering the store to text and parsing it again, which also
// sorts the converted names anew. Pending writes are flushed first, since GetStrings sees only the
// store. In code page 1252, the raw unit 0x80 becomes U+20AC on the way to Unicode.
void TQklDocument::SetUnicode(bool unicode) {
  if (unicode == FUnicode) return;
  MakeStore();
  Flush();
  TStringList lines;
  FStore.GetStrings(lines);
  String text;
  for (int i = 0; i < lines.Count(); ++i) text.append(lines.Strings(i)).append(1, u'\n');
  FUnicode = unicode;
  FStore.SetText(unicode ? AnsiToString(TextAsBytes(text)) : BytesAsText(StringToAnsi(text)));
  FDistinctKeys.clear();
}

// A later Write stays pending and does not show through a reference obtained earlier; call this
// again to see it.
TqkMemIniFile& TQklDocument::Store() {
  MakeStore();
  Flush();
  return FStore;
}

namespace {

bool StartsWithName(StringView key, StringView prefix) {
  return key.size() >= prefix.size() && SameIniName(key.substr(0, prefix.size()), prefix);
}

// A section's keys, in the store or as parsed text, for the readers below.
class TStoreSection {
public:
  explicit TStoreSection(const TMemIniEntry* entry) : FEntry(entry) {}
  int Count() const { return FEntry ? FEntry->Count() : 0; }
  String Key(int index) const { return FEntry->getKey(index); }
  StringView Value(int index) const { return FEntry->GetValue(index); }
  // A missing section is a null entry: Count is 0, and Find gives false with index 0, so loops
  // bounded by Count never touch it.
  bool Find(StringView name, int& index) const {
    index = 0;
    return FEntry && FEntry->Find(name, index);
  }

private:
  const TMemIniEntry* FEntry;
};

class TTextSection {
public:
  explicit TTextSection(const TIniTextSection* section) : FSection(section) {}
  int Count() const { return FSection ? static_cast<int>(FSection->Lines.size()) : 0; }
  StringView Key(int index) const { return FSection->Lines[static_cast<size_t>(index)].Key; }
  StringView Value(int index) const { return FSection->Lines[static_cast<size_t>(index)].Value; }
  bool Find(StringView name, int& index) const {
    index = 0;
    if (!FSection) return false;
    const auto& lines = FSection->Lines;
    // The first line not below name is the newest of its equals, or the place where name would
    // stand, just as TMemIniEntry::Find reports it.
    const auto first = std::lower_bound(lines.begin(), lines.end(), name, [](const TMemIniEntry::TKeyValue& line, StringView n) {
      return CompareIniNames(line.Key, n) < 0;
    });
    index = static_cast<int>(first - lines.begin());
    return first != lines.end() && SameIniName(first->Key, name);
  }

private:
  const TIniTextSection* FSection;
};

}  // namespace

// Calls visit exactly once, even for a missing section. The two forms pass different types with
// the same methods, so visitors are generic lambdas. In store form only the asked section is
// flushed.
template <class Visit>
void TQklDocument::WithSection(StringView section, Visit visit) {
  if (FStoreMade) {
    FlushSection(section);
    visit(TStoreSection(FStore.Section(section)));
    return;
  }
  const auto found = std::lower_bound(FSections.begin(), FSections.end(), section,
                                      [](const TIniTextSection& s, StringView name) { return CompareIniNames(s.Name, name) < 0; });
  const bool exists = found != FSections.end() && SameIniName(found->Name, section);
  visit(TTextSection(exists ? &*found : nullptr));
}

String TQklDocument::ReadValue(StringView section, StringView ident, StringView defaultValue) {
  String value(defaultValue);
  WithSection(section, [&](const auto& keys) {
    int index;
    if (keys.Find(ident, index)) value = String(keys.Value(index));
  });
  return value;
}

bool TQklDocument::HasKeys(StringView section) {
  bool any = false;
  WithSection(section, [&](const auto& keys) { any = keys.Count() > 0; });
  return any;
}

// The views passed to visit may end with the call, so copy what must last. visit must not change
// the document: a first write would release the parsed sections being walked.
void TQklDocument::ForEachKeyStartingWith(StringView section, StringView prefix,
                                          const std::function<void(StringView key, StringView value)>& visit) {
  WithSection(section, [&](const auto& keys) {
    // Names sort by their folded letters, so the keys that begin with
    // prefix in any letter case stand together from prefix's place on.
    int index;
    // The result does not matter; without an exact match, index is still the place where the
    // prefix would stand.
    keys.Find(prefix, index);
    for (; index < keys.Count(); ++index) {
      const auto key = keys.Key(index);
      if (!StartsWithName(key, prefix)) break;
      // Of equal names the first, the newest, is the one read.
      if (index > 0 && SameIniName(key, keys.Key(index - 1))) continue;
      visit(key, keys.Value(index));
    }
  });
}

String TQklDocument::ToFileText(StringView text) const {
  return FUnicode ? String(text) : BytesAsText(StringToAnsi(text));
}

String TQklDocument::FromFileText(StringView text) const {
  String decoded;
  AppendFromFileText(decoded, text);
  return decoded;
}

void TQklDocument::AppendFromFileText(String& out, StringView text) const {
  if (FUnicode) {
    out.append(text);
  } else if (const auto* table = SingleByteTable(GetAnsiCodePage())) {
    for (const Char c : text) out.push_back((*table)[c <= 0xFF ? c : u'?']);
  } else {
    out.append(AnsiToString(TextAsBytes(text)));
  }
}

String TQklDocument::DecodeText(StringView text, int codePage) const {
  if (FUnicode) return String(text);
  String decoded;
  TLanguageTextDecoder(codePage).AppendTo(decoded, text);
  return decoded;
}

// The default stands in only for a missing key. A key with an empty value gives an empty
// delimiter, which NthText takes as no splitting.
String TQklDocument::Delimiter() { return ReadValue(Options, u"Delimiter", DefaultDelimiter); }

// As the store's ReadBool with False as default.
bool TQklDocument::IsUTF8File() { return StrToIntDef(ReadValue(Options, u"IsUTF8File", u""), 0) != 0; }

void TQklDocument::Write(StringView section, String key, String value) {
  MakeStore();
  FDistinctKeys.erase(String(section));
  // Such a key is split again at its '=' by the store: leave it to the store.
  if (key.find(u'=') != String::npos) {
    // Earlier pending writes go first, or a later flush would put them over this one. Key "a=b"
    // with value "c" becomes the line "a=b=c", stored as key "a" with value "b=c".
    FlushSection(section);
    FStore.WriteString(section, key, value);
    return;
  }
  TPendingKeys& keys = FPending[String(section)];
  // insert_or_assign leaves the map key of an existing entry as it was, so the pair carries the
  // key's latest spelling for FlushSection.
  String name = key;
  keys.insert_or_assign(std::move(name), std::make_pair(std::move(key), std::move(value)));
}

void TQklDocument::FlushSection(StringView section) {
  const auto pending = FPending.find(section);
  if (pending == FPending.end()) return;
  TMemIniEntry& entry = FStore.AddSection(section);
  std::vector<std::pair<String, String>> absent;
  // The pending keys come in the section's order: each is looked for from
  // where the one before it was, which for many keys is a walk through the
  // section, and for a few a binary search each.
  const bool walk = pending->second.size() * 16 > static_cast<size_t>(entry.Count());
  // Stays valid between passes while walking: Delete and Add put the respelled key back at the
  // same index, and absent keys are inserted only after the loop.
  int index = 0;
  String found;  // the key at index while walking
  for (auto& [name, keyValue] : pending->second) {
    auto& [key, value] = keyValue;
    bool exists;
    if (walk) {
      for (; index < entry.Count(); ++index) {
        found = entry.getKey(index);
        if (CompareIniNames(found, key) >= 0) break;
      }
      exists = index < entry.Count() && SameIniName(found, key);
    } else {
      exists = entry.Find(key, index);
      if (exists) found = entry.getKey(index);
    }
    if (!exists) {
      // Collected in the section's order and without equal names, as AddAbsentSorted requires.
      absent.emplace_back(std::move(key), std::move(value));
    } else if (found == key) {
      entry.SetValue(index, std::move(value));
    } else {
      // The same name in other letters: the key is written anew, as WriteString does.
      entry.Delete(index);
      entry.Add(key, std::move(value));
    }
  }
  // A few keys are cheaper to insert one by one than to rebuild the section.
  constexpr size_t kInsertOneByOne = 32;
  if (absent.size() < kInsertOneByOne)
    for (auto& [key, value] : absent) entry.Add(key, std::move(value));
  else
    entry.AddAbsentSorted(absent);
  // Flush passes the map's own key as section, so section must not be used after this.
  FPending.erase(pending);
  FStore.SetChanged(true);
}

void TQklDocument::Flush() {
  while (!FPending.empty()) FlushSection(FPending.begin()->first);
}

void TQklDocument::EraseSection(StringView section) {
  MakeStore();
  // Pending writes must go too, or the next flush would bring the section back.
  if (const auto pending = FPending.find(section); pending != FPending.end()) FPending.erase(pending);
  FDistinctKeys.erase(String(section));
  FStore.EraseSection(section);
}

void TQklDocument::DeleteKeysStartingWith(StringView section, StringView prefix) {
  MakeStore();
  // Names sort by their folded letters, so the keys that begin with prefix in
  // any letter case stand together from prefix's place on.
  if (const auto pending = FPending.find(section); pending != FPending.end()) {
    const auto first = pending->second.lower_bound(prefix);
    // Other pending keys cannot match the prefix and may wait.
    if (first != pending->second.end() && StartsWithName(first->first, prefix)) FlushSection(section);
  }
  TMemIniEntry* entry = FStore.Section(section);
  if (!entry) return;
  int index;
  entry->Find(prefix, index);
  while (index < entry->Count()) {
    const String key = entry->getKey(index);
    if (!StartsWithName(key, prefix)) break;
    // The range ignores letter case but the deletion does not: prefix "Form1." removes
    // "Form1.Caption" and steps over "form1.Hint". After a Delete the next key has moved to index,
    // so index stays.
    if (StringView(key).starts_with(prefix)) {
      entry->Delete(index);
      FDistinctKeys.erase(String(section));
    } else {
      ++index;
    }
  }
}

// Equal names stand together, so a key counts when it differs from the one before: a, A, b gives
// 2. The count is kept until a write, erase or deletion in the section, or a conversion of the
// document.
int TQklDocument::DistinctKeyCount(StringView section) {
  if (const auto known = FDistinctKeys.find(section); known != FDistinctKeys.end()) return known->second;
  int count = 0;
  WithSection(section, [&](const auto& keys) {
    for (int i = 0; i < keys.Count(); ++i)
      if (i == 0 || !SameIniName(keys.Key(i), keys.Key(i - 1))) ++count;
  });
  FDistinctKeys.emplace(String(section), count);
  return count;
}

std::string TQklDocument::Render() {
  MakeStore();
  Flush();
  std::string out(FUnicode ? BomFor(TTextEncoding::Utf8) : std::string_view());
  // The store's text begins with a header, so the empty first line always
  // goes in front of it.
  out.append("\r\n");
  // An empty line arrives without parts and yields just its line end. Units of a document that is
  // not Unicode go out one byte each, undoing BytesAsText.
  FStore.ForEachTextLine([&](std::initializer_list<StringView> parts) {
    for (const StringView part : parts)
      if (FUnicode)
        AppendUtf8(out, part);
      else
        AppendTextAsBytes(out, part);
    out.append("\r\n");
  });
  return out;
}

}  // namespace qk
