/*
 * Publishes the linked container's properties and keeps its dialog captions and locales as copies
 * of another container's lists. Setting the common container swaps the free notification and,
 * outside loading, calls Loaded, which does the copying. Notification drops the pointer once that
 * container is removed.
 */
#include "runtime/qklnglnk.h"

#include "runtime/entrylines.h"
#include "runtime/langprops.h"

namespace qk {

QK_IMPLEMENT_CLASS(TqkLangLinked,
                   langprops::Captions(), langprops::Hints(), langprops::DisplayLabels(),
                   langprops::Strings(), langprops::Fonts(), langprops::MultiLines(),
                   langprops::OtherStrings(), langprops::CharSets(), langprops::Collections(),
                   langprops::NumOfLanguages(), langprops::ActiveLanguage(),
                   langprops::ChangeLocales(), langprops::LangDispatcher(),
                   langprops::OnChangeLanguage(),
                   langprops::LangDelim(), langprops::DoNotTranslate(), langprops::LangNames(),
                   langprops::Language(), langprops::TranslateType(), langprops::Options(),
                   langprops::ChangingCursor(), langprops::ExcludedProperties(),
                   langprops::DoRaiseExceptions(), langprops::ExtendedTranslations(),
                   Prop(u"CommonContainer", &TqkLangLinked::CommonContainer,
                        &TqkLangLinked::SetCommonContainer))

void TqkLangLinked::SetCommonContainer(TqkCustomLang* value) {
  if (value == FCommonContainer || value == this) return;
  // Unsubscribing comes first, while the field still points at the old container.
  if (FCommonContainer) FCommonContainer->RemoveFreeNotification(this);
  FCommonContainer = value;
  if (FCommonContainer) FCommonContainer->FreeNotification(this);
  // During loading the copy is left to the Loaded call that ends it. A null value gets there too,
  // but returns before copying, so the earlier copies stay.
  if (!ComponentState().Contains(csLoading)) Loaded();
}

void TqkLangLinked::Loaded() {
  inherited::Loaded();
  if (!FCommonContainer) return;
  const Char commonDelim = FCommonContainer->LangDelimChar();
  for (auto list : {&TqkCustomLang::DlgsCaptions, &TqkCustomLang::Locales}) {
    TStrings& own = *(this->*list)();
    own.Assign((FCommonContainer->*list)());
    // Assigned lines still carry the common container's delimiter, and this container's look-ups
    // split at its own.
    ReplaceDelimiterInList(commonDelim, LangDelimChar(), own);
  }
}

void TqkLangLinked::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FCommonContainer) FCommonContainer = nullptr;
}

}  // namespace qk
