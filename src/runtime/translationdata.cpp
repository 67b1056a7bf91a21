// The container's lists embedded in its form's resource: the
// "TranslationData" block (UTF-16LE lines, one section per list kind),
// read with merging for inherited forms and with the re-decoding that data
// of 8-bit versions needs, and the read-only "qkForceLangUpdate" flag.
#include "platform/core/lines.h"
#include "platform/core/rtti.h"
#include "platform/core/sysutils.h"
#include "platform/streams/reader.h"
#include "platform/streams/stream.h"
#include "platform/text/codepage.h"
#include "platform/text/decode.h"
#include "runtime/charsets.h"
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace qk {

namespace {

constexpr StringView UnicodeSuffix = u"_Unicode";
// Line breaks inside a value, which the block's own line breaks would split.
constexpr Char EscapedCR = u'\x19';
constexpr Char EscapedLF = u'\x1A';

// The enumeration names of the list kinds, which headers carry.
const String& KindName(int kind) {
  static const std::array<String, StringsTypeCount> names = [] {
    std::array<String, StringsTypeCount> all;
    for (int i = 0; i < StringsTypeCount; ++i) all[i] = GetEnumName(TypeInfoOf<TStringsType>(), i);
    return all;
  }();
  return names[static_cast<std::size_t>(kind)];
}

// The kind a header line opens, or -1; unicode is set for a "_Unicode" header.
int HeaderKind(StringView line, bool& unicode) {
  const bool withSuffix = line.size() > UnicodeSuffix.size() &&
                          SameText(line.substr(line.size() - UnicodeSuffix.size()), UnicodeSuffix);
  const StringView name = withSuffix ? line.substr(0, line.size() - UnicodeSuffix.size()) : line;
  for (int kind = 0; kind < StringsTypeCount; ++kind)
    if (SameText(name, KindName(kind))) {
      unicode = unicode || withSuffix;
      return kind;
    }
  return -1;
}

String EscapeLineBreaks(String line) {
  std::replace(line.begin(), line.end(), u'\r', EscapedCR);
  std::replace(line.begin(), line.end(), u'\n', EscapedLF);
  return line;
}

String UnescapeLineBreaks(StringView line) {
  String text(line);
  std::replace(text.begin(), text.end(), EscapedCR, u'\r');
  std::replace(text.begin(), text.end(), EscapedLF, u'\n');
  return text;
}

// Stores a section's entries in its list. The owner's own line goes first,
// where the list builder keeps it. Merging finds the first line of the
// same key (any case of A to Z) through an index, so that a large
// inherited form merges in linear time.
class TSectionStore {
public:
  TSectionStore(TStrings& list, Char d, String ownerPrefix, bool merge)
      : FList(list), FDelim(d), FOwnerPrefix(std::move(ownerPrefix)), FMerge(merge) {
    if (!FMerge) return;
    for (int i = 0; i < FList.Count(); ++i) FIndex.emplace(KeyOf(FList.Strings(i)), i);
  }

  void Store(const String& entry) {
    if (FMerge) {
      if (auto found = FIndex.find(KeyOf(entry)); found != FIndex.end()) {
        const int at = found->second + FInsertedOnTop;
        FList.SetStrings(at, MergeEntryLines(FList.Strings(at), entry, FDelim));
        return;
      }
    }
    int at;
    if (!FOwnerPrefix.empty() && entry.starts_with(FOwnerPrefix)) {
      FList.Insert(0, entry);
      at = 0;
      ++FInsertedOnTop;
    } else {
      at = FList.Add(entry);
    }
    // Positions are kept as if no line had gone on top since.
    if (FMerge) FIndex.emplace(KeyOf(entry), at - FInsertedOnTop);
  }

private:
  String KeyOf(StringView line) const { return UpperCase(EntryKey(line, FDelim)); }

  TStrings& FList;
  Char FDelim;
  String FOwnerPrefix;
  bool FMerge;
  std::unordered_map<String, int> FIndex;
  int FInsertedOnTop = 0;
};

}  // namespace

void TqkCustomLang::DefineProperties(TFiler& filer) {
  inherited::DefineProperties(filer);
  filer.DefineBinaryProperty(
      u"TranslationData", [this](TStream& stream) { ReadTranslationData(stream); },
      [this](TStream& stream) { WriteTranslationData(stream); }, HasTranslationData(filer));
  // Only ever read: it asks the end of loading to apply the active language again.
  filer.DefineProperty(
      u"qkForceLangUpdate",
      [this](TReader& reader) {
        if (reader.ReadBoolean()) FForceCurrentLangUpdate = true;
      },
      nullptr, false);
}

void TqkCustomLang::WriteTranslationData(TStream& stream) const {
  String text;
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    const TStrings* list = GetPropListByType(TStringsType(kind));
    if (!list) continue;
    text += KindName(kind);
    text += UnicodeSuffix;
    text += u"\r\n";
    for (int i = 0; i < list->Count(); ++i) {
      text += EscapeLineBreaks(list->Strings(i));
      text += u"\r\n";
    }
  }
  const std::string bytes = EncodeText(text, TTextEncoding::Utf16LE, false);
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

bool TqkCustomLang::HasTranslationData(const TFiler& filer) const {
  const auto* ancestor = As<TqkCustomLang>(filer.Ancestor());
  if (!ancestor) return true;
  if (FUseInheritedData) return false;
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    const TStrings* own = GetPropListByType(TStringsType(kind));
    const TStrings* inherited = ancestor->GetPropListByType(TStringsType(kind));
    if (own && inherited && !own->Equals(*inherited)) return true;
  }
  return false;
}

