#include "platform/core/format.h"
#include "platform/core/resstrings.h"
#include "platform/core/sysutils.h"
#include "runtime/cescapes.h"
#include "runtime/entrylines.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"
#include "runtime/stringscollection.h"

namespace qk {

namespace {

// A resource string of the suite, so that a program may translate it.
const TResStringRec& SStringIDNotFound() {
  static const TResStringRec rec = DeclareResourceString(u"String identifier \"%s\" not found!");
  return rec;
}

// The buffer the C-string lookups hand out.
String CTextBuffer;

const Char* InCTextBuffer(String text) {
  if (text.empty()) return nullptr;
  CTextBuffer = std::move(text);
  return CTextBuffer.c_str();
}

// Sets a container's active-language field for one lookup and puts it back
// however the lookup ends; nothing is re-translated.
class TActiveLanguageScope {
public:
  TActiveLanguageScope(int& field, int language) : FField(field), FSaved(field) { FField = language; }
  ~TActiveLanguageScope() { FField = FSaved; }
  TActiveLanguageScope(const TActiveLanguageScope&) = delete;
  TActiveLanguageScope& operator=(const TActiveLanguageScope&) = delete;

private:
  int& FField;
  int FSaved;
};

}  // namespace

String TqkCustomLang::DecodedForHost(String text) const {
  if (UsedInCPP) return DecodeCEscapes(text);
  return text;  // moved out, not copied as a branch of ?: would be
}

String TqkCustomLang::GetText(StringView textID) {
  return DecodedForHost(GetTextFrom(FStrings.get(), textID, FTranslateType == ttGetDefault));
}

String TqkCustomLang::GetTextIn(int language, StringView textID) {
  TActiveLanguageScope scope(FActLang, language);
  return GetText(textID);
}

String TqkCustomLang::GetTextOrDefault(StringView textID) {
  if (!FUseDefaultLanguage) return DecodedForHost(GetTextFrom(FStrings.get(), textID, true));
  String text = GetText(textID);
  if (!text.empty()) return text;
  TActiveLanguageScope scope(FActLang, FDefaultLanguage);
  text = GetText(textID);
  if (text.empty()) text = DecodedForHost(GetTextFrom(FStrings.get(), textID, true));
  return text;
}

String TqkCustomLang::GetTextOrDefined(StringView textID, int aDefined) {
  String text = GetText(textID);
  if (text.empty() && aDefined >= 1 && aDefined <= FNumLang) text = GetTextIn(aDefined, textID);
  return text;
}

const Char* TqkCustomLang::GetTextC(StringView textID) { return InCTextBuffer(GetText(textID)); }

const Char* TqkCustomLang::GetTextOrDefaultC(StringView textID) { return InCTextBuffer(GetTextOrDefault(textID)); }

String TqkCustomLang::GetTextbyInt(int id) { return GetText(IntToStr(id)); }

TqkCustomLang::TListOfKind TqkCustomLang::DelegatedKind(const TStrings* strings, bool withStrings) const {
  if (FOptions.Contains(loUseExtCommonStrings)) {
    if (strings == FDlgsCaptions.get()) return &TqkCustomLang::DlgsCaptions;
    if (strings == FSystem.get()) return &TqkCustomLang::Locales;
  }
  if (withStrings && FOptions.Contains(loUseExtUDStrings) && strings == FStrings.get())
    return &TqkCustomLang::Strings;
  return nullptr;
}

const TStrings* TqkCustomLang::SupplyingList(TListOfKind kind) const {
  for (int i = 0; i < FLangDispatcher->QkLangsCount(); ++i) {
    const TStrings* list = (FLangDispatcher->QkLangs(i)->*kind)();
    if (list->Count() > 0) return list;
  }
  return nullptr;
}

String TqkCustomLang::GetTextFrom(const TStrings* strings, StringView textID, bool getDefault) {
  if (TListOfKind kind = DelegatedKind(strings, true)) {
    if (!FLangDispatcher) return String();
    const TStrings* supplied = SupplyingList(kind);
    if (supplied && supplied != strings) return LookupInList(*supplied, textID, getDefault);
  }
  if (strings == FStrings.get()) return LookupInStrings(textID, getDefault);
  return LookupInList(*strings, textID, getDefault);
}

// The run-time path: one search in the ID-sorted collection.
String TqkCustomLang::LookupInStrings(StringView textID, bool getDefault) {
  const TqkItemTexts texts = FindStringTexts(textID);
  if (!texts) {
    if (FRaiseExc) RaiseStringNotFound(textID);
    return String();
  }
  String text(texts.Text(FActLang));
  if (text.empty() && FActLang > 1 && TestModeActive()) text = ApplyTestMode(String(texts.Text(1)));
  if (text.empty() && getDefault) text = texts.Text(1);
  return text;
}

String TqkCustomLang::LookupInList(const TStrings& strings, StringView textID, bool getDefault) {
  const Char d = LangDelimChar();
  for (int i = 0; i < strings.Count(); ++i) {
    const String line = strings.Strings(i);
    if (!SameText(EntryKey(line, d), textID)) continue;
    String text = GetDelimitedField(line, d, FActLang);
    if (text.empty() && FActLang > 1 && TestModeActive()) {
      const String first = GetDelimitedField(line, d, 1);
      if (!first.empty()) text = ApplyTestMode(first);
    }
    if (text.empty() && getDefault) text = GetDelimitedField(line, d, 1);
    return text;
  }
  if (FRaiseExc) RaiseStringNotFound(textID);
  return String();
}

void TqkCustomLang::RaiseStringNotFound(StringView textID) const {
  throw ELanguageError(Format(LoadResString(SStringIDNotFound()), {textID}));
}

String TqkCustomLang::GetTextFromByIndex(const TStrings* strings, int id, bool getDefault) {
  if (TListOfKind kind = DelegatedKind(strings, false)) {
    if (!FLangDispatcher) return String();
    if (const TStrings* supplied = SupplyingList(kind)) strings = supplied;
  }
  if (id < 0 || id >= strings->Count()) return String();
  const Char d = LangDelimChar();
  const String line = strings->Strings(id);
  String text = GetDelimitedField(line, d, FActLang);
  if (text.empty() && getDefault) text = GetDelimitedField(line, d, 1);
  return text;
}

}  // namespace qk
