#include "langfiles/memini.h"

#include "langfiles/nameorder_p.h"

#include "platform/core/convert.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/ini/ininames.h"
#include "platform/streams/stream.h"
#include "platform/text/bom.h"
#include "platform/text/codepage.h"
#include "platform/text/decode.h"

#include <algorithm>
#include <functional>

namespace qk {

QK_IMPLEMENT_CLASS(TMemIniValue)
QK_IMPLEMENT_CLASS(TMemIniEntry)
QK_IMPLEMENT_CLASS(TqkCustomIniFile)
QK_IMPLEMENT_CLASS(TqkMemIniFile)

namespace {

// A sorted list that compares by CompareIniNames, so searching, ordering and the test for
// duplicates share one idea of equal names. It also owns the objects added to it.
class TNameList : public TStringList {
public:
  // Keys use dupAccept, as one key may occur several times in a section; sections use dupIgnore.
  explicit TNameList(TDuplicates duplicates) : TStringList(true) {
    SetDuplicates(duplicates);
    SetSorted(true);
  }

protected:
  int CompareStrings(StringView a, StringView b) const override { return CompareIniNames(a, b); }
};

// Keeps a target list in one update block, also when filling it fails.
class TUpdateBlock {
public:
  explicit TUpdateBlock(TStrings& strings) : FStrings(strings) { FStrings.BeginUpdate(); }
  ~TUpdateBlock() { FStrings.EndUpdate(); }
  TUpdateBlock(const TUpdateBlock&) = delete;
  TUpdateBlock& operator=(const TUpdateBlock&) = delete;

private:
  TStrings& FStrings;
};

// The length test keeps a lone bracket from counting as both ends; [] passes and names the empty
// section. A blank after the closing bracket makes the line an ordinary one.
bool IsSectionHeader(StringView line) { return line.size() >= 2 && line.front() == u'[' && line.back() == u']'; }

// The lines of a TStrings, owned, so that the parser can take views of them.
std::vector<String> CopyLines(const TStrings& strings) {
  std::vector<String> lines;
  lines.reserve(static_cast<size_t>(strings.Count()));
  for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings.Strings(i));
  return lines;
}

// Puts lines given in text order into the store's order; key(line) gives
// a line's key.
template <class Line, class Key>
void PutInStoreOrder(std::vector<Line>& lines, Key key) {
  std::vector<StringView> keys;
  keys.reserve(lines.size());
  for (const Line& line : lines) keys.push_back(key(line));
  const std::vector<std::uint32_t> order = StoreOrderOfNames<char16_t>(keys, CompareIniNames);
  if (order.empty()) return;
  std::vector<Line> ordered;
  ordered.reserve(lines.size());
  for (const std::uint32_t line : order) ordered.push_back(std::move(lines[line]));
  lines.swap(ordered);
}

}  // namespace

// ---------------------------------------------------------------------------
// TMemIniEntry

TMemIniEntry::TKeyValue TMemIniEntry::SplitLine(StringView line) {
  // Cuts at the first equals sign and trims nothing: a=b=c gives key a and value b=c, and a line
  // without a sign is all key with an empty value. Both parts are views into the line.
  const size_t at = line.find(u'=');
  if (at == StringView::npos) return {line, {}};
  return {line.substr(0, at), line.substr(at + 1)};
}

TMemIniValue::TMemIniValue(TMemIniEntry& section, StringView value)
    : FSection(section), FValue(section.FValues.Add(value)) {}

TMemIniValue::~TMemIniValue() { FSection.FValues.Release(FValue); }

void TMemIniValue::SetValue(StringView value) {
  const TPackedStrings::THandle text = FSection.FValues.Add(value);
  FSection.FValues.Release(std::exchange(FValue, text));
  FSection.RepackValuesIfWasteful();
}

TMemIniEntry::TMemIniEntry() : FKeys(std::make_unique<TNameList>(dupAccept)) {}

TMemIniEntry::~TMemIniEntry() = default;

void TMemIniEntry::RepackValuesIfWasteful() {
  if (!FValues.Wasteful()) return;
  FValues.Repack([&](const auto& move) {
    for (int i = 0; i < FKeys->Count(); ++i)
      if (auto* value = As<TMemIniValue>(FKeys->Objects(i)); value && &value->FSection == this) move(value->FValue);
  });
}

