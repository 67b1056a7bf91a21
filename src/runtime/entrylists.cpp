// The container's entry lists: finding a kind's list, and reading and
// writing one language's value in them.
#include "platform/core/rtti.h"
#include "platform/core/sysutils.h"
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"

namespace qk {

// Drops the two-letter prefix of the enumerator's name, so stCaptions looks up the property
// "Captions". Enumerator and published property must therefore be renamed together.
TStrings* TqkCustomLang::GetPropListByType(TStringsType propType) const {
  const String name = GetEnumName(TypeInfoOf<TStringsType>(), propType);
  return name.size() > 2 ? GetPropListByName(StringView(name).substr(2)) : nullptr;
}

// Lists are found by their published name, so that a class that does not
// publish a list has none for every caller that walks the kinds.
TStrings* TqkCustomLang::GetPropListByName(StringView name) const {
  const TPropInfo* prop = GetPropInfo(ClassType(), name, TTypeKinds{tkClass});
  return prop ? As<TStrings>(GetObjectProp(this, prop)) : nullptr;
}

// The first line with a matching key decides, ignoring case. An empty result may mean no such key,
// an empty value or one without a closing delimiter; the default language is not tried here.
String TqkCustomLang::GetStringValue(const TStrings& strings, StringView name, int lang) const {
  const Char d = LangDelimChar();
  for (int i = 0; i < strings.Count(); ++i) {
    const String line = strings.Strings(i);
    if (SameText(EntryKey(line, d), name)) return GetDelimitedField(line, d, lang);
  }
  return String();
}

void TqkCustomLang::ReplaceStringValue(TStrings& strings, StringView value, StringView name, int lang) {
  // Compared by address: only the container's own list, not a copy of it, passes the value on, and
  // it does so even when no line below matches.
  if (&strings == FStrings.get()) StoreInStrCollections(value, name, lang);
  const Char d = LangDelimChar();
  for (int i = 0; i < strings.Count(); ++i) {
    String line = strings.Strings(i);
    if (!SameText(EntryKey(line, d), name)) continue;
    if (ReplaceLanguageValue(line, value, lang, d)) strings.SetStrings(i, line);
    return;
  }
}

StringView TqkCustomLang::GetLangValue(StringView line, Char delim, int language) const {
  const StringView value = DelimitedFieldView(line, delim, language);
  // With default language 1, asking "Label1|Open||" for language 2 gives "Open". The view returned
  // points into line.
  if (value.empty() && FUseDefaultLanguage && language != FDefaultLanguage)
    return DelimitedFieldView(line, delim, FDefaultLanguage);
  return value;
}

void TqkCustomLang::NormalizeList(TStrings& list) const {
  const Char d = LangDelimChar();
  for (int i = 0; i < list.Count(); ++i) {
    const String line = list.Strings(i);
    const int delimiters = CountDelimiters(line, d);
    // Brings a line up to FNumLang + 1 delimiters: with three languages "K|a|" has 2 and gets 3 -
    // 2 + 1 = 2 more. This also closes a last value left open, which DelimitedFieldView would read
    // as empty; longer lines stay as they are.
    if (FNumLang >= delimiters) list.SetStrings(i, line + String(static_cast<size_t>(FNumLang - delimiters + 1), d));
  }
}

void TqkCustomLang::NormalizeStringLists() {
  NormalizeList(*FStrings);
  NormalizeList(*FDlgsCaptions);
  NormalizeList(*FSystem);
}

void TqkCustomLang::ClearTranslations() {
  for (int kind = 0; kind < StringsTypeCount; ++kind)
    if (TStrings* list = GetPropListByType(TStringsType(kind))) list->Clear();
  FExtendedTranslations->Clear();
  UpdateStrCollections();
}

bool TqkCustomLang::IsStringsType(StringView className) const { return FStringsTypes->IndexOf(className) >= 0; }

}  // namespace qk
