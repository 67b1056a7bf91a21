// A widget set with no display for the localized dialogs: Execute makes the
// dialog "appear" (its show step runs with a peer that records every label
// text set) and returns what the test's user chose.
#pragma once

#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/forms/menupeer.h"
#include "platform/forms/widgetset.h"
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"
#include "runtime/runtime_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace qk::test {

class TRecordingFileDialog : public TFileDialogPeer {
public:
  void SetLabelText(TFileDialogLabel label, const String& text) override { Labels[label] = text; }
  std::map<TFileDialogLabel, String> Labels;
};

class THeadlessWidgetSet : public TWidgetSet {
public:
  std::unique_ptr<TControlPeer> CreatePeer(TControl&) override { return nullptr; }
  std::unique_ptr<TMenuPeer> CreatePeer(TMenu&) override { return nullptr; }
  void ProcessMessages() override {}
  void HandleMessage() override {}

  bool ExecuteFileDialog(TOpenDialog& dialog) override {
    dialog.SetPeer(&FileDialog);
    dialog.DoShow();
    dialog.SetPeer(nullptr);
    return Chooses;
  }

  TRecordingFileDialog FileDialog;
  bool Chooses = false;
};

// A form with a container of two languages (English, German), German active.
class LocalizedDialogTest : public ::testing::Test {
protected:
  void SetUp() override { SetWidgetSet(&WidgetSet); }
  void TearDown() override { SetWidgetSet(nullptr); }

  // The German text of a catalogue key in DlgsCaptions.
  void Translate(StringView key, StringView german) {
    TStrings& list = *Lang->DlgsCaptions();
    for (int i = 0; i < list.Count(); ++i) {
      const String line = list.Strings(i);
      if (EntryKey(line, D) != key) continue;
      const size_t from = key.size() + 1;
      const String english = line.substr(from, line.find(D, from) - from);
      list.SetStrings(i, String(key) + D + english + D + String(german) + D);
      return;
    }
    ADD_FAILURE() << "no catalogue line for the key";
  }

  THeadlessWidgetSet WidgetSet;
  TForm Form{nullptr};
  TqkLang* Lang = [this] {
    auto lang = Make<TqkLang>(&Form, u"qkLang1");
    lang->SetNumOfLanguages(2);
    lang->SetActiveLanguage(2);
    return lang;
  }();
};

}  // namespace qk::test
