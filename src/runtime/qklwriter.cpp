#include "runtime/qklwriter_p.h"

#include "platform/core/sysutils.h"
#include "platform/core/typeinfo.h"
#include "platform/streams/stream.h"
#include "platform/text/codepage.h"
#include "runtime/qklbytes.h"

#include <algorithm>

namespace qk {

using namespace qklsections;

int TLanguageCodePages::operator()(int language) {
  while (static_cast<int>(FCodePages.size()) < language)
    FCodePages.push_back(CharsetToCodePage(FLang.GetCharsetForLanguage(static_cast<int>(FCodePages.size()) + 1)));
  return FCodePages[static_cast<size_t>(language - 1)];
}

TQklWriter TQklWriter::ForFile(const String& fileName) {
  // A device or a pipe (/dev/stdout) is written in place, with nothing to merge into.
  if (!FileExists(fileName) || IsSpecialFile(fileName)) return TQklWriter(std::make_unique<TQklDocument>(false));
  return TQklWriter(TQklDocument::FromBytes(ReadFileBytes(fileName)));
}

void TQklWriter::WriteLanguages(TqkCustomLang& lang, StringView delimiter) {
  TQklDocument& file = *FDocument;
  file.SetUnicode(lang.StoreAsUTF8());
  file.Write(Options, u"Delimiter", file.ToFileText(delimiter));
  file.EraseSection(LanguageNames);
  const TStrings& names = *lang.LangNames();
  for (int n = 1; n <= lang.NumOfLanguages(); ++n) {
    const String name = n <= names.Count() ? names.Strings(n - 1) : u"Language N" + IntToStr(n);
    file.Write(LanguageNames, u"Language_" + IntToStr(n), file.ToFileText(name));
  }
}

String TQklWriter::FileValue(TqkCustomLang& lang, TLanguageCodePages& codePages, StringView values,
                             StringView delimiter) {
  const Char d = lang.LangDelimChar();
  const String fileDelimiter = FDocument->ToFileText(delimiter);
  const bool unicode = FDocument->Unicode();
  String value;
  value.reserve(values.size() + values.size() / 4);
  for (int language = 1; !values.empty(); ++language) {
    const size_t end = values.find(d);
    const StringView text = values.substr(0, end);
    if (unicode)
      value.append(text);
    else
      AppendInCodePage(value, text, codePages(language));
    if (end == StringView::npos) break;
    value.append(fileDelimiter);
    values.remove_prefix(end + 1);
  }
  EscapeLineBreaks(value);
  return value;
}

void TQklWriter::WriteListOptions(TqkCustomLang& lang, StringView delimiter) {
  WriteLanguages(lang, delimiter);
  TQklDocument& file = *FDocument;
  file.Write(Options, u"IsUTF8File", lang.StoreAsUTF8() ? u"1" : u"0");
  file.EraseSection(MisspeltLanguageNames);
}

int TQklWriter::WriteList(TqkCustomLang& lang, TStringsType propType, StringView delimiter) {
  if (!lang.GetPropListByType(propType)) return -1;
  WriteListOptions(lang, delimiter);
  return WriteEntries(lang, propType, delimiter);
}

int TQklWriter::WriteEntries(TqkCustomLang& lang, TStringsType propType, StringView delimiter) {
  const TStrings* list = lang.GetPropListByType(propType);
  TQklDocument& file = *FDocument;
  const StringView section = ListSection(propType);
  const String ownerPrefix = lang.FileOwnerKey() + u'.';
  const Char d = lang.LangDelimChar();
  TLanguageCodePages codePages(lang);
  for (int i = 0; i < list->Count(); ++i) {
    const String line = list->Strings(i);
    const size_t keyEnd = line.find(d);
    String key = ownerPrefix + line.substr(0, keyEnd);
    if (ListKeepsBracketsAsSigns(propType)) {
      std::replace(key.begin(), key.end(), u'[', u'-');
      std::replace(key.begin(), key.end(), u']', u'+');
    }
    const StringView values = keyEnd == String::npos ? StringView() : StringView(line).substr(keyEnd + 1);
    file.Write(section, file.ToFileText(key), FileValue(lang, codePages, values, delimiter));
  }
  // Older files keyed the entries by the form's component name.
  if (lang.Owner() && !lang.Owner()->Name().empty())
    file.DeleteKeysStartingWith(section, file.ToFileText(lang.Owner()->Name() + u'.'));
  return list->Count();
}

void TQklWriter::WriteExtended(TqkCustomLang& lang, StringView delimiter) {
  WriteLanguages(lang, delimiter);
  WriteExtendedItems(lang, delimiter);
}

void TQklWriter::WriteExtendedItems(TqkCustomLang& lang, StringView delimiter) {
  TQklDocument& file = *FDocument;
  const String ownerPrefix = lang.FileOwnerKey() + u'.';
  const TqkExtendedItems& items = *lang.ExtendedTranslations();
  TLanguageCodePages codePages(lang);
  for (int i = 0; i < items.Count(); ++i) {
    const TqkExtendedItem& item = *items.Items(i);
    const String key = file.ToFileText(ownerPrefix + item.Identifier());
    file.Write(Extended, key, FileValue(lang, codePages, item.Values(), delimiter));
    file.Write(Extended, key + u"_TypeKind", GetEnumName(TypeInfoOf<TTypeKind>(), item.PropertyType()));
  }
}

void TQklWriter::WriteAll(TqkCustomLang& lang, StringView delimiter) {
  // The options and the language names are the same for every list: written
  // once, not once a list, so that a file of many owners keeps few writes of
  // them waiting.
  WriteListOptions(lang, delimiter);
  for (int kind = 0; kind < StringsTypeCount; ++kind)
    if (lang.GetPropListByType(TStringsType(kind))) WriteEntries(lang, TStringsType(kind), delimiter);
  WriteExtendedItems(lang, delimiter);
}

std::string SaveAllToQklBytes(std::string_view fileBytes, const std::vector<TqkCustomLang*>& containers,
                              StringView delimiter) {
  TQklWriter writer(TQklDocument::FromBytes(std::string(fileBytes)));
  for (TqkCustomLang* container : containers) writer.WriteAll(*container, delimiter);
  return writer.Render();
}

}  // namespace qk
