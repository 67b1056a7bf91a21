/*
 * Presents a list of Key=Value lines as grid rows under a title row and lets the values be
 * changed. Grid row r is line r - 1, so cell access checks the row and then shifts it by one. Text
 * changes reach the control through the line list's change handler, while column widths, edit
 * styles and the current row notify it directly.
 */
#include "platform/forms/valedit.h"

#include "platform/core/errormessages.h"
#include "platform/core/published.h"
#include "platform/forms/setfield_p.h"

namespace qk {

QK_IMPLEMENT_CLASS(TValueListEditor,
                   Prop(u"Strings", &TValueListEditor::Strings, &TValueListEditor::SetStrings),
                   Prop(u"TitleCaptions", &TValueListEditor::TitleCaptions,
                        &TValueListEditor::SetTitleCaptions),
                   Prop(u"KeyColWidth", &TValueListEditor::KeyColWidth,
                        &TValueListEditor::SetKeyColWidth)
                       .Default(150),
                   Prop(u"ValueColWidth", &TValueListEditor::ValueColWidth,
                        &TValueListEditor::SetValueColWidth)
                       .Default(150),
                   Prop(u"OnEditButtonClick", &TValueListEditor::OnEditButtonClick))

TValueListEditor::TValueListEditor(TComponent* owner)
    : TWinControl(owner),
      FStrings(std::make_unique<TStringList>()),
      FTitleCaptions(std::make_unique<TStringList>()) {
  FTitleCaptions->Add(u"Key");
  FTitleCaptions->Add(u"Value");
  // A line changed through Strings is reported the same way as one written by SetCells, which
  // therefore does not notify by itself.
  FStrings->OnChange = [this](TObject*) { Changed(TControlChange::Items); };
  FTitleCaptions->OnChange = [this](TObject*) { Changed(TControlChange::Columns); };
}

TValueListEditor::~TValueListEditor() = default;

void TValueListEditor::SetKeyColWidth(int value) {
  if (SetField(FKeyColWidth, value)) Changed(TControlChange::Columns);
}

void TValueListEditor::SetValueColWidth(int value) {
  if (SetField(FValueColWidth, value)) Changed(TControlChange::Columns);
}

void TValueListEditor::CheckRow(int row) const {
  if (row < 0 || row >= RowCount()) throw EListError(ListIndexOutOfBoundsText(row));
}

String TValueListEditor::Cells(int column, int row) const {
  CheckRow(row);
  // The caption list can be edited to hold fewer than two entries; a missing title then reads as
  // empty.
  if (row == 0) return column < FTitleCaptions->Count() ? FTitleCaptions->Strings(column) : String();
  return column == 0 ? FStrings->Names(row - 1) : FStrings->ValueFromIndex(row - 1);
}

void TValueListEditor::SetCells(int column, int row, const String& value) {
  CheckRow(row);
  // An equal value returns early, so the line is not rewritten for it.
  if (row == 0 || column != 1 || Cells(1, row) == value) return;
  // Written whole: an empty value keeps its row (SetValueFromIndex would drop it).
  FStrings->SetStrings(row - 1, FStrings->Names(row - 1) + FStrings->NameValueSeparator() + value);
}

String TValueListEditor::Values(StringView key) const { return FStrings->Values(key); }

const TItemProp& TValueListEditor::ItemProps(int row) const {
  static const TItemProp Plain;
  return row >= 1 && row <= static_cast<int>(FItemProps.size()) ? FItemProps[row - 1] : Plain;
}

void TValueListEditor::SetItemProps(int row, TItemProp prop) {
  if (row < 1) throw EListError(ListIndexOutOfBoundsText(row));
  // Not bound to RowCount: styling row 5 first grows the list to 5 entries, rows 1 to 4 at the
  // default. Growing may move the entries, so a reference from ItemProps must not be kept across
  // this call.
  if (row > static_cast<int>(FItemProps.size())) FItemProps.resize(row);
  FItemProps[row - 1] = std::move(prop);
  Changed(TControlChange::Items);
}

void TValueListEditor::SetRow(int value) {
  CheckRow(value);
  if (SetField(FRow, value)) Changed(TControlChange::ItemIndex);
}

}  // namespace qk
