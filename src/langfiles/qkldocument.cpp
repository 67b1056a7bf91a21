#include "langfiles/qkldocument.h"

#include "langfiles/nameorder_p.h"
#include "platform/core/exceptions.h"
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

std::u16string_view qklsections::ListSection(int kind) {
  static constexpr std::u16string_view kSections[ListSectionCount] = {
      u"Captions", u"Hints", u"DisplayLabels", u"Fonts",       u"Multilines", u"Dialogs",
      u"Strings",  u"Other", u"Locales",       u"Collections", u"CharSets",   u"ListView_TreeView_Items"};
  return kSections[kind];
}

bool qklsections::ListKeepsBracketsAsSigns(int kind) { return kind == 9 || kind == 11; }

namespace {

const std::array<char16_t, 0x80>& AsciiUnits() {
  static const std::array<char16_t, 0x80> units = [] {
    std::array<char16_t, 0x80> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<char16_t>(i);
    return all;
  }();
  return units;
}

}  // namespace

String BytesAsText(std::string_view bytes) {
  String text;
  AppendBytesAsText(text, bytes);
  return text;
}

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

void AppendInCodePage(String& out, StringView text, int codePage) {
  // ASCII is its own bytes in every single-byte code page that maps it so;
  // most texts of a language file are ASCII.
  // Writers ask for one or two code pages, text after text.
  static int knownPage = -1;
  static bool asciiIsBytes = false;
  const int page = codePage == 0 ? GetAnsiCodePage() : codePage;
  if (page != knownPage) {
    const auto* table = SingleByteTable(page);
    asciiIsBytes = table && std::equal(table->begin(), table->begin() + 0x80, AsciiUnits().begin());
    knownPage = page;
  }
  if (asciiIsBytes && std::all_of(text.begin(), text.end(), [](Char c) { return c < 0x80; })) {
    out.append(text);
    return;
  }
  AppendBytesAsText(out, EncodeCodePage(text, codePage));
}

// Every unit is stored, changed or not, so that the loops run on vectors.
void EscapeLineBreaks(String& text) {
  for (Char& c : text) c = c == u'\r' ? u'\x19' : c == u'\n' ? u'\x1A' : c;
}

void UnescapeLineBreaks(String& text) {
  for (Char& c : text) c = c == u'\x19' ? u'\r' : c == u'\x1A' ? u'\n' : c;
}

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

void TLanguageTextDecoder::AppendTo(String& out, std::string_view bytes) {
  if (FTable) {
    const size_t from = out.size();
    out.resize(from + bytes.size());
    Char* next = out.data() + from;
    for (const char byte : bytes)
      if (byte != 0) *next++ = (*FTable)[static_cast<unsigned char>(byte)];
    out.resize(static_cast<size_t>(next - out.data()));
    return;
  }
  FBytes.assign(bytes);
  std::erase(FBytes, '\0');
  out.append(DecodeCodePage(FBytes, FCodePage));
}

// ---------------------------------------------------------------------------
// TQklText

namespace {

// Names of an ANSI file's text, each byte one character, ordered as
// CompareIniNames orders the characters.
int CompareByteNames(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  size_t k = 0;
  for (; k < common; ++k) {
    const auto x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    if ((x | y) >= 0x80) return CompareIniNames(BytesAsText(a.substr(k)), BytesAsText(b.substr(k)));
    if (x == y) continue;
    const Char fx = AsciiToUpper(Char(x)), fy = AsciiToUpper(Char(y));
    if (fx != fy) return fx < fy ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int CompareNames(StringView a, StringView b) { return CompareIniNames(a, b); }
int CompareNames(std::string_view a, std::string_view b) { return CompareByteNames(a, b); }
bool SameNames(StringView a, StringView b) { return SameIniName(a, b); }
bool SameNames(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a == b || CompareByteNames(a, b) == 0);
}

template <class View>
bool StartsWithName(View key, View prefix) {
  return key.size() >= prefix.size() && SameNames(key.substr(0, prefix.size()), prefix);
}

String NameText(StringView units) { return String(units); }
String NameText(std::string_view bytes) { return BytesAsText(bytes); }

// A name given as Unicode text, in the units of a text; false for a name
// that no byte of an ANSI text can spell.
bool InUnitsOf(StringView name, String& units) {
  units.assign(name);
  return true;
}
bool InUnitsOf(StringView name, std::string& bytes) {
  if (std::any_of(name.begin(), name.end(), [](Char c) { return c > 0xFF; })) return false;
  bytes = TextAsBytes(name);
  return true;
}

template <class Unit>
void PutInStoreOrder(typename TQklText<Unit>::TSection& section) {
  auto& lines = section.Lines;
  std::vector<std::basic_string_view<Unit>> keys;
  keys.reserve(lines.size());
  for (const auto& line : lines) keys.push_back(line.KeyView());
  const std::vector<std::uint32_t> order =
      StoreOrderOfNames<Unit>(keys, static_cast<TNameCompare<Unit>>(&CompareNames));
  if (!order.empty()) {
    std::vector<typename TQklText<Unit>::TLine> ordered;
    ordered.reserve(lines.size());
    for (const std::uint32_t line : order) ordered.push_back(lines[line]);
    lines.swap(ordered);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i].Repeated = i > 0 && SameNames(lines[i - 1].KeyView(), lines[i].KeyView());
    section.DistinctKeys += lines[i].Repeated ? 0 : 1;
  }
}

}  // namespace

