// Peers of the grids: the virtual list, a table view over a model that asks
// the list for the rows on screen only, and the value list editor.
#include "platform/forms/valedit.h"
#include "platform/forms/virtuallist.h"
#include "widgetset/qt/peertable.h"
#include "widgetset/qt/qtconvert.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace qk::qt {

namespace {

using C = TControlChange;

// Line breaks as Qt draws them on separate lines.
QString CellText(const String& text) {
  // The pair is replaced first: turning each '\r' into '\n' beforehand would make "\r\n" two
  // breaks instead of one.
  QString result = ToQString(text);
  result.replace(u"\r\n"_qs, u"\n"_qs);
  result.replace(u'\r', u'\n');
  return result;
}

// A column keeps its width unless its title would not fit: a translated
// title may be longer than the one the width was chosen for.
int WideEnoughForTitle(const QHeaderView& header, int section, int width) {
  // A column 60 wide whose title needs 85 becomes 85; one 120 wide stays at 120.
  return std::max(width, header.sectionSizeHint(section));
}

// Holds no rows of its own: counts, texts and titles are fetched from the list at each call. The
// view learns of a changed row count only through Reset.
class TVirtualListModel : public QAbstractTableModel {
public:
  explicit TVirtualListModel(TVirtualList& list) : FList(list) {}

  int rowCount(const QModelIndex& parent) const override {
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(FList.RootNodeCount());
  }
  int columnCount(const QModelIndex& parent) const override {
    // A list without columns still shows one; headerData then has no title for it and returns an
    // empty value.
    return parent.isValid() ? 0 : std::max(1, FList.Columns()->Count());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    QString text;
    CallModel(&FList, [&] { text = CellText(FList.GetText(index.row(), index.column())); });
    return text;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section >= FList.Columns()->Count()) return {};
    // The cast relies on the list's Columns holding TVirtualListColumn objects.
    return ToQString(static_cast<TVirtualListColumn*>(FList.Columns()->Items(section))->Text());
  }
  // The view drops its selection and current cell on a reset.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

private:
  TVirtualList& FList;
};

