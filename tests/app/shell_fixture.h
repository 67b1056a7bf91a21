// The utility's shell under test: the widget set's Qt fixture, the shell's
// forms registered, and a stand-in for the main window with the pieces the
// shell relies on (the dispatcher qkLangDispatcher1 and the container
// qkLang_frmRecoverStrsMain with the messages in three languages).
#pragma once

#include "platform/forms/forms.h"
#include "platform/forms/screen.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"
#include "widgetset/qt/qt_fixture.h"

namespace qk::test {

class ShellTest : public QtTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // The visible form of that class, or none.
  template <class T>
  static T* ShownForm() {
    for (int i = 0; i < Screen()->CustomFormCount(); ++i)
      if (auto form = As<T>(Screen()->CustomForms(i)); form && form->Visible()) return form;
    return nullptr;
  }

  TForm* MainWindow = nullptr;
  TqkLangDispatcher* Dispatcher = nullptr;
  TqkLang* Messages = nullptr;
};

}  // namespace qk::test