int TMemIniEntry::Add(const String& key, String value) {
  auto object = std::make_unique<TMemIniValue>(*this, value);
  // A sorted list that accepts duplicates inserts in front of the equal keys.
  const int index = FKeys->AddObject(key, object.get());
  object.release();
  return index;
}

int TMemIniEntry::Add(StringView keyValue) {
  const TKeyValue split = SplitLine(keyValue);
  return Add(String(split.Key), String(split.Value));
}

void TMemIniEntry::Assign(const TPersistent* source) {
  const TStrings* strings = As<TStrings>(source);
  if (!strings) {
    inherited::Assign(source);
    return;
  }
  // The split lines are views into these copies, which therefore have to live until SetLines is
  // done.
  const std::vector<String> copies = CopyLines(*strings);
  std::vector<TKeyValue> lines;
  lines.reserve(copies.size());
  for (const String& line : copies) lines.push_back(SplitLine(line));
  SetLines(lines);
}

template <class Lines, class Take>
void TMemIniEntry::AppendInOrder(Lines& lines, Take take) {
  TStringList& keys = *FKeys;
  keys.Clear();
  keys.SetSorted(false);
  try {
    keys.SetCapacity(static_cast<int>(lines.size()));
    for (auto& line : lines) {
      auto [key, value] = take(line);
      keys.AddObject(key, value.get());
      value.release();
    }
  } catch (...) {
    keys.SetSorted(true);  // what was appended is an ordered prefix
    throw;
  }
  keys.SetSorted(true);
  RepackValuesIfWasteful();
}

void TMemIniEntry::SetLines(std::vector<TKeyValue>& lines) {
  PutInStoreOrder(lines, [](const TKeyValue& line) { return line.Key; });
  AppendInOrder(lines, [&](const TKeyValue& line) {
    return std::pair(String(line.Key), std::make_unique<TMemIniValue>(*this, line.Value));
  });
}

void TMemIniEntry::SetParsedLines(std::vector<std::pair<StringView, std::unique_ptr<TMemIniValue>>>& lines) {
  PutInStoreOrder(lines, [](const auto& line) { return line.first; });
  AppendInOrder(lines, [](auto& line) { return std::pair(String(line.first), std::move(line.second)); });
}

void TMemIniEntry::SetOrderedPairs(std::vector<std::pair<String, String>>& lines) {
  AppendInOrder(lines, [&](const std::pair<String, String>& line) {
    return std::pair<const String&, std::unique_ptr<TMemIniValue>>(line.first,
                                                                   std::make_unique<TMemIniValue>(*this, line.second));
  });
}

void TMemIniEntry::InsertSorted(std::vector<std::pair<String, String>>& keyValues) {
  if (keyValues.empty()) return;
  std::vector<std::pair<String, String>> merged;
  merged.reserve(static_cast<size_t>(Count()) + keyValues.size());
  size_t next = 0;
  for (int i = 0; i < Count(); ++i) {
    String key = getKey(i);
    while (next < keyValues.size() && CompareIniNames(keyValues[next].first, key) <= 0)
      merged.push_back(std::move(keyValues[next++]));
    merged.emplace_back(std::move(key), GetValue(i));
  }
  while (next < keyValues.size()) merged.push_back(std::move(keyValues[next++]));
  SetOrderedPairs(merged);
}

void TMemIniEntry::RespellKeys(const std::vector<std::pair<int, String>>& keys) {
  if (keys.empty()) return;
  // Each key keeps its name, so the list stays in order while it is unsorted.
  FKeys->SetSorted(false);
  try {
    for (const auto& [index, key] : keys) FKeys->SetStrings(index, key);
  } catch (...) {
    FKeys->SetSorted(true);
    throw;
  }
  FKeys->SetSorted(true);
}

