#include "runtime/qklwriter_p.h"

#include "platform/core/sysutils.h"
#include "platform/core/typeinfo.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "platform/text/codepage.h"
#include "runtime/qklbytes.h"

#include <algorithm>
#include <optional>
#include <type_traits>

namespace qk {

using namespace qklsections;

int TLanguageCodePages::operator()(int language) {
  // Fills every gap up to the language asked for: a first call with 3 looks up 1, 2 and 3 and
  // returns index 2. Languages count from 1, so 0 is not a valid argument.
  while (static_cast<int>(FCodePages.size()) < language)
    FCodePages.push_back(CharsetToCodePage(FLang.GetCharsetForLanguage(static_cast<int>(FCodePages.size()) + 1)));
  return FCodePages[static_cast<size_t>(language - 1)];
}

bool TLanguageCodePages::SameUpTo(int languages) {
  const int first = (*this)(1);
  while (FSameUpTo < languages && (*this)(FSameUpTo + 1) == first) ++FSameUpTo;
  return FSameUpTo >= languages;
}

TQklWriter TQklWriter::ForFile(const String& fileName) {
  // A device or a pipe (/dev/stdout) is written in place, with nothing to merge into.
  if (!FileExists(fileName) || IsSpecialFile(fileName)) return TQklWriter(std::make_unique<TQklDocument>(false));
  return TQklWriter(TQklDocument::FromBytes(ReadFileBytes(fileName)));
}

void TQklWriter::WriteLanguages(TqkCustomLang& lang, StringView delimiter) {
  TQklDocument& file = *FDocument;
  // Comes before any text is converted, since FileValue chooses between Unicode text and code-page
  // bytes by this flag.
  file.SetUnicode(lang.StoreAsUTF8());
  file.Write(Options, u"Delimiter", file.ToFileText(delimiter));
  // Without this, names from an earlier save with more languages would stay behind and be read as
  // extra languages.
  file.EraseSection(LanguageNames);
  const TStrings& names = *lang.LangNames();
  for (int n = 1; n <= lang.NumOfLanguages(); ++n) {
    // The reader stops at the first empty name, so a language beyond the name list gets a filler:
    // the third of three languages with two names is "Language N3".
    const String name = n <= names.Count() ? names.Strings(n - 1) : u"Language N" + IntToStr(n);
    file.Write(LanguageNames, u"Language_" + IntToStr(n), file.ToFileText(name));
  }
}

namespace {

void AppendText(String& out, StringView text, int) { out.append(text); }
void AppendText(std::string& out, StringView text, int codePage) { AppendEncodedCodePage(out, text, codePage); }

}  // namespace

// Entries as the file holds them, built in buffers kept from entry to entry:
// the key; the texts each followed by the delimiter text, line breaks
// escaped. Units std::string: the file's bytes, in an ANSI file each text in
// its language's code page, in a Unicode one UTF-8; Units String: UTF-16,
// for the texts of a Unicode file that no UTF-8 spells.
template <class Units>
class TQklWriter::TEntries {
public:
  TEntries(TqkCustomLang& lang, StringView delimiter, bool unicode)
      : FCodePages(lang), FD(lang.LangDelimChar()), FUtf8(unicode ? CP_UTF8 : 0) {
    AppendText(FDelimiter, delimiter, FUtf8);
  }

  // values: an entry's texts, each followed by the container's delimiter.
  void Write(TQklDocument& file, StringView section, StringView key, StringView values) {
    FKey.clear();
    AppendText(FKey, key, FUtf8);
    FValue.clear();
    const int languages = static_cast<int>(std::count(values.begin(), values.end(), FD)) + 1;
    if (FD < 0x20 && (FUtf8 != 0 || FCodePages.SameUpTo(languages))) {
      // One code page for every text: the texts are encoded at once, and the
      // delimiter, a control character and so its own byte in every page
      // (never part of another character's bytes), is then replaced.
      if constexpr (std::is_same_v<Units, String>) {
        AppendWithDelimiters(values, languages - 1);
      } else {
        FEncoded.clear();
        AppendText(FEncoded, values, FUtf8 != 0 ? FUtf8 : FCodePages(1));
        AppendWithDelimiters(std::string_view(FEncoded), languages - 1);
      }
    } else {
      for (int language = 1; !values.empty(); ++language) {
        const size_t end = values.find(FD);
        AppendText(FValue, values.substr(0, end), FUtf8 != 0 ? FUtf8 : FCodePages(language));
        if (end == StringView::npos) break;
        FValue.append(FDelimiter);
        values.remove_prefix(end + 1);
      }
    }
    if (HasLineBreak(TView(FValue))) EscapeLineBreaks(FValue);
    file.Write(section, TView(FKey), TView(FValue));
  }

private:
  using TView = std::basic_string_view<typename Units::value_type>;

