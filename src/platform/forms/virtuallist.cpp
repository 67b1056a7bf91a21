/*
 * Answers a view's questions about rows that are not stored. Cell texts come from an event on each
 * request, while heights are settled once per row and kept in a map that fills as rows are asked
 * for. Changing the row count or the default height empties that map, so the rows are initialised
 * again on the next request. Header and column changes are reported to the control separately from
 * row changes.
 */
#include "platform/forms/virtuallist.h"

#include "platform/core/errormessages.h"
#include "platform/core/published.h"
#include "platform/forms/setfield_p.h"

namespace qk {

// Tells the list when a column changes, so that its peer shows it.
class TVirtualList::TColumns : public TOwnedCollection {
public:
  explicit TColumns(TVirtualList* list)
      : TOwnedCollection(list, TVirtualListColumn::StaticClass()), FList(list) {}

protected:
  void Update(TCollectionItem*) override { FList->Changed(TControlChange::Columns); }

private:
  TVirtualList* FList;
};

QK_IMPLEMENT_CLASS(TVirtualListColumn,
                   Prop(u"Text", &TVirtualListColumn::Text, &TVirtualListColumn::SetText),
                   Prop(u"Width", &TVirtualListColumn::Width, &TVirtualListColumn::SetWidth)
                       .Default(50),
                   Prop(u"MinWidth", &TVirtualListColumn::MinWidth, &TVirtualListColumn::SetMinWidth)
                       .Default(10))
QK_IMPLEMENT_CLASS(TVirtualList,
                   Prop(u"Columns", &TVirtualList::Columns, &TVirtualList::SetColumns),
                   Prop(u"HeaderFont", &TVirtualList::HeaderFont, &TVirtualList::SetHeaderFont),
                   Prop(u"HeaderHeight", &TVirtualList::HeaderHeight, &TVirtualList::SetHeaderHeight)
                       .Default(23),
                   Prop(u"FullRowSelect", &TVirtualList::FullRowSelect,
                        &TVirtualList::SetFullRowSelect)
                       .Default(false),
                   Prop(u"GridLines", &TVirtualList::GridLines, &TVirtualList::SetGridLines)
                       .Default(false),
                   Prop(u"DefaultNodeHeight", &TVirtualList::DefaultNodeHeight,
                        &TVirtualList::SetDefaultNodeHeight)
                       .Default(18),
                   Prop(u"DefaultText", &TVirtualList::DefaultText, &TVirtualList::SetDefaultText),
                   Prop(u"OnGetText", &TVirtualList::OnGetText),
                   Prop(u"OnInitNode", &TVirtualList::OnInitNode),
                   Prop(u"OnMeasureItem", &TVirtualList::OnMeasureItem))

// ---- TVirtualListColumn

void TVirtualListColumn::SetText(const String& value) {
  if (SetField(FText, value)) Changed(false);
}

void TVirtualListColumn::SetWidth(int value) {
  // Raised to the minimum before the comparison: with a minimum of 10, asking for 4 stores 10, and
  // nothing is reported if the width was 10 already.
  if (SetField(FWidth, std::max(value, FMinWidth))) Changed(false);
}

void TVirtualListColumn::SetMinWidth(int value) {
  if (!SetField(FMinWidth, std::max(value, 0))) return;
  // Keeps the width at or above the minimum: with width 50, a new minimum of 80 makes both 80,
  // reported once by the call below.
  if (FWidth < FMinWidth) FWidth = FMinWidth;
  Changed(false);
}

void TVirtualListColumn::Assign(const TPersistent* source) {
  auto column = As<TVirtualListColumn>(source);
  if (!column) return inherited::Assign(source);
  // The fields are copied directly, since SetWidth would hold the new width against whichever
  // minimum is set at that moment, and each setter would notify on its own.
  FText = column->FText;
  FMinWidth = column->FMinWidth;
  FWidth = column->FWidth;
  Changed(false);
}

// ---- TVirtualList

TVirtualList::TVirtualList(TComponent* owner)
    : TWinControl(owner),
      FColumns(std::make_unique<TColumns>(this)),
      FHeaderFont(std::make_unique<TFont>()) {
  FHeaderFont->OnChange = [this](TObject*) { Changed(TControlChange::Columns); };
}

// The peer's view asks the list for its rows until the peer goes: it goes
// while the list is still whole.
TVirtualList::~TVirtualList() { SetPeer(nullptr); }

void TVirtualList::SetHeaderHeight(int value) {
  if (SetField(FHeaderHeight, value)) Changed(TControlChange::Columns);
}

void TVirtualList::SetFullRowSelect(bool value) {
  if (SetField(FFullRowSelect, value)) Changed(TControlChange::Columns);
}

void TVirtualList::SetGridLines(bool value) {
  if (SetField(FGridLines, value)) Changed(TControlChange::Columns);
}

void TVirtualList::SetDefaultNodeHeight(int value) {
  if (!SetField(FDefaultNodeHeight, value)) return;
  // Multi-line heights were measured starting from the old default, so they are asked for again.
  FHeights.clear();
  Changed(TControlChange::Items);
}

void TVirtualList::SetDefaultText(const String& value) {
  if (SetField(FDefaultText, value)) Changed(TControlChange::Items);
}

void TVirtualList::SetRootNodeCount(TVirtualNode value) {
  // There is no test for an equal count: setting the same number again is a way to have all rows
  // asked anew after their data changed.
  FRootNodeCount = value;
  FHeights.clear();
  Changed(TControlChange::Items);
}

void TVirtualList::CheckNode(TVirtualNode node) const {
  // Nodes are unsigned, so this one comparison covers the whole range; with a count of 0 it
  // rejects every node.
  if (node >= FRootNodeCount) throw EListError(ListIndexOutOfBoundsText(static_cast<int>(node)));
}

String TVirtualList::GetText(TVirtualNode node, int column) {
  CheckNode(node);
  String text = FDefaultText;
  // The handler receives the default text and may overwrite it. The result is not kept, so the
  // event runs again for each request.
  OnGetText(this, node, column, text);
  return text;
}

int& TVirtualList::InitNode(TVirtualNode node) {
  CheckNode(node);
  // The entry goes in as -1 before the events run, so a handler that asks for this node's height
  // gets the default instead of starting the initialisation again.
  auto [place, added] = FHeights.try_emplace(node, -1);
  if (!added) return place->second;
  bool multiLine = false;
  OnInitNode(this, node, multiLine);
  if (multiLine) {
    // Measuring starts from the default: a handler that leaves 18 alone stores 18, and the node
    // still counts as multi-line because the value is not negative.
    int height = FDefaultNodeHeight;
    OnMeasureItem(this, *Font(), node, height);
    place->second = height;
  }
  return place->second;
}

int TVirtualList::NodeHeight(TVirtualNode node) {
  int height = InitNode(node);
  return height < 0 ? FDefaultNodeHeight : height;
}

// Asking this initialises the node too, and so may run both events.
bool TVirtualList::IsMultiLine(TVirtualNode node) { return InitNode(node) >= 0; }

}  // namespace qk
