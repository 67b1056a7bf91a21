// A two-column grid of named values (Strings holds "Key=Value" lines): the
// keys are fixed labels, the values are edited as text, with an ellipsis
// button that runs OnEditButtonClick, or picked from a list.
#pragma once

#include "platform/core/stringlist.h"
#include "platform/forms/controls.h"

#include <memory>
#include <vector>

namespace qk {

// A value typed as text, typed with an ellipsis button beside it, or picked from a list.
QK_ENUM(TEditStyle, esSimple, esEllipsis, esPickList)

// How one row's value is edited.
struct TItemProp {
  TEditStyle EditStyle = esSimple;
  std::vector<String> PickList;  // the values of esPickList
  bool ReadOnly = false;         // shown, not edited
};

// The grid of a settings page: the program fills Strings and each row's ItemProps.
class TValueListEditor : public TWinControl {
  QK_CLASS(TValueListEditor, TWinControl)
public:
  explicit TValueListEditor(TComponent* owner);
  ~TValueListEditor() override;

  // Row i (from 1) is line i - 1; row 0 is the title row.
  TStrings* Strings() const { return FStrings.get(); }
  void SetStrings(TStrings* value) { FStrings->Assign(value); }
  // The captions of the key and value columns.
  TStrings* TitleCaptions() const { return FTitleCaptions.get(); }
  void SetTitleCaptions(TStrings* value) { FTitleCaptions->Assign(value); }
  // The columns' widths in pixels.
  int KeyColWidth() const { return FKeyColWidth; }
  void SetKeyColWidth(int value);
  int ValueColWidth() const { return FValueColWidth; }
  void SetValueColWidth(int value);

  // The number of rows, the title row included.
  int RowCount() const { return FStrings->Count() + 1; }
  // Column 0 is the key, 1 the value; row 0 the titles. EListError
  // "List index out of bounds (%d)" for a row outside the grid.
  String Cells(int column, int row) const;
  // Sets a row's value (the titles and keys are not edited here).
  void SetCells(int column, int row, const String& value);
  // The value of the first row keyed key (any letter case); empty when none.
  String Values(StringView key) const;

  // The edit style of a data row; rows keep theirs when the lines change.
  const TItemProp& ItemProps(int row) const;
  void SetItemProps(int row, TItemProp prop);

  // The row being edited (from 1).
  int Row() const { return FRow; }
  void SetRow(int value);  // EListError for a row outside the grid
  // The ellipsis of the current row was pressed.
  void EditButtonClick() { OnEditButtonClick(this); }

  TNotifyEvent OnEditButtonClick;  // see EditButtonClick

private:
  void CheckRow(int row) const;

  std::unique_ptr<TStringList> FStrings;
  std::unique_ptr<TStringList> FTitleCaptions;
  std::vector<TItemProp> FItemProps;  // by data row, grown on demand
  int FKeyColWidth = 150;
  int FValueColWidth = 150;
  int FRow = 1;
};

}  // namespace qk
