/*
 * Resolves which dispatcher or container a language action drives, then mirrors or sets the
 * language number there. Resolve runs anew for every update and every execution, so a component
 * found on the form is not remembered between calls. The two links exclude each other: binding one
 * clears the other through its setter, and Notification drops a link whose component goes away.
 */
#include "runtime/qkactns.h"

#include "platform/core/published.h"
#include "platform/forms/forms.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"

namespace qk {

QK_IMPLEMENT_CLASS(TqkLangAction)
QK_IMPLEMENT_CLASS(TqkLangChangeLanguage,
                   Prop(u"qkLang", &TqkLangChangeLanguage::qkLang, &TqkLangChangeLanguage::SetqkLang),
                   Prop(u"qkLangDispatcher", &TqkLangChangeLanguage::qkLangDispatcher,
                        &TqkLangChangeLanguage::SetqkLangDispatcher),
                   Prop(u"ActiveLanguage", &TqkLangChangeLanguage::ActiveLanguage,
                        &TqkLangChangeLanguage::SetActiveLanguage)
                       .NoDefault())

namespace {

// The first component of the target's form that is a T.
template <class T>
T* FirstOnForm(TObject* target) {
  auto* component = As<TComponent>(target);
  if (!component) return nullptr;
  // A form is searched itself, because its own owner would hold other components than those lying
  // on it.
  TComponent* form = component->Is<TCustomForm>() ? component : component->Owner();
  if (!form) return nullptr;
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (auto* found = As<T>(form->Components(i))) return found;
  return nullptr;
}

// Points field at value, with a removal notice from it; true when the action
// now names a component it did not name before.
template <class T>
bool Rebind(TComponent& action, T*& field, T* value) {
  // A null value must yield false, since that ends the mutual calls of the two setters:
  // SetqkLang(x) binds and calls SetqkLangDispatcher(nullptr), whose Rebind returns false, so
  // SetqkLang is not called back to clear x.
  if (value == field) return false;
  if (field) field->RemoveFreeNotification(&action);
  field = value;
  if (field) field->FreeNotification(&action);
  return field != nullptr;
}

}  // namespace

void TqkLangAction::SetqkLang(TqkCustomLang* value) {
  if (Rebind(*this, FqkLang, value)) SetqkLangDispatcher(nullptr);
}

void TqkLangAction::SetqkLangDispatcher(TqkLangDispatcher* value) {
  if (Rebind(*this, FqkLangDispatcher, value)) SetqkLang(nullptr);
}

void TqkLangAction::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  // The fields are cleared directly rather than through the setters, as a component being removed
  // needs no withdrawal of its notice.
  if (component == FqkLang) FqkLang = nullptr;
  if (component == FqkLangDispatcher) FqkLangDispatcher = nullptr;
}

bool TqkLangAction::HandlesTarget(TObject* target) { return Owner() && Owner()->Is<TCustomForm>(); }

TqkCustomLang* TqkLangAction::FindContainer(TObject* target) const { return FirstOnForm<TqkCustomLang>(target); }

TqkLangDispatcher* TqkLangAction::FindDispatcher(TObject* target) const {
  return FirstOnForm<TqkLangDispatcher>(target);
}

TqkLangAction::TDriven TqkLangAction::Resolve(TObject* target) const {
  TDriven driven;
  driven.Dispatcher = FqkLangDispatcher ? FqkLangDispatcher : FindDispatcher(target);
  // Container stays null once a dispatcher is found, so even a container named in qkLang gives way
  // to a dispatcher lying on the target's form.
  if (!driven.Dispatcher) driven.Container = FqkLang ? FqkLang : FindContainer(target);
  return driven;
}

void TqkLangChangeLanguage::UpdateTarget(TObject* target) {
  const TDriven driven = Resolve(target);
  SetEnabled(driven.Dispatcher || driven.Container);
  SetChecked((driven.Dispatcher && driven.Dispatcher->ActiveLanguage() == FActiveLanguage) ||
             (driven.Container && driven.Container->ActiveLanguage() == FActiveLanguage));
}

void TqkLangChangeLanguage::ExecuteTarget(TObject* target) {
  const TDriven driven = Resolve(target);
  if (driven.Container)
    driven.Container->SetActiveLanguage(FActiveLanguage);
  else if (driven.Dispatcher)
    driven.Dispatcher->SetActiveLanguage(FActiveLanguage);
}

}  // namespace qk
