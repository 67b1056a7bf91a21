// A localized dialog's link to the container whose DlgsCaptions give its
// captions. Linking turns on the container's NeedAllDlgs, since a container
// starts with the message-dialog captions only; the link is a plain pointer
// that the dialog clears when the container goes.
#pragma once

#include "platform/core/component.h"

namespace qk {

class TqkCustomLang;

// A member of each localized dialog, behind its qkLang property.
class TqkDialogLink {
public:
  // dialog: the component told of the container's removal.
  explicit TqkDialogLink(TComponent& dialog) : FDialog(dialog) {}

  TqkCustomLang* Get() const { return FLang; }  // the linked container, or nullptr
  // Links value (nullptr unlinks) and turns on its NeedAllDlgs.
  void Set(TqkCustomLang* value);
  // The dialog's Notification passes removals on here.
  void Removed(const TComponent* component);

  // The caption of a catalogue key in the active language, else language
  // 1; empty without a container or when the key is missing, so that the
  // dialog keeps its own text rather than fail to open.
  String Caption(StringView key) const;

private:
  TComponent& FDialog;
  TqkCustomLang* FLang = nullptr;
};

}  // namespace qk
