#include "translators/languagefile.h"

#include "langfiles/qkbfile.h"
#include "langfiles/qkldocument.h"
#include "langfiles/qkltext.h"
#include "langfiles/sharedqkbfile.h"
#include "langfiles/sharedqklfile.h"
#include "platform/core/sysutils.h"
#include "platform/core/typeinfo.h"
#include "platform/streams/atomicfile.h"
#include "platform/streams/stream.h"
#include "platform/text/codepage.h"
#include "runtime/charsets.h"
#include "runtime/extended.h"
#include "runtime/languagetag.h"
#include "runtime/qkbfilemanager.h"
#include "runtime/qklbytes.h"

#include <algorithm>
#include <unordered_set>

namespace qk {

namespace {

// Names in the order first met, each once.
class TDistinctNames {
public:
  void Add(String name) {
    if (FSeen.insert(name).second) FNames.push_back(std::move(name));
  }
  std::vector<String> Take() { return std::move(FNames); }

private:
  std::unordered_set<String> FSeen;
  std::vector<String> FNames;
};

// The extended reader leaves the file's "_TypeKind" keys unread: a container
// on its form finds each item's kind from the property itself. A container
// without its form has only the file to ask, and writing it back must not
// turn the kinds into tkUnknown.
void TakeTypeKinds(TQklDocument& file, TqkCustomLang& lang) {
  const TqkExtendedItems& items = *lang.ExtendedTranslations();
  for (int i = 0; i < items.Count(); ++i) {
    TqkExtendedItem& item = *items.Items(i);
    const String key = lang.FileOwnerKey() + u'.' + item.StoredIdentifier() + u"_TypeKind";
    const String name = file.FromFileText(file.ReadValue(qklsections::Extended, file.ToFileText(key), u""));
    const std::int64_t kind = GetEnumValue(TypeInfoOf<TTypeKind>(), name);
    if (kind >= 0) item.SetPropertyType(TTypeKind(kind));
  }
}

// The owner classes of a QKL file: those of the keys of every list section
// and of Extended.
std::vector<String> QklFileOwners(TQklDocument& file) {
  TDistinctNames owners;
  const auto addOwners = [&](StringView section) {
    file.ForEachLine(section, [&](auto fileKey, auto) {
      const String key = file.FromFileText(FileTextOf(fileKey));
      owners.Add(key.substr(0, key.find(u'.')));
    });
  };
  for (int kind = 0; kind < qklsections::ListSectionCount; ++kind) addOwners(qklsections::ListSection(kind));
  addOwners(qklsections::Extended);
  return owners.Take();
}

}  // namespace

std::unique_ptr<TLanguageFile> TLanguageFile::Open(const String& fileName) {
  std::unique_ptr<TLanguageFile> file(new TLanguageFile());
  file->FFileName = fileName;
  if (IsQKBFileName(fileName)) {
    file->FBinary = ReadSharedQKBFile(fileName);
    TDistinctNames distinct;
    for (const TQKBIndexEntry& entry : file->FBinary->Header.Index) distinct.Add(entry.OwnerClassName);
    file->FDistinctOwners = distinct.Take();
    return file;
  }
  file->FDocument = TQklDocument::FromBytes(ReadFileBytes(fileName));
  file->FDelimiter = file->FDocument->FromFileText(file->FDocument->Delimiter());
  file->FOwners = QklFileOwners(*file->FDocument);
  return file;
}

int TLanguageFile::OwnerCount() const {
  return static_cast<int>(FBinary ? FBinary->Header.Index.size() : FOwners.size());
}

const String& TLanguageFile::OwnerName(int owner) const {
  const auto index = static_cast<std::size_t>(owner);
  return FBinary ? FBinary->Header.Index.at(index).OwnerClassName : FOwners.at(index);
}

std::unique_ptr<TqkLang> TLanguageFile::LoadOwner(const String& owner) const {
  auto lang = std::make_unique<TqkLang>(nullptr);
  lang->OwnerClassName4Loading = owner;
  if (FBinary) {
    TSharedQKBFileScope shared(*FBinary);
    lang->LoadAllFromBinaryFile(FFileName);
    return lang;
  }
  TSharedQklFileScope shared(*FDocument);
  lang->LoadAllFromStream(nullptr, true, true);
  TakeTypeKinds(*FDocument, *lang);
  return lang;
}

TQKBFileManager& TLanguageFile::Records() const {
  if (!FRecords) {
    auto records = std::make_unique<TQKBFileManager>();
    TReadOnlyMemoryStream bytes(FBinary->Bytes);
    records->LoadAllFromStream(bytes);
    FRecords = std::move(records);
  }
  return *FRecords;
}

TqkCustomLang& TLanguageFile::Container(int owner) const {
  if (FBinary) return *Records().qkComponents(owner);
  // Made at the first container, so that listing the owners costs nothing per owner.
  if (FLoaded.empty()) FLoaded.resize(FOwners.size());
  std::unique_ptr<TqkLang>& loaded = FLoaded.at(static_cast<std::size_t>(owner));
  if (!loaded) loaded = LoadOwner(FOwners[static_cast<std::size_t>(owner)]);
  return *loaded;
}

void TLanguageFile::LoadEveryOwner() const {
  // A QKB file's records are read with what follows them, also when there are none.
  if (FBinary) Records();
  for (int owner = 0; owner < OwnerCount(); ++owner) Container(owner);
}

const TqkCustomLang& TLanguageFile::LanguagesHolder() const {
  if (OwnerCount() > 0) return Container(0);
  // Without an owner a QKL file's languages are still the file's.
  if (!FLanguagesOnly) FLanguagesOnly = FBinary ? std::make_unique<TqkLang>(nullptr) : LoadOwner(String());
  return *FLanguagesOnly;
}

TLanguageFile::~TLanguageFile() = default;

int TLanguageFile::LanguageCount() const { return LanguagesHolder().NumOfLanguages(); }

String TLanguageFile::LanguageName(int language) const {
  const TStrings& names = *LanguagesHolder().LangNames();
  return language >= 1 && language <= names.Count() ? names.Strings(language - 1) : String();
}

void TLanguageFile::CheckLanguage(int language, bool orNext) const {
  const int count = LanguageCount();
  if (language >= 1 && language <= count + (orNext ? 1 : 0)) return;
  String names;
  for (int n = 1; n <= count; ++n) names += (n > 1 ? u", " : u"") + IntToStr(n) + u' ' + LanguageName(n);
  throw ELanguageError(u"there is no language " + IntToStr(language) + u" in " + FFileName + u", which has " +
                       IntToStr(count) + (count == 1 ? u" language (" : u" languages (") + names + u")" +
                       (orNext ? u"; " + IntToStr(count + 1) + u" adds one" : String()));
}

String TLanguageFile::LanguageTag(int language) const {
  for (int owner = 0; owner < OwnerCount(); ++owner) {
    const TqkCustomLang& container = Container(owner);
    if (!container.GetStringValue(*container.Locales(), LocaleTagKey, language).empty())
      if (String tag = qk::LanguageTag(container, language); !tag.empty()) return tag;
  }
  return LanguageTagOfName(LanguageName(language));
}

String TLanguageFile::StorageProblem(int owner, int language, StringView text) const {
  TqkCustomLang& lang = Container(owner);
  const Char d = lang.LangDelimChar();
  if (text.find(d) != StringView::npos)
    return u"it holds the character U+" + IntToHex(d, 4) + u", which separates the languages' texts";
  if (text.find(u'\x19') != StringView::npos || text.find(u'\x1A') != StringView::npos)
    return u"it holds U+0019 or U+001A, which the file reads as a line break";
  if (IsQKB()) return String();
  // A value reads each text up to the first delimiter that follows it.
  const String delimited = String(text) + FDelimiter;
  if (delimited.find(FDelimiter) != text.size())
    return u"it holds the file's delimiter \"" + FDelimiter + u"\" (or the start of it at its end)";
  if (!lang.StoreAsUTF8()) {
    const TFontCharset charset = lang.GetCharsetForLanguage(language);
    if (DecodeForCharset(EncodeForCharset(text, charset), charset) != text)
      return u"code page " + IntToStr(CharsetToCodePage(charset)) + u" of language " + IntToStr(language) +
             u"'s character set " + CharsetName(charset) +
             u" lacks some of its characters; an ANSI file holds no others (qklang convert FILE OUT --utf8 "
             u"makes a UTF-8 file of it)";
  }
  return String();
}

String TLanguageFile::NameProblem(StringView name) const {
  // A name is a line of LangNames and of the names section.
  if (std::any_of(name.begin(), name.end(), [](Char c) { return c < u' '; }))
    return u"it holds a control character or a line break";
  // The names of an ANSI file are in the ANSI code page, whatever each language's own is.
  if (IsQKB() || OwnerCount() == 0 || Container(0).StoreAsUTF8() || AnsiToString(StringToAnsi(name)) == name)
    return String();
  return u"the ANSI code page " + IntToStr(GetAnsiCodePage()) +
         u" lacks some of its characters; an ANSI file holds no others (qklang convert FILE OUT --utf8 makes a "
         u"UTF-8 file of it)";
}

void TLanguageFile::Save(const String& target) const {
  if (FBinary) {
    Records().SaveToFile(target);
    return;
  }
  std::vector<TqkCustomLang*> containers;
  for (int owner = 0; owner < OwnerCount(); ++owner) containers.push_back(&Container(owner));
  WriteFileAtomically(target, SaveAllToQklFile(*FDocument, containers, FDelimiter));
}

}  // namespace qk
