// Collections: ordered lists of items of one class (the item class), each
// item with published properties of its own. A collection owns its items;
// `delete item` takes the item out of its collection first.
//
// An item class derives from TCollectionItem, keeps the constructor taking
// the collection, and overrides Assign so that collections can be copied:
//
//   class TColumn : public TCollectionItem {
//     QK_CLASS(TColumn, TCollectionItem)
//   public:
//     using TCollectionItem::TCollectionItem;
//     void Assign(const TPersistent* source) override;
//   };
//   auto columns = std::make_unique<TOwnedCollection>(this, TColumn::StaticClass());
//   auto column = static_cast<TColumn*>(columns->Add());
#pragma once

#include "platform/core/object.h"

#include <vector>

namespace qk {

class TCollection;

// What TCollection::Notify tells of an item.
QK_ENUM(TCollectionNotification, cnAdded, cnExtracting, cnDeleting)

// The base of every item class; its collection owns it.
class TCollectionItem : public TPersistent {
  QK_CLASS(TCollectionItem, TPersistent)
public:
  // The argument of the virtual constructor: the collection.
  using TConstructorArg = TCollection;

  // Joins collection (when given) at its end.
  explicit TCollectionItem(TCollection* collection);
  ~TCollectionItem() override;

  TCollection* Collection() const { return FCollection; }  // nullptr for an item of none
  // Moves the item to another collection (or out of any, with nullptr);
  // the item then belongs to its new collection, or to the caller.
  void SetCollection(TCollection* collection);
  TPersistent* GetOwner() const override;  // the collection

  // A number unique within the collection, given in creation order from 0.
  int ID() const { return FID; }
  // Position in the collection; -1 without one. Setting moves the item
  // (EListError "List index out of bounds (%d)" outside the list).
  int Index() const;
  virtual void SetIndex(int index);

  // What designers show for the item: the class name unless overridden.
  virtual String DisplayName() const { return ClassName(); }
  virtual void SetDisplayName(const String& value) { Changed(false); }

  // "Owner.Property[Index]", the item's path for designers and streams.
  String GetNamePath() const override;

protected:
  // Tells the collection this item (or, with allItems, every item) changed,
  // unless the collection is inside an update block.
  void Changed(bool allItems);

private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

// The items of one class in order, made by Add and owned by the collection;
// a component publishes one as a property (a list view's Columns).
class TCollection : public TPersistent {
  QK_CLASS(TCollection, TPersistent)
public:
  // itemClass must be TCollectionItem or a descendant that can be created.
  explicit TCollection(TClass itemClass);
  ~TCollection() override;

  TClass ItemClass() const { return FItemClass; }  // the class Add creates
  int Count() const { return static_cast<int>(FItems.size()); }
  // EListError "List index out of bounds (%d)" outside 0..Count-1.
  TCollectionItem* Items(int index) const;
  // Assigns value to the item at index.
  void SetItem(int index, const TCollectionItem* value);

  // A new item of the item class at the end (at index); cast it to that class.
  TCollectionItem* Add();
  TCollectionItem* Insert(int index);  // EListError outside 0..Count
  // Swaps two items' positions (sorting); EListError outside the list.
  void Exchange(int index1, int index2);
  void Delete(int index);  // frees the item; EListError outside the list
  void Clear();  // frees every item, in one update block
  TCollectionItem* FindItemID(int id) const;  // the item of that ID; nullptr for none

  // Nested blocks of changes: Update runs once when the outermost ends.
  virtual void BeginUpdate() { ++FUpdateCount; }
  virtual void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // From another collection: the items are replaced by new items of this
  // collection's item class, each assigned from the source's item.
  void Assign(const TPersistent* source) override;

  // "Owner.Property" when an owner publishes this collection as a property,
  // else the class name.
  String GetNamePath() const override;
  // The name of the owner's published property holding this collection.
  String PropName() const;

protected:
  // Called after a change of item (nullptr: of the collection as a whole),
  // outside update blocks.
  virtual void Update(TCollectionItem* item) {}
  // Told of items added, being taken out and being deleted.
  virtual void Notify(TCollectionItem* item, TCollectionNotification action) {}
  // Runs Update(nullptr) unless inside an update block.
  void Changed();

private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* item);
  void RemoveItem(TCollectionItem* item);
  void ItemChanged(TCollectionItem* item);

  TClass FItemClass;
  std::vector<TCollectionItem*> FItems;
  int FNextID = 0;
  int FUpdateCount = 0;
};

// A collection that knows the object whose property it is.
class TOwnedCollection : public TCollection {
  QK_CLASS(TOwnedCollection, TCollection)
public:
  TOwnedCollection(TPersistent* owner, TClass itemClass)
      : TCollection(itemClass), FOwner(owner) {}
  TPersistent* GetOwner() const override { return FOwner; }

private:
  TPersistent* FOwner;
};

}  // namespace qk
