// The container's life with its form: the end of loading, where the values
// the form's resource stored are put to work once, and the link to a
// dispatcher.
#include "runtime/entrylines.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"

namespace qk {

namespace {

constexpr Char Tab = u'\t';

String FirstLine(const TStrings& list) { return list.Count() > 0 ? list.Strings(0) : String(); }

bool HasTab(const TStrings& list) { return FirstLine(list).find(Tab) != String::npos; }

// A tab-delimited line of n languages: its key and n values, each followed by a tab.
bool HasTabsOfLanguages(const TStrings& list, int numOfLanguages) {
  return CountDelimiters(FirstLine(list), Tab) == numOfLanguages + 1;
}

}  // namespace

bool TqkCustomLang::LooksTabDelimited() const {
  return HasTab(*FDlgsCaptions) || HasTab(*FSystem) || HasTabsOfLanguages(*FCaptions, FNumLang) ||
         HasTabsOfLanguages(*FSystem, FNumLang) || HasTabsOfLanguages(*FHints, FNumLang);
}

void TqkCustomLang::Loaded() {
  inherited::Loaded();
  if (!Owner() || FQKBLoading) return;
  AdjustDlgsCaptions();
  if (FOptions.Contains(loUseExtCommonStrings)) {
    // Another container of the dispatcher answers for these.
    FDlgsCaptions->Clear();
    FSystem->Clear();
  }
  if (FLangDelim == 9) SetLangDelim(1);
  if (LooksTabDelimited()) ChangeLangDelim(9, FLangDelim);
  UpgradeLocales();
  ExcludeProperties();
  UpdateStrCollections();
  if (FLangDispatcher) FLangDispatcher->RegisterContainer(this);
  if (FOnInher) {
    ChangeLanguage();
  } else {
    RefreshCharsets();
    if (FForceCurrentLangUpdate) {
      FForceCurrentLangUpdate = false;
      ChangeLanguage();
    }
  }
  TakeResourceStringHook();
}

void TqkCustomLang::SetAutoSkipEmpties(bool value) {
  if (value == FAutoSkipEmpties) return;
  FAutoSkipEmpties = value;
  if (value && !Loading()) BuildList();
}

}  // namespace qk
