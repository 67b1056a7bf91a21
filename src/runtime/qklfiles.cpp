// The container's QKL reader and writer: one entry list, the extended
// translations, or everything, against a stream.
#include "langfiles/qkldocument.h"
#include "langfiles/sharedqklfile.h"
#include "platform/core/sysutils.h"
#include "platform/ini/ininames.h"
#include "platform/streams/stream.h"
#include "platform/text/codepage.h"
#include "runtime/qkcomp.h"
#include "runtime/qklwriter_p.h"

#include <algorithm>

namespace qk {

using namespace qklsections;

namespace {

// The file of the whole-file load under way, or the stream parsed from its start.
TQklDocument& ParsedFile(TStream* stream, std::unique_ptr<TQklDocument>& own) {
  if (TQklDocument* shared = SharedQklFile()) return *shared;
  if (!stream) throw EStreamError(u"No language file to read");
  stream->SetPosition(0);
  own = TQklDocument::FromStream(*stream);
  return *own;
}

bool StartsWithName(StringView key, StringView prefix) {
  return key.size() >= prefix.size() && SameIniName(key.substr(0, prefix.size()), prefix);
}

// Walks the distinct keys of a section that begin with prefix (in any letter
// case); names sort by their folded letters, so those keys stand together.
template <class Visit>
void ForEachKeyStartingWith(const TMemIniEntry& entry, StringView prefix, Visit visit) {
  int index;
  entry.Find(prefix, index);
  for (; index < entry.Count(); ++index) {
    const String key = entry.getKey(index);
    if (!StartsWithName(key, prefix)) break;
    // Of equal names the first, the newest, is the one read.
    if (index > 0 && CompareIniNames(key, entry.getKey(index - 1)) == 0) continue;
    visit(key, entry.GetValue(index));
  }
}

// A file's value as the texts of an entry line, each followed by d: in an
// ANSI file every language's bytes decoded with that language's code page.
class TValueDecoder {
public:
  TValueDecoder(TqkCustomLang& lang, TQklDocument& file)
      : FLang(lang), FFile(file), FDelimiter(file.Delimiter()), FD(lang.LangDelimChar()) {}

  void AppendTexts(String& line, StringView value) {
    for (int language = 1; !value.empty(); ++language) {
      const size_t end = FDelimiter.empty() ? StringView::npos : value.find(FDelimiter);
      const StringView text = value.substr(0, end);
      line.append(FFile.Unicode() ? String(text) : FFile.DecodeText(text, CodePage(language)));
      line.append(1, FD);
      if (end == StringView::npos) break;
      value.remove_prefix(end + FDelimiter.size());
    }
    UnescapeLineBreaks(line);
  }

private:
  int CodePage(int language) {
    while (static_cast<int>(FCodePages.size()) < language)
      FCodePages.push_back(CharsetToCodePage(FLang.GetCharsetForLanguage(static_cast<int>(FCodePages.size()) + 1)));
    return FCodePages[static_cast<size_t>(language - 1)];
  }