void TMemIniEntry::DeleteKeys(const std::vector<int>& indexes) {
  // A few keys are cheaper to delete one by one than to rebuild the section.
  constexpr size_t kOneByOne = 32;
  if (indexes.size() < kOneByOne) {
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index) Delete(*index);
    return;
  }
  std::vector<std::pair<String, String>> kept;
  kept.reserve(static_cast<size_t>(Count()) - indexes.size());
  auto next = indexes.begin();
  for (int i = 0; i < Count(); ++i) {
    if (next != indexes.end() && *next == i) {
      ++next;
      continue;
    }
    kept.emplace_back(getKey(i), GetValue(i));
  }
  SetOrderedPairs(kept);
}

void TMemIniEntry::Clear() { FKeys->Clear(); }

void TMemIniEntry::Delete(int index) {
  FKeys->Delete(index);
  RepackValuesIfWasteful();
}

bool TMemIniEntry::Find(StringView s, int& index) const { return FKeys->Find(s, index); }

String TMemIniEntry::getKey(int index) const { return FKeys->Strings(index); }

String TMemIniEntry::GetValue(int index) const {
  // A key added through StringList may have no value object: its value is empty.
  const TMemIniValue* value = As<TMemIniValue>(FKeys->Objects(index));
  return value ? value->Value() : String();
}

void TMemIniEntry::SetValue(int index, String s) {
  if (auto* value = As<TMemIniValue>(FKeys->Objects(index))) {
    value->SetValue(s);
    return;
  }
  auto object = std::make_unique<TMemIniValue>(*this, s);
  FKeys->SetObjects(index, object.get());
  object.release();
}

// The reverse of SplitLine, except that a line that had no equals sign comes back with one.
String TMemIniEntry::getEntry(int index) const { return getKey(index) + u'=' + GetValue(index); }

// ---------------------------------------------------------------------------
// TqkCustomIniFile

int TqkCustomIniFile::ReadInteger(StringView section, StringView ident, int defaultValue) const {
  // A missing key reads as empty text, which is no number and so gives the default too.
  return StrToIntDef(ReadString(section, ident, u""), defaultValue);
}

