// Change-language actions: a menu item or button bound to one of them sets a
// language number on a dispatcher or a container, and shows itself checked
// while that language is active. The action finds its dispatcher or
// container on the form it is offered, unless it names one.
#pragma once

#include "platform/forms/actnlist.h"

namespace qk {

class TqkCustomLang;
class TqkLangDispatcher;

// An action bound to a container or a dispatcher (the base of the
// change-language action).
class TqkLangAction : public TAction {
  QK_CLASS(TqkLangAction, TAction)
public:
  explicit TqkLangAction(TComponent* owner) : TAction(owner) {}

  // The container or the dispatcher to drive; setting one clears the other.
  // Both are cleared when what they name is destroyed.
  TqkCustomLang* qkLang() const { return FqkLang; }
  void SetqkLang(TqkCustomLang* value);
  TqkLangDispatcher* qkLangDispatcher() const { return FqkLangDispatcher; }
  void SetqkLangDispatcher(TqkLangDispatcher* value);

  // Any target, as long as the action itself sits on a form.
  bool HandlesTarget(TObject* target) override;
  // The first container (dispatcher) among the components of target when
  // it is a form, else of target's owner; nullptr when there is none.
  virtual TqkCustomLang* FindContainer(TObject* target) const;
  TqkLangDispatcher* FindDispatcher(TObject* target) const;  // the same for a dispatcher

protected:
  void Notification(TComponent* component, TOperation operation) override;

  // What the action drives for target: a dispatcher (named, else the
  // target form's) wins over a container (named, else the target form's).
  struct TDriven {
    TqkLangDispatcher* Dispatcher = nullptr;  // when there is one
    TqkCustomLang* Container = nullptr;       // only without a dispatcher
  };
  TDriven Resolve(TObject* target) const;  // as above

private:
  TqkCustomLang* FqkLang = nullptr;
  TqkLangDispatcher* FqkLangDispatcher = nullptr;
};

// Sets its ActiveLanguage on its container or dispatcher when executed, and
// shows itself checked while that language is active.
class TqkLangChangeLanguage : public TqkLangAction {
  QK_CLASS(TqkLangChangeLanguage, TqkLangAction)
public:
  explicit TqkLangChangeLanguage(TComponent* owner) : TqkLangAction(owner) {}

  // The language number executing sets; used at the next execution and
  // shown at the next update.
  int ActiveLanguage() const { return FActiveLanguage; }
  void SetActiveLanguage(int value) { FActiveLanguage = value; }

  // Enabled while there is something to drive; checked while it shows
  // ActiveLanguage.
  void UpdateTarget(TObject* target) override;
  // Switches the container or the dispatcher to ActiveLanguage; nothing
  // when there is neither.
  void ExecuteTarget(TObject* target) override;

private:
  int FActiveLanguage = 1;
};

}  // namespace qk
