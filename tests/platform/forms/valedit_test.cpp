// The value list editor: rows of "Key=Value" lines under a title row, each
// row with its own way of editing.
#include "platform/core/exceptions.h"
#include "platform/forms/valedit.h"

#include <gtest/gtest.h>

namespace qk::test {
namespace {

// Each test gets a new editor holding two "Key=Value" lines and two titles. Row 0 shows the titles
// and row n shows line n - 1 of Strings, so two lines make three rows; column 0 is the key and
// column 1 the value. Edits to a value cell go back into Strings, while the edit style belongs to
// the row.
class ValueListEditor : public ::testing::Test {
protected:
  void SetUp() override {
    Editor.Strings()->SetText(u"QKL file name:=\r\nDelimiter:=~!@#\r\n");
    Editor.TitleCaptions()->SetText(u"Option:\r\nValue:\r\n");
  }
  TValueListEditor Editor{nullptr};
};

TEST_F(ValueListEditor, CellsAreTheTitlesKeysAndValues) {
  EXPECT_EQ(Editor.RowCount(), 3);
  EXPECT_EQ(Editor.Cells(0, 0), u"Option:");
  EXPECT_EQ(Editor.Cells(1, 0), u"Value:");
  EXPECT_EQ(Editor.Cells(0, 2), u"Delimiter:");
  EXPECT_EQ(Editor.Cells(1, 2), u"~!@#");
  // The key is stored as "Delimiter:", so the lookup ignores case.
  EXPECT_EQ(Editor.Values(u"delimiter:"), u"~!@#");
  EXPECT_THROW(Editor.Cells(1, 3), EListError);
  EXPECT_THROW(Editor.Cells(1, -1), EListError);
}

TEST_F(ValueListEditor, EditingAValueKeepsItsRowAndKey) {
  Editor.SetCells(1, 1, u"/tmp/out.qkl");
  // An empty value leaves "Delimiter:=" in place: the line is not removed, so later rows would not
  // move up.
  Editor.SetCells(1, 2, u"");
  EXPECT_EQ(Editor.Strings()->Text(), u"QKL file name:=/tmp/out.qkl\r\nDelimiter:=\r\n");
  // Titles and keys are not edited through the cells.
  Editor.SetCells(0, 1, u"Other:");
  Editor.SetCells(1, 0, u"Other:");
  EXPECT_EQ(Editor.Cells(0, 1), u"QKL file name:");
  EXPECT_EQ(Editor.Cells(1, 0), u"Value:");
}

TEST_F(ValueListEditor, RowsKeepTheirEditStyleAndTheButtonReportsTheRow) {
  EXPECT_EQ(Editor.ItemProps(1).EditStyle, esSimple);
  Editor.SetItemProps(2, {esPickList, {u"False", u"True"}, false});
  EXPECT_EQ(Editor.ItemProps(2).PickList.size(), 2u);
  EXPECT_EQ(Editor.ItemProps(1).EditStyle, esSimple);
  Editor.Strings()->SetText(u"A=1\r\nB=2\r\n");
  // The style stays with the row number even though row 2 now holds another key.
  EXPECT_EQ(Editor.ItemProps(2).EditStyle, esPickList);
  EXPECT_THROW(Editor.SetItemProps(0, {}), EListError);

  int row = 0;
  Editor.OnEditButtonClick = [&](TObject* sender) { row = static_cast<TValueListEditor*>(sender)->Row(); };
  // The handler is told only the sender and asks it for Row(), so the row must be set before the
  // button is clicked.
  Editor.SetRow(2);
  Editor.EditButtonClick();
  EXPECT_EQ(row, 2);
  EXPECT_THROW(Editor.SetRow(3), EListError);
}

}  // namespace
}  // namespace qk::test
