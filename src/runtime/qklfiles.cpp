// The container's QKL reader and writer: one entry list, the extended
// translations, or everything, against a stream.
#include "langfiles/qkldocument.h"
#include "langfiles/sharedqklfile.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "runtime/qkcomp.h"
#include "runtime/qklwriter_p.h"
#include "runtime/strcollections_p.h"

#include <algorithm>

namespace qk {

using namespace qklsections;

namespace {

// The file of the whole-file load under way, or the stream parsed from its start.
TQklDocument& ParsedFile(TStream* stream, std::unique_ptr<TQklDocument>& own) {
  // A shared document wins over the stream, so a null stream is an error only when there is none.
  // A document parsed here is kept alive by the caller's own pointer, which must outlast the
  // returned reference.
  if (TQklDocument* shared = SharedQklFile()) return *shared;
  if (!stream) throw EStreamError(u"No language file to read");
  stream->SetPosition(0);
  own = TQklDocument::FromStream(*stream);
  return *own;
}

// A file's value as the texts of an entry line, each followed by d: in an
// ANSI file every language's bytes decoded with that language's code page.
class TValueDecoder {
public:
  TValueDecoder(TqkCustomLang& lang, TQklDocument& file)
      : FCodePages(lang), FDelimiter(file.Delimiter()), FD(lang.LangDelimChar()) {}

  // A Unicode file's value, or one of a file whose store was made.
  void AppendTexts(String& line, StringView value) {
    if (FUnicode)
      AppendEach(line, value, StringView(FDelimiter), [&](int, StringView text) { line.append(text); });
    else
      AppendEach(line, value, StringView(FDelimiter),
                 [&](int language, StringView text) { Decoder(language).AppendTo(line, text); });
  }
  // A UTF-8 file's value, decoded first: its delimiter is text, found in the
  // decoded text as in any Unicode file's.
  void AppendTexts(String& line, std::u8string_view value) {
    FDecoded.clear();
    FDecoded.resize(value.size());
    FDecoded.resize(Utf8ToUnits(std::string_view(reinterpret_cast<const char*>(value.data()), value.size()),
                                FDecoded.data()));
    AppendTexts(line, StringView(FDecoded));
  }
  // An ANSI file's value, as its bytes.
  void AppendTexts(String& line, std::string_view value) {
    if (FByteDelimiter.empty() && !FDelimiter.empty()) FByteDelimiter = TextAsBytes(FDelimiter);
    AppendEach(line, value, std::string_view(FByteDelimiter),
               [&](int language, std::string_view text) { Decoder(language).AppendTo(line, text); });
  }
  void SetUnicode(bool unicode) { FUnicode = unicode; }

private:
  template <class View, class Append>
  void AppendEach(String& line, View value, View delimiter, Append append) {
    for (int language = 1; !value.empty(); ++language) {
      const size_t end = delimiter.empty() ? View::npos : value.find(delimiter);
      append(language, value.substr(0, end));
      line.append(1, FD);
      if (end == View::npos) break;
      value.remove_prefix(end + delimiter.size());
    }
    UnescapeLineBreaks(line);
  }

  // Decoders are built in language order on first use, so a Unicode file builds none. The
  // reference holds only until a later call makes the vector grow.
  TLanguageTextDecoder& Decoder(int language) {
    while (static_cast<int>(FDecoders.size()) < language) FDecoders.emplace_back(FCodePages(static_cast<int>(FDecoders.size()) + 1));
    return FDecoders[static_cast<size_t>(language - 1)];
  }

  TLanguageCodePages FCodePages;
  String FDelimiter;
  std::string FByteDelimiter;
  String FDecoded;
  Char FD;
  bool FUnicode = false;
  std::vector<TLanguageTextDecoder> FDecoders;
};

// Exact comparisons of a key, as units of the file's text, with file text.
bool KeyStartsWith(StringView key, StringView prefix) { return key.starts_with(prefix); }
bool KeyStartsWith(std::string_view key, StringView prefix) {
  return key.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), key.begin(), [](Char c, char byte) { return c == Char(std::uint8_t(byte)); });
}
bool KeyStartsWith(std::u8string_view key, StringView prefix) { return FileTextOf(key).starts_with(prefix); }

// The text of a key after a prefix of prefixLength characters of file text
// (UTF-16 units in a Unicode file), added to out.
template <class View>
void AppendAfterPrefix(const TQklDocument& file, String& out, View key, size_t prefixLength) {
  file.AppendFromFileText(out, key.substr(prefixLength));
}
void AppendAfterPrefix(const TQklDocument& file, String& out, std::u8string_view key, size_t prefixLength) {
  const size_t from = out.size();
  file.AppendFromFileText(out, key);
  out.erase(from, prefixLength);
}
bool EndsWithTypeKind(StringView key) { return key.ends_with(u"_TypeKind"); }
bool EndsWithTypeKind(std::string_view key) { return key.ends_with("_TypeKind"); }
bool EndsWithTypeKind(std::u8string_view key) { return key.ends_with(u8"_TypeKind"); }

}  // namespace

