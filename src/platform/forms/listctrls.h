// Controls that show a list of strings and select one: list boxes and
// combo boxes.
#pragma once

#include "platform/core/stringlist.h"
#include "platform/forms/controls.h"

#include <memory>

namespace qk {

// What list boxes and combo boxes share: the items and the selection.
class TCustomListControl : public TWinControl {
  QK_CLASS(TCustomListControl, TWinControl)
public:
  explicit TCustomListControl(TComponent* owner);

  TStrings* Items() const { return FItems.get(); }  // the texts shown, in order; owned
  void SetItems(TStrings* value) { FItems->Assign(value); }  // copies value
  // The selected item; -1 for none. An index outside the items selects
  // none; while loading it is kept until loading ends.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);

  // The ItemIndex read from the stream, taken now that the items are there.
  void Loaded() override;

protected:
  // The selection changed (the combo box shows the item as its text).
  virtual void ItemIndexChanged() {}

private:
  void ItemsChanged();
  int Validated(int index) const;

  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
};

// A list of items, one of which the user selects.
class TListBox : public TCustomListControl {
  QK_CLASS(TListBox, TCustomListControl)
public:
  explicit TListBox(TComponent* owner) : TCustomListControl(owner) {}
};

// An editable combo box: Text is free, ItemIndex picks an item into it.
class TComboBox : public TCustomListControl {
  QK_CLASS(TComboBox, TCustomListControl)
public:
  explicit TComboBox(TComponent* owner) : TCustomListControl(owner) {}

  // The user picked the item at index from the list: it becomes the
  // selection and the text, then OnChange and OnSelect run.
  void Select(int index);

  // After every change of Text, typed, picked or set from code (not after
  // ItemIndex set from code).
  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;  // the user picked an item (Select)

protected:
  void TextChanged() override;
  void ItemIndexChanged() override;

private:
  bool FSyncing = false;
};

}  // namespace qk
