// A list whose rows are not held by the control: it knows only how many
// there are (RootNodeCount) and asks its events for a row's cell texts and
// height when the row is about to be seen, so that a million results cost
// nothing until they are scrolled into view. A node is a row index.
#pragma once

#include "platform/core/collection.h"
#include "platform/forms/controls.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace qk {

using TVirtualNode = std::uint32_t;  // a row's index

// The text of a row's cell; CellText comes in as DefaultText.
QK_EVENT(TVListGetTextEvent, void(TObject * Sender, TVirtualNode Node, int Column, String& CellText))
// MultiLine asks for a height of the node's own (OnMeasureItem).
QK_EVENT(TVListInitNodeEvent, void(TObject * Sender, TVirtualNode Node, bool& MultiLine))
// Font is what the row is drawn with, for measuring; NodeHeight comes in as
// the default height.
QK_EVENT(TVListMeasureItemEvent, void(TObject * Sender, const TFont& Font, TVirtualNode Node, int& NodeHeight))

// A header column: its caption and widths in pixels.
class TVirtualListColumn : public TCollectionItem {
  QK_CLASS(TVirtualListColumn, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;

  const String& Text() const { return FText; }  // the header's caption
  void SetText(const String& value);
  int Width() const { return FWidth; }  // never below MinWidth; 50 for a new column
  void SetWidth(int value);
  int MinWidth() const { return FMinWidth; }  // 10 for a new column
  void SetMinWidth(int value);

  void Assign(const TPersistent* source) override;
  String DisplayName() const override { return FText; }

private:
  String FText;
  int FWidth = 50;
  int FMinWidth = 10;
};

// The control of lists too long to hold: the program sets RootNodeCount
// and answers OnGetText (and, for rows of their own height, OnInitNode and
// OnMeasureItem).
class TVirtualList : public TWinControl {
  QK_CLASS(TVirtualList, TWinControl)
public:
  explicit TVirtualList(TComponent* owner);
  ~TVirtualList() override;

  // The last column takes the width the others leave.
  TCollection* Columns() const { return FColumns.get(); }
  void SetColumns(TCollection* value) { FColumns->Assign(value); }
  // The header's font (bold in most lists) and height.
  TFont* HeaderFont() const { return FHeaderFont.get(); }
  void SetHeaderFont(TFont* value) { FHeaderFont->Assign(value); }
  int HeaderHeight() const { return FHeaderHeight; }
  void SetHeaderHeight(int value);
  // A row selects whole; lines between the cells.
  bool FullRowSelect() const { return FFullRowSelect; }
  void SetFullRowSelect(bool value);
  bool GridLines() const { return FGridLines; }
  void SetGridLines(bool value);
  // The height of a row that asks for none of its own.
  int DefaultNodeHeight() const { return FDefaultNodeHeight; }
  void SetDefaultNodeHeight(int value);
  // A cell's text when OnGetText leaves it.
  const String& DefaultText() const { return FDefaultText; }
  void SetDefaultText(const String& value);

  // The number of rows. Setting it forgets every row's initialisation and
  // height: the rows are asked again when next seen.
  TVirtualNode RootNodeCount() const { return FRootNodeCount; }
  void SetRootNodeCount(TVirtualNode value);

  // What a view asks of a row (the node must be below RootNodeCount): its
  // cell text, and its height, which initialises the node on first sight
  // (OnInitNode) and measures a multi-line one once (OnMeasureItem).
  String GetText(TVirtualNode node, int column);
  using TWinControl::GetText;  // the control's own text stays reachable
  int NodeHeight(TVirtualNode node);
  bool IsMultiLine(TVirtualNode node);  // what OnInitNode said of the row
  // The nodes initialised so far: those that were seen, not all of them.
  std::size_t InitializedCount() const { return FHeights.size(); }

  TVListGetTextEvent OnGetText;          // a cell's text
  TVListInitNodeEvent OnInitNode;        // a row seen for the first time: is it multi-line?
  TVListMeasureItemEvent OnMeasureItem;  // a multi-line row's height, asked once

private:
  class TColumns;
  friend class TColumns;
  // -1: initialised, not multi-line; otherwise the measured height.
  int& InitNode(TVirtualNode node);
  void CheckNode(TVirtualNode node) const;

  std::unique_ptr<TCollection> FColumns;
  std::unique_ptr<TFont> FHeaderFont;
  int FHeaderHeight = 23;
  bool FFullRowSelect = false;
  bool FGridLines = false;
  int FDefaultNodeHeight = 18;
  String FDefaultText;
  TVirtualNode FRootNodeCount = 0;
  std::unordered_map<TVirtualNode, int> FHeights;
};

}  // namespace qk