template <class Unit>
TQklText<Unit>::TQklText(std::basic_string<Unit> units) : Units(std::move(units)) {
  std::vector<TSection> sections;
  std::map<String, size_t, TIniNameLess> seen;
  TSection* current = nullptr;
  const Unit* p = Units.data();
  const Unit* const end = p + Units.size();
  while (p < end) {
    const Unit* const start = p;
    while (p < end && *p != Unit('\r') && *p != Unit('\n')) ++p;
    const TView line(start, static_cast<size_t>(p - start));
    if (p < end && *p++ == Unit('\r') && p < end && *p == Unit('\n')) ++p;
    if (line.empty() || line.front() == Unit(';')) continue;
    if (line.size() >= 2 && line.front() == Unit('[') && line.back() == Unit(']')) {
      if (current) PutInStoreOrder<Unit>(*current);
      // A second header of a name already seen opens nothing: its lines are dropped.
      String name = NameText(line.substr(1, line.size() - 2));
      current = nullptr;
      if (seen.emplace(name, sections.size()).second) current = &sections.emplace_back(TSection{std::move(name), {}, 0});
    } else if (current) {
      const size_t equals = line.find(Unit('='));
      const size_t keyLength = std::min(equals, line.size());
      const size_t valueLength = equals == TView::npos ? 0 : line.size() - equals - 1;
      if (keyLength > UINT32_MAX || valueLength >= (size_t{1} << 31))
        throw EIniFileException(u"A line of the language file is longer than 2 GiB");
      current->Lines.push_back(
          TLine{line.data(), static_cast<std::uint32_t>(keyLength), static_cast<std::uint32_t>(valueLength), 0});
    }
  }
  if (current) PutInStoreOrder<Unit>(*current);
  Sections.reserve(sections.size());
  for (const auto& [name, index] : seen) Sections.push_back(std::move(sections[index]));
}

template <class Unit>
const typename TQklText<Unit>::TSection* TQklText<Unit>::Section(StringView name) const {
  const auto found = std::lower_bound(Sections.begin(), Sections.end(), name,
                                      [](const TSection& s, StringView n) { return CompareIniNames(s.Name, n) < 0; });
  return found != Sections.end() && SameIniName(found->Name, name) ? &*found : nullptr;
}

template <class Unit>
std::pair<const typename TQklText<Unit>::TLine*, const typename TQklText<Unit>::TLine*> TQklText<Unit>::KeysStartingWith(
    StringView section, StringView prefix) const {
  const TSection* found = Section(section);
  std::basic_string<Unit> units;
  if (!found || !InUnitsOf(prefix, units)) return {nullptr, nullptr};
  const TView start(units);
  const auto& lines = found->Lines;
  // Names sort by their folded letters, so the keys that begin with prefix
  // in any letter case stand together from prefix's place on.
  auto first = std::lower_bound(lines.begin(), lines.end(), start,
                                [](const TLine& line, TView p) { return CompareNames(line.KeyView(), p) < 0; });
  auto last = first;
  while (last != lines.end() && StartsWithName(last->KeyView(), start)) ++last;
  return {lines.data() + (first - lines.begin()), lines.data() + (last - lines.begin())};
}

