/*
 * Holds a container's strings as items and answers look-ups by ID or by the text of one language.
 * Look-ups by ID go through a lazily built index, which changes mark stale through the item's
 * Changed and the collection's Update, Notify and BeginUpdate. Look-ups by text run a binary
 * search over the items instead, so they need a prior Sort with SortID set to that language.
 * Language numbers start at 1 while the lines of Values start at 0, hence the "- 1" in the
 * accessors.
 */
#include "runtime/stringscollection.h"

#include "platform/core/sysutils.h"
#include "runtime/cescapes.h"
#include "runtime/collectionsearch_p.h"
#include "runtime/qkcomp.h"

namespace qk {

QK_IMPLEMENT_CLASS(TqkStringsCollectionItem)
QK_IMPLEMENT_CLASS(TqkSortCollection)
QK_IMPLEMENT_CLASS(TqkStringsCollection)

// The item's texts: a change of them is a change of the item, so that its
// collection does not answer from copies of the old texts.
class TqkStringsCollectionItem::TValues : public TStringList {
public:
  explicit TValues(TqkStringsCollectionItem& item) : FItem(item) {}

protected:
  void Changing() override {
    TStringList::Changing();
    FItem.Changed(false);
  }

private:
  TqkStringsCollectionItem& FItem;
};

TqkStringsCollectionItem::TqkStringsCollectionItem(TCollection* collection)
    : TCollectionItem(collection), FValues(std::make_unique<TValues>(*this)) {}

TqkStringsCollectionItem::~TqkStringsCollectionItem() = default;

void TqkStringsCollectionItem::SetID(const String& value) {
  FID = value;
  Changed(false);
}

// The catch block closes the update block when compare throws; otherwise the collection would stay
// in update mode and its ID index would be rebuilt for each search.
void TqkSortCollection::Sort(const TqkItemsCompare& compare) {
  if (Count() == 0) return;
  BeginUpdate();
  try {
    QuickSort(0, Count() - 1, compare);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// With IDs c, a, b the pivot is a: c and a swap, leaving i = 1 and j = 0. The left part is a
// single item, so the loop goes on with 1 to 2 and swaps c and b. The pivot is held as an item
// pointer, not an index, so it stays the same item when an exchange moves it.
void TqkSortCollection::QuickSort(int l, int r, const TqkItemsCompare& compare) {
  // Hoare partitioning around the middle item; the smaller part recurses and
  // the larger one loops, so the depth stays logarithmic on any input.
  while (l < r) {
    int i = l;
    int j = r;
    const TCollectionItem* pivot = TCollection::Items((l + r) / 2);
    while (i <= j) {
      while (compare(TCollection::Items(i), pivot) < 0) ++i;
      while (compare(TCollection::Items(j), pivot) > 0) --j;
      if (i <= j) {
        if (i != j) Exchange(i, j);
        ++i;
        --j;
      }
    }
    if (j - l < r - i) {
      QuickSort(l, j, compare);
      l = i;
    } else {
      QuickSort(i, r, compare);
      r = j;
    }
  }
}

TqkStringsCollection::TqkStringsCollection(TClass itemClass, TqkCustomLang* owner)
    : TqkSortCollection(itemClass), FOwner(owner) {}

TPersistent* TqkStringsCollection::GetOwner() const { return FOwner; }

// Drops the index before the block starts, because changes inside it may not reach Update and an
// index built earlier would keep answering.
void TqkStringsCollection::BeginUpdate() {
  FIDIndexValid = false;
  TqkSortCollection::BeginUpdate();
}

void TqkStringsCollection::Update(TCollectionItem* item) { FIDIndexValid = false; }

void TqkStringsCollection::Notify(TCollectionItem* item, TCollectionNotification action) { FIDIndexValid = false; }

const TqkIDIndex& TqkStringsCollection::IDIndex() const {
  if (!FIDIndexValid) {
    FIDIndex.Build(*this);
    // Inside an update block items change without telling the collection:
    // what is built there serves one search only.
    FIDIndexValid = UpdateCount() == 0;
  }
  return FIDIndex;
}

TqkStringsCollectionItem* TqkStringsCollection::Add() {
  return static_cast<TqkStringsCollectionItem*>(TCollection::Add());
}

// The search compares IDs whatever SortID says, so a sorted collection must be in ID order here.
// On a miss lo is the insertion place: adding d to a, c, e ends with lo = 2, between c and e.
TqkStringsCollectionItem* TqkStringsCollection::Add(const String& textID) {
  int lo = 0;
  if (FSorted) {
    int hi = Count() - 1;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      int c = CompareText(Items(mid)->ID(), textID);
      if (c == 0) return Items(mid);
      if (c < 0)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
  }
  auto item = Add();
  item->SetID(textID);
  // The new item was appended at the end; this moves it to its place and so keeps the order later
  // searches rely on.
  if (FSorted) item->SetIndex(lo);
  return item;
}

// Scans from the front, so it works on an unsorted collection too.
int TqkStringsCollection::GetIDIndex(StringView textID) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Items(i)->ID(), textID)) return i;
  return -1;
}

