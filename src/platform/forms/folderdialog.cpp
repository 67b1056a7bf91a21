/*
 * Passes the folder picker to the widget set and relays label texts and the accept button's state
 * to the attached peer, if there is one.
 */
#include "platform/forms/folderdialog.h"

#include "platform/forms/widgetset.h"

namespace qk {

bool TFolderDialog::Execute() {
  auto widgetSet = WidgetSet();
  return widgetSet && widgetSet->ExecuteFolderDialog(*this);
}

void TFolderDialog::SetLabelText(TFolderDialogLabel label, const String& text) {
  if (FPeer && !text.empty()) FPeer->SetLabelText(label, text);
}

void TFolderDialog::SetAcceptEnabled(bool enabled) {
  if (FPeer) FPeer->SetAcceptEnabled(enabled);
}

}  // namespace qk
