// The grids on screen: the virtual list's view asks only for the rows it
// shows and gives them the heights the list measured; the value list
// editor's cells report what the user types, picks and clicks.
#include "qt_fixture.h"

#include "platform/forms/forms.h"
#include "platform/forms/valedit.h"
#include "platform/forms/virtuallist.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <set>

namespace qk::test {
namespace {

// Gives each test a sized form that is not shown yet. The tests create their controls with it as
// owner and parent, set them up, and then call Show themselves.
class GridPeers : public QtTest {
protected:
  void SetUp() override {
    QtTest::SetUp();
    Form.SetBounds(0, 0, 500, 400);
  }
  TForm Form{nullptr};
};

TEST_F(GridPeers, VirtualListViewAsksOnlyForTheRowsItShows) {
  auto list = new TVirtualList(&Form);
  list->SetBounds(0, 0, 480, 300);
  list->SetParent(&Form);
  list->SetDefaultNodeHeight(24);
  static_cast<TVirtualListColumn*>(list->Columns()->Add())->SetText(u"String ID:");
  static_cast<TVirtualListColumn*>(list->Columns()->Add())->SetText(u"Value");
  // A set, so a row asked for repeatedly, or for both columns, counts once: the limits below are
  // on different rows, not on calls.
  std::set<TVirtualNode> asked;
  list->OnGetText = [&](TObject*, TVirtualNode node, int, String& text) {
    asked.insert(node);
    text = node % 3 == 0 ? u"one\r\ntwo" : u"one";
  };
  // Marks every third row as multi-line. Only those take the measured height of 50, while the
  // others keep the default of 24, as rows 0 and 1 show below.
  list->OnInitNode = [](TObject*, TVirtualNode node, bool& multiLine) { multiLine = node % 3 == 0; };
  list->OnMeasureItem = [](TObject*, const TFont&, TVirtualNode, int& height) { height = 50; };
  list->SetRootNodeCount(1000000);
  Form.Show();
  auto view = WidgetOf<QTableView>(*list);
  ASSERT_NE(view, nullptr);
  QTest::qWait(50);
  EXPECT_EQ(view->model()->rowCount(), 1000000);
  EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), QString("Value"));
  EXPECT_EQ(view->rowHeight(0), 50);
  EXPECT_EQ(view->rowHeight(1), 24);
  // Three neighbouring rows take 50 + 24 + 24 = 98 pixels, so about nine fit into 300. The limit
  // of 30 leaves slack and still fails if the view walks through the million rows.
  EXPECT_LT(list->InitializedCount(), 30u);
  EXPECT_LT(asked.size(), 30u);
  // Row 3 is a multi-line one. The model's CR LF must reach Qt as a single line feed.
  EXPECT_EQ(view->model()->data(view->model()->index(3, 1)).toString(), QString("one\ntwo"));

  view->scrollToBottom();
  QTest::qWait(50);
  // 999999 is divisible by 3, so the last row is multi-line too, and it gets its height only once
  // scrolled into view.
  EXPECT_EQ(view->rowHeight(999999), 50);
  // Twice the first limit, for the rows at both ends. Jumping to the bottom must not initialize
  // those in between.
  EXPECT_LT(list->InitializedCount(), 60u);
  EXPECT_LT(asked.size(), 60u);
}

