/*
 * Keeps an array of items, each a handle to a text packed in FTexts plus an object pointer. An
 * edit checks its arguments first, then calls WillChange, alters FList and FTexts, and ends with
 * Changed, so a refused edit neither fires events nor counts as a change. Inside an update block
 * both events stay silent, and SetUpdateState fires one pair around the whole block. While FSorted
 * is set the items stand in CompareStrings order, which the binary search in Find relies on; edits
 * that would break that order are refused.
 */
#include "platform/core/stringlist.h"

#include "platform/core/sysutils.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace qk {

QK_IMPLEMENT_CLASS(TStringList)

TStringList::~TStringList() {
  if (FOwnsObjects)
    for (const auto& item : FList) delete item.FObject;
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) ListIndexError(index);
}

void TStringList::CheckUnsorted() const {
  if (FSorted) Error(u"Operation not allowed on sorted list");
}

void TStringList::WillChange() {
  // Counted even inside an update block, where Changing stays silent, so comparing ChangeCount
  // also notices edits that fired no event.
  ++FChangeCount;
  Changing();
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool updating) {
  if (updating)
    WillChange();
  else
    Changed();
}

int TStringList::CompareStrings(StringView a, StringView b) const {
  return FCaseSensitive ? CompareStr(a, b) : CompareText(a, b);
}

String TStringList::Get(int index) const {
  CheckIndex(index);
  return TPackedStrings::Text(FList[index].FText);
}

StringView TStringList::LineView(int index, String& scratch) const {
  CheckIndex(index);
  const TPackedStrings::THandle text = FList[index].FText;
  // A view without data under a non-null handle means the text can't be seen in place and is
  // widened into scratch; the result then points into scratch.
  if (const StringView wide = TPackedStrings::Wide(text); wide.data() || !text) return wide;
  TPackedStrings::AssignTo(scratch, text);
  return scratch;
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return FList[index].FObject;
}

void TStringList::Put(int index, const String& s) {
  CheckUnsorted();
  CheckIndex(index);
  WillChange();
  // The new text is stored before the old one is released, so if Add throws, the item still has
  // its old text.
  const TPackedStrings::THandle text = FTexts.Add(s);
  FTexts.Release(std::exchange(FList[index].FText, text));
  RepackIfWasteful();
  Changed();
}

void TStringList::RepackIfWasteful() {
  // Repacking changes handles, so each one in use must be in FList by now: Put has already swapped
  // its new handle in, and Delete has erased the item whose text it released.
  if (FTexts.Wasteful())
    FTexts.Repack([&](const auto& move) {
      for (TStringItem& item : FList) move(item.FText);
    });
}

void TStringList::PutObject(int index, TObject* object) {
  CheckIndex(index);
  WillChange();
  TObject* old = std::exchange(FList[index].FObject, object);
  // Putting the same object back must not free it, as the item still points to it.
  if (FOwnsObjects && old != object) delete old;
  Changed();
}

void TStringList::InsertItem(int index, const String& s, TObject* object) {
  WillChange();
  const TPackedStrings::THandle text = FTexts.Add(s);
  try {
    // The callers have made sure that index lies in 0..Count(). If the insertion throws, no item
    // refers to the new text, so it is released here; object stays the caller's.
    FList.insert(FList.begin() + index, TStringItem{text, object});
  } catch (...) {
    FTexts.Release(text);
    throw;
  }
  Changed();
}

int TStringList::AddObject(const String& s, TObject* object) {
  int index = Count();
  // Find sets index to the sorted place even when it returns false; an unsorted list keeps Count()
  // and appends. With a, c held and case ignored, adding C finds c at 1: dupIgnore returns 1
  // without any event, while dupAccept inserts C at 1, in front of c.
  if (FSorted && Find(s, index)) {
    if (FDuplicates == dupIgnore) return index;
    if (FDuplicates == dupError) Error(u"String list does not allow duplicates");
  }
  InsertItem(index, s, object);
  return index;
}

void TStringList::InsertObject(int index, const String& s, TObject* object) {
  CheckUnsorted();
  // Unlike in CheckIndex, index may equal Count(), which appends.
  if (index < 0 || index > Count()) ListIndexError(index);
  InsertItem(index, s, object);
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  WillChange();
  TObject* object = FList[index].FObject;
  FTexts.Release(FList[index].FText);
  FList.erase(FList.begin() + index);
  RepackIfWasteful();
  // Freed once it is out of the list, so its destructor sees a consistent list.
  if (FOwnsObjects) delete object;
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  WillChange();
  std::vector<TStringItem> old;
  // The items leave the list before their objects are freed, so a destructor that looks at the
  // list finds it empty.
  old.swap(FList);
  FTexts.Clear();
  if (FOwnsObjects)
    for (const auto& item : old) delete item.FObject;
  Changed();
}