template struct TQklText<char>;
template struct TQklText<char16_t>;

// ---------------------------------------------------------------------------
// TQklDocument

TQklDocument::TQklDocument(bool unicode) : FUnicode(unicode) {}

TQklDocument::~TQklDocument() = default;

std::unique_ptr<TQklDocument> TQklDocument::FromBytes(std::string bytes) {
  const TBomInfo bom = DetectBom(bytes);
  auto document = std::make_unique<TQklDocument>(bom.Length > 0);
  document->FStoreMade = false;
  if (bom.Length > 0) {
    document->FUnits =
        std::make_unique<TQklText<char16_t>>(qk::DecodeText(std::string_view(bytes).substr(bom.Length), bom.Encoding));
    return document;
  }
  document->FBytes = std::make_unique<TQklText<char>>(std::move(bytes));
  if (document->IsUTF8File()) {
    document->FUnicode = true;
    document->FUnits = std::make_unique<TQklText<char16_t>>(Utf8ToString(document->FBytes->Units));
    document->FBytes.reset();
  }
  return document;
}

std::unique_ptr<TQklDocument> TQklDocument::FromBytesForWriting(std::string_view bytes) {
  const TBomInfo bom = DetectBom(bytes);
  auto document = std::make_unique<TQklDocument>(bom.Length > 0);
  TqkMemIniFile& store = document->FStore;
  if (bom.Length > 0) {
    store.SetText(qk::DecodeText(bytes.substr(bom.Length), bom.Encoding));
    return document;
  }
  store.SetText(BytesAsText(bytes));
  if (document->IsUTF8File()) {
    document->FUnicode = true;
    store.SetText(Utf8ToString(bytes));
  }
  return document;
}

void TQklDocument::MakeStore() {
  if (FStoreMade) return;
  if (FBytes)
    FStore.SetText(BytesAsText(FBytes->Units));
  else
    FStore.SetText(FUnits->Units);
  FBytes.reset();
  FUnits.reset();
  FStoreMade = true;
}

namespace {

std::string RestOf(TStream& stream) {
  std::string rest(static_cast<size_t>(std::max<std::int64_t>(0, stream.Size() - stream.Position())), '\0');
  stream.ReadBuffer(rest.data(), static_cast<std::int64_t>(rest.size()));
  return rest;
}

}  // namespace

std::unique_ptr<TQklDocument> TQklDocument::FromStream(TStream& stream) { return FromBytes(RestOf(stream)); }

std::unique_ptr<TQklDocument> TQklDocument::FromStreamForWriting(TStream& stream) {
  return FromBytesForWriting(RestOf(stream));
}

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

TqkMemIniFile& TQklDocument::Store() {
  MakeStore();
  Flush();
  return FStore;
}

namespace {

bool StartsWithIniName(StringView key, StringView prefix) {
  return key.size() >= prefix.size() && SameIniName(key.substr(0, prefix.size()), prefix);
}

// The value of the first key name of a text's section, as file text; false without one.
template <class Unit>
bool TextValue(const TQklText<Unit>& text, StringView section, StringView name, String& value) {
  const auto [first, last] = text.KeysStartingWith(section, name);
  for (auto line = first; line != last; ++line)
    if (line->KeyLength == name.size()) {
      value = NameText(line->Value());
      return true;
    }
  return false;
}

}  // namespace

String TQklDocument::ReadValue(StringView section, StringView ident, StringView defaultValue) {
  String value(defaultValue);
  if (!FStoreMade) {
    if (FBytes)
      TextValue(*FBytes, section, ident, value);
    else
      TextValue(*FUnits, section, ident, value);
    return value;
  }
  FlushSection(section);
  int index;
  const TMemIniEntry* entry = FStore.Section(section);
  if (entry && entry->Find(ident, index)) value = entry->GetValue(index);
  return value;
}

bool TQklDocument::HasKeys(StringView section) {
  if (!FStoreMade) {
    const auto has = [&](const auto& text) {
      const auto* found = text.Section(section);
      return found && !found->Lines.empty();
    };
    return FBytes ? has(*FBytes) : has(*FUnits);
  }
  FlushSection(section);
  const TMemIniEntry* entry = FStore.Section(section);
  return entry && entry->Count() > 0;
}

