// A widget set with no display for the localized dialogs: Execute makes the
// dialog "appear" (its show step runs with a peer that records every label
// text set) and returns what the test's user chose.
#pragma once

#include "platform/forms/dialogs.h"
#include "platform/forms/folderdialog.h"
#include "platform/forms/forms.h"
#include "platform/forms/menupeer.h"
#include "platform/forms/widgetset.h"
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"
#include "runtime/runtime_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace qk::test {

class TRecordingFileDialog : public TFileDialogPeer {
public:
  void SetLabelText(TFileDialogLabel label, const String& text) override { Labels[label] = text; }
  std::map<TFileDialogLabel, String> Labels;
};

class TRecordingFolderDialog : public TFolderDialogPeer {
public:
  void SetLabelText(TFolderDialogLabel label, const String& text) override { Labels[label] = text; }
  void SetAcceptEnabled(bool enabled) override { AcceptEnabled = enabled; }
  std::map<TFolderDialogLabel, String> Labels;
  bool AcceptEnabled = true;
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

  // Shows the picker, lets the test's user act on it, and chooses
  // ChosenFolder unless that is empty.
  bool ExecuteFolderDialog(TFolderDialog& dialog) override {
    Folder = &dialog;
    dialog.SetPeer(&FolderDialog);
    if (dialog.OnShow) dialog.OnShow();
    if (UserActs) UserActs(dialog);
    dialog.SetPeer(nullptr);
    Folder = nullptr;
    if (ChosenFolder.empty()) return false;
    dialog.Directory = ChosenFolder;
    return true;
  }

  TRecordingFileDialog FileDialog;
  bool Chooses = false;
  TRecordingFolderDialog FolderDialog;
  TFolderDialog* Folder = nullptr;
  std::function<void(TFolderDialog&)> UserActs;
  String ChosenFolder;
};

// A form with a container of two languages (English, German), German active.
struct TLocalizedForm {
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
  // Takes the key out of DlgsCaptions.
  void Forget(StringView key) {
    TStrings& list = *Lang->DlgsCaptions();
    for (int i = list.Count() - 1; i >= 0; --i)
      if (EntryKey(list.Strings(i), D) == key) list.Delete(i);
  }

  TForm Form{nullptr};
  TqkLang* Lang = [this] {
    auto lang = Make<TqkLang>(&Form, u"qkLang1");
    lang->SetNumOfLanguages(2);
    lang->SetActiveLanguage(2);
    return lang;
  }();
};

class LocalizedDialogTest : public ::testing::Test, public TLocalizedForm {
protected:
  void SetUp() override { SetWidgetSet(&WidgetSet); }
  void TearDown() override { SetWidgetSet(nullptr); }

  THeadlessWidgetSet WidgetSet;
};

}  // namespace qk::test
