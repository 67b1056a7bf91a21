#include "langfiles/memini.h"

#include "langfiles/nameorder_p.h"

#include "platform/core/convert.h"
#include "platform/core/lines.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/ini/ininames.h"
#include "platform/streams/stream.h"
#include "platform/text/bom.h"
#include "platform/text/codepage.h"
#include "platform/text/decode.h"

#include <algorithm>
#include <map>

namespace qk {

QK_IMPLEMENT_CLASS(TMemIniValue)
QK_IMPLEMENT_CLASS(TMemIniEntry)
QK_IMPLEMENT_CLASS(TqkCustomIniFile)
QK_IMPLEMENT_CLASS(TqkMemIniFile)

namespace {

class TNameList : public TStringList {
public:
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

bool IsSectionHeader(StringView line) { return line.size() >= 2 && line.front() == u'[' && line.back() == u']'; }

// The lines of a TStrings, owned, so that the parser can take views of them.
std::vector<String> CopyLines(const TStrings& strings) {
  std::vector<String> lines;
  lines.reserve(static_cast<size_t>(strings.Count()));
  for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings.Strings(i));
  return lines;
}

std::vector<StringView> ViewsOf(const std::vector<String>& lines) { return {lines.begin(), lines.end()}; }

// Puts lines given in text order into the store's order.
void PutInStoreOrder(std::vector<TMemIniEntry::TKeyValue>& lines) {
  std::vector<StringView> keys;
  keys.reserve(lines.size());
  for (const TMemIniEntry::TKeyValue& line : lines) keys.push_back(line.Key);
  const std::vector<std::uint32_t> order = StoreOrderOfNames<char16_t>(keys, CompareIniNames);
  if (order.empty()) return;
  std::vector<TMemIniEntry::TKeyValue> ordered;
  ordered.reserve(lines.size());
  for (const std::uint32_t line : order) ordered.push_back(lines[line]);
  lines.swap(ordered);
}

const String& EmptyString() {
  static const String empty;
  return empty;
}

}  // namespace

// ---------------------------------------------------------------------------
// TMemIniEntry

TMemIniEntry::TKeyValue TMemIniEntry::SplitLine(StringView line) {
  const size_t at = line.find(u'=');
  if (at == StringView::npos) return {line, {}};
  return {line.substr(0, at), line.substr(at + 1)};
}

TMemIniEntry::TMemIniEntry() : FKeys(std::make_unique<TNameList>(dupAccept)) {}

TMemIniEntry::~TMemIniEntry() = default;

int TMemIniEntry::Add(const String& key, String value) {
  auto object = std::make_unique<TMemIniValue>(std::move(value));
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
  const std::vector<String> copies = CopyLines(*strings);
  std::vector<TKeyValue> lines;
  lines.reserve(copies.size());
  for (const String& line : copies) lines.push_back(SplitLine(line));
  SetLines(lines);
}

void TMemIniEntry::SetLines(std::vector<TKeyValue>& lines) {
  PutInStoreOrder(lines);
  SetOrderedLines(lines);
}

namespace {

// Replaces a sorted key list's keys by lines already in its order, each
// line giving its key and, moved out, its value.
template <class Lines, class Take>
void AppendInOrder(TStringList& keys, Lines& lines, Take take) {
  keys.Clear();
  keys.SetSorted(false);
  try {
    keys.SetCapacity(static_cast<int>(lines.size()));
    for (auto& line : lines) {
      auto [key, value] = take(line);
      auto object = std::make_unique<TMemIniValue>(std::move(value));
      keys.AddObject(key, object.get());
      object.release();
    }
  } catch (...) {
    keys.SetSorted(true);  // what was appended is an ordered prefix
    throw;
  }
  keys.SetSorted(true);
}

}  // namespace

void TMemIniEntry::SetOrderedLines(const std::vector<TKeyValue>& lines) {
  AppendInOrder(*FKeys, lines, [](const TKeyValue& line) { return std::pair(String(line.Key), String(line.Value)); });
}

void TMemIniEntry::SetOrderedPairs(std::vector<std::pair<String, String>>& lines) {
  AppendInOrder(*FKeys, lines, [](std::pair<String, String>& line) {
    return std::pair<const String&, String&&>(line.first, std::move(line.second));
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

void TMemIniEntry::Delete(int index) { FKeys->Delete(index); }

bool TMemIniEntry::Find(StringView s, int& index) const { return FKeys->Find(s, index); }

String TMemIniEntry::getKey(int index) const { return FKeys->Strings(index); }

const String& TMemIniEntry::GetValue(int index) const {
  // A key added through StringList may have no value object: its value is empty.
  const TMemIniValue* value = As<TMemIniValue>(FKeys->Objects(index));
  return value ? value->Value() : EmptyString();
}

void TMemIniEntry::SetValue(int index, String s) {
  if (auto* value = As<TMemIniValue>(FKeys->Objects(index))) {
    value->SetValue(std::move(s));
    return;
  }
  auto object = std::make_unique<TMemIniValue>(std::move(s));
  FKeys->SetObjects(index, object.get());
  object.release();
}

String TMemIniEntry::getEntry(int index) const { return getKey(index) + u'=' + GetValue(index); }

// ---------------------------------------------------------------------------
// TqkCustomIniFile

int TqkCustomIniFile::ReadInteger(StringView section, StringView ident, int defaultValue) const {
  return StrToIntDef(ReadString(section, ident, u""), defaultValue);
}

void TqkCustomIniFile::WriteInteger(StringView section, StringView ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

bool TqkCustomIniFile::ReadBool(StringView section, StringView ident, bool defaultValue) const {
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
  ReadSection(section, keys);
  return keys.Count() > 0;
}

bool TqkCustomIniFile::ValueExists(StringView section, StringView ident) const {
  TStringList keys;
  ReadSection(section, keys);
  for (int i = 0; i < keys.Count(); ++i)
    if (SameIniName(keys.Strings(i), ident)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// TqkMemIniFile

TqkMemIniFile::TqkMemIniFile(String fileName)
    : TqkCustomIniFile(std::move(fileName)), FSections(std::make_unique<TNameList>(dupIgnore)) {
  LoadFile();
}

TqkMemIniFile::~TqkMemIniFile() = default;

TMemIniEntry* TqkMemIniFile::FindSection(StringView section) const {
  int index;
  return FSections->Find(section, index) ? static_cast<TMemIniEntry*>(FSections->Objects(index)) : nullptr;
}

TMemIniEntry& TqkMemIniFile::AddSection(StringView section) {
  int index;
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
  if (entry && entry->Find(ident, index)) return entry->GetValue(index);
  return String(defaultValue);
}

void TqkMemIniFile::WriteString(StringView section, StringView ident, StringView value) {
  TMemIniEntry& entry = AddSection(section);
  int index;
  if (entry.Find(ident, index)) entry.Delete(index);
  String line;
  line.reserve(ident.size() + 1 + value.size());
  line.append(ident).append(1, u'=').append(value);
  entry.Add(StringView(line));
  FChanged = true;
}

void TqkMemIniFile::ReadSection(StringView section, TStrings& strings) const {
  TUpdateBlock block(strings);
  strings.Clear();
  if (const TMemIniEntry* entry = FindSection(section)) {
    strings.SetCapacity(entry->Count());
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
    for (int i = 0; i < entry->Count(); ++i) strings.Add(entry->GetValue(i));
  }
}

void TqkMemIniFile::EraseSection(StringView section) {
  int index;
  if (!FSections->Find(section, index)) return;
  FSections->Delete(index);
  FChanged = true;
}

void TqkMemIniFile::DeleteKey(StringView section, StringView ident) {
  TMemIniEntry* entry = FindSection(section);
  if (!entry) return;
  int index;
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

void TqkMemIniFile::SetStrings(const TStrings& list) {
  const std::vector<String> lines = CopyLines(list);
  Parse(ViewsOf(lines));
}

std::vector<TIniTextSection> TqkMemIniFile::ParseSections(const std::vector<StringView>& lines) {
  std::vector<TIniTextSection> sections;
  std::map<StringView, size_t, TIniNameLess> seen;
  // A section's lines are collected and put in order once it ends.
  TIniTextSection* current = nullptr;
  const auto endSection = [&] {
    if (current) PutInStoreOrder(current->Lines);
  };
  for (const StringView line : lines) {
    if (line.empty() || line.front() == u';') continue;
    if (IsSectionHeader(line)) {
      endSection();
      // A second header of a name already seen opens nothing: its lines are dropped.
      const StringView name = line.substr(1, line.size() - 2);
      current = nullptr;
      if (seen.emplace(name, sections.size()).second) current = &sections.emplace_back(TIniTextSection{name, {}});
    } else if (current) {
      current->Lines.push_back(TMemIniEntry::SplitLine(line));
    }
  }
  endSection();
  std::vector<TIniTextSection> sorted;
  sorted.reserve(sections.size());
  for (const auto& [name, index] : seen) sorted.push_back(std::move(sections[index]));
  return sorted;
}

void TqkMemIniFile::SetSections(const std::vector<TIniTextSection>& sections) {
  FSections->Clear();
  for (const TIniTextSection& section : sections) AddSection(section.Name).SetOrderedLines(section.Lines);
  FChanged = true;
}

void TqkMemIniFile::Parse(const std::vector<StringView>& lines) { SetSections(ParseSections(lines)); }

void TqkMemIniFile::SetText(StringView text) { Parse(SplitLineViews(text)); }

void TqkMemIniFile::LoadFromStream(TStream& stream) {
  std::string rest(static_cast<size_t>(std::max<std::int64_t>(0, stream.Size() - stream.Position())), '\0');
  stream.ReadBuffer(rest.data(), static_cast<std::int64_t>(rest.size()));
  // A byte-order mark is text in the first pass, and skipped in the second.
  SetText(AnsiToString(rest));
  if (ReadBool(u"OPTIONS", u"IsUTF8File", false)) {
    const TBomInfo bom = DetectBom(rest);
    SetText(Utf8ToString(std::string_view(rest).substr(bom.Encoding == TTextEncoding::Utf8 ? bom.Length : 0)));
  }
}

void TqkMemIniFile::LoadFromFile(const String& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TqkMemIniFile::Rename(String fileName, bool reload) {
  FFileName = std::move(fileName);
  if (reload) LoadFile();
}

void TqkMemIniFile::LoadFile() {
  if (FFileName.empty() || !FileExists(FFileName)) {
    Clear();
    return;
  }
  const std::string bytes = ReadFileBytes(FFileName);
  if (bytes.empty()) return;
  const std::string_view all(bytes);
  // A UTF-8 mark followed by an empty line is how the language-file writer
  // begins; such a file is read as ANSI text after those five bytes.
  constexpr std::string_view kMarkAndEmptyLine("\xEF\xBB\xBF\r\n", 5);
  if (all.starts_with(kMarkAndEmptyLine))
    SetText(AnsiToString(all.substr(kMarkAndEmptyLine.size())));
  else
    SetText(DecodeBytesAnsiFallback(all));
}

void TqkMemIniFile::UpdateFile() {
  TStringList lines;
  GetStrings(lines);
  lines.SaveToFile(FFileName, TTextEncoding::Ansi);
  FChanged = false;
}

}  // namespace qk
