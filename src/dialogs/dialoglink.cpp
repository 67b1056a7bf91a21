/*
 * Keeps a dialog's pointer to its container current through free notifications, and looks captions
 * up through it.
 */
#include "dialogs/dialoglink.h"

#include "runtime/qkcomp.h"

namespace qk {

void TqkDialogLink::Set(TqkCustomLang* value) {
  if (value == FLang) return;
  if (FLang) FLang->RemoveFreeNotification(&FDialog);
  FLang = value;
  if (!FLang) return;
  FLang->FreeNotification(&FDialog);
  FLang->SetNeedAllDlgs(true);
}

void TqkDialogLink::Removed(const TComponent* component) {
  if (component == FLang) FLang = nullptr;
}

String TqkDialogLink::Caption(StringView key) const {
  if (!FLang) return String();
  // Lookup errors are switched off for this call only; the container's own setting is put back
  // afterwards.
  const bool raises = FLang->DoRaiseExceptions();
  FLang->SetDoRaiseExceptions(false);
  String caption = FLang->GetTextFrom(FLang->DlgsCaptions(), key, true);
  FLang->SetDoRaiseExceptions(raises);
  return caption;
}

}  // namespace qk
