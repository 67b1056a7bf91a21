/*
 * Registers the published properties of the standard controls and implements what lies behind
 * them. The setters store through SetField and go on to Changed only for a new value, so setting
 * the same value again does nothing. Edits and memos report new text through OnChange, which stays
 * quiet while they load. A check box treats a new state as a click, except while loading or while
 * FClicksDisabled marks the state as copied from its action.
 */
#include "platform/forms/stdctrls.h"

#include "platform/forms/controlprops_p.h"
#include "platform/forms/forms.h"
#include "platform/forms/setfield_p.h"

namespace qk {

QK_IMPLEMENT_CLASS(TLabel,
                   controlprops::FaceColor(),
                   controlprops::Caption(),
                   Prop(u"Alignment", &TLabel::Alignment, &TLabel::SetAlignment)
                       .Default(taLeftJustify),
                   Prop(u"FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl),
                   Prop(u"Layout", &TLabel::Layout, &TLabel::SetLayout).Default(tlTop),
                   Prop(u"Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
                       .Default(false),
                   Prop(u"WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false))
QK_IMPLEMENT_CLASS(TButton,
                   controlprops::FaceColor(),
                   Prop(u"Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false),
                   controlprops::Caption(),
                   Prop(u"Default", &TButton::Default, &TButton::SetDefault).Default(false),
                   Prop(u"ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
                       .Default(mrNone))
QK_IMPLEMENT_CLASS(TEdit,
                   Prop(u"AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect).Default(true),
                   Prop(u"MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).Default(0),
                   Prop(u"PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar)
                       .Default(Char(0)),
                   controlprops::Text(),
                   Prop(u"OnChange", &TEdit::OnChange))
QK_IMPLEMENT_CLASS(TMemo,
                   Prop(u"Lines", &TMemo::Lines, &TMemo::SetLines),
                   Prop(u"ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars)
                       .Default(ssNone),
                   Prop(u"WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).Default(true),
                   Prop(u"OnChange", &TMemo::OnChange))
QK_IMPLEMENT_CLASS(TCheckBox,
                   controlprops::FaceColor(),
                   controlprops::Caption(),
                   Prop(u"Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
                       .Default(false)
                       .Stored(&TCheckBox::IsCheckedStored))
QK_IMPLEMENT_CLASS(TButtonActionLink)
QK_IMPLEMENT_CLASS(TGroupBox, controlprops::FaceColor(), controlprops::Caption(), controlprops::NoTabStop())

// ---- TLabel

TLabel::TLabel(TComponent* owner) : TControl(owner) { SetColor(clBtnFace); }

void TLabel::SetAlignment(TAlignment value) {
  if (SetField(FAlignment, value)) Changed(TControlChange::Alignment);
}

void TLabel::SetLayout(TTextLayout value) {
  // Sent under the Alignment kind, as for SetTransparent, so a peer cannot tell from the kind
  // which of the three values is new.
  if (SetField(FLayout, value)) Changed(TControlChange::Alignment);
}

void TLabel::SetTransparent(bool value) {
  if (SetField(FTransparent, value)) Changed(TControlChange::Alignment);
}

void TLabel::SetWordWrap(bool value) {
  if (SetField(FWordWrap, value)) Changed(TControlChange::WordWrap);
}

void TLabel::SetFocusControl(TWinControl* value) {
  if (!SetField(FFocusControl, value)) return;
  // Asks to be told when the control goes, since the label holds a plain pointer. Notification
  // then clears it through this same setter.
  if (value) value->FreeNotification(this);
  // With a control to focus, the caption's accelerator is one.
  Changed(TControlChange::Text);
}

void TLabel::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // A notice about a control that was replaced earlier fails the comparison and leaves the present
  // one alone.
  if (operation == opRemove && component == FFocusControl) SetFocusControl(nullptr);
}

// ---- TButton

TButton::TButton(TComponent* owner) : TWinControl(owner) { SetColor(clBtnFace); }

void TButton::SetDefault(bool value) {
  if (SetField(FDefault, value)) Changed(TControlChange::Default);
}

void TButton::SetCancel(bool value) {
  if (SetField(FCancel, value)) Changed(TControlChange::Default);
}

void TButton::Click() {
  // Set before the inherited click, so code run by that click finds the result in place and can
  // still replace it. It is passed on even when it is mrNone, which overwrites an earlier result.
  if (auto form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TWinControl::Click();
}

bool TButton::DialogKey(Word key, TShiftState shift) {
  if (!shift.Empty() || !CanFocus()) return false;
  bool take = false;
  if (key == vkEscape) {
    take = FCancel;
  } else if (key == vkReturn) {
    // A focused button answers Enter itself; otherwise the default one does.
    auto focused = GetParentForm(this)->ActiveControl();
    // With the focus in an edit, Enter goes to the button with Default set. With the focus on
    // another button, the default one declines and the focused one takes the key.
    take = focused == this || (FDefault && !As<TButton>(focused));
  }
  if (take) Click();
  return take;
}

// ---- TEdit

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {}

void TEdit::SetPasswordChar(Char value) {
  if (SetField(FPasswordChar, value)) Changed(TControlChange::PasswordChar);
}

void TEdit::SetMaxLength(int value) {
  if (SetField(FMaxLength, value)) Changed(TControlChange::MaxLength);
}

void TEdit::TextChanged() {
  if (!IsLoading()) OnChange(this);
}

// ---- TMemo

TMemo::TMemo(TComponent* owner) : TWinControl(owner), FLines(std::make_unique<TStringList>()) {
  FLines->OnChange = [this](TObject*) {
    // The change is passed on even while loading; only the event is held back. It goes first, so a
    // handler runs after Changed.
    Changed(TControlChange::Items);
    if (!IsLoading()) OnChange(this);
  };
}

void TMemo::SetWordWrap(bool value) {
  if (SetField(FWordWrap, value)) Changed(TControlChange::WordWrap);
}

void TMemo::SetScrollBars(TScrollStyle value) {
  if (SetField(FScrollBars, value)) Changed(TControlChange::ScrollBars);
}

// ---- TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) { SetColor(clBtnFace); }

void TCheckBox::SetChecked(bool value) {
  if (!SetField(FChecked, value)) return;
  Changed(TControlChange::Checked);
  // Runs for a change made by code as well as by the user. The new state is stored by then, so a
  // handler reads the new value.
  if (!FClicksDisabled && !IsLoading()) Click();
}

bool TCheckBox::IsCheckedStored() const {
  return !ActionLink() || !ActionLink()->IsCheckedLinked();
}

std::unique_ptr<TControlActionLink> TCheckBox::CreateActionLink() {
  return std::make_unique<TButtonActionLink>(this);
}

void TCheckBox::ActionChange(TBasicAction* sender, bool checkDefaults) {
  TWinControl::ActionChange(sender, checkDefaults);
  auto action = As<TCustomAction>(sender);
  // While defaults are checked, a box already checked keeps its state: checked box, unchecked
  // action, and it stays checked. An unchecked box takes the action's state.
  if (!action || (checkDefaults && FChecked)) return;
  // The action's state is shown, not clicked again.
  FClicksDisabled = true;
  SetChecked(action->Checked());
  FClicksDisabled = false;
}

bool TButtonActionLink::IsCheckedLinked() const {
  auto action = As<TCustomAction>(Action());
  // Equal states mean linked. Once the box is set apart from its action, IsCheckedStored returns
  // true and SetChecked below ignores the action.
  return TControlActionLink::IsCheckedLinked() && CheckBox()->Checked() == action->Checked();
}

void TButtonActionLink::SetChecked(bool value) {
  // The test reads the action's current state, so the action must call this before storing its new
  // value. Going from false to true, a false box still matches a false action and follows; had the
  // action stored true first, the box would be skipped.
  if (!IsCheckedLinked()) return;
  auto box = CheckBox();
  box->FClicksDisabled = true;
  box->SetChecked(value);
  box->FClicksDisabled = false;
}

// ---- TGroupBox

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
  SetColor(clBtnFace);
  // Only a starting value: a later SetTabStop can put the group box back into the tab order.
  SetTabStop(false);
}

}  // namespace qk
