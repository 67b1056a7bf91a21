// Panels and radio groups.
#pragma once

#include "platform/core/stringlist.h"
#include "platform/forms/controls.h"

#include <memory>

namespace qk {

class TPanel : public TWinControl {
  QK_CLASS(TPanel, TWinControl)
public:
  explicit TPanel(TComponent* owner);
};

// A group box of radio buttons, one per item, laid out in Columns.
class TRadioGroup : public TWinControl {
  QK_CLASS(TRadioGroup, TWinControl)
public:
  explicit TRadioGroup(TComponent* owner);

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* value) { FItems->Assign(value); }
  // The checked button; -1 for none. Values outside -1..Count-1 are moved
  // to the nearest one. A change clicks the group (OnClick), except while
  // loading, when the value is kept until loading ends.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);
  // 1 to 16.
  int Columns() const { return FColumns; }
  void SetColumns(int value);

  void Loaded() override;

private:
  void ItemsChanged();
  int Clamped(int index) const;

  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FColumns = 1;
};

}  // namespace qk
