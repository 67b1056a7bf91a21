#include "langfiles/qkldocument.h"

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

String BytesAsText(std::string_view bytes) {
  String text(bytes.size(), u'\0');
  std::transform(bytes.begin(), bytes.end(), text.begin(), [](char byte) { return Char(std::uint8_t(byte)); });
  return text;
}

std::string TextAsBytes(StringView text) {
  std::string bytes(text.size(), '\0');
  std::transform(text.begin(), text.end(), bytes.begin(), [](Char c) { return c <= 0xFF ? char(c) : '?'; });
  return bytes;
}

void EscapeLineBreaks(String& text) {
  for (Char& c : text) {
    if (c == u'\r') c = u'\x19';
    else if (c == u'\n') c = u'\x1A';
  }
}

void UnescapeLineBreaks(String& text) {
  for (Char& c : text) {
    if (c == u'\x19') c = u'\r';
    else if (c == u'\x1A') c = u'\n';
  }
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

TQklDocument::TQklDocument(bool unicode) : FUnicode(unicode) {}

std::unique_ptr<TQklDocument> TQklDocument::FromBytes(std::string_view bytes) {
  const TBomInfo bom = DetectBom(bytes);
  if (bom.Length > 0) {
    auto document = std::make_unique<TQklDocument>(true);
    document->FStore.SetText(qk::DecodeText(bytes.substr(bom.Length), bom.Encoding));
    return document;
  }
  auto document = std::make_unique<TQklDocument>(false);
  document->FStore.SetText(BytesAsText(bytes));
  if (document->IsUTF8File()) {
    document->FUnicode = true;
    document->FStore.SetText(Utf8ToString(bytes));
  }
  return document;
}

std::unique_ptr<TQklDocument> TQklDocument::FromStream(TStream& stream) {
  std::string rest(static_cast<size_t>(std::max<std::int64_t>(0, stream.Size() - stream.Position())), '\0');
  stream.ReadBuffer(rest.data(), static_cast<std::int64_t>(rest.size()));
  return FromBytes(rest);
}

void TQklDocument::SetUnicode(bool unicode) {
  if (unicode == FUnicode) return;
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
  Flush();
  return FStore;
}

String TQklDocument::ToFileText(StringView text) const {
  return FUnicode ? String(text) : BytesAsText(StringToAnsi(text));
}

String TQklDocument::FromFileText(StringView text) const {
  return FUnicode ? String(text) : AnsiToString(TextAsBytes(text));
}

String TQklDocument::DecodeText(StringView text, int codePage) const {
  if (FUnicode) return String(text);
  std::string bytes = TextAsBytes(text);
  std::erase(bytes, '\0');
  return DecodeCodePage(bytes, codePage);
}

String TQklDocument::Delimiter() { return Store().ReadString(Options, u"Delimiter", DefaultDelimiter); }

bool TQklDocument::IsUTF8File() { return Store().ReadBool(Options, u"IsUTF8File", false); }

void TQklDocument::Write(StringView section, String key, String value) {
  FDistinctKeys.erase(String(section));
  // Such a key is split again at its '=' by the store: leave it to the store.
  if (key.find(u'=') != String::npos) {
    FlushSection(section);
    FStore.WriteString(section, key, value);
    return;
  }
  TPendingKeys& keys = FPending[String(section)];
  String name = key;
  keys.insert_or_assign(std::move(name), std::make_pair(std::move(key), std::move(value)));
}

void TQklDocument::FlushSection(StringView section) {
  const auto pending = FPending.find(section);
  if (pending == FPending.end()) return;
  TMemIniEntry& entry = FStore.AddSection(section);
  std::vector<std::pair<String, String>> absent;
  for (auto& [name, keyValue] : pending->second) {
    auto& [key, value] = keyValue;
    int index;
    if (!entry.Find(key, index)) {
      absent.emplace_back(std::move(key), std::move(value));
    } else if (entry.getKey(index) == key) {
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
  FPending.erase(pending);
  FStore.SetChanged(true);
}

void TQklDocument::Flush() {
  while (!FPending.empty()) FlushSection(FPending.begin()->first);
}

void TQklDocument::EraseSection(StringView section) {
  if (const auto pending = FPending.find(section); pending != FPending.end()) FPending.erase(pending);
  FDistinctKeys.erase(String(section));
  FStore.EraseSection(section);
}

namespace {

bool StartsWithName(StringView key, StringView prefix) {
  return key.size() >= prefix.size() && SameIniName(key.substr(0, prefix.size()), prefix);
}

}  // namespace

void TQklDocument::DeleteKeysStartingWith(StringView section, StringView prefix) {
  // Names sort by their folded letters, so the keys that begin with prefix in
  // any letter case stand together from prefix's place on.
  if (const auto pending = FPending.find(section); pending != FPending.end()) {
    const auto first = pending->second.lower_bound(prefix);
    if (first != pending->second.end() && StartsWithName(first->first, prefix)) FlushSection(section);
  }
  TMemIniEntry* entry = FStore.Section(section);
  if (!entry) return;
  int index;
  entry->Find(prefix, index);
  while (index < entry->Count()) {
    const String key = entry->getKey(index);
    if (!StartsWithName(key, prefix)) break;
    if (StringView(key).starts_with(prefix)) {
      entry->Delete(index);
      FDistinctKeys.erase(String(section));
    } else {
      ++index;
    }
  }
}

int TQklDocument::DistinctKeyCount(StringView section) {
  FlushSection(section);
  if (const auto known = FDistinctKeys.find(section); known != FDistinctKeys.end()) return known->second;
  int count = 0;
  if (const TMemIniEntry* entry = FStore.Section(section)) {
    const TStringList& keys = entry->StringList();
    for (int i = 0; i < keys.Count(); ++i)
      if (i == 0 || CompareIniNames(keys.Strings(i), keys.Strings(i - 1)) != 0) ++count;
  }
  FDistinctKeys.emplace(String(section), count);
  return count;
}

std::string TQklDocument::Render() {
  Flush();
  TStringList lines;
  FStore.GetStrings(lines);
  if (lines.Count() == 0 || !lines.Strings(0).empty()) lines.Insert(0, String());
  std::string out;
  if (FUnicode) out.append(BomFor(TTextEncoding::Utf8));
  for (int i = 0; i < lines.Count(); ++i) {
    const String& line = lines.Strings(i);
    if (FUnicode)
      AppendUtf8(out, line);
    else
      out.append(TextAsBytes(line));
    out.append("\r\n");
  }
  return out;
}

}  // namespace qk
