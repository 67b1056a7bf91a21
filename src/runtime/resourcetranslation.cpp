/*
 * Routes resource-string loads through one container, the hook holder, and swaps the module's text
 * for its translation. The first eligible container to ask takes the hook, fills its collection
 * and installs the loader; later ones are turned away until it lets go.
 */
#include "runtime/resourcetranslation.h"

#include "platform/core/format.h"
#include "platform/core/sysutils.h"
#include "runtime/qkcomp.h"
#include "runtime/stringscollection.h"

namespace qk {

int ResStringIDLimit = 0;

namespace {

TqkCustomLang* HookHolder = nullptr;

// Set while a resource string is being translated: a string loaded during
// that (the not-found message of a missing "IDS_RES_" entry) is taken from
// its module as it is, instead of being translated again without end.
bool Translating = false;

// Clears the flag on exceptions too. Scopes never nest, as a load made during a translation
// returns before creating one.
class TTranslatingScope {
public:
  TTranslatingScope() { Translating = true; }
  ~TTranslatingScope() { Translating = false; }
  TTranslatingScope(const TTranslatingScope&) = delete;
  TTranslatingScope& operator=(const TTranslatingScope&) = delete;
};

}  // namespace

TqkCustomLang* ResourceStringsHookHolder() { return HookHolder; }

String TranslateResourceString(const TResStringRec& rec) {
  String text = LoadResStringFromModule(rec);
  TqkCustomLang* holder = HookHolder;
  if (!holder || Translating || holder->ResourceLanguageIndex() == holder->ActiveLanguage()) return text;
  TTranslatingScope scope;
  const int language = holder->ActiveLanguage();
  String translated;
  // With a limit of 100, identifier 42 tries "IDS_RES_42" first, while 101 goes straight to its
  // text.
  if (ResStringIDLimit != 0 && rec.Identifier <= ResStringIDLimit)
    translated = holder->GetTextFrom(holder->Strings(), u"IDS_RES_" + IntToStr(rec.Identifier), false);
  if (translated.empty()) translated = holder->LangStringsColl()->GetTranslationByLang(text, language);
  return translated.empty() ? text : translated;
}

void TqkCustomLang::TakeResourceStringHook() {
  if (!FHandleResourceStrings || !Owner() || HookHolder) return;
  HookHolder = this;
  // Sorted by the resource language, the one whose texts serve as look-up keys.
  FillStringsCollection(*FLangStringsColl, FResourceLanguageIndex);
  SetResStringLoader(TranslateResourceString);
}

void TqkCustomLang::ReleaseResourceStringHook() {
  // The loader stays installed and, without a holder, returns the module's text.
  if (HookHolder == this) HookHolder = nullptr;
}

void TqkCustomLang::SetResourceLanguageIndex(std::uint16_t value) {
  if (value == FResourceLanguageIndex) return;
  // With three languages, 0 and 4 throw; during loading any value is stored unchecked.
  if (!Loading() && (value < 1 || value > FNumLang))
    throw ELanguageError(Format(u"%d - is not a valid property value!\rValue must be within [1..%d]!",
                                {int(value), FNumLang}));
  FResourceLanguageIndex = value;
  if (Loading()) return;
  // A waiting refill runs first, so the sort covers the current lines.
  TqkStringsCollection& collection = FilledCollection(*FLangStringsColl);
  collection.SortID = value;
  collection.Sort(true);
}

}  // namespace qk
