/*
 * Finds the text of a string ID in the active language and decides what stands in when there is
 * none. The look-ups by ID lead to GetTextFrom, which chooses the list to search and then either
 * searches the collection or scans the lines; both ways end in WithFallBacks. C escapes are
 * decoded last, on the way out to the caller. The language comes from FActLang, which GetTextIn
 * changes for one call, and the C-string forms share one buffer.
 */
#include "platform/core/format.h"
#include "platform/core/resstrings.h"
#include "platform/core/sysutils.h"
#include "runtime/cescapes.h"
#include "runtime/entrylines.h"
#include "runtime/langdispatcher.h"
#include "runtime/lookup_p.h"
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

}  // namespace

const Char* InCTextBuffer(String text) {
  if (text.empty()) return nullptr;
  CTextBuffer = std::move(text);
  return CTextBuffer.c_str();
}

// No value means no entry, which callers keep apart from an entry with an empty text: only the
// former can raise.
std::optional<String> FindEntryLine(const TStrings& strings, StringView key, Char d) {
  for (int i = 0; i < strings.Count(); ++i)
    if (String line = strings.Strings(i); SameText(EntryKey(line, d), key)) return line;
  return std::nullopt;
}

String TqkCustomLang::DecodedForHost(String text) const {
  if (UsedInCPP) return DecodeCEscapes(text);
  return text;  // moved out, not copied as a branch of ?: would be
}

String TqkCustomLang::GetText(StringView textID) {
  return DecodedForHost(GetTextFrom(FStrings.get(), textID, FTranslateType == ttGetDefault));
}

String TqkCustomLang::GetTextIn(int language, StringView textID) {
  // The scope also puts FActLang back when GetText raises for an unknown ID.
  TActiveLanguageScope scope(FActLang, language);
  return GetText(textID);
}

String TqkCustomLang::GetTextOrDefault(StringView textID) {
  // The lambda returns undecoded text, since OrDefault decodes each attempt; it may run up to
  // three times, under another language or another getDefault.
  return OrDefault([this, textID](bool getDefault) { return GetTextFrom(FStrings.get(), textID, getDefault); });
}

String TqkCustomLang::GetTextOrDefined(StringView textID, int aDefined) {
  String text = GetText(textID);
  // With three languages, an aDefined of 0 or 4 leaves the text empty.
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
  // Lists are recognised by address. GetTextFromByIndex passes withStrings as false, so an index
  // into FStrings stays with this container's own list.
  if (withStrings && FOptions.Contains(loUseExtUDStrings) && strings == FStrings.get())
    return &TqkCustomLang::Strings;
  return nullptr;
}

const TStrings* TqkCustomLang::SupplyingList(TListOfKind kind) const {
  for (int i = 0; i < FLangDispatcher->QkLangsCount(); ++i) {
    const TStrings* list = (FLangDispatcher->QkLangs(i)->*kind)();
    // The first list with any lines wins whole: an ID it lacks is not sought in the lists after
    // it.
    if (list->Count() > 0) return list;
  }
  return nullptr;
}

const TStrings* TqkCustomLang::SearchedList(const TStrings* strings) const {
  if (TListOfKind kind = DelegatedKind(strings, true)) {
    // Without a dispatcher the look-up ends empty and raises nothing; with one whose lists are all
    // empty, the container's own list is searched.
    if (!FLangDispatcher) return nullptr;
    if (const TStrings* supplied = SupplyingList(kind)) return supplied;
  }
  return strings;
}

String TqkCustomLang::GetTextFrom(const TStrings* strings, StringView textID, bool getDefault) {
  const TStrings* searched = SearchedList(strings);
  if (!searched) return String();
  if (searched == FStrings.get()) return LookupInStrings(textID, getDefault);
  return LookupInList(*searched, textID, getDefault);
}

// The run-time path: one search in the ID-sorted collection.
String TqkCustomLang::LookupInStrings(StringView textID, bool getDefault) {
  const TqkItemTexts texts = FindStringTexts(textID);
  if (!texts) {
    if (FRaiseExc) RaiseStringNotFound(textID);
    return String();
  }
  // An entry that is empty in the active language does not raise. The first language's text is
  // passed as a lambda, so it is read only when needed.
  return WithFallBacks(String(texts.Text(FActLang)), getDefault, [&texts] { return texts.Text(1); });
}

String TqkCustomLang::LookupInList(const TStrings& strings, StringView textID, bool getDefault) {
  const Char d = LangDelimChar();
  const std::optional<String> line = FindEntryLine(strings, textID, d);
  if (!line) {
    if (FRaiseExc) RaiseStringNotFound(textID);
    return String();
  }
  // A line holds its key and then one field per language, so a language's number is also its
  // field's number.
  return WithFallBacks(GetDelimitedField(*line, d, FActLang), getDefault,
                       [&line, d] { return GetDelimitedField(*line, d, 1); });
}

void TqkCustomLang::RaiseStringNotFound(StringView textID) const {
  throw ELanguageError(Format(LoadResString(SStringIDNotFound()), {textID}));
}

String TqkCustomLang::GetTextFromByIndex(const TStrings* strings, int id, bool getDefault) {
  if (TListOfKind kind = DelegatedKind(strings, false)) {
    if (!FLangDispatcher) return String();
    if (const TStrings* supplied = SupplyingList(kind)) strings = supplied;
  }
  // Checked only now, because a supplied list may be shorter than the one passed in.
  if (id < 0 || id >= strings->Count()) return String();
  const Char d = LangDelimChar();
  const String line = strings->Strings(id);
  String text = GetDelimitedField(line, d, FActLang);
  if (text.empty() && getDefault) text = GetDelimitedField(line, d, 1);
  return text;
}

}  // namespace qk
