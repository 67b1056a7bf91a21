// Registration of the model classes of this layer with the class registry,
// so that form streams can create them by name.
#pragma once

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
#include "platform/forms/valedit.h"
#include "platform/forms/virtuallist.h"

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

using TFormClasses =
    TClassList<TAction, TActionList, TButton, TCheckBox, TComboBox, TDataModule, TEdit, TForm,
               TFrame, TGroupBox, TImage, TLabel, TLinkLabel, TListBox, TMainMenu, TMemo,
               TMenuItem, TOpenDialog, TPanel, TPopupMenu, TProgressBar, TRadioGroup, TSaveDialog,
               TTimer, TValueListEditor, TVirtualList>;

// Registers every class; doing it again does nothing.
void RegisterFormClasses();

}  // namespace qk

#pragma GCC visibility pop
