#include "runtime/qklnglnk.h"

#include "platform/core/classregistry.h"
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
                   langprops::DoRaiseExceptions(),
                   Prop(u"CommonContainer", &TqkLangLinked::CommonContainer,
                        &TqkLangLinked::SetCommonContainer))

namespace {

const bool Registered = [] {
  if (!GetClass(u"TqkLangLinked")) RegisterClass(TqkLangLinked::StaticClass());
  return true;
}();

}  // namespace

void TqkLangLinked::SetCommonContainer(TqkCustomLang* value) {
  if (value == FCommonContainer || value == this) return;
  if (FCommonContainer) FCommonContainer->RemoveFreeNotification(this);
  FCommonContainer = value;
  if (FCommonContainer) FCommonContainer->FreeNotification(this);
}

void TqkLangLinked::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FCommonContainer) FCommonContainer = nullptr;
}

}  // namespace qk
