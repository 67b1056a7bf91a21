// The open and save dialogs of a localized program: the platform's dialogs,
// whose labels and buttons show the linked container's DlgsCaptions in the
// active language. Titles and filters are translated as any other property,
// by the container's switching.
#pragma once

#include "dialogs/dialoglink.h"
#include "platform/forms/dialogs.h"

namespace qk {

class TqkOpenDialog : public TOpenDialog {
  QK_CLASS(TqkOpenDialog, TOpenDialog)
public:
  explicit TqkOpenDialog(TComponent* owner) : TOpenDialog(owner), FqkLang(*this) {}

  TqkCustomLang* qkLang() const { return FqkLang.Get(); }
  void SetqkLang(TqkCustomLang* value) { FqkLang.Set(value); }

  // Puts the captions on the labels, then fires OnShow.
  void DoShow() override;

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  TqkDialogLink FqkLang;
};

class TqkSaveDialog : public TSaveDialog {
  QK_CLASS(TqkSaveDialog, TSaveDialog)
public:
  explicit TqkSaveDialog(TComponent* owner) : TSaveDialog(owner), FqkLang(*this) {}

  TqkCustomLang* qkLang() const { return FqkLang.Get(); }
  void SetqkLang(TqkCustomLang* value) { FqkLang.Set(value); }

  void DoShow() override;

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  TqkDialogLink FqkLang;
};

// The catalogue key each label of an open or a save dialog shows.
StringView FileDialogCaptionKey(TFileDialogLabel label, bool saveDialog);

}  // namespace qk