  TqkCustomLang& FLang;
  const TQklDocument& FFile;
  String FDelimiter;
  Char FD;
  std::vector<int> FCodePages;
};

}  // namespace

String TqkCustomLang::FileOwnerKey() const { return Owner() ? Owner()->ClassName() : OwnerClassName4Loading; }

void TqkCustomLang::ReadQklLanguages(TQklDocument& file) {
  const TqkMemIniFile& store = file.Store();
  if (store.SectionExists(LanguageNames)) {
    FLangNames->Clear();
    for (int n = 1;; ++n) {
      const String name = store.ReadString(LanguageNames, u"Language_" + IntToStr(n), u"");
      if (name.empty()) break;
      FLangNames->Add(file.FromFileText(name));
    }
  }
  // As for the names' setter, no names means one language.
  FNumLang = std::max(1, FLangNames->Count());
  FStoreAsUTF8 = file.IsUTF8File();
  FFixedLanguages->Clear();
  for (int n = 1; n <= FLangNames->Count(); ++n)
    if (store.ReadBool(qklsections::Options, u"Language_Fixed" + IntToStr(n), false)) FFixedLanguages->Add(FLangNames->Strings(n - 1));
}

int TqkCustomLang::ReadQklList(TQklDocument& file, TStringsType propType, TStrings& list) {
  const String section(ListSection(propType));
  const int count = file.DistinctKeyCount(section);
  const TMemIniEntry* entry = file.Store().Section(section);
  if (!entry) return count;
  const String owner = FileOwnerKey();
  const String prefix = file.ToFileText(owner + u'.');
  TValueDecoder decoder(*this, file);
  const Char d = LangDelimChar();
  ForEachKeyStartingWith(*entry, prefix, [&](const String& key, const String& value) {
    String entryKey = file.FromFileText(StringView(key).substr(prefix.size()));
    if (ListKeepsBracketsAsSigns(propType)) {
      std::replace(entryKey.begin(), entryKey.end(), u'-', u'[');
      std::replace(entryKey.begin(), entryKey.end(), u'+', u']');
    }
    if (FDoNotList->IndexOf(StringView(entryKey).substr(0, entryKey.find(u'.'))) >= 0) return;
    String line = entryKey + d;
    decoder.AppendTexts(line, value);
    if (entryKey == owner)
      list.Insert(0, line);
    else
      list.Add(line);
  });
  return count;
}

void TqkCustomLang::ReadQklExtended(TQklDocument& file) {
  const TMemIniEntry* entry = file.Store().Section(Extended);
  if (!entry) return;
  const String prefix = file.ToFileText(FileOwnerKey() + u'.');
  TValueDecoder decoder(*this, file);
  ForEachKeyStartingWith(*entry, prefix, [&](const String& key, const String& value) {
    if (!StringView(key).starts_with(prefix) || StringView(key).ends_with(u"_TypeKind")) return;
    const String identifier = file.FromFileText(StringView(key).substr(prefix.size()));
    String values;
    decoder.AppendTexts(values, value);
    TqkExtendedItem* item = FExtendedTranslations->Find(identifier);
    if (!item) {
      item = FExtendedTranslations->Add();
      item->SetIdentifier(identifier);
      TTypeKind kind = tkUnknown;
      try {
        kind = GetPropTypeByPath(identifier);
      } catch (const Exception&) {
        // A path with a bad index names no property.
      }
      item->SetPropertyType(kind);
    }
    item->SetValues(values);
  });
}

int TqkCustomLang::LoadFromStream(TStringsType propType, TStream* stream, bool canRewrite) {
  TStrings* list = GetPropListByType(propType);
  if (!list) return -1;
  if (canRewrite) list->Clear();
  try {
    std::unique_ptr<TQklDocument> own;
    TQklDocument& file = ParsedFile(stream, own);
    ReadQklLanguages(file);
    const int count = ReadQklList(file, propType, *list);
    if (!FDontChange) {
      DelOldNames(*list, propType);
      if (propType == stStrings) UpdateStrCollections();
      ChangeLanguage();
    }
    return count;
  } catch (...) {
    // A reader reports by its result; what was read so far stays.
    return -1;
  }
}

void TqkCustomLang::LoadExtendedFromStream(TStream* stream, bool canRewrite) {
  if (canRewrite) FExtendedTranslations->Clear();
  try {
    std::unique_ptr<TQklDocument> own;
    ReadQklExtended(ParsedFile(stream, own));
  } catch (...) {
    // As the list reader: silent, what was read so far stays.
  }
}

namespace {

void ReplaceStreamContent(TStream& stream, const std::string& bytes, bool empty) {
  if (empty) {
    stream.SetSize(0);
    stream.SetPosition(0);
  }
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

}  // namespace

int TqkCustomLang::SaveToStream(TStringsType propType, TStream& stream, StringView delimiter) {
  if (!GetPropListByType(propType)) return -1;
  TQklWriter writer(TQklDocument::FromStream(stream));
  const int count = writer.WriteList(*this, propType, delimiter);
  ReplaceStreamContent(stream, writer.Render(), !DoNotEmptyStream);
  return count;
}

void TqkCustomLang::SaveExtendedToStream(TStream& stream, StringView delimiter) {
  stream.SetPosition(0);
  TQklWriter writer(TQklDocument::FromStream(stream));
  writer.WriteExtended(*this, delimiter);
  ReplaceStreamContent(stream, writer.Render(), true);
}

void TqkCustomLang::SaveAllToStream(TStream& stream, StringView delimiter) {
  TQklWriter writer(std::make_unique<TQklDocument>(false));
  writer.WriteAll(*this, delimiter);
  const std::string bytes = writer.Render();
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

}  // namespace qk