String TqkCustomLang::FileOwnerKey() const { return Owner() ? Owner()->ClassName() : OwnerClassName4Loading; }

void TqkCustomLang::ReadQklLanguages(TQklDocument& file) {
  // A file without language names leaves the container's own names in place.
  if (file.HasKeys(LanguageNames)) {
    FLangNames->Clear();
    // Names are read up to the first missing or empty one: with Language_1, Language_2 and
    // Language_4 in the file, two names are taken.
    for (int n = 1;; ++n) {
      const String name = file.ReadValue(LanguageNames, u"Language_" + IntToStr(n), u"");
      if (name.empty()) break;
      FLangNames->Add(file.FromFileText(name));
    }
  }
  // As for the names' setter, no names means one language.
  FNumLang = std::max(1, FLangNames->Count());
  FStoreAsUTF8 = file.IsUTF8File();
  // Fixed languages are kept by name, so this has to follow the reading of the names. A missing or
  // non-numeric flag counts as not fixed.
  FFixedLanguages->Clear();
  for (int n = 1; n <= FLangNames->Count(); ++n)
    if (StrToIntDef(file.ReadValue(qklsections::Options, u"Language_Fixed" + IntToStr(n), u""), 0) != 0)
      FFixedLanguages->Add(FLangNames->Strings(n - 1));
}

int TqkCustomLang::ReadQklList(TQklDocument& file, TStringsType propType, TStrings& list) {
  const String section(ListSection(propType));
  const int count = file.DistinctKeyCount(section);
  const String owner = FileOwnerKey();
  const String prefix = file.ToFileText(owner + u'.');
  TValueDecoder decoder(*this, file);
  decoder.SetUnicode(file.Unicode());
  const Char d = LangDelimChar();
  list.SetCapacity(list.Count() + file.CountKeysStartingWith(section, prefix));
  String line;
  file.ForEachKeyStartingWith(section, prefix, [&](auto key, auto value) {
    // One buffer for every line: the entry key, then the texts.
    line.clear();
    line.reserve(key.size() + 1 + value.size());
    AppendAfterPrefix(file, line, key, prefix.size());
    if (ListKeepsBracketsAsSigns(propType)) {
      std::replace(line.begin(), line.end(), u'-', u'[');
      std::replace(line.begin(), line.end(), u'+', u']');
    }
    const size_t keyLength = line.size();
    if (FDoNotList->Count() > 0 && FDoNotList->IndexOf(StringView(line).substr(0, line.find(u'.'))) >= 0) return;
    line.append(1, d);
    decoder.AppendTexts(line, value);
    if (StringView(line).substr(0, keyLength) == owner)
      list.Insert(0, line);
    else
      list.Add(line);
  });
  return count;
}

void TqkCustomLang::ReadQklExtended(TQklDocument& file) {
  const String prefix = file.ToFileText(FileOwnerKey() + u'.');
  TValueDecoder decoder(*this, file);
  decoder.SetUnicode(file.Unicode());
  file.ForEachKeyStartingWith(Extended, prefix, [&](auto key, auto value) {
    if (!KeyStartsWith(key, prefix) || EndsWithTypeKind(key)) return;
    String identifier;
    AppendAfterPrefix(file, identifier, key, prefix.size());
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
  TReadingStringsScope reading(*this);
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

// Language names and count are not read here; the values are decoded with the container's present
// settings.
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

// Without empty, the bytes go in at the stream's current position and nothing is cut off first.
void ReplaceStreamContent(TStream& stream, const std::string& bytes, bool empty) {
  if (empty) {
    stream.SetSize(0);
    stream.SetPosition(0);
  }
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

}  // namespace

int TqkCustomLang::SaveToStream(TStringsType propType, TStream& stream, StringView delimiter) {
  // Checked before the stream is touched, so an unsupported list leaves it as it was.
  if (!GetPropListByType(propType)) return -1;
  // The stream's present content is parsed first, so the list is merged into it rather than
  // replacing it.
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
  // Starts from an empty document: unlike the two savers above, nothing in the stream is merged,
  // and the result is written at the current position without truncating.
  TQklWriter writer(std::make_unique<TQklDocument>(false));
  writer.WriteAll(*this, delimiter);
  const std::string bytes = writer.Render();
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

}  // namespace qk