// Shows the list in a table view and gives rows their own heights only as they come on screen.
// Scrolling, a resized or newly shown viewport, new items, a new font and new bounds therefore all
// lead to MeasureVisibleRows. The peer owns the model as its QObject parent.
class TVirtualListPeer : public TQtControlPeer {
public:
  explicit TVirtualListPeer(TVirtualList& list)
      : TQtControlPeer(list, new QTableView), FList(list), FModel(new TVirtualListModel(list)) {
    FModel->setParent(this);
    auto view = View();
    view->setModel(FModel);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the grid for the next control.
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { MeasureVisibleRows(); });
    view->viewport()->installEventFilter(this);
  }

  void Changed(TControlChange change) override {
    switch (change) {
      case C::Items:
        FModel->Reset();
        // The default height goes in before the measuring, since it applies to the rows in general
        // and would undo heights already measured.
        View()->verticalHeader()->setDefaultSectionSize(FList.DefaultNodeHeight());
        MeasureVisibleRows();
        return;
      case C::Columns:
        ApplyColumns();
        return;
      case C::Bounds: case C::Font:
        ChangedCommon(change);
        MeasureVisibleRows();
        return;
      case C::Text: case C::Hint: case C::Color: case C::Cursor: case C::Enabled:
      case C::Visible: case C::Parent: case C::Align: case C::Constraints: case C::TabOrder:
      case C::PopupMenu: case C::ItemIndex: case C::Checked: case C::WordWrap:
      case C::Alignment: case C::Default: case C::PasswordChar: case C::MaxLength:
      case C::ScrollBars: case C::Picture: case C::Progress: case C::ActiveControl:
      case C::BorderStyle: case C::FormStyle: case C::WindowState: case C::Position:
      case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The viewport is a widget of its own, and its height decides how many rows are on screen.
    if (watched == View()->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
      MeasureVisibleRows();
    return TQtControlPeer::eventFilter(watched, event);
  }

private:
  QTableView* View() const { return static_cast<QTableView*>(Widget()); }

  void ApplyColumns() {
    auto view = View();
    auto header = view->horizontalHeader();
    // Without columns the count less one is -1, so the last section is held at 0, the one column
    // the model still reports.
    FModel->headerDataChanged(Qt::Horizontal, 0, std::max(0, FList.Columns()->Count() - 1));
    // The font is set before the widths, because WideEnoughForTitle measures the titles in it.
    header->setFont(ToQFont(*FList.HeaderFont()));
    header->setFixedHeight(FList.HeaderHeight());
    view->setShowGrid(FList.GridLines());
    view->setSelectionBehavior(FList.FullRowSelect() ? QAbstractItemView::SelectRows
                                                     : QAbstractItemView::SelectItems);
    // A header has a single minimum for all its sections, so the smallest one wins: 40, 25 and 60
    // give 25. The -1 means that no column has been seen, and the header then keeps its present
    // minimum.
    int minimum = -1;
    for (int i = 0; i < FList.Columns()->Count(); ++i) {
      auto column = static_cast<TVirtualListColumn*>(FList.Columns()->Items(i));
      header->resizeSection(i, WideEnoughForTitle(*header, i, column->Width()));
      minimum = minimum < 0 ? column->MinWidth() : std::min(minimum, column->MinWidth());
    }
    if (minimum >= 0) header->setMinimumSectionSize(minimum);
  }

  // The rows on screen get their own heights; the others are not asked.
  // Scrolled to the end, the last rows are the ones on screen, whatever
  // heights the rows above them get.
  void MeasureVisibleRows() {
    auto view = View();
    const int count = static_cast<int>(FList.RootNodeCount());
    if (count == 0) return;
    Report([&] {
      const int screen = view->viewport()->height();
      // rowAt gives -1 when no row lies at the top, hence the start at 0. In a viewport 100 high
      // with rows of 30 from row 12 on, y goes 30, 60, 90, 120, so rows 12 to 15 are measured.
      for (int row = std::max(0, view->rowAt(0)), y = 0; row < count && y <= screen; ++row)
        y += Measure(row);
      auto scrollBar = view->verticalScrollBar();
      // Tested after the first pass, whose new heights can change the scroll range. If setValue
      // moves the bar, valueChanged calls this method again; that comes to rest once the heights
      // agree with the list.
      if (scrollBar->maximum() > 0 && scrollBar->value() == scrollBar->maximum()) {
        for (int row = count - 1, y = 0; row >= 0 && y <= screen; --row) y += Measure(row);
        scrollBar->setValue(scrollBar->maximum());
      }
    });
  }

  // Sets a height only where it differs, so measuring the same rows again costs the view no new
  // layout.
  int Measure(int row) {
    const int height = FList.NodeHeight(row);
    if (View()->rowHeight(row) != height) View()->setRowHeight(row, height);
    return height;
  }

  TVirtualList& FList;
  TVirtualListModel* FModel;
};

// The ellipsis cell: the value as text with a button beside it.
class TEllipsisCell : public QWidget {
public:
  TEllipsisCell() : Edit(new QLineEdit), Button(new QToolButton) {
    auto layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Edit->setFrame(false);
    Button->setText(u"..."_qs);
    // Adding them to the layout makes the cell the parent of both widgets, so they are deleted
    // with it.
    layout->addWidget(Edit);
    layout->addWidget(Button);
  }
  QLineEdit* Edit;
  QToolButton* Button;
};

// Shows the editor as a table of keys and values, where a value is a plain item, a TEllipsisCell
// or a combo box as the row's EditStyle asks. The editor's row 0 holds the titles, so table row i
// is editor row i + 1 throughout. Changed carries the model into the table, mostly within a
// TApplyScope, and the table's signal handlers report to the model only while Applying() is false.
class TValueListEditorPeer : public TQtControlPeer {
public:
  explicit TValueListEditorPeer(TValueListEditor& editor)
      : TQtControlPeer(editor, new QTableWidget), FEditor(editor) {
    auto table = Table();
    table->setColumnCount(2);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setHighlightSections(false);
    // A value is edited as a text box is: on a click, or by typing into it.
    table->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Setting an item's text from ApplyValue raises this signal too; without the Applying() test a
    // refresh would be reported back as an edit.
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (!Applying() && item->column() == 1) ReportValue(item->row(), item->text());
    });
    // The row is -1 when the table is left without a current cell, and there is nothing to report
    // then.
    connect(table, &QTableWidget::currentCellChanged, this, [this](int row) {
      if (!Applying() && row >= 0) Report([&] { FEditor.SetRow(row + 1); });
    });
  }

  void Changed(TControlChange change) override {
    switch (change) {
      case C::Items:
        ApplyRows();
        return;
      case C::Columns: {
        TApplyScope scope(*this);
        auto table = Table();
        table->setHorizontalHeaderLabels({ToQString(FEditor.Cells(0, 0)), ToQString(FEditor.Cells(1, 0))});
        // Comes after the labels, since the column must be wide enough for the new title.
        ApplyKeyColumnWidth();
        return;
      }
      case C::ItemIndex: {
        TApplyScope scope(*this);
        // Editor row 3 is table row 2; column 1 makes the value the current cell rather than the
        // key.
        Table()->setCurrentCell(FEditor.Row() - 1, 1);
        return;
      }
      case C::Text: case C::Bounds: case C::Font: case C::Hint: case C::Color: case C::Cursor:
      case C::Enabled: case C::Visible: case C::Parent: case C::Align: case C::Constraints:
      case C::TabOrder: case C::PopupMenu: case C::Checked: case C::WordWrap:
      case C::Alignment: case C::Default: case C::PasswordChar: case C::MaxLength:
      case C::ScrollBars: case C::Picture: case C::Progress: case C::ActiveControl:
      case C::BorderStyle: case C::FormStyle: case C::WindowState: case C::Position:
      case C::ModalResult: case C::Menu:
        ChangedCommon(change);
        return;
    }
  }

