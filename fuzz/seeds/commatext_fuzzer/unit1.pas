Àunit MainForm;

interface

uses
  SysUtils, Classes, Forms, Dialogs, qkComp;

implementation

{$R *.dfm}

procedure TfrmMain.btSaveClick(Sender: TObject);
begin
  if not FileExists(edFile.Text) then
    ShowMessage(qkLang_frmMain.GetTextOrDefault('IDS_12' (* 'File not found!' *)))
  else if MessageDlg(qkLang_frmMain.GetTextOrDefault('IDS_13'
      (* 'Overwrite the file?'
         'Its old content is lost.' *)), mtConfirmation, [mbYes, mbNo], 0) = mrYes then
    SaveFile(edFile.Text, qkLang_frmMain.GetText('IDS_14' (* 'Tab	and \backslash' *)));
  Caption := qkLang_frmMain.GetTextOrDefault('IDS_12' (* 'File not found.' *));
end;

end.
