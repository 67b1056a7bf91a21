#include "platform/forms/formclasses.h"

#include "platform/core/classregistry.h"
#include "platform/forms/actnlist.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/frames.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/timer.h"

namespace qk {

void RegisterFormClasses() {
  RegisterClasses({
      TAction::StaticClass(),
      TActionList::StaticClass(),
      TButton::StaticClass(),
      TCheckBox::StaticClass(),
      TComboBox::StaticClass(),
      TDataModule::StaticClass(),
      TEdit::StaticClass(),
      TForm::StaticClass(),
      TFrame::StaticClass(),
      TGroupBox::StaticClass(),
      TImage::StaticClass(),
      TLabel::StaticClass(),
      TLinkLabel::StaticClass(),
      TListBox::StaticClass(),
      TMainMenu::StaticClass(),
      TMemo::StaticClass(),
      TMenuItem::StaticClass(),
      TOpenDialog::StaticClass(),
      TPanel::StaticClass(),
      TPopupMenu::StaticClass(),
      TProgressBar::StaticClass(),
      TRadioGroup::StaticClass(),
      TSaveDialog::StaticClass(),
      TTimer::StaticClass(),
  });
}

}  // namespace qk
