// The small component each message dialog owns: it answers the dialog's
// keys (Ctrl+C copies the dialog as text) and its Help button.
#pragma once

#include "platform/core/component.h"
#include "platform/forms/controltypes.h"

namespace qk {

class TCustomForm;

// Inside the library only: not exported from the shared library; the
// classes declared above are public ones.
#pragma GCC visibility push(hidden)

class TMessageForm : public TComponent {
  QK_CLASS(TMessageForm, TComponent)
public:
  // Owned by the dialog it serves, and freed with it.
  explicit TMessageForm(TCustomForm* messageForm);

  TCustomForm* MessageForm() const { return FMessageForm; }

  // Ctrl+C (no other modifier) beeps and puts the dialog's text on the
  // clipboard: its caption, its message and its button captions, between
  // dividing lines.
  void CustomKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  // Shows the dialog's help context from its help file, or from the
  // application's when it has none.
  void HelpButtonClick(TObject* Sender);

  // What Ctrl+C copies.
  String DialogText() const;

private:
  TCustomForm* FMessageForm;
};

#pragma GCC visibility pop

}  // namespace qk
