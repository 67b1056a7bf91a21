/*
 * Gives panels, radio groups, images and link labels their starting look and turns changes of
 * their state into Changed notices. The radio group and the image also listen to the list or
 * picture they own, so edits made directly through Items or Picture are reported too. While
 * loading, the radio group takes ItemIndex unchecked, and Loaded brings it into range.
 */
#include "platform/forms/extctrls.h"

#include "platform/core/published.h"
#include "platform/forms/controlprops_p.h"
#include "platform/forms/desktop.h"
#include "platform/forms/setfield_p.h"

#include <algorithm>

namespace qk {

QK_IMPLEMENT_CLASS(TPanel, controlprops::FaceColor(), controlprops::Caption(), controlprops::NoTabStop())
QK_IMPLEMENT_CLASS(TRadioGroup,
                   controlprops::FaceColor(),
                   controlprops::Caption(),
                   controlprops::NoTabStop(),
                   Prop(u"Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1),
                   Prop(u"ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex)
                       .Default(-1),
                   Prop(u"Items", &TRadioGroup::Items, &TRadioGroup::SetItems))

QK_IMPLEMENT_CLASS(TImage,
                   Prop(u"Center", &TImage::Center, &TImage::SetCenter).Default(false),
                   Prop(u"Proportional", &TImage::Proportional, &TImage::SetProportional)
                       .Default(false),
                   Prop(u"Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false))
QK_IMPLEMENT_CLASS(TLinkLabel, Prop(u"URL", &TLinkLabel::URL, &TLinkLabel::SetURL))

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
  SetColor(clBtnFace);
  SetTabStop(false);
}

TRadioGroup::TRadioGroup(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TStringList>()) {
  SetColor(clBtnFace);
  SetTabStop(false);
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

// With no items both bounds are -1, so the result is -1. With three items, 7 becomes 2.
int TRadioGroup::Clamped(int index) const { return std::clamp(index, -1, FItems->Count() - 1); }

void TRadioGroup::SetItemIndex(int value) {
  // The items may not be read yet, and clamping now could turn a stored 2 into -1.
  if (IsLoading()) {
    FItemIndex = value;
    return;
  }
  if (!SetField(FItemIndex, Clamped(value))) return;
  Changed(TControlChange::ItemIndex);
  Click();
}

void TRadioGroup::SetColumns(int value) {
  if (SetField(FColumns, std::clamp(value, 1, 16))) Changed(TControlChange::Columns);
}

void TRadioGroup::ItemsChanged() {
  Changed(TControlChange::Items);
  // Removing items can leave the index past the end: index 2 with two items left becomes 1, and an
  // emptied list gives -1. Unlike SetItemIndex this does not click the group.
  if (!IsLoading() && FItemIndex >= FItems->Count()) {
    FItemIndex = FItems->Count() - 1;
    Changed(TControlChange::ItemIndex);
  }
}

void TRadioGroup::Loaded() {
  inherited::Loaded();
  // Written straight to the field, so a correction made here sends no notice and no click.
  FItemIndex = Clamped(FItemIndex);
}

// ---- TImage

TImage::TImage(TComponent* owner) : TControl(owner), FPicture(std::make_unique<TPicture>()) {
  FPicture->OnChange = [this](TObject*) { Changed(TControlChange::Picture); };
}

// The three layout flags are reported as a Picture change, the same notice a new picture gives.
void TImage::SetCenter(bool value) {
  if (SetField(FCenter, value)) Changed(TControlChange::Picture);
}

void TImage::SetStretch(bool value) {
  if (SetField(FStretch, value)) Changed(TControlChange::Picture);
}

void TImage::SetProportional(bool value) {
  if (SetField(FProportional, value)) Changed(TControlChange::Picture);
}

// ---- TLinkLabel

TLinkLabel::TLinkLabel(TComponent* owner) : TLabel(owner) {
  Font()->SetColor(clBlue);
  Font()->SetStyle(TFontStyles{fsUnderline});
  SetCursor(crHandPoint);
}

void TLinkLabel::Click() {
  // A handler or an action replaces the opening: URL is then not used, even when set.
  if (OnClick || Action())
    TLabel::Click();
  else
    OpenDocument(FURL.empty() ? Caption() : FURL);
}

}  // namespace qk
