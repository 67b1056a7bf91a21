// A container with the message dialogs' captions in English, German and
// Russian, on a form of its own, for the dialog tests; helpers to reach the
// controls of a dialog model.
#pragma once

#include "platform/forms/forms.h"
#include "platform/forms/widgetset.h"
#include "runtime/qkcomp.h"

#include <functional>
#include <memory>

namespace qk::test {

class TDialogsLang {
public:
  enum TLanguage { English = 1, German = 2, Russian = 3 };

  TDialogsLang();
  ~TDialogsLang();

  TqkCustomLang& Lang() const { return *FLang; }
  void Use(TLanguage language) { FLang->SetActiveLanguage(language); }

private:
  std::unique_ptr<TForm> FOwner;
  TqkLang* FLang;
};

// Installs a widget set for its lifetime.
class TWidgetSetScope {
public:
  explicit TWidgetSetScope(TWidgetSet& widgetSet) { SetWidgetSet(&widgetSet); }
  ~TWidgetSetScope() { SetWidgetSet(nullptr); }
};

// Runs action on each form that becomes the active one while it lives:
// headless, a dialog's ShowModal returns at once with the ModalResult
// action leaves.
class TWhenShown {
public:
  explicit TWhenShown(std::function<void(TCustomForm& form)> action);
  ~TWhenShown();
};

// The control of form named name, as T (nullptr when there is none).
template <class T>
T* Child(const TComponent& form, const char16_t* name) {
  return As<T>(form.FindComponent(name));
}

}  // namespace qk::test
