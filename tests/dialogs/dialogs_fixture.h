// A container with the message dialogs' captions in English, German and
// Russian, on a form of its own, for the dialog tests; helpers to reach the
// controls of a dialog model.
#pragma once

#include "platform/forms/forms.h"
#include "platform/forms/menupeer.h"
#include "platform/forms/widgetset.h"
#include "runtime/qkcomp.h"

#include <functional>
#include <memory>
#include <vector>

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

// A widget set without widgets, installed while it lives: the monitors it
// is given, and the help it is asked to show.
class THeadlessWidgetSet : public TWidgetSet {
public:
  struct THelpShown {
    String HelpFile;
    Word Command;
    std::intptr_t Data;
    friend bool operator==(const THelpShown&, const THelpShown&) = default;
  };

  THeadlessWidgetSet() { SetWidgetSet(this); }
  ~THeadlessWidgetSet() override { SetWidgetSet(nullptr); }

  std::unique_ptr<TControlPeer> CreatePeer(TControl&) override { return nullptr; }
  std::unique_ptr<TMenuPeer> CreatePeer(TMenu&) override { return nullptr; }
  void ProcessMessages() override {}
  void HandleMessage() override {}
  bool Help(const String& helpFile, Word command, std::intptr_t data) override {
    HelpShown.push_back({helpFile, command, data});
    return true;
  }
  std::vector<TMonitorInfo> Monitors() const override { return MonitorList; }

  std::vector<TMonitorInfo> MonitorList;
  std::vector<THelpShown> HelpShown;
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