protected:
  void ApplyFont() override {
    TQtControlPeer::ApplyFont();
    // Rows as high as a line of the grid's text, so that the rows the
    // design planned for fit; the editors inside are drawn as high.
    auto rows = Table()->verticalHeader();
    const int height = Table()->fontMetrics().height() + 6;
    rows->setMinimumSectionSize(height);
    rows->setDefaultSectionSize(height);
    // The keys' widths change with the font as well.
    ApplyKeyColumnWidth();
  }

private:
  QTableWidget* Table() const { return static_cast<QTableWidget*>(Widget()); }

  // The value column takes the width that the key column leaves; the key
  // column is as wide as the widest key or title needs, at least its own.
  void ApplyKeyColumnWidth() {
    auto table = Table();
    int width = WideEnoughForTitle(*table->horizontalHeader(), 0, FEditor.KeyColWidth());
    // Text is drawn inset by the focus margin on both sides, so its bare width would cut it short.
    // With a margin of 3 the padding is 2 * 3 + 8 = 14, and a key 70 wide asks for 84.
    const int padding = 2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 8;
    // Starts at 1 because the title in row 0 is already counted in width.
    for (int row = 1; row < FEditor.RowCount(); ++row)
      width = std::max(width, table->fontMetrics().horizontalAdvance(ToQString(FEditor.Cells(0, row))) + padding);
    table->horizontalHeader()->resizeSection(0, width);
  }

  // The way back to the model for all three kinds of value cell; table row 0 is written to editor
  // row 1.
  void ReportValue(int tableRow, const QString& text) {
    Report([&] { FEditor.SetCells(1, tableRow + 1, FromQString(text)); });
  }

  // Rows whose kind of editor is unchanged keep it (the user may be typing
  // in it); only their texts follow the model.
  void ApplyRows() {
    TApplyScope scope(*this);
    auto table = Table();
    // RowCount() includes the title row: 5 means four rows in the table.
    const int rows = FEditor.RowCount() - 1;
    if (table->rowCount() != rows) table->setRowCount(rows);
    // The -1 equals none of the styles handled below, so a row just added counts as changed.
    // Shrinking forgets the styles of the rows that go, and existing rows keep theirs.
    FStyles.resize(rows, TEditStyle(-1));
    for (int i = 0; i < rows; ++i) {
      const int row = i + 1;
      auto key = new QTableWidgetItem(ToQString(FEditor.Cells(0, row)));
      key->setFlags(key->flags() & ~Qt::ItemIsEditable);
      // The table takes ownership of the new item and deletes the one it replaces.
      table->setItem(i, 0, key);
      ApplyValue(i, FEditor.ItemProps(row), ToQString(FEditor.Cells(1, row)));
    }
    ApplyKeyColumnWidth();
  }

  void ApplyValue(int i, const TItemProp& prop, const QString& value) {
    auto table = Table();
    const bool rebuild = FStyles[i] != prop.EditStyle || prop.EditStyle == esPickList;
    FStyles[i] = prop.EditStyle;
    switch (prop.EditStyle) {
      case esSimple: {
        // A cell widget covers the item beneath it, so one left from another style has to go
        // before the text can be seen and edited.
        if (rebuild) table->removeCellWidget(i, 1);
        auto item = table->item(i, 1);
        if (!item) table->setItem(i, 1, item = new QTableWidgetItem);
        if (item->text() != value) item->setText(value);
        item->setFlags(prop.ReadOnly ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
        return;
      }
      case esEllipsis: {
        // Null both for a cell without a widget and for one holding a combo box; setCellWidget
        // then replaces whatever was there.
        auto cell = dynamic_cast<TEllipsisCell*>(table->cellWidget(i, 1));
        if (!cell) {
          cell = new TEllipsisCell;
          // The captured i stays right because setRowCount adds and removes rows at the end.
          // textEdited is raised by the user's typing and not by setText, so no Applying() test is
          // needed.
          connect(cell->Edit, &QLineEdit::textEdited, this, [this, i](const QString& text) { ReportValue(i, text); });
          connect(cell->Button, &QToolButton::clicked, this, [this, i] {
            Report([&] {
              // The row is selected first, since EditButtonClick is not told which row's button
              // was pressed.
              FEditor.SetRow(i + 1);
              FEditor.EditButtonClick();
            });
          });
          table->setCellWidget(i, 1, cell);
        }
        // setText would move the cursor to the end, so a value that merely comes back from the
        // user's own typing is not set again.
        if (cell->Edit->text() != value) cell->Edit->setText(value);
        cell->Edit->setReadOnly(prop.ReadOnly);
        return;
      }
      case esPickList: {
        auto combo = dynamic_cast<QComboBox*>(table->cellWidget(i, 1));
        if (!combo) {
          combo = new QComboBox;
          // textActivated is raised by the user's choice, not by the refilling below.
          connect(combo, &QComboBox::textActivated, this, [this, i](const QString& text) { ReportValue(i, text); });
          table->setCellWidget(i, 1, combo);
        }
        // Clearing and refilling change the current entry; the combo box sends no signals about it
        // until this case is left.
        QSignalBlocker blocker(combo);
        combo->clear();
        for (const auto& item : prop.PickList) combo->addItem(ToQString(item));
        // Only after the list is filled, as the value is looked up among its entries.
        combo->setCurrentText(value);
        combo->setEnabled(!prop.ReadOnly);
        return;
      }
    }
  }

  TValueListEditor& FEditor;
  // The style last applied to each table row, by table row; ApplyRows sizes it before ApplyValue
  // reads it.
  std::vector<TEditStyle> FStyles;
};

}  // namespace

void AddGridPeers(TPeerTable& table) {
  table.Add<TVirtualList, TVirtualListPeer>();
  table.Add<TValueListEditor, TValueListEditorPeer>();
}

}  // namespace qk::qt