void TqkCustomLang::ReadTranslationData(TStream& stream) {
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(stream.Size() - stream.Position(), 0)), '\0');
  stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  String text;
  if (bytes.size() >= 2)
    text = DecodeText(bytes, bytes[1] == 0 ? TTextEncoding::Utf16LE
                             : FStoreAsUTF8 ? TTextEncoding::Utf8
                                            : TTextEncoding::Ansi);
  const std::vector<StringView> lines = SplitLineViews(text);
  const bool merge = FOnInher && !FQKBLoading;
  const Char d = LangDelimChar();
  const String ownerPrefix = Owner() ? Owner()->ClassName() + d : String();
  bool unicode = false, anyDelim = false, anyTab = false;
  std::optional<TSectionStore> section;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int kind = HeaderKind(lines[i], unicode);
    if (kind < 0) {
      if (!section) continue;
      anyDelim = anyDelim || lines[i].find(d) != StringView::npos;
      anyTab = anyTab || lines[i].find(u'\t') != StringView::npos;
      section->Store(UnescapeLineBreaks(lines[i]));
      continue;
    }
    // A header on the last line leaves its list as it was.
    if (i + 1 == lines.size()) break;
    section.reset();
    // A header of a list this class lacks: its lines are skipped.
    if (TStrings* list = GetPropListByName(StringView(KindName(kind)).substr(2))) {
      if (!merge) list->Clear();
      section.emplace(*list, d, ownerPrefix, merge);
    }
  }
  RefreshCharsets();
  if (!unicode && !FStoreAsUTF8) RedecodeLegacyData(anyTab && !anyDelim);
}

// Data of 8-bit versions was decoded with the system code page as a whole;
// each language's values go back to those bytes and are decoded with the
// code page of that language's character set.
void TqkCustomLang::RedecodeLegacyData(bool tabData) {
  // Versions that separated values by TAB were 8-bit ones too; their TABs
  // are converted once loading ends, so here the lines and the character
  // sets are read with TAB as the delimiter.
  const std::uint8_t delim = FLangDelim;
  const std::vector<std::uint8_t> charsets = CS_Array;
  if (tabData) {
    FLangDelim = '\t';
    BuildCharsetArray();
  } else if (CS_Array.size() < static_cast<std::size_t>(FNumLang)) {
    BuildCharsetArray();
  }
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    if (kind == stFonts || kind == stCharSets) continue;  // names, never translated text
    TStrings* list = GetPropListByType(TStringsType(kind));
    for (int i = 0; list && i < list->Count(); ++i) list->SetStrings(i, RedecodeLegacyLine(list->Strings(i)));
  }
  const String keyless = String(u" ") + LangDelimChar();
  for (int i = 0; i < FExtendedTranslations->Count(); ++i) {
    TqkExtendedItem* item = FExtendedTranslations->Items(i);
    String values = RedecodeLegacyLine(keyless + item->Values());
    if (values.starts_with(keyless)) values.erase(0, keyless.size());
    item->SetValues(values);
  }
  if (tabData) {
    FLangDelim = delim;
    CS_Array = charsets;
  }
}

String TqkCustomLang::RedecodeLegacyLine(StringView line) const {
  String clean(line);
  std::erase(clean, u'\0');
  const Char d = LangDelimChar();
  // A line without values keeps its text rather than becoming empty values.
  if (clean.find(d) == String::npos) return clean;
  String rebuilt = GetDelimitedField(clean, d, 0) + d;
  for (int language = 1; language <= FNumLang; ++language) {
    const std::string bytes = StringToAnsi(GetDelimitedField(clean, d, language));
    rebuilt += DecodeForCharset(bytes, TFontCharset(CS_Array[static_cast<std::size_t>(language - 1)]));
    rebuilt += d;
  }
  return rebuilt;
}

}  // namespace qk