bool TqkStringsCollection::DecodesCEscapes() const { return FOwner && FOwner->UsedInCPP; }

String TqkStringsCollection::SortText(const TqkStringsCollectionItem* item) const {
  const TStringList* values = item->Values();
  // An item with too few texts sorts as empty, as with SortID 3 and two lines, instead of raising
  // a list error.
  if (SortID > values->Count()) return String();
  String text = values->Strings(SortID - 1);
  return DecodesCEscapes() ? DecodeCEscapes(text) : text;
}

int TqkStringsCollection::CompareItems(const TCollectionItem* item1, const TCollectionItem* item2) const {
  auto a = static_cast<const TqkStringsCollectionItem*>(item1);
  auto b = static_cast<const TqkStringsCollectionItem*>(item2);
  if (SortID == 0) return CompareText(a->ID(), b->ID());
  return CompareStr(SortText(a), SortText(b));
}

void TqkStringsCollection::Sort(bool forceSort) {
  if (FSorted && !forceSort) return;
  // Items that ascend strictly, as a collection filled from a language
  // file's sorted keys does, stand where the sort would leave them.
  bool ascending = true;
  // Equal neighbours also lead to a sort. After a change of SortID the caller must force, since
  // FSorted stays true.
  for (int i = 1; ascending && i < Count(); ++i) ascending = CompareItems(Items(i - 1), Items(i)) < 0;
  if (!ascending) Sort([this](const TCollectionItem* a, const TCollectionItem* b) { return CompareItems(a, b); });
  FSorted = true;
}

String TqkStringsCollection::Translation(int index, int retLang) const {
  return Items(index)->Values()->Strings(retLang - 1);
}

int TqkStringsCollection::FindID(StringView id) const {
  const TqkItemTexts texts = IDIndex().Find(id);
  return texts ? texts.Position() : -1;
}

TqkItemTexts TqkStringsCollection::FindTexts(StringView id) const { return IDIndex().Find(id); }

String TqkStringsCollection::GetTranslationByID(StringView id, int retLang) const {
  const TqkItemTexts texts = FindTexts(id);
  return texts ? String(texts.Text(retLang)) : String();
}

// Needs SortID above 0, and langValue in decoded form for a C++ host, because it is compared with
// what SortText returns.
int TqkStringsCollection::SearchText(const String& langValue) const {
  return CollectionSearch(Count(),
                          [this, &langValue](int index) { return CompareStr(SortText(Items(index)), langValue); });
}

String TqkStringsCollection::GetTranslationByLang(const String& langValue, int retLang) const {
  String result = langValue;
  int index = SearchText(langValue);
  if (index >= 0) {
    result = Translation(index, retLang);
    if (result.empty() && retLang > 1 && FOwner && FOwner->TestModeActive())
      result = FOwner->ApplyTestMode(Translation(index, 1));
  }
  // The decoding also applies to langValue itself when nothing matched.
  return DecodesCEscapes() ? DecodeCEscapes(result) : result;
}

String TqkStringsCollection::GetTranslationByLang2(const String& langValue, int retLang) const {
  int index = SearchText(langValue);
  String result = index < 0 ? String() : Translation(index, retLang);
  return DecodesCEscapes() ? DecodeCEscapes(result) : result;
}

}  // namespace qk
