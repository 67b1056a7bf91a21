// The open and save dialogs of a localized program: the platform's dialogs,
// whose labels and buttons show the linked container's DlgsCaptions in the
// active language. Titles and filters are translated as any other property,
// by the container's switching.
#pragma once

#include "dialogs/dialoglink.h"
#include "platform/forms/dialogs.h"

namespace qk {

// The catalogue key each label of an open or a save dialog shows.
StringView FileDialogCaptionKey(TFileDialogLabel label, bool saveDialog);
// Puts the captions of the linked container on the showing dialog's labels.
void LocalizeFileDialog(TOpenDialog& dialog, const TqkDialogLink& link);

// What the localized open and save dialogs add to the platform's.
template <class TPlatformDialog>
class TqkLocalizedFileDialog : public TPlatformDialog {
public:
  explicit TqkLocalizedFileDialog(TComponent* owner) : TPlatformDialog(owner), FqkLang(*this) {}

  // The container whose DlgsCaptions label the dialog (TqkDialogLink).
  TqkCustomLang* qkLang() const { return FqkLang.Get(); }
  void SetqkLang(TqkCustomLang* value) { FqkLang.Set(value); }

  // Puts the captions on the labels, then fires OnShow.
  void DoShow() override {
    LocalizeFileDialog(*this, FqkLang);
    TPlatformDialog::DoShow();
  }

protected:
  void Notification(TComponent* component, TOperation operation) override {
    TPlatformDialog::Notification(component, operation);
    if (operation == opRemove) FqkLang.Removed(component);
  }

private:
  TqkDialogLink FqkLang;
};

// The open dialog a localized form holds.
class TqkOpenDialog : public TqkLocalizedFileDialog<TOpenDialog> {
  QK_CLASS(TqkOpenDialog, TqkLocalizedFileDialog<TOpenDialog>)
public:
  using TqkLocalizedFileDialog::TqkLocalizedFileDialog;
};

// The save dialog a localized form holds.
class TqkSaveDialog : public TqkLocalizedFileDialog<TSaveDialog> {
  QK_CLASS(TqkSaveDialog, TqkLocalizedFileDialog<TSaveDialog>)
public:
  using TqkLocalizedFileDialog::TqkLocalizedFileDialog;
};

}  // namespace qk
