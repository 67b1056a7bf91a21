/*
 * Tests a collection that owns its items, keeps them in order and reports changes. The helper
 * collection turns its Update and Notify calls into log lines, so a test can change items and then
 * compare both the titles in order and the calls that resulted. Item changes travel from Changed
 * to Update, while adding and deleting also go through Notify. A small grid component holds such a
 * collection to give it an owner and a published property.
 */
#include "platform/core/collection.h"

#include "platform/core/published.h"
#include "sample_components.h"

#include <gtest/gtest.h>

#include <memory>

namespace qk::test {

class TColumn : public TCollectionItem {
  QK_CLASS(TColumn, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  const String& Title() const { return FTitle; }
  void SetTitle(const String& value) {
    FTitle = value;
    // False reports a change of this item alone, so the collection's Update gets the item and not
    // null.
    Changed(false);
  }
  // Assigning Width directly reports no change. The published property declares the same 64 as its
  // default, so the two must be changed together.
  int Width = 64;
  String DisplayName() const override { return FTitle.empty() ? inherited::DisplayName() : FTitle; }
  void Assign(const TPersistent* source) override {
    // A TWideColumn passes this test too, being a TColumn. Other sources go to the inherited
    // Assign, which raises EConvertError.
    if (auto column = As<TColumn>(source)) {
      // Writing the field and not calling SetTitle lets the single Changed below cover both
      // values.
      FTitle = column->FTitle;
      Width = column->Width;
      Changed(false);
    } else {
      inherited::Assign(source);
    }
  }

private:
  String FTitle;
};

class TWideColumn : public TColumn {
  QK_CLASS(TWideColumn, TColumn)
public:
  using TColumn::TColumn;
};

// An item class whose items cannot be copied (no Assign of its own).
class TPlainItem : public TCollectionItem {
  QK_CLASS(TPlainItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
};

// Logs Update and Notify calls.
class TColumns : public TOwnedCollection {
  QK_CLASS(TColumns, TOwnedCollection)
public:
  TColumns(TPersistent* owner, TClass itemClass) : TOwnedCollection(owner, itemClass) {}
  std::vector<String> Log;

protected:
  void Update(TCollectionItem* item) override {
    // A null item means the list as a whole changed. The cast is valid only for items of TColumn
    // or a class derived from it.
    Log.push_back(item ? u"update " + static_cast<TColumn*>(item)->Title() : u"update all");
  }
  void Notify(TCollectionItem* item, TCollectionNotification action) override {
    Log.push_back(GetEnumName(TypeInfoOf<TCollectionNotification>(), action));
  }
};

// A component publishing a collection, for name paths and RTTI.
class TGrid : public TComponent {
  QK_CLASS(TGrid, TComponent)
public:
  // The collection gets the grid as its owner for GetOwner and name paths, but its lifetime is
  // held by FColumns.
  explicit TGrid(TComponent* owner)
      : TComponent(owner), FColumns(std::make_unique<TColumns>(this, TColumn::StaticClass())) {}
  TColumns* Columns() const { return FColumns.get(); }
  // Copies the items, so the grid keeps its own collection object and the caller keeps value.
  void SetColumns(TColumns* value) { FColumns->Assign(value); }

private:
  std::unique_ptr<TColumns> FColumns;
};

QK_IMPLEMENT_CLASS(TColumn,
                   Prop(u"Title", &TColumn::Title, &TColumn::SetTitle),
                   Prop(u"Width", &TColumn::Width).Default(64))
QK_IMPLEMENT_CLASS(TWideColumn)
QK_IMPLEMENT_CLASS(TPlainItem)
QK_IMPLEMENT_CLASS(TColumns)
QK_IMPLEMENT_CLASS(TGrid, Prop(u"Columns", &TGrid::Columns, &TGrid::SetColumns))

namespace {

std::vector<String> Titles(const TCollection& c) {
  std::vector<String> titles;
  // The cast requires a collection whose items are TColumn or derived from it.
  for (int i = 0; i < c.Count(); ++i) titles.push_back(static_cast<TColumn*>(c.Items(i))->Title());
  return titles;
}

// Adds first and sets the title afterwards, so one call logs an addition, a whole-list update and
// an item update. The collection owns the returned column.
TColumn* AddColumn(TCollection& c, const char16_t* title) {
  auto column = static_cast<TColumn*>(c.Add());
  column->SetTitle(title);
  return column;
}

TEST(Collection, AddInsertDeleteClearKeepOrderAndIDs) {
  TColumns columns(nullptr, TColumn::StaticClass());
  auto a = AddColumn(columns, u"A");
  AddColumn(columns, u"B");
  // IDs follow the order of creation, not position: A has 0, B has 1, and C gets 2 although it
  // lands at index 1.
  auto c = static_cast<TColumn*>(columns.Insert(1));
  c->SetTitle(u"C");
  EXPECT_EQ(Titles(columns), (std::vector<String>{u"A", u"C", u"B"}));
  EXPECT_EQ(a->ID(), 0);
  EXPECT_EQ(c->ID(), 2);
  EXPECT_EQ(columns.FindItemID(2), c);
  EXPECT_EQ(columns.FindItemID(7), nullptr);
  EXPECT_EQ(c->Collection(), &columns);
  EXPECT_EQ(c->Index(), 1);

  columns.Delete(0);
  EXPECT_EQ(Titles(columns), (std::vector<String>{u"C", u"B"}));
  AddColumn(columns, u"D");
  EXPECT_EQ(static_cast<TColumn*>(columns.Items(2))->ID(), 3);  // IDs are never reused

  delete columns.Items(0);  // an item freed on its own leaves the collection
  EXPECT_EQ(Titles(columns), (std::vector<String>{u"B", u"D"}));
  columns.Clear();
  EXPECT_EQ(columns.Count(), 0);
}

TEST(Collection, BadIndexesRaiseListErrors) {
  TColumns columns(nullptr, TColumn::StaticClass());
  AddColumn(columns, u"A");
  // With one item, 0 is the only valid index, and inserting at 2 would leave a gap after it.
  // SetIndex also raises an error here and does not clamp.
  EXPECT_EQ(MessageOf<EListError>([&] { columns.Items(1); }), u"List index out of bounds (1)");
  EXPECT_EQ(MessageOf<EListError>([&] { columns.Delete(-1); }), u"List index out of bounds (-1)");
  EXPECT_EQ(MessageOf<EListError>([&] { columns.Insert(2); }), u"List index out of bounds (2)");
  EXPECT_EQ(MessageOf<EListError>([&] { columns.Items(0)->SetIndex(1); }),
            u"List index out of bounds (1)");
  EXPECT_EQ(columns.Count(), 1);
}

TEST(Collection, SettingIndexMovesTheItem) {
  TColumns columns(nullptr, TColumn::StaticClass());
  for (auto t : {u"A", u"B", u"C", u"D"}) AddColumn(columns, t);
  columns.Log.clear();
  // Moving A from 0 to 3 shifts B, C and D down by one place. However many items shift, one update
  // is logged.
  columns.Items(0)->SetIndex(3);
  EXPECT_EQ(Titles(columns), (std::vector<String>{u"B", u"C", u"D", u"A"}));
  EXPECT_EQ(columns.Log, (std::vector<String>{u"update all"}));
  columns.Items(2)->SetIndex(0);
  EXPECT_EQ(Titles(columns), (std::vector<String>{u"D", u"B", u"C", u"A"}));
  columns.Items(1)->SetIndex(1);  // same place: nothing
  // Still two entries, one for each real move.
  EXPECT_EQ(columns.Log.size(), 2u);
}

TEST(Collection, ExchangeSwapsTwoItemsAndChecksBothIndexes) {
  TColumns columns(nullptr, TColumn::StaticClass());
  for (auto t : {u"A", u"B", u"C"}) AddColumn(columns, t);
  columns.Log.clear();
  columns.Exchange(0, 2);
  EXPECT_EQ(Titles(columns), (std::vector<String>{u"C", u"B", u"A"}));
  EXPECT_EQ(columns.Log, (std::vector<String>{u"update all"}));
  // The error names the index that is out of range, whether it is the first or the second
  // argument.
  EXPECT_EQ(MessageOf<EListError>([&] { columns.Exchange(1, 3); }), u"List index out of bounds (3)");
  EXPECT_EQ(MessageOf<EListError>([&] { columns.Exchange(-1, 0); }), u"List index out of bounds (-1)");
  EXPECT_EQ(Titles(columns), (std::vector<String>{u"C", u"B", u"A"}));
}

TEST(Collection, UpdatesAndNotificationsRespectUpdateBlocks) {
  TColumns columns(nullptr, TColumn::StaticClass());
  auto a = AddColumn(columns, u"A");
  EXPECT_EQ(columns.Log, (std::vector<String>{u"cnAdded", u"update all", u"update A"}));
  columns.Log.clear();
  columns.BeginUpdate();
  // The blocks nest, so the first EndUpdate only brings the count from 2 to 1 and no update is
  // logged yet. Notify is not held back, which is why cnAdded appears at once. The two title
  // changes and the addition end up as one whole-list update.
  columns.BeginUpdate();
  a->SetTitle(u"A2");
  AddColumn(columns, u"B");
  columns.EndUpdate();
  EXPECT_EQ(columns.Log, (std::vector<String>{u"cnAdded"}));
  columns.EndUpdate();
  EXPECT_EQ(columns.Log, (std::vector<String>{u"cnAdded", u"update all"}));
  columns.Log.clear();
  columns.Delete(0);
  // Deleting notifies twice before the update, first cnDeleting and then cnExtracting.
  EXPECT_EQ(columns.Log, (std::vector<String>{u"cnDeleting", u"cnExtracting", u"update all"}));
}

TEST(Collection, AssignMakesItemsOfItsOwnClassAndAssignsEach) {
  TColumns source(nullptr, TColumn::StaticClass());
  AddColumn(source, u"One")->Width = 10;
  AddColumn(source, u"Two")->Width = 20;
  TColumns target(nullptr, TWideColumn::StaticClass());
  AddColumn(target, u"Old");
  target.Log.clear();
  // Old is dropped, and each new item is a TWideColumn that takes its values from a TColumn
  // through TColumn::Assign.
  target.Assign(&source);
  EXPECT_EQ(Titles(target), (std::vector<String>{u"One", u"Two"}));
  EXPECT_EQ(static_cast<TColumn*>(target.Items(1))->Width, 20);
  EXPECT_TRUE(target.Items(0)->Is<TWideColumn>());
  // One update for the whole assignment.
  EXPECT_EQ(std::count(target.Log.begin(), target.Log.end(), u"update all"), 1);

  TColumns plain(nullptr, TPlainItem::StaticClass());
  plain.Add();
  // The item's Assign throws in the middle of the copy. The update count of 0 shows that the
  // update block was closed all the same; otherwise later updates would stay held back.
  EXPECT_EQ(MessageOf<EConvertError>([&] { target.Assign(&plain); }),
            u"Cannot assign a TPlainItem to a TWideColumn");
  EXPECT_EQ(target.UpdateCount(), 0);
  TComponent notACollection(nullptr);
  EXPECT_THROW(target.Assign(&notACollection), EConvertError);
}

TEST(Collection, DisplayNameDefaultsToTheClassName) {
  TColumns columns(nullptr, TColumn::StaticClass());
  auto column = AddColumn(columns, u"");
  EXPECT_EQ(column->DisplayName(), u"TColumn");
  column->SetTitle(u"Name");
  EXPECT_EQ(column->DisplayName(), u"Name");
  TColumns plain(nullptr, TPlainItem::StaticClass());
  EXPECT_EQ(plain.Add()->DisplayName(), u"TPlainItem");
}

TEST(Collection, ItemsMoveOnlyToCollectionsOfTheirClass) {
  TColumns first(nullptr, TColumn::StaticClass());
  TColumns second(nullptr, TColumn::StaticClass());
  TColumns wide(nullptr, TWideColumn::StaticClass());
  auto a = AddColumn(first, u"A");
  a->SetCollection(&second);
  EXPECT_EQ(first.Count(), 0);
  EXPECT_EQ(second.Items(0), a);
  // The item is a TColumn and wide takes TWideColumn, so the move is refused before the item
  // leaves second.
  EXPECT_EQ(MessageOf<EListError>([&] { a->SetCollection(&wide); }), u"Invalid property value");
  EXPECT_EQ(a->Collection(), &second);
  a->SetCollection(nullptr);  // now the caller's
  // An item without a collection has no one else to free it, and its index is -1.
  std::unique_ptr<TCollectionItem> owned(a);
  EXPECT_EQ(second.Count(), 0);
  EXPECT_EQ(owned->Index(), -1);
  // The item class has to descend from TCollectionItem, and the constructor checks this.
  EXPECT_THROW(TColumns(nullptr, TComponent::StaticClass()), std::invalid_argument);
}

TEST(Collection, OwnerChainAndNamePaths) {
  TComponent form(nullptr);
  form.SetName(u"Form1");
  // form frees the grid, and the grid frees its collection.
  auto grid = new TGrid(&form);
  grid->SetName(u"Grid1");
  auto column = AddColumn(*grid->Columns(), u"A");
  AddColumn(*grid->Columns(), u"B");
  EXPECT_EQ(grid->Columns()->GetOwner(), grid);
  EXPECT_EQ(column->GetOwner(), grid->Columns());
  // This is the name under which TGrid publishes the collection. Name paths are built from it,
  // with the item's index in brackets.
  EXPECT_EQ(grid->Columns()->PropName(), u"Columns");
  EXPECT_EQ(grid->Columns()->GetNamePath(), u"Grid1.Columns");
  EXPECT_EQ(grid->Columns()->Items(1)->GetNamePath(), u"Grid1.Columns[1]");
  TColumns loose(nullptr, TColumn::StaticClass());
  // With no owner to supply a property name, the path starts with the class name.
  EXPECT_EQ(loose.GetNamePath(), u"TColumns");
  EXPECT_EQ(AddColumn(loose, u"x")->GetNamePath(), u"TColumns[0]");
}

TEST(Collection, ItemPropertiesArePublishedAndTheCollectionIsReachable) {
  TGrid grid(nullptr);
  AddColumn(*grid.Columns(), u"A");
  auto collection = As<TCollection>(GetObjectProp(&grid, u"Columns"));
  ASSERT_NE(collection, nullptr);
  auto item = collection->Items(0);
  // Property names are matched without regard to case.
  SetStrProp(item, u"title", u"Renamed");
  SetOrdProp(item, u"Width", 99);
  EXPECT_EQ(static_cast<TColumn*>(item)->Title(), u"Renamed");
  EXPECT_EQ(GetOrdProp(item, u"Width"), 99);

  // Setting the collection property copies the items.
  TColumns other(nullptr, TColumn::StaticClass());
  AddColumn(other, u"X");
  AddColumn(other, u"Y");
  // The call ends in SetColumns, so other keeps its items and both collections free their own.
  SetObjectProp(&grid, u"Columns", &other);
  EXPECT_EQ(Titles(*grid.Columns()), (std::vector<String>{u"X", u"Y"}));
}

}  // namespace
}  // namespace qk::test
