unit OrdersMain;

{ The order window of a small shop program, localized with a translation
  container: every message is looked up by its string ID, the English text
  left behind in a comment. }

interface

uses
  SysUtils, Classes, Forms, Dialogs, qkComp;

implementation

{$R *.dfm}

procedure TfrmOrders.FormShow(Sender: TObject);
begin
  Caption := qkLang_frmOrders.GetTextOrDefault('IDS_Title' (* 'Orders' *));
  lbStatus.Caption := qkLang_frmOrders.GetTextOrDefault('IDS_Ready' (* 'Ready' *));
end;

procedure TfrmOrders.btNewClick(Sender: TObject);
begin
  if FModified and (MessageDlg(qkLang_frmOrders.GetTextOrDefault('IDS_SaveFirst'
      (* 'The order has changed.'
         'Save it before starting a new one?' *)), mtConfirmation, [mbYes, mbNo], 0) = mrYes) then
    SaveOrder;
  NewOrder;
  lbStatus.Caption := qkLang_frmOrders.GetTextOrDefault('IDS_NewOrder' (* 'New order' *));
end;

procedure TfrmOrders.btSaveClick(Sender: TObject);
begin
  if edCustomer.Text = '' then
  begin
    ShowMessage(qkLang_frmOrders.GetTextOrDefault('IDS_NoCustomer' (* 'Please enter the customer.' *)));
    Exit;
  end;
  if FItems.Count = 0 then
  begin
    ShowMessage(qkLang_frmOrders.GetTextOrDefault('IDS_NoItems' (* 'The order has no items.' *)));
    Exit;
  end;
  SaveOrder;
  lbStatus.Caption := qkLang_frmOrders.GetTextOrDefault('IDS_Saved' (* 'Order saved' *));
end;

procedure TfrmOrders.btDeleteClick(Sender: TObject);
begin
  if MessageDlg(qkLang_frmOrders.GetTextOrDefault('IDS_DeleteItem' (* 'Delete the selected item?' *)),
      mtConfirmation, [mbYes, mbNo], 0) = mrYes then
    DeleteItem(lvItems.ItemIndex);
end;

procedure TfrmOrders.UpdateTotals;
begin
  lbItems.Caption := Format(qkLang_frmOrders.GetTextOrDefault('IDS_ItemCount' (* 'Items: %d' *)), [FItems.Count]);
  lbTotal.Caption := Format(qkLang_frmOrders.GetTextOrDefault('IDS_Total' (* 'Total: %s' *)), [FormatTotal]);
  lbTax.Caption := Format(qkLang_frmOrders.GetTextOrDefault('IDS_Tax' (* 'Tax included: %s' *)), [FormatTax]);
end;

procedure TfrmOrders.btPrintClick(Sender: TObject);
begin
  if not PrinterReady then
    MessageDlg(qkLang_frmOrders.GetTextOrDefault('IDS_NoPrinter' (* 'No printer is ready.' *)),
      mtError, [mbOK], 0)
  else
    PrintOrder(qkLang_frmOrders.GetTextOrDefault('IDS_PrintTitle' (* 'Order confirmation' *)));
end;

procedure TfrmOrders.FormCloseQuery(Sender: TObject; var CanClose: Boolean);
begin
  CanClose := not FModified or (MessageDlg(qkLang_frmOrders.GetTextOrDefault('IDS_Discard'
    (* 'Discard the changes to this order?' *)), mtWarning, [mbYes, mbNo], 0) = mrYes);
end;

procedure TfrmOrders.edDiscountExit(Sender: TObject);
begin
  if StrToIntDef(edDiscount.Text, -1) < 0 then
    ShowMessage(qkLang_frmOrders.GetText('IDS_BadDiscount' (* 'The discount must be a whole number.' *)));
end;

procedure TfrmOrders.tmAutoSaveTimer(Sender: TObject);
begin
  SaveOrder;
  lbStatus.Caption := qkLang_frmOrders.GetTextOrDefault('IDS_AutoSaved' (* 'Saved automatically' *));
end;

procedure TfrmOrders.acExportExecute(Sender: TObject);
begin
  if sdExport.Execute then
  begin
    ExportOrders(sdExport.FileName);
    ShowMessage(qkLang_frmOrders.GetTextOrDefault('IDS_Exported' (* 'The orders were exported.' *)));
  end;
end;

procedure TfrmOrders.acFindExecute(Sender: TObject);
begin
  if not FindOrder(edFind.Text) then
    ShowMessage(qkLang_frmOrders.GetTextOrDefault('IDS_NotFound' (* 'No order matches the search.' *)));
end;

procedure TfrmOrders.acArchiveExecute(Sender: TObject);
begin
  if MessageDlg(qkLang_frmOrders.GetTextOrDefault('IDS_Archive'
      (* 'Move every closed order to the archive?'
         'Archived orders can still be searched.' *)), mtConfirmation, [mbYes, mbNo], 0) = mrYes then
    ArchiveClosedOrders;
end;

procedure TfrmOrders.acCustomersExecute(Sender: TObject);
begin
  lbStatus.Caption := qkLang_frmOrders.GetTextOrDefault('IDS_Customers' (* 'Customers' *));
end;

procedure TfrmOrders.acPaidExecute(Sender: TObject);
begin
  MarkPaid;
  lbStatus.Caption := qkLang_frmOrders.GetTextOrDefault('IDS_Paid' (* 'Marked as paid' *));
end;

procedure TfrmOrders.acShipExecute(Sender: TObject);
begin
  MarkShipped;
  lbStatus.Caption := qkLang_frmOrders.GetTextOrDefault('IDS_Shipped' (* 'Marked as shipped' *));
end;

end.
