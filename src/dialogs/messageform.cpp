/*
 * Serves one message dialog without keeping references to its controls. Each time the text is
 * wanted, the label is looked up by its component name Message and the buttons by exact class, so
 * whoever builds the dialog must keep to that name and class.
 */
#include "dialogs/messageform_p.h"

#include "platform/core/format.h"
#include "platform/forms/application.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/desktop.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"

namespace qk {

QK_IMPLEMENT_CLASS(TMessageForm)

TMessageForm::TMessageForm(TCustomForm* messageForm) : TComponent(messageForm), FMessageForm(messageForm) {}

void TMessageForm::CustomKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  if (Key != u'C' || Shift != TShiftState{ssCtrl}) return;
  Beep();
  Clipboard()->SetAsText(DialogText());
}

String TMessageForm::DialogText() const {
  const String divider(27, u'-');
  String message;
  if (auto label = As<TControl>(FMessageForm->FindComponent(u"Message"))) message = label->Caption();
  // Push buttons only: a descendant class is some other kind of button.
  String buttons;
  // Each caption ends with a tab, so OK and Cancel give OK, tab, Cancel, tab.
  for (int i = 0; i < FMessageForm->ComponentCount(); ++i)
    if (auto component = FMessageForm->Components(i); component->ClassType() == TButton::StaticClass())
      buttons += static_cast<TButton*>(component)->Caption() + u'\t';
  return Format(u"%0:s\r\n%1:s\r\n%0:s\r\n%2:s\r\n%0:s\r\n%3:s\r\n%0:s",
                {divider, FMessageForm->Caption(), message, buttons});
}

void TMessageForm::HelpButtonClick(TObject* Sender) {
  auto application = Application();
  // The application's help file is put back however the help ends.
  struct THelpFileScope {
    TApplication* Application;
    String Saved;
    ~THelpFileScope() { Application->SetHelpFile(Saved); }
  } scope{application, application->HelpFile()};
  // HelpContext takes a context number and no file, so the dialog's own file must stand in the
  // application's for the length of that call.
  if (!FMessageForm->HelpFile().empty()) application->SetHelpFile(FMessageForm->HelpFile());
  application->HelpContext(FMessageForm->HelpContext());
}

}  // namespace qk
