!GetTextOrDefault
GetTextW
GetText#include <vcl.h>
#include "MainForm.h"

void __fastcall TfrmMain::btSaveClick(TObject *Sender)
{
    if (!FileExists(edFile->Text))
        ShowMessage(qkLang_frmMain->GetTextOrDefault("IDS_12" /* "File not found!" */));
    Caption = qkLang_frmMain->GetTextW("IDS_15" /* "Say \"hi\"" */);
    Hint = qkLang_frmMain->GetTextW("IDS_16" (* 'Pascal style is not C++' *));
}
