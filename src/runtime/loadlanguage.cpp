// One language picked out of a language file by its name, and the names a
// file holds.
#include "langfiles/qkbfile.h"
#include "langfiles/qkldocument.h"
#include "langfiles/sharedqklfile.h"
#include "platform/core/ansistrings.h"
#include "platform/core/sysutils.h"
#include "platform/streams/stream.h"
#include "platform/text/codepage.h"
#include "runtime/dontchange_p.h"
#include "runtime/entrylines.h"
#include "runtime/qkbfilemanager.h"
#include "runtime/qkcomp.h"

#include <unordered_map>

namespace qk {

using namespace qklsections;

namespace {

// The file of the load under way, or the file parsed now. The texts are
// decoded as the list readers decode them, each language with its code page.
TQklDocument& LanguageFile(const String& fileName, std::unique_ptr<TQklDocument>& own) {
  if (TQklDocument* shared = SharedQklFile()) return *shared;
  own = TQklDocument::FromBytes(ReadFileBytes(fileName));
  return *own;
}

// The position of the language named name (letter case respected) among
// the file's names, or 0.
int FileLanguagePosition(TQklDocument& file, StringView name) {
  for (int n = 1;; ++n) {
    const String found = file.ReadValue(LanguageNames, u"Language_" + IntToStr(n), u"");
    if (found.empty()) return 0;
    if (file.FromFileText(found) == name) return n;
  }
}

}  // namespace

// Steps shared by the list and the extended form: the file's position of the
// language and this container's number for it (appended when missing); 0 and
// 0 when there is nothing to do.
struct TLanguagePick {
  int FilePosition = 0;
  int Target = 0;
};

static TLanguagePick PickLanguage(TqkCustomLang& lang, TQklDocument& file, const String& fileName,
                                  const String& langName, int& numLang) {
  const int position = FileLanguagePosition(file, langName);
  if (position == 0) {
    if (lang.DoRaiseExceptions()) throw ELanguageError(langName + u" not found in " + fileName);
    return {};
  }
  int target = lang.LangNames()->IndexOf(langName) + 1;
  if (target == 0) {
    lang.LangNames()->Add(langName);
    target = ++numLang;
  }
  return {position, target};
}

void TqkCustomLang::LoadLanguageByProp(TStringsType propType, const String& fileName, const String& langName) {
  TStrings* list = GetPropListByType(propType);
  if (!FileExists(fileName) || langName.empty() || !list) return;
  std::unique_ptr<TQklDocument> own;
  TQklDocument& file = LanguageFile(fileName, own);
  const TLanguagePick pick = PickLanguage(*this, file, fileName, langName, FNumLang);
  if (pick.Target == 0) return;
  try {
    const String delimiter = file.Delimiter();
    const String ownerKey = FileOwnerKey();
    const String prefix = file.ToFileText(ownerKey + u'.');
    const int codePage = CharsetToCodePage(GetCharsetForLanguage(pick.Target));
    const Char d = LangDelimChar();
    // The first line of each key (any letter case).
    std::unordered_map<String, int> lineOfKey;
    for (int i = list->Count() - 1; i >= 0; --i) lineOfKey[AnsiUpperCase(EntryKey(list->Strings(i), d))] = i;
    file.ForEachLine(ListSection(propType), [&](auto fileKey, auto fileValue) {
      const String key = FileTextOf(fileKey);
      if (!StringView(key).starts_with(prefix)) return;
      String entryKey = file.FromFileText(StringView(key).substr(prefix.size()));
      if (ListKeepsBracketsAsSigns(propType)) {
        std::replace(entryKey.begin(), entryKey.end(), u'-', u'[');
        std::replace(entryKey.begin(), entryKey.end(), u'+', u']');
      }
      String text = file.DecodeText(NthText(FileTextOf(fileValue), delimiter, pick.FilePosition), codePage);
      UnescapeLineBreaks(text);
      const auto found = lineOfKey.find(AnsiUpperCase(entryKey));
      if (found == lineOfKey.end()) {
        String line = entryKey + d + SingleLanguageValues(text, pick.Target);
        // The form's own entry leads its list, as the list readers put it:
        // the cleanup after the load takes any other line as a component's.
        if (entryKey == ownerKey) {
          list->Insert(0, line);
          for (auto& [upperKey, index] : lineOfKey) ++index;
          lineOfKey.emplace(AnsiUpperCase(entryKey), 0);
        } else {
          lineOfKey.emplace(AnsiUpperCase(entryKey), list->Add(line));
        }
        return;
      }
      // A short line is padded first, so that the text lands where its
      // language is read and is followed by a delimiter.
      String line = list->Strings(found->second);
      while (CountDelimiters(line, d) <= pick.Target) line += d;
      ReplaceLanguageValue(line, text, pick.Target, d);
      list->SetStrings(found->second, line);
    });
    if (!FDontChange) {
      DelOldNames(*list, propType);
      if (propType == stStrings) UpdateStrCollections();
      ChangeLanguage();
    }
  } catch (...) {
    // As the other readers: silent.
  }
}

void TqkCustomLang::LoadLanguageByExt(const String& fileName, const String& langName) {
  if (!FileExists(fileName) || langName.empty()) return;
  std::unique_ptr<TQklDocument> own;
  TQklDocument& file = LanguageFile(fileName, own);
  const TLanguagePick pick = PickLanguage(*this, file, fileName, langName, FNumLang);
  if (pick.Target == 0) return;
  try {
    const String delimiter = file.Delimiter();
    const String ownerKey = FileOwnerKey();
    const String prefix = file.ToFileText(ownerKey + u'.');
    const int codePage = CharsetToCodePage(GetCharsetForLanguage(pick.Target));
    const Char d = LangDelimChar();
    file.ForEachLine(Extended, [&](auto fileKey, auto fileValue) {
      const String key = FileTextOf(fileKey);
      if (!StringView(key).starts_with(prefix) || StringView(key).ends_with(u"_TypeKind")) return;
      String text = file.DecodeText(NthText(FileTextOf(fileValue), delimiter, pick.FilePosition), codePage);
      UnescapeLineBreaks(text);
      const String identifier = file.FromFileText(StringView(key).substr(prefix.size()));
      if (TqkExtendedItem* item = FExtendedTranslations->Find(identifier)) {
        const String old = item->Values();
        const int count = std::max(pick.Target, CountDelimiters(old, d));
        String values;
        for (int language = 1; language <= count; ++language)
          values.append(language == pick.Target ? text : ExtendedValue(old, d, language)).append(1, d);
        item->SetValues(values);
        return;
      }
      TqkExtendedItem* item = FExtendedTranslations->Add();
      item->SetIdentifier(identifier);
      item->SetValues(SingleLanguageValues(text, pick.Target));
      item->SetPropertyType(GetPropTypeByPath(identifier));
    });
    if (!FDontChange) ChangeLanguage();
  } catch (...) {
    // As the other readers: silent.
  }
}

void TqkCustomLang::LoadLanguage(const String& fileName, const String& langName) {
  TDontChangeScope dontChange(*this);
  // Every list reads the same file: it is parsed once for all of them.
  TSharedQklFileScope shared([&]() -> std::unique_ptr<TQklDocument> {
    if (!FileExists(fileName) || langName.empty()) return nullptr;
    return TQklDocument::FromBytes(ReadFileBytes(fileName));
  });
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    LoadLanguageByProp(TStringsType(kind), fileName, langName);
    if (TStrings* list = GetPropListByType(TStringsType(kind))) DelOldNames(*list, TStringsType(kind));
  }
  LoadLanguageByExt(fileName, langName);
  shared.Release();
  UpdateStrCollections();
  ChangeLanguage();
}

void TqkCustomLang::GetLanguageNamesFromFile(const String& fileName, TStrings& languageList) {
  std::unique_ptr<TqkCustomLang> temporary(static_cast<TqkCustomLang*>(ClassType()->CreateInstance(nullptr)));
  temporary->FQKBLoading = true;
  // Without an owner the temporary container reads this one's keys.
  temporary->OwnerClassName4Loading = FileOwnerKey();
  if (IsQKBFileName(fileName))
    TQKBFileManager().LoadFromFile(*temporary, FileOwnerKey(), fileName);
  else
    temporary->LoadAllFromFileDNC(fileName, true);
  languageList.Assign(temporary->LangNames());
}

}  // namespace qk
