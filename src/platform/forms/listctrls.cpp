/*
 * Keeps a list of strings and a selected index in step, and for the combo box the text as well.
 * Edits to the list arrive through its OnChange and re-check the index, while new indexes go
 * through SetItemIndex, which reports them and calls ItemIndexChanged. In the combo box that hook
 * writes the text and TextChanged looks up the index; FSyncing keeps the two from answering each
 * other.
 */
#include "platform/forms/listctrls.h"

#include "platform/core/published.h"
#include "platform/forms/controlprops_p.h"

namespace qk {

QK_IMPLEMENT_CLASS(TCustomListControl)
QK_IMPLEMENT_CLASS(TListBox,
                   Prop(u"Items", &TListBox::Items, &TListBox::SetItems),
                   Prop(u"ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex).Default(-1))
QK_IMPLEMENT_CLASS(TComboBox,
                   Prop(u"Items", &TComboBox::Items, &TComboBox::SetItems),
                   Prop(u"ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex)
                       .Default(-1),
                   controlprops::Text(),
                   Prop(u"OnChange", &TComboBox::OnChange),
                   Prop(u"OnSelect", &TComboBox::OnSelect))

// ---- TCustomListControl

TCustomListControl::TCustomListControl(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TStringList>()) {
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

int TCustomListControl::Validated(int index) const {
  return index >= 0 && index < FItems->Count() ? index : -1;
}

void TCustomListControl::SetItemIndex(int value) {
  // While loading, the index may arrive before the items, so it is kept unchecked for Loaded.
  // Otherwise, with 3 items, both 3 and -5 become -1.
  if (!IsLoading()) value = Validated(value);
  if (value == FItemIndex) return;
  FItemIndex = value;
  if (IsLoading()) return;
  Changed(TControlChange::ItemIndex);
  ItemIndexChanged();
}

void TCustomListControl::ItemsChanged() {
  Changed(TControlChange::Items);
  // The selection survives a change that keeps its index (the lines
  // replaced in one go), as the list control keeps its selected row.
  if (!IsLoading()) SetItemIndex(FItemIndex);
}

void TCustomListControl::Loaded() {
  inherited::Loaded();
  int index = FItemIndex;
  // Without this reset SetItemIndex would see no difference and return before validating and
  // reporting the loaded index.
  FItemIndex = -1;
  SetItemIndex(index);
}

// ---- TComboBox

void TComboBox::Select(int index) {
  SetItemIndex(index);
  // Both events also run when the item picked was already selected and SetItemIndex changed
  // nothing.
  OnChange(this);
  OnSelect(this);
}

void TComboBox::TextChanged() {
  if (FSyncing || IsLoading()) return;
  // Typed or set text selects the item that equals it, if any.
  int match = -1;
  // The first match wins: with items a, b, b the text b selects 1.
  for (int i = 0; i < Items()->Count() && match < 0; ++i)
    if (Items()->Strings(i) == Text()) match = i;
  FSyncing = true;
  SetItemIndex(match);
  FSyncing = false;
  OnChange(this);
}

void TComboBox::ItemIndexChanged() {
  if (FSyncing) return;
  FSyncing = true;
  SetText(ItemIndex() >= 0 ? Items()->Strings(ItemIndex()) : String());
  FSyncing = false;
}

}  // namespace qk
