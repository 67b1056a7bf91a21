unit Encodings;

interface

implementation

procedure TfrmMain.FormShow(Sender: TObject);
begin
  Caption := qkLang1.GetTextOrDefault('IDS_1' (* 'Größe ändern' *));
  Label1.Caption := qkLang1.GetText('IDS_2' (* 'Preis: 5 €' *)); // the euro sign is no letter: not found
  Memo1.Text := qkLang1.GetTextOrDefault('IDS_3' (* 'Café au lait,'
                                                     'crème brûlée' *));
end;

end.