TEST_F(GridPeers, ValueListEditorCellsReportTheUsersValues) {
  auto editor = new TValueListEditor(&Form);
  editor->SetBounds(0, 0, 480, 200);
  editor->SetParent(&Form);
  // The text before "=" is the key, colon included, and the rest is the value, so the first two
  // rows start empty.
  editor->Strings()->SetText(u"File:=\r\nOwner:=\r\nUTF-8:=False\r\n");
  // The editor counts rows from 1 and Qt's table from 0: row 1 here is table row 0, and row 3 is
  // table row 2.
  editor->SetItemProps(1, {esEllipsis, {}, false});
  editor->SetItemProps(3, {esPickList, {u"False", u"True"}, false});
  int clickedRow = 0;
  editor->OnEditButtonClick = [&](TObject*) {
    // Row must already name the clicked row when the handler runs, since the handler stores the
    // value there.
    clickedRow = editor->Row();
    editor->SetCells(1, editor->Row(), u"/tmp/chosen.qkl");
  };
  Form.Show();
  auto table = WidgetOf<QTableWidget>(*editor);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->item(1, 0)->text(), QString("Owner:"));

  // Stands for a finished edit of a plain cell. Table row 1 is row 2 in Cells, which takes the
  // column first.
  table->item(1, 1)->setText("TfrmMain");
  EXPECT_EQ(editor->Cells(1, 2), u"TfrmMain");

  auto cell = table->cellWidget(0, 1);
  ASSERT_NE(cell, nullptr);
  auto edit = cell->findChild<QLineEdit*>();
  // The typed text must be in the model without Enter or a change of focus.
  QTest::keyClicks(edit, "a.qkl");
  EXPECT_EQ(editor->Cells(1, 1), u"a.qkl");
  QTest::mouseClick(cell->findChild<QToolButton*>(), Qt::LeftButton);
  EXPECT_EQ(clickedRow, 1);
  // The opposite direction: the value the handler set in the model has to show in the open edit
  // field.
  EXPECT_EQ(edit->text(), QString("/tmp/chosen.qkl"));

  auto combo = qobject_cast<QComboBox*>(table->cellWidget(2, 1));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), QString("False"));
  combo->setCurrentIndex(1);
  // Qt sends this signal only for a choice by the user, not for setCurrentIndex, so the test emits
  // it itself.
  emit combo->textActivated(combo->currentText());
  EXPECT_EQ(editor->Cells(1, 3), u"True");
}

// Translated titles and keys are longer than the English ones the widths
// were chosen for: a column grows to show its text whole, and keeps the
// model's width while the text fits.
TEST_F(GridPeers, ColumnsShowTheirWholeTitlesAndKeys) {
  auto list = new TVirtualList(&Form);
  list->SetBounds(0, 0, 480, 150);
  list->SetParent(&Form);
  // The first title is too long for the 60 pixels set below, while "ID" fits and so must keep
  // exactly 60.
  const char16_t* titles[] = {u"Идентификатор строки:", u"ID", u"Значение"};
  for (auto title : titles) {
    auto column = static_cast<TVirtualListColumn*>(list->Columns()->Add());
    column->SetText(title);
    column->SetWidth(60);
  }
  auto editor = new TValueListEditor(&Form);
  editor->SetBounds(0, 160, 300, 120);
  editor->SetParent(&Form);
  editor->SetKeyColWidth(80);
  // With the key column this makes 80 + 299 = 379 pixels in an editor 300 wide, so the value
  // column has to give way, all the more as the keys grow.
  editor->SetValueColWidth(299);
  editor->Strings()->SetText(u"Имя файла QKL:=\r\nИмя типа владельца:=\r\nНазвание языка:=\r\n"
                             u"Разделитель:=~!@#\r\nСохранить в UTF-8:=False\r\n");
  Form.Show();
  QTest::qWait(20);

  auto header = WidgetOf<QTableView>(*list)->horizontalHeader();
  EXPECT_GT(header->sectionSize(0), 60);
  EXPECT_GE(header->sectionSize(0), header->fontMetrics().horizontalAdvance(QString::fromUtf16(titles[0])));
  EXPECT_EQ(header->sectionSize(1), 60);

  // Every key whole, the value column in what is left: nothing to scroll
  // sideways, and the five rows the design planned fit its height.
  auto table = WidgetOf<QTableWidget>(*editor);
  // Strictly greater, because a column exactly as wide as its text leaves no room for the cell's
  // margins.
  for (int row = 0; row < table->rowCount(); ++row)
    EXPECT_GT(table->columnWidth(0), table->fontMetrics().horizontalAdvance(table->item(row, 0)->text()))
        << row;
  EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
  EXPECT_LE(table->columnWidth(0) + table->columnWidth(1), table->viewport()->width());
}

}  // namespace
}  // namespace qk::test
