// The standard controls: labels, push buttons, edits, memos, check boxes and
// group boxes.
#pragma once

#include "platform/core/stringlist.h"
#include "platform/forms/controls.h"

#include <memory>

namespace qk {

// A text on a form (its Caption), which takes no focus.
class TLabel : public TControl {
  QK_CLASS(TLabel, TControl)
public:
  explicit TLabel(TComponent* owner);

  // The text's place across the label; left by default.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  // The text's place from top to bottom; the top by default.
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout value);
  // The parent shows through instead of the label's Color.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // The text breaks into lines at the label's width.
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  // The control that gets the focus for the label's accelerator (Alt and
  // the letter after "&" in the caption).
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* value);

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FTransparent = false;
  bool FWordWrap = false;
  TWinControl* FFocusControl = nullptr;
};

// A push button; its Caption is the text, a click its OnClick or action.
class TButton : public TWinControl {
  QK_CLASS(TButton, TWinControl)
public:
  explicit TButton(TComponent* owner);

  // Enter clicks the default button unless another button has the focus.
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  // Esc clicks the cancel button.
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value);
  // Clicking sets the form's ModalResult to this (ending a modal showing).
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }

  // Sets the form's ModalResult first.
  void Click() override;
  // Esc on the cancel button, Enter on the focused button or else the default one.
  bool DialogKey(Word key, TShiftState shift) override;

private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

// A one-line text box; its text is Text.
class TEdit : public TWinControl {
  QK_CLASS(TEdit, TWinControl)
public:
  explicit TEdit(TComponent* owner);

  // Shown instead of each character when not #0.
  Char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(Char value);
  // The most characters the user may type; 0 for no limit. Text set from
  // code is not cut.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int value);
  // The whole text is selected whenever the edit gets the focus (the
  // widget set reads it then).
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool value) { FAutoSelect = value; }

  // After every change of Text, typed or set from code (not while loading).
  TNotifyEvent OnChange;

protected:
  void TextChanged() override;

private:
  Char FPasswordChar = 0;
  int FMaxLength = 0;
  bool FAutoSelect = true;
};

// A text box of many lines.
class TMemo : public TWinControl {
  QK_CLASS(TMemo, TWinControl)
public:
  explicit TMemo(TComponent* owner);

  // The lines; Text is the lines joined by CR LF.
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* value) { FLines->Assign(value); }  // copies value
  // Long lines wrap at the edge (the lines themselves are not changed).
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  // The scroll bars shown (a scroll bar appears only when there is
  // something to scroll; a horizontal one only without word wrap).
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle value);

  void SetText(const String& value) override { FLines->SetText(value); }  // split into the lines

  // After every change of the lines (not while loading).
  TNotifyEvent OnChange;

protected:
  String GetText() const override { return FLines->Text(); }
  bool WantsReturn() const override { return true; }

private:
  std::unique_ptr<TStringList> FLines;
  bool FWordWrap = true;
  TScrollStyle FScrollBars = ssNone;
};

// A box the user checks or clears, with its Caption beside it.
class TCheckBox : public TWinControl {
  QK_CLASS(TCheckBox, TWinControl)
public:
  explicit TCheckBox(TComponent* owner);

  // A change clicks the box (OnClick or the action), except while loading
  // and while the action itself sets it.
  bool Checked() const { return FChecked; }
  void SetChecked(bool value);
  bool IsCheckedStored() const;  // not when the action gives Checked

protected:
  std::unique_ptr<TControlActionLink> CreateActionLink() override;
  void ActionChange(TBasicAction* sender, bool checkDefaults) override;

private:
  friend class TButtonActionLink;
  bool FChecked = false;
  bool FClicksDisabled = false;
};

// A check box's link also shows the action's Checked.
class TButtonActionLink : public TControlActionLink {
  QK_CLASS(TButtonActionLink, TControlActionLink)
public:
  explicit TButtonActionLink(TCheckBox* client) : TControlActionLink(client) {}

  bool IsCheckedLinked() const override;
  void SetChecked(bool value) override;

private:
  TCheckBox* CheckBox() const { return static_cast<TCheckBox*>(Client()); }
};

// A frame with a Caption around the controls inside it; no tab stop itself.
class TGroupBox : public TWinControl {
  QK_CLASS(TGroupBox, TWinControl)
public:
  explicit TGroupBox(TComponent* owner);
};

}  // namespace qk