void TqkCustomIniFile::WriteInteger(StringView section, StringView ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

bool TqkCustomIniFile::ReadBool(StringView section, StringView ident, bool defaultValue) const {
  // Goes by number: 2 or -1 is true and 0 is false, while a word such as "true" is no integer and
  // gives the default.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TqkCustomIniFile::WriteBool(StringView section, StringView ident, bool value) {
  WriteString(section, ident, value ? u"1" : u"0");
}

namespace {

// Reads a typed value: an empty or unconvertible text gives the default.
template <class T, class TryConvert>
T ReadConverted(const TqkCustomIniFile& ini, StringView section, StringView name, T defaultValue,
                TryConvert tryConvert) {
  // The default asked for here is empty text, so a missing key and an empty value end the same
  // way.
  const String text = ini.ReadString(section, name, u"");
  T value{};
  return !text.empty() && tryConvert(text, value) ? value : defaultValue;
}

}  // namespace

TDateTime TqkCustomIniFile::ReadDate(StringView section, StringView name, TDateTime defaultValue) const {
  return ReadConverted(*this, section, name, defaultValue,
                       [](const String& s, TDateTime& v) { return TryStrToDate(s, v); });
}

TDateTime TqkCustomIniFile::ReadDateTime(StringView section, StringView name, TDateTime defaultValue) const {
  return ReadConverted(*this, section, name, defaultValue,
                       [](const String& s, TDateTime& v) { return TryStrToDateTime(s, v); });
}

double TqkCustomIniFile::ReadFloat(StringView section, StringView name, double defaultValue) const {
  return ReadConverted(*this, section, name, defaultValue,
                       [](const String& s, double& v) { return TryStrToFloat(s, v); });
}

TDateTime TqkCustomIniFile::ReadTime(StringView section, StringView name, TDateTime defaultValue) const {
  return ReadConverted(*this, section, name, defaultValue,
                       [](const String& s, TDateTime& v) { return TryStrToTime(s, v); });
}

void TqkCustomIniFile::WriteDate(StringView section, StringView name, TDateTime value) {
  WriteString(section, name, DateToStr(value));
}

void TqkCustomIniFile::WriteDateTime(StringView section, StringView name, TDateTime value) {
  WriteString(section, name, DateTimeToStr(value));
}

void TqkCustomIniFile::WriteFloat(StringView section, StringView name, double value) {
  WriteString(section, name, FloatToStr(value));
}

void TqkCustomIniFile::WriteTime(StringView section, StringView name, TDateTime value) {
  WriteString(section, name, TimeToStr(value));
}

bool TqkCustomIniFile::SectionExists(StringView section) const {
  TStringList keys;
  // Works from the key list alone, so a section with a header and no keys counts as absent.
  ReadSection(section, keys);
  return keys.Count() > 0;
}

bool TqkCustomIniFile::ValueExists(StringView section, StringView ident) const {
  TStringList keys;
  ReadSection(section, keys);
  // Compares by the ini naming rule in a plain walk, because this temporary list is not sorted by
  // it.
  for (int i = 0; i < keys.Count(); ++i)
    if (SameIniName(keys.Strings(i), ident)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// TqkMemIniFile

TqkMemIniFile::TqkMemIniFile(String fileName)
    : TqkCustomIniFile(std::move(fileName)), FSections(std::make_unique<TNameList>(dupIgnore)) {
  // The section list is built in the initialiser above, so loading can fill it at once.
  LoadFile();
}

TqkMemIniFile::~TqkMemIniFile() = default;

TMemIniEntry* TqkMemIniFile::FindSection(StringView section) const {
  int index;
  // The cast relies on AddSection, which stores nothing but TMemIniEntry objects. The pointer is
  // good until the section is erased or the sections are replaced.
  return FSections->Find(section, index) ? static_cast<TMemIniEntry*>(FSections->Objects(index)) : nullptr;
}

TMemIniEntry& TqkMemIniFile::AddSection(StringView section) {
  int index;
  // Returns the existing section when there is one, so the list is never asked to add a duplicate
  // and the new entry is sure to be taken.
  if (FSections->Find(section, index)) return *static_cast<TMemIniEntry*>(FSections->Objects(index));
  auto entry = std::make_unique<TMemIniEntry>();
  FSections->AddObject(String(section), entry.get());
  return *entry.release();
}

void TqkMemIniFile::Clear() {
  FSections->Clear();
  FChanged = true;
}

String TqkMemIniFile::ReadString(StringView section, StringView ident, StringView defaultValue) const {
  int index;
  const TMemIniEntry* entry = FindSection(section);
  // A key that is present with an empty value returns that empty value, not the default.
  if (entry && entry->Find(ident, index)) return entry->GetValue(index);
  return String(defaultValue);
}

void TqkMemIniFile::WriteString(StringView section, StringView ident, StringView value) {
  TMemIniEntry& entry = AddSection(section);
  int index;
  // Replaces one entry of that name; older ones of the same name stay, and the new one goes in
  // front of them.
  if (entry.Find(ident, index)) entry.Delete(index);
  String line;
  line.reserve(ident.size() + 1 + value.size());
  // The pair is stored by way of its text line, so an ident holding an equals sign is cut there:
  // a=b with value c is kept as key a, value b=c.
  line.append(ident).append(1, u'=').append(value);
  entry.Add(StringView(line));
  FChanged = true;
}

void TqkMemIniFile::ReadSection(StringView section, TStrings& strings) const {
  TUpdateBlock block(strings);
  strings.Clear();
  if (const TMemIniEntry* entry = FindSection(section)) {
    strings.SetCapacity(entry->Count());
    // A key that occurs several times is listed as often.
    for (int i = 0; i < entry->Count(); ++i) strings.Add(entry->getKey(i));
  }
}

void TqkMemIniFile::ReadSections(TStrings& strings) const {
  TUpdateBlock block(strings);
  strings.Clear();
  strings.SetCapacity(FSections->Count());
  for (int i = 0; i < FSections->Count(); ++i) strings.Add(FSections->Strings(i));
}

void TqkMemIniFile::ReadSectionValues(StringView section, TStrings& strings) const {
  TUpdateBlock block(strings);
  strings.Clear();
  if (const TMemIniEntry* entry = FindSection(section)) {
    strings.SetCapacity(entry->Count());
    // Adds the bare values without their keys, in the order in which ReadSection adds the keys.
    for (int i = 0; i < entry->Count(); ++i) strings.Add(entry->GetValue(i));
  }
}

void TqkMemIniFile::EraseSection(StringView section) {
  int index;
  if (!FSections->Find(section, index)) return;
  // The list owns the entry, so its keys and values go with it, and pointers from FindSection
  // become invalid.
  FSections->Delete(index);
  FChanged = true;
}

void TqkMemIniFile::DeleteKey(StringView section, StringView ident) {
  TMemIniEntry* entry = FindSection(section);
  if (!entry) return;
  int index;
  // Removes one entry; where the name occurs more than once, an older one can be found afterwards.
  if (entry->Find(ident, index)) entry->Delete(index);
  FChanged = true;
}

bool TqkMemIniFile::SectionExists(StringView section) const {
  const TMemIniEntry* entry = FindSection(section);
  return entry && entry->Count() > 0;
}

bool TqkMemIniFile::ValueExists(StringView section, StringView ident) const {
  int index;
  const TMemIniEntry* entry = FindSection(section);
  return entry && entry->Find(ident, index);
}

void TqkMemIniFile::GetStrings(TStrings& list) const {
  TUpdateBlock block(list);
  ForEachTextLine([&](std::initializer_list<StringView> parts) {
    String text;
    for (const StringView part : parts) text.append(part);
    list.Add(text);
  });
}

// Parses lines into the store as they come, a section at a time: a
// section's key lines are kept until it ends (the keys in blocks of the
// parser's own, the values made at once among the section's) and then put
// in the store's order, with the result of parsing every line at once.
class TqkMemIniFile::TParser {
public:
  explicit TParser(TqkMemIniFile& store) : FStore(store) { store.FSections->Clear(); }

  // Lines separated by CR LF, CR or LF.
  void AddText(StringView text) {
    const Char* p = text.data();
    const Char* const end = p + text.size();
    while (p < end) {
      const Char* const start = p;
      while (p < end && *p != u'\r' && *p != u'\n') ++p;
      AddLine(StringView(start, static_cast<size_t>(p - start)));
      if (p < end && *p++ == u'\r' && p < end && *p == u'\n') ++p;
    }
  }

  void AddLine(StringView line) {
    if (line.empty() || line.front() == u';') return;
    if (IsSectionHeader(line)) {
      EndSection();
      // Sections are in the store from their headers on, so a second header
      // of a name finds it there; it opens nothing and its lines are dropped.
      const StringView name = line.substr(1, line.size() - 2);
      if (!FStore.FindSection(name)) FSection = &FStore.AddSection(name);
      return;
    }
    if (!FSection) return;
    const TMemIniEntry::TKeyValue split = TMemIniEntry::SplitLine(line);
    FLines.emplace_back(KeepKey(split.Key), std::make_unique<TMemIniValue>(*FSection, split.Value));
  }

  void Finish() {
    EndSection();
    FStore.FChanged = true;
  }

private:
  void EndSection() {
    if (FSection) FSection->SetParsedLines(FLines);
    FSection = nullptr;
    FLines.clear();
    FKeyBlocks.clear();
    FLeft = 0;
  }

  StringView KeepKey(StringView key) {
    constexpr size_t kBlock = 16 * 1024;
    if (key.size() > FLeft) {
      const size_t size = std::max(kBlock, key.size());
      FKeyBlocks.push_back(std::make_unique_for_overwrite<Char[]>(size));
      FNext = FKeyBlocks.back().get();
      FLeft = size;
    }
    const StringView kept(FNext, key.size());
    std::copy(key.begin(), key.end(), FNext);
    FNext += key.size();
    FLeft -= key.size();
    return kept;
  }

  TqkMemIniFile& FStore;
  TMemIniEntry* FSection = nullptr;  // the section whose lines come, if any
  std::vector<std::pair<StringView, std::unique_ptr<TMemIniValue>>> FLines;
  std::vector<std::unique_ptr<Char[]>> FKeyBlocks;
  Char* FNext = nullptr;
  size_t FLeft = 0;
};

void TqkMemIniFile::SetStrings(const TStrings& list) {
  TParser parser(*this);
  for (int i = 0; i < list.Count(); ++i) parser.AddLine(list.Strings(i));
  parser.Finish();
}

void TqkMemIniFile::SetText(StringView text) {
  TParser parser(*this);
  parser.AddText(text);
  parser.Finish();
}

namespace {

// Bytes a piece at a time, each cut after its last line break (no encoding
// the store reads makes a CR or LF byte part of another character), so that
// every piece decodes on its own as the whole text would.
template <class Read>
void ForEachPiece(Read&& read, const std::function<void(std::string_view)>& piece) {
  constexpr size_t kPiece = 32 * 1024;
  std::string bytes;
  for (;;) {
    const size_t kept = bytes.size();
    bytes.resize(kept + kPiece);
    const size_t got = read(bytes.data() + kept, kPiece);
    bytes.resize(kept + got);
    if (got == 0) break;
    const size_t cut = bytes.find_last_of("\r\n", std::string::npos, 2);
    if (cut == std::string::npos) continue;
    piece(std::string_view(bytes).substr(0, cut + 1));
    bytes.erase(0, cut + 1);
  }
  if (!bytes.empty()) piece(bytes);
}

}  // namespace

void TqkMemIniFile::ParseStream(TStream& stream, String (*decode)(std::string_view bytes), bool skipUtf8Mark) {
  TParser parser(*this);
  std::int64_t left = std::max<std::int64_t>(0, stream.Size() - stream.Position());
  bool first = true;
  ForEachPiece(
      [&](char* to, size_t size) {
        const size_t got = static_cast<size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(size)));
        stream.ReadBuffer(to, static_cast<std::int64_t>(got));
        left -= static_cast<std::int64_t>(got);
        return got;
      },
      [&](std::string_view bytes) {
        if (std::exchange(first, false) && skipUtf8Mark && bytes.starts_with(BomFor(TTextEncoding::Utf8)))
          bytes.remove_prefix(BomFor(TTextEncoding::Utf8).size());
        parser.AddText(decode(bytes));
      });
  parser.Finish();
}

void TqkMemIniFile::LoadFromStream(TStream& stream) {
  const std::int64_t start = stream.Position();
  // A byte-order mark is text in the first pass, and skipped in the second.
  ParseStream(stream, &AnsiToString, false);
  if (ReadBool(u"OPTIONS", u"IsUTF8File", false)) {
    stream.SetPosition(start);
    ParseStream(stream, &Utf8ToString, true);
  }
}

void TqkMemIniFile::LoadFromFile(const String& fileName) {
  // Others may read the file meanwhile but not write it.
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TqkMemIniFile::Rename(String fileName, bool reload) {
  FFileName = std::move(fileName);
  // Without a reload the sections stay as they are, and the next UpdateFile writes them under the
  // new name.
  if (reload) LoadFile();
}

void TqkMemIniFile::LoadFile() {
  if (FFileName.empty() || !FileExists(FFileName)) {
    Clear();
    return;
  }
  TFileStream file(FFileName, fmOpenRead | fmShareDenyWrite);
  if (file.Size() == 0) return;
  std::string head(static_cast<size_t>(std::min<std::int64_t>(file.Size(), 5)), '\0');
  file.ReadBuffer(head.data(), static_cast<std::int64_t>(head.size()));
  // A UTF-8 mark followed by an empty line is how the language-file writer
  // begins; such a file is read as ANSI text after those five bytes.
  constexpr std::string_view kMarkAndEmptyLine("\xEF\xBB\xBF\r\n", 5);
  if (head == kMarkAndEmptyLine) {
    ParseStream(file, &AnsiToString, false);
    return;
  }
  file.SetPosition(0);
  const TBomInfo bom = DetectBom(head);
  if (bom.Encoding == TTextEncoding::Ansi || bom.Encoding == TTextEncoding::Utf8) {
    file.SetPosition(bom.Length);
    ParseStream(file, bom.Encoding == TTextEncoding::Utf8 ? &Utf8ToString : &AnsiToString, false);
    return;
  }
  SetText(DecodeBytesAnsiFallback(ReadFileBytes(FFileName)));
}

void TqkMemIniFile::UpdateFile() {
  TStringList lines;
  GetStrings(lines);
  lines.SaveToFile(FFileName, TTextEncoding::Ansi);
  // Comes after saving, so a save that throws leaves the changes marked as unsaved.
  FChanged = false;
}

}  // namespace qk
