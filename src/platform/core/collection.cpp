/*
 * Implements a collection that owns its items, and the two-way link between them. InsertItem and
 * RemoveItem set an item's FCollection together with its place in FItems; construction,
 * destruction and moves between collections all pass through them. Changes end in Update, which
 * runs only while FUpdateCount is zero, so bulk work is bracketed by BeginUpdate and EndUpdate.
 */
#include "platform/core/collection.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/rtti.h"
#include "platform/core/sysutils.h"

#include <algorithm>
#include <stdexcept>

namespace qk {

QK_IMPLEMENT_CLASS(TCollectionItem)
QK_IMPLEMENT_CLASS(TCollection)
QK_IMPLEMENT_CLASS(TOwnedCollection)

namespace {

[[noreturn]] void IndexError(int index) {
  throw EListError(ListIndexOutOfBoundsText(index));
}

}  // namespace

TCollectionItem::TCollectionItem(TCollection* collection) {
  // Still a bare TCollectionItem here, so the item-class check of
  // SetCollection cannot apply; ItemClass made this object anyway.
  if (collection) collection->InsertItem(this);
}

// Leaving the collection here is what lets Delete and Clear simply delete the object without
// touching FItems.
TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* collection) {
  if (collection == FCollection) return;
  if (collection && !InheritsFrom(collection->ItemClass()))
    throw EListError(InvalidPropertyValueText());
  // Removal must come first: RemoveItem sets FCollection to null, which would undo the link
  // InsertItem has just made.
  if (FCollection) FCollection->RemoveItem(this);
  if (collection) collection->InsertItem(this);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  auto& items = FCollection->FItems;
  auto found = std::find(items.begin(), items.end(), this);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void TCollectionItem::SetIndex(int index) {
  int current = Index();
  if (current < 0 || current == index) return;
  auto& items = FCollection->FItems;
  if (index < 0 || index >= static_cast<int>(items.size())) IndexError(index);
  // index is the final position, counted after the erase: moving A in A B C D from 0 to 2 gives B
  // C A D.
  items.erase(items.begin() + current);
  items.insert(items.begin() + index, this);
  Changed(true);
}

String TCollectionItem::GetNamePath() const {
  if (!FCollection) return ClassName();
  return FCollection->GetNamePath() + u'[' + IntToStr(Index()) + u']';
}

void TCollectionItem::Changed(bool allItems) {
  // A null item stands for the whole collection, as after a move that shifts other items' indexes.
  if (FCollection) FCollection->ItemChanged(allItems ? nullptr : this);
}

TCollection::TCollection(TClass itemClass) : FItemClass(itemClass) {
  if (!itemClass || !itemClass->InheritsFrom(TCollectionItem::StaticClass()))
    throw std::invalid_argument("a collection's item class must be a collection item class");
}

TCollection::~TCollection() {
  FUpdateCount = 1;  // no Update calls while going
  Clear();
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) IndexError(index);
  return FItems[static_cast<std::size_t>(index)];
}

void TCollection::SetItem(int index, const TCollectionItem* value) { Items(index)->Assign(value); }

TCollectionItem* TCollection::Add() {
  // The item's constructor enters it into FItems through InsertItem, so appending it here would
  // list it twice.
  return static_cast<TCollectionItem*>(FItemClass->CreateInstance(this));
}

TCollectionItem* TCollection::Insert(int index) {
  // index may equal Count, which leaves the new item at the end.
  if (index < 0 || index > Count()) IndexError(index);
  auto item = Add();
  item->SetIndex(index);
  return item;
}

void TCollection::Exchange(int index1, int index2) {
  Items(index1);  // range checks
  Items(index2);
  std::swap(FItems[static_cast<std::size_t>(index1)], FItems[static_cast<std::size_t>(index2)]);
  Changed();
}

void TCollection::Delete(int index) {
  auto item = Items(index);
  // An item deleted here is notified twice: cnDeleting now, then cnExtracting from RemoveItem
  // during its destructor. Clear gives only the second.
  Notify(item, cnDeleting);
  delete item;
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  try {
    while (!FItems.empty()) delete FItems.back();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const {
  for (auto item : FItems)
    if (item->FID == id) return item;
  return nullptr;
}

void TCollection::EndUpdate() {
  // With nested brackets only the outermost EndUpdate brings the count to zero and reports.
  --FUpdateCount;
  Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::ItemChanged(TCollectionItem* item) {
  if (FUpdateCount == 0) Update(item);
}

void TCollection::InsertItem(TCollectionItem* item) {
  FItems.push_back(item);
  item->FCollection = this;
  // Numbers are handed out upwards, so an item that moves to another collection gets a new ID
  // there.
  item->FID = FNextID++;
  Notify(item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
  Notify(item, cnExtracting);
  // Searching from the back finds the last item at once, which suits Clear. A reverse iterator's
  // base lies one past its element, hence the step by next before erasing.
  auto found = std::find(FItems.rbegin(), FItems.rend(), item);
  if (found != FItems.rend()) FItems.erase(std::next(found).base());
  item->FCollection = nullptr;
  Changed();
}

void TCollection::Assign(const TPersistent* source) {
  auto from = As<TCollection>(source);
  if (!from) {
    TPersistent::Assign(source);
    return;
  }
  // Old items are dropped, not matched up with the source's, so the copies carry fresh IDs. The
  // catch keeps the count balanced when an item's Assign throws.
  BeginUpdate();
  try {
    Clear();
    for (auto item : from->FItems) Add()->Assign(item);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

String TCollection::PropName() const {
  auto owner = GetOwner();
  if (!owner) return String();
  // The name is found by identity: the owner's class-typed property whose current value is this
  // collection.
  for (auto prop : GetPropList(owner, {tkClass}))
    if (prop->HasGetProc() && GetObjectProp(owner, prop) == this) return prop->Name();
  return String();
}

String TCollection::GetNamePath() const {
  auto owner = GetOwner();
  if (!owner) return ClassName();
  String ownerPath = owner->GetNamePath();
  String propName = PropName();
  if (ownerPath.empty() || propName.empty()) return ClassName();
  return ownerPath + u'.' + propName;
}

}  // namespace qk
