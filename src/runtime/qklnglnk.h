// The lighter container of secondary forms: its own translations of its
// form's components, while dialog captions and locale settings come from a
// common container (normally the main form's). It publishes neither
// DlgsCaptions nor Locales, so those lists never travel with its form.
#pragma once

#include "runtime/qkcomp.h"

namespace qk {

// A secondary form's container; dialog captions and locales come from its
// CommonContainer.
class TqkLangLinked : public TqkCustomLang {
  QK_CLASS(TqkLangLinked, TqkCustomLang)
public:
  explicit TqkLangLinked(TComponent* owner) : TqkCustomLang(owner) {}

  // The container whose dialog captions and locales this one copies; cleared
  // when it is destroyed.
  TqkCustomLang* CommonContainer() const { return FCommonContainer; }
  // Ignores the container itself; asks to be told when the common one goes.
  // Outside loading the loading-ended step runs again, so that a container
  // of a form created later hands its lists over once it is resolved.
  void SetCommonContainer(TqkCustomLang* value);

  // The container's own step, then copies of the common container's dialog
  // captions and locales, converted to this container's delimiter. Later
  // changes of the common lists are not followed; the copies outlive it.
  void Loaded() override;

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  TqkCustomLang* FCommonContainer = nullptr;
};

}  // namespace qk
