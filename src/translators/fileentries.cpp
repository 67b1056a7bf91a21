#include "translators/fileentries.h"

#include "platform/core/sysutils.h"
#include "platform/core/typeinfo.h"
#include "runtime/entrylines.h"
#include "runtime/extended.h"
#include "translators/languagefile.h"

#include <algorithm>
#include <unordered_set>

namespace qk {

namespace {

String ListName(int kind) {
  return kind == ExtendedEntryKind ? String(u"Extended") : GetEnumName(TypeInfoOf<TStringsType>(), kind).substr(2);
}

TStrings& ListOf(const TLanguageFile& file, const TFileEntry& entry) {
  return *file.Container(entry.Owner).GetPropListByType(TStringsType(entry.Kind));
}

TqkExtendedItem& ItemOf(const TLanguageFile& file, const TFileEntry& entry) {
  return *file.Container(entry.Owner).ExtendedTranslations()->Items(entry.Index);
}

}  // namespace

std::vector<TFileEntry> FileEntries(const TLanguageFile& file) {
  std::vector<TFileEntry> entries;
  // Readers compare keys without regard to the case of A to Z; a QKB file's
  // second record of an owner is read by none.
  std::unordered_set<String> named;
  for (int owner = 0; owner < file.OwnerCount(); ++owner) {
    const TqkCustomLang& lang = file.Container(owner);
    const Char d = lang.LangDelimChar();
    const String prefix = u": " + file.OwnerName(owner) + u'.';
    const auto add = [&](int kind, int index, StringView key) {
      String context = ListName(kind) + prefix + String(key);
      if (named.insert(UpperCase(context)).second) entries.push_back({owner, kind, index, std::move(context)});
    };
    for (int kind = 0; kind < StringsTypeCount; ++kind) {
      const TStrings* list = lang.GetPropListByType(TStringsType(kind));
      for (int i = 0; list && i < list->Count(); ++i) {
        const String& line = list->Strings(i);
        // A line without a delimiter holds no text.
        if (line.find(d) != String::npos) add(kind, i, EntryKey(line, d));
      }
    }
    const TqkExtendedItems& items = *lang.ExtendedTranslations();
    for (int i = 0; i < items.Count(); ++i) add(ExtendedEntryKind, i, items.Items(i)->Identifier());
  }
  return entries;
}

String EntryText(const TLanguageFile& file, const TFileEntry& entry, int language) {
  const Char d = file.Container(entry.Owner).LangDelimChar();
  if (entry.Kind == ExtendedEntryKind) return ExtendedValue(ItemOf(file, entry).Values(), d, language);
  return GetDelimitedField(ListOf(file, entry).Strings(entry.Index), d, language);
}

std::vector<String> EntryTexts(const TLanguageFile& file, const TFileEntry& entry, int count) {
  const Char d = file.Container(entry.Owner).LangDelimChar();
  const bool extended = entry.Kind == ExtendedEntryKind;
  const String line = extended ? ItemOf(file, entry).Values() : ListOf(file, entry).Strings(entry.Index);
  StringView rest = line;
  // A line's texts follow its key; each ends at a delimiter, an extended
  // item's last one also at the end of the values.
  if (!extended) {
    const std::size_t key = rest.find(d);
    rest.remove_prefix(key == StringView::npos ? rest.size() : key + 1);
  }
  std::vector<String> texts(static_cast<std::size_t>(std::max(count, 0)));
  for (String& text : texts) {
    const std::size_t end = rest.find(d);
    if (end == StringView::npos) {
      if (extended) text = rest;
      break;
    }
    text = rest.substr(0, end);
    rest.remove_prefix(end + 1);
  }
  return texts;
}

int EntryTextCount(const TLanguageFile& file, const TFileEntry& entry) {
  const Char d = file.Container(entry.Owner).LangDelimChar();
  if (entry.Kind == ExtendedEntryKind) {
    // Each text ends at a delimiter or at the end of the values.
    const String& values = ItemOf(file, entry).Values();
    return CountDelimiters(values, d) + (!values.empty() && values.back() != d ? 1 : 0);
  }
  // A text counts once a delimiter follows it; the first one ends the key.
  return std::max(0, CountDelimiters(ListOf(file, entry).Strings(entry.Index), d) - 1);
}

void SetEntryText(const TLanguageFile& file, const TFileEntry& entry, int language, StringView text) {
  const Char d = file.Container(entry.Owner).LangDelimChar();
  if (entry.Kind == ExtendedEntryKind) {
    TqkExtendedItem& item = ItemOf(file, entry);
    String values;
    const int count = std::max(EntryTextCount(file, entry), language);
    for (int n = 1; n <= count; ++n) {
      values += n == language ? String(text) : ExtendedValue(item.Values(), d, n);
      values += d;
    }
    item.SetValues(values);
    return;
  }
  TStrings& list = ListOf(file, entry);
  String line = list.Strings(entry.Index);
  for (int missing = language + 1 - CountDelimiters(line, d); missing > 0; --missing) line += d;
  ReplaceLanguageValue(line, text, language, d);
  list.SetStrings(entry.Index, line);
}

}  // namespace qk