void TStringList::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  CheckUnsorted();
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  WillChange();
  // A rotation keeps the item and its object: nothing is deleted on the way.
  const auto cur = FList.begin() + curIndex, dest = FList.begin() + newIndex;
  // With A B C D, moving 0 to 2 gives B C A D, and moving 2 to 0 gives C A B D.
  if (curIndex < newIndex)
    std::rotate(cur, cur + 1, dest + 1);
  else
    std::rotate(dest, cur, cur + 1);
  Changed();
}

void TStringList::Exchange(int index1, int index2) {
  CheckUnsorted();
  CheckIndex(index1);
  CheckIndex(index2);
  WillChange();
  std::swap(FList[index1], FList[index2]);
  Changed();
}

bool TStringList::Find(StringView s, int& index) const {
  const auto at = std::lower_bound(FList.begin(), FList.end(), s, [this](const TStringItem& item, StringView key) {
    return CompareStrings(TPackedStrings::TView(item.FText), key) < 0;
  });
  // lower_bound stops at the first item not less than s, so index is the first of several equal
  // strings, or Count() when all are less.
  index = static_cast<int>(at - FList.begin());
  return at != FList.end() && CompareStrings(TPackedStrings::TView(at->FText), s) == 0;
}

int TStringList::IndexOf(StringView s) const {
  if (FSorted) {
    int index;
    return Find(s, index) ? index : -1;
  }
  for (size_t i = 0; i < FList.size(); ++i)
    if (CompareStrings(TPackedStrings::TView(FList[i].FText), s) == 0) return static_cast<int>(i);
  return -1;
}

void TStringList::Sort() {
  CustomSort([](TStringList& list, int index1, int index2) {
    return list.CompareStrings(TPackedStrings::TView(list.FList[index1].FText),
                               TPackedStrings::TView(list.FList[index2].FText));
  });
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
  if (FSorted || FList.size() < 2) return;
  WillChange();
  // A stable sort leaves a list that is in order as it stands; finding that
  // out is linear, so lists built in order become sorted cheaply.
  bool ordered = true;
  // Equal neighbours count as ordered, and the scan stops at the first pair out of order.
  for (int i = 0; ordered && i + 1 < Count(); ++i) ordered = compare(*this, i, i + 1) <= 0;
  if (!ordered) {
    // The comparison speaks in indexes of the list as it stands, so sort a
    // permutation and rearrange the items once at the end.
    std::vector<int> order(FList.size());
    std::iota(order.begin(), order.end(), 0);
    // For C A B, order becomes 1 2 0. FList must stay untouched until the swap, because compare
    // reads the items through their old indexes.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<TStringItem> sorted;
    sorted.reserve(FList.size());
    for (int i : order) sorted.push_back(FList[i]);
    FList.swap(sorted);
  }
  Changed();
}

void TStringList::SetSorted(bool sorted) {
  if (sorted == FSorted) return;
  // Sorting comes before the flag is set, since CustomSort does nothing on a list marked sorted.
  if (sorted) Sort();
  FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == FCaseSensitive) return;
  FCaseSensitive = caseSensitive;
  if (FSorted) {
    // With the flag left on, SetSorted would return at once. The order does change: a, B without
    // case becomes B, a with it.
    FSorted = false;
    SetSorted(true);
  }
}

void TStringList::SetCapacity(int capacity) {
  if (capacity < Count()) Error(u"List capacity out of bounds (" + IntToStr(capacity) + u")");
  // reserve doesn't shrink, so a capacity below the present one has no effect.
  FList.reserve(static_cast<size_t>(capacity));
}

void TStringList::Assign(const TPersistent* source) {
  const TStringList* list = As<TStringList>(source);
  if (!list || list == this) {
    TStrings::Assign(source);
    return;
  }
  Updating([&] {
    // Take the items as they stand, then the order rules that produced them.
    FSorted = false;
    // With FSorted off, lines are appended as they come; otherwise this list's old rules could
    // reorder them or drop duplicates.
    TStrings::Assign(source);
    FCaseSensitive = list->FCaseSensitive;
    FDuplicates = list->FDuplicates;
    // Comes after FCaseSensitive, which decides the order to sort by. FOwnsObjects is not copied.
    SetSorted(list->FSorted);
  });
}

}  // namespace qk