  // Texts with the delimiter text in place of each of their delimiters.
  void AppendWithDelimiters(TView texts, int delimiters) {
    const size_t from = FValue.size();
    FValue.resize(from + texts.size() - static_cast<size_t>(delimiters) +
                  static_cast<size_t>(delimiters) * FDelimiter.size());
    auto* to = FValue.data() + from;
    if constexpr (std::is_same_v<Units, String>) {
      // UTF-16 is searched unit by unit anyway: one pass.
      for (const Char unit : texts)
        if (unit == FD)
          to = std::copy(FDelimiter.begin(), FDelimiter.end(), to);
        else
          *to++ = unit;
    } else {
      for (size_t end; (end = texts.find(static_cast<char>(FD))) != TView::npos;) {
        to = std::copy_n(texts.data(), end, to);
        to = std::copy(FDelimiter.begin(), FDelimiter.end(), to);
        texts.remove_prefix(end + 1);
      }
      std::copy(texts.begin(), texts.end(), to);
    }
  }

  static bool HasLineBreak(std::string_view bytes) {
    return bytes.find('\r') != std::string_view::npos || bytes.find('\n') != std::string_view::npos;
  }
  // Without an early exit, so that the loop runs on vectors.
  static bool HasLineBreak(StringView units) {
    unsigned found = 0;
    for (const Char unit : units) found |= unsigned(unit == u'\r') | unsigned(unit == u'\n');
    return found != 0;
  }

  TLanguageCodePages FCodePages;
  Char FD;
  int FUtf8;  // CP_UTF8 in a Unicode file, else 0
  Units FDelimiter, FKey, FValue, FEncoded;
};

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
  const TStrings& list = *lang.GetPropListByType(propType);
  const bool unicode = FDocument->Unicode();
  TEntries<std::string> entries(lang, delimiter, unicode);
  std::optional<TEntries<String>> unitEntries;
  const StringView section = ListSection(propType);
  const String ownerPrefix = lang.FileOwnerKey() + u'.';
  const Char d = lang.LangDelimChar();
  String key;
  const auto write = [&](StringView line) {
    const size_t keyEnd = line.find(d);
    key.assign(ownerPrefix).append(line.substr(0, keyEnd));
    if (ListKeepsBracketsAsSigns(propType)) {
      std::replace(key.begin(), key.end(), u'[', u'-');
      std::replace(key.begin(), key.end(), u']', u'+');
    }
    const StringView values = keyEnd == StringView::npos ? StringView() : line.substr(keyEnd + 1);
    if (unicode && (HasLoneSurrogate(key) || HasLoneSurrogate(values))) {
      if (!unitEntries) unitEntries.emplace(lang, delimiter, true);
      unitEntries->Write(*FDocument, section, key, values);
    } else {
      entries.Write(*FDocument, section, key, values);
    }
  };
  // A string list's lines are read where they lie.
  String scratch;
  for (int i = 0; i < list.Count(); ++i) write(list.LineView(i, scratch));
  // Older files keyed the entries by the form's component name.
  if (lang.Owner() && !lang.Owner()->Name().empty())
    FDocument->DeleteKeysStartingWith(section, FDocument->ToFileText(lang.Owner()->Name() + u'.'));
  return list.Count();
}

void TQklWriter::WriteExtended(TqkCustomLang& lang, StringView delimiter) {
  WriteLanguages(lang, delimiter);
  WriteExtendedItems(lang, delimiter);
}

void TQklWriter::WriteExtendedItems(TqkCustomLang& lang, StringView delimiter) {
  TQklDocument& file = *FDocument;
  const String ownerPrefix = lang.FileOwnerKey() + u'.';
  const TqkExtendedItems& items = *lang.ExtendedTranslations();
  const auto write = [&](auto entries) {
    for (int i = 0; i < items.Count(); ++i) {
      const TqkExtendedItem& item = *items.Items(i);
      const String key = ownerPrefix + item.Identifier();
      entries.Write(file, Extended, key, item.Values());
      file.Write(Extended, file.ToFileText(key + u"_TypeKind"), GetEnumName(TypeInfoOf<TTypeKind>(), item.PropertyType()));
    }
  };
  // The few extended items of a Unicode file go as UTF-16, whatever they hold.
  if (file.Unicode())
    write(TEntries<String>(lang, delimiter, true));
  else
    write(TEntries<std::string>(lang, delimiter, false));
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

std::string SaveAllToQklFile(TQklDocument& file, const std::vector<TqkCustomLang*>& containers, StringView delimiter) {
  TQklWriter writer(file);
  for (TqkCustomLang* container : containers) writer.WriteAll(*container, delimiter);
  return writer.Render();
}

}  // namespace qk
