/*
 * Puts translated captions on the platform's open and save dialogs. Both classes do this in DoShow
 * through one shared Localize, which asks FileDialogCaptionKey for the key of each label and the
 * link for its text. The captions are fetched again at each showing, so a change of language
 * between two showings is picked up.
 */
#include "dialogs/qkfiledialogs.h"

#include "platform/core/classregistry.h"
#include "platform/core/published.h"
#include "runtime/qkcomp.h"

namespace qk {

QK_IMPLEMENT_CLASS(TqkOpenDialog, Prop(u"qkLang", &TqkOpenDialog::qkLang, &TqkOpenDialog::SetqkLang))
QK_IMPLEMENT_CLASS(TqkSaveDialog, Prop(u"qkLang", &TqkSaveDialog::qkLang, &TqkSaveDialog::SetqkLang))

namespace {

// Forms create their dialogs by class name.
const bool Registered = [] {
  // The test avoids registering a second class under a name already taken.
  if (!GetClass(u"TqkOpenDialog")) RegisterClass<TqkOpenDialog>();
  if (!GetClass(u"TqkSaveDialog")) RegisterClass<TqkSaveDialog>();
  return true;
}();

// Localize covers just the labels in this list; a new label needs an entry here and a case in
// FileDialogCaptionKey.
constexpr TFileDialogLabel AllLabels[] = {TFileDialogLabel::LookIn, TFileDialogLabel::FileName,
                                          TFileDialogLabel::FileType, TFileDialogLabel::Accept,
                                          TFileDialogLabel::Reject};

void Localize(TOpenDialog& dialog, const TqkDialogLink& link) {
  // Without a container the platform's own labels stay.
  if (!link.Get()) return;
  for (TFileDialogLabel label : AllLabels)
    dialog.SetLabelText(label, link.Caption(FileDialogCaptionKey(label, dialog.IsSaveDialog())));
}

}  // namespace

StringView FileDialogCaptionKey(TFileDialogLabel label, bool saveDialog) {
  switch (label) {
    case TFileDialogLabel::LookIn: return saveDialog ? u"Save in:" : u"Look in:";
    case TFileDialogLabel::FileName: return u"File name:";
    case TFileDialogLabel::FileType: return saveDialog ? u"Save as type:" : u"Files of type:";
    case TFileDialogLabel::Accept: return saveDialog ? u"Save" : u"Open";
    case TFileDialogLabel::Reject: return u"Cancel";
  }
  // Reached by a value outside the cases above, which gets an empty key.
  return {};
}

void TqkOpenDialog::DoShow() {
  // Comes before the inherited call because that one fires OnShow, and handlers should find the
  // captions in place.
  Localize(*this, FqkLang);
  inherited::DoShow();
}

void TqkOpenDialog::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove) FqkLang.Removed(component);
}

void TqkSaveDialog::DoShow() {
  Localize(*this, FqkLang);
  inherited::DoShow();
}

void TqkSaveDialog::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove) FqkLang.Removed(component);
}

}  // namespace qk
