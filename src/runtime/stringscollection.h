// The strings of a container (its Strings list) copied into collections kept
// sorted, by string ID or by the text of one language, so that a program's
// messages and its resource strings are found by search instead of by
// scanning entry lines. Look-ups by ID go through an index of the items
// (idindex.h) rebuilt after any change: a message is then found in a probe
// or two, whatever the count.
#pragma once

#include "platform/core/collection.h"
#include "platform/core/stringlist.h"
#include "runtime/idindex.h"

#include <functional>
#include <memory>

namespace qk {

class TqkCustomLang;

// One string ID with its text in every language: line i - 1 of Values is
// the text of language i.
class TqkStringsCollectionItem : public TCollectionItem {
  QK_CLASS(TqkStringsCollectionItem, TCollectionItem)
public:
  explicit TqkStringsCollectionItem(TCollection* collection);
  ~TqkStringsCollectionItem() override;

  // The string ID (it hides the collection's own item number, which no
  // code of the suite uses).
  const String& ID() const { return FID; }
  void SetID(const String& value);
  // Any change of the texts counts as a change of the item.
  TStringList* Values() const { return FValues.get(); }
  void SetValues(const TStrings* value) { FValues->Assign(value); }

private:
  class TValues;
  String FID;
  std::unique_ptr<TStringList> FValues;
};

// <0, 0, >0 as item1 sorts before, with or after item2.
using TqkItemsCompare = std::function<int(const TCollectionItem* item1, const TCollectionItem* item2)>;

// A collection that sorts its items in place. Quicksort: not stable.
class TqkSortCollection : public TCollection {
  QK_CLASS(TqkSortCollection, TCollection)
public:
  using TCollection::TCollection;

  // Sorts every item inside one update block; nothing for an empty one.
  void Sort(const TqkItemsCompare& compare);
  // Sorts the items from index l to r, both included.
  virtual void QuickSort(int l, int r, const TqkItemsCompare& compare);
};

// A container's Strings copied for look-ups (StringsColl, LangStringsColl):
// one item per string ID, sorted by ID or by one language's text.
class TqkStringsCollection : public TqkSortCollection {
  QK_CLASS(TqkStringsCollection, TqkSortCollection)
public:
  // owner gives the C++ host flag and test mode; it may be none.
  TqkStringsCollection(TClass itemClass, TqkCustomLang* owner);

  TPersistent* GetOwner() const override;
  TqkStringsCollectionItem* Items(int index) const {
    return static_cast<TqkStringsCollectionItem*>(TCollection::Items(index));
  }

  // A new item at the end.
  TqkStringsCollectionItem* Add();
  // On a sorted collection (by ID) the item of textID, made at its sorted
  // place when there is none; on an unsorted one a new item at the end.
  TqkStringsCollectionItem* Add(const String& textID);
  // Position of the first item with this ID (A to Z in either case), -1 when none.
  int GetIDIndex(StringView textID) const;

  // 0: items sort by ID, A to Z in either case; n > 0: by their text of
  // language n, exactly (decoded first for a C++ host).
  int SortID = 0;
  // Set by the first Sort and kept: from then on Add(textID) inserts in ID
  // order and Sort(false) does nothing.
  bool Sorted() const { return FSorted; }
  // Sorts by SortID unless the collection is sorted already and not forced.
  void Sort(bool forceSort);
  using TqkSortCollection::Sort;

  // On a collection sorted by ID: the position of an item with this ID
  // (A to Z in either case), -1 when none.
  int FindID(StringView id) const;
  // The texts of the item FindID finds, an empty view when none; valid
  // until the collection or its items next change (inside an update block,
  // until the next look-up).
  TqkItemTexts FindTexts(StringView id) const;
  // On a collection sorted by ID: the text of language retLang of id, empty
  // when there is none. EListError when retLang is beyond the item's texts.
  String GetTranslationByID(StringView id, int retLang) const;
  // On a collection sorted by the texts of language SortID: the text of
  // language retLang of the item whose SortID text is langValue, langValue
  // itself when none is. An empty text shows in test mode as the test form
  // of the language-1 text. A C++ host gets the result decoded.
  String GetTranslationByLang(const String& langValue, int retLang) const;
  // The same without test mode, and empty when no item matches.
  String GetTranslationByLang2(const String& langValue, int retLang) const;

  // Any change of the items, their order, an ID or a text makes the index stale.
  void BeginUpdate() override;

protected:
  void Update(TCollectionItem* item) override;
  void Notify(TCollectionItem* item, TCollectionNotification action) override;

private:
  // The index of the items as they are now, built after any change.
  const TqkIDIndex& IDIndex() const;

  // The text an item sorts by when SortID > 0.
  String SortText(const TqkStringsCollectionItem* item) const;
  int CompareItems(const TCollectionItem* item1, const TCollectionItem* item2) const;
  int SearchText(const String& langValue) const;
  String Translation(int index, int retLang) const;
  bool DecodesCEscapes() const;

  TqkCustomLang* FOwner;
  bool FSorted = false;
  mutable TqkIDIndex FIDIndex;
  mutable bool FIDIndexValid = false;
};

}  // namespace qk