int TQklDocument::CountKeysStartingWith(StringView section, StringView prefix) {
  if (FStoreMade) return 0;
  const auto count = [&](const auto& text) {
    const auto [first, last] = text.KeysStartingWith(section, prefix);
    return static_cast<int>(last - first);
  };
  return FBytes ? count(*FBytes) : count(*FUnits);
}

void TQklDocument::ForEachStoreKeyStartingWith(StringView section, StringView prefix,
                                               const std::function<void(StringView key, StringView value)>& visit) {
  FlushSection(section);
  const TMemIniEntry* entry = FStore.Section(section);
  if (!entry) return;
  // Names sort by their folded letters, so the keys that begin with prefix
  // in any letter case stand together from prefix's place on.
  int index;
  entry->Find(prefix, index);
  for (; index < entry->Count(); ++index) {
    const String key = entry->getKey(index);
    if (!StartsWithIniName(key, prefix)) break;
    // Of equal names the first, the newest, is the one read.
    if (index > 0 && SameIniName(key, entry->getKey(index - 1))) continue;
    visit(key, entry->GetValue(index));
  }
}

String TQklDocument::ToFileText(StringView text) const {
  if (FUnicode) return String(text);
  String bytes;
  AppendInCodePage(bytes, text, GetAnsiCodePage());
  return bytes;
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

void TQklDocument::AppendFromFileText(String& out, std::string_view bytes) const {
  if (const auto* table = SingleByteTable(GetAnsiCodePage()))
    for (const char byte : bytes) out.push_back((*table)[static_cast<unsigned char>(byte)]);
  else
    out.append(AnsiToString(bytes));
}

String TQklDocument::DecodeText(StringView text, int codePage) const {
  if (FUnicode) return String(text);
  String decoded;
  TLanguageTextDecoder(codePage).AppendTo(decoded, text);
  return decoded;
}

String TQklDocument::Delimiter() { return ReadValue(Options, u"Delimiter", DefaultDelimiter); }

// As the store's ReadBool with False as default.
bool TQklDocument::IsUTF8File() { return StrToIntDef(ReadValue(Options, u"IsUTF8File", u""), 0) != 0; }

void TQklDocument::Write(StringView section, String key, String value) {
  MakeStore();
  FDistinctKeys.erase(String(section));
  auto pending = FPending.find(section);
  if (pending == FPending.end()) pending = FPending.emplace(String(section), std::vector<TPendingWrite>()).first;
  const size_t equals = key.find(u'=');
  if (equals == String::npos) {
    pending->second.push_back({std::move(key), std::move(value), false});
    return;
  }
  String rest = key.substr(equals + 1);
  key.resize(equals);
  pending->second.push_back({std::move(key), rest.append(1, u'=').append(value), true});
}

namespace {

// What a section's writes of one name do to its lines: replace the newest
// line that the section has, and put lines in front of them (newest first).
struct TNameWrites {
  bool ReplacesNewest = false;
  String Key, Value;  // the newest line's replacement
  std::vector<std::pair<String, String>> InFront;
};

}  // namespace

void TQklDocument::FlushSection(StringView section) {
  const auto pending = FPending.find(section);
  if (pending == FPending.end()) return;
  std::vector<TPendingWrite>& writes = pending->second;
  TMemIniEntry& entry = FStore.AddSection(section);
  // The writes by name; those of one name stand latest first.
  std::vector<StringView> keys;
  keys.reserve(writes.size());
  for (const TPendingWrite& write : writes) keys.push_back(write.Key);
  std::vector<std::uint32_t> order = StoreOrderOfNames<char16_t>(keys, CompareIniNames);
  if (order.empty()) {
    order.resize(writes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
  }
  std::vector<std::pair<String, String>> inserts;
  std::vector<std::pair<int, String>> respelt;
  // The names come in the section's order: each is looked for from where
  // the one before it was, which for many names is a walk through the
  // section, and for a few a binary search each.
  const bool walk = writes.size() * 16 > static_cast<size_t>(entry.Count());
  int index = 0;
  String found;  // the key at index while walking
  for (size_t run = 0; run < order.size();) {
    size_t runEnd = run + 1;
    while (runEnd < order.size() && SameIniName(writes[order[runEnd]].Key, writes[order[run]].Key)) ++runEnd;
    const String& name = writes[order[run]].Key;
    bool exists;
    if (walk) {
      for (; index < entry.Count(); ++index) {
        found = entry.getKey(index);
        if (CompareIniNames(found, name) >= 0) break;
      }
      exists = index < entry.Count() && SameIniName(found, name);
    } else {
      exists = entry.Find(name, index);
      if (exists) found = entry.getKey(index);
    }
    // The name's writes in the order they came.
    TNameWrites result;
    for (size_t i = runEnd; i-- > run;) {
      TPendingWrite& write = writes[order[i]];
      if (write.Inserts)
        result.InFront.insert(result.InFront.begin(), {std::move(write.Key), std::move(write.Value)});
      else if (!result.InFront.empty())
        result.InFront.front() = {std::move(write.Key), std::move(write.Value)};
      else if (exists) {
        result.ReplacesNewest = true;
        result.Key = std::move(write.Key);
        result.Value = std::move(write.Value);
      } else
        result.InFront.emplace_back(std::move(write.Key), std::move(write.Value));
    }
    if (result.ReplacesNewest) {
      // The same name in other letters is written anew, as WriteString does: it stays first of its name.
      if (found != result.Key) respelt.emplace_back(index, std::move(result.Key));
      entry.SetValue(index, std::move(result.Value));
    }
    for (auto& line : result.InFront) inserts.push_back(std::move(line));
    run = runEnd;
  }
  entry.RespellKeys(respelt);
  // A few keys are cheaper to insert one by one than to rebuild the section;
  // lines of one name go in from the oldest, so that the newest stands first.
  constexpr size_t kInsertOneByOne = 32;
  if (inserts.size() < kInsertOneByOne)
    for (auto line = inserts.rbegin(); line != inserts.rend(); ++line) entry.Add(line->first, std::move(line->second));
  else
    entry.InsertSorted(inserts);
  FPending.erase(pending);
  FStore.SetChanged(true);
}

void TQklDocument::Flush() {
  while (!FPending.empty()) FlushSection(FPending.begin()->first);
}

void TQklDocument::EraseSection(StringView section) {
  MakeStore();
  if (const auto pending = FPending.find(section); pending != FPending.end()) FPending.erase(pending);
  FDistinctKeys.erase(String(section));
  FStore.EraseSection(section);
}

void TQklDocument::DeleteKeysStartingWith(StringView section, StringView prefix) {
  MakeStore();
  // Names sort by their folded letters, so the keys that begin with prefix in
  // any letter case stand together from prefix's place on.
  if (const auto pending = FPending.find(section); pending != FPending.end())
    if (std::any_of(pending->second.begin(), pending->second.end(),
                    [&](const TPendingWrite& write) { return StartsWithIniName(write.Key, prefix); }))
      FlushSection(section);
  TMemIniEntry* entry = FStore.Section(section);
  if (!entry) return;
  int index;
  entry->Find(prefix, index);
  std::vector<int> doomed;
  for (; index < entry->Count(); ++index) {
    const String key = entry->getKey(index);
    if (!StartsWithIniName(key, prefix)) break;
    if (StringView(key).starts_with(prefix)) doomed.push_back(index);
  }
  if (doomed.empty()) return;
  entry->DeleteKeys(doomed);
  FDistinctKeys.erase(String(section));
}

int TQklDocument::DistinctKeyCount(StringView section) {
  if (const auto known = FDistinctKeys.find(section); known != FDistinctKeys.end()) return known->second;
  int count = 0;
  if (!FStoreMade) {
    const auto distinct = [&](const auto& text) {
      const auto* found = text.Section(section);
      return found ? found->DistinctKeys : 0;
    };
    count = FBytes ? distinct(*FBytes) : distinct(*FUnits);
  } else {
    FlushSection(section);
    if (const TMemIniEntry* entry = FStore.Section(section))
      for (int i = 0; i < entry->Count(); ++i)
        if (i == 0 || !SameIniName(entry->getKey(i), entry->getKey(i - 1))) ++count;
  }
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
