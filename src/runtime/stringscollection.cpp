#include "runtime/stringscollection.h"

#include "platform/core/sysutils.h"
#include "runtime/cescapes.h"
#include "runtime/qkcomp.h"

#include <algorithm>
#include <utility>

namespace qk {

namespace {

// FNV-1a over the ID with A to Z folded, so that IDs equal by CompareText
// hash alike; the final mixing spreads the low bits the table uses.
std::uint32_t HashOfID(StringView id) {
  std::uint32_t hash = 2166136261u;
  for (Char c : id) {
    hash ^= AsciiToUpper(c);
    hash *= 16777619u;
  }
  hash ^= hash >> 16;
  hash *= 0x45d9f3bu;
  return hash ^ (hash >> 16);
}

}  // namespace

QK_IMPLEMENT_CLASS(TqkStringsCollectionItem)
QK_IMPLEMENT_CLASS(TqkSortCollection)
QK_IMPLEMENT_CLASS(TqkStringsCollection)

TqkStringsCollectionItem::TqkStringsCollectionItem(TCollection* collection)
    : TCollectionItem(collection), FValues(std::make_unique<TStringList>()) {}

TqkStringsCollectionItem::~TqkStringsCollectionItem() = default;

void TqkStringsCollectionItem::SetID(const String& value) {
  FID = value;
  Changed(false);
}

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

void TqkStringsCollection::BeginUpdate() {
  FIDKeysValid = false;
  TqkSortCollection::BeginUpdate();
}

void TqkStringsCollection::Update(TCollectionItem* item) { FIDKeysValid = false; }

void TqkStringsCollection::Notify(TCollectionItem* item, TCollectionNotification action) { FIDKeysValid = false; }

TqkStringsCollection::TIDKey TqkStringsCollection::KeyOf(StringView id) {
  TIDKey key;
  key.Length = static_cast<std::uint32_t>(id.size());
  for (std::size_t i = 0; i < std::min(id.size(), TIDKey::HeadLength); ++i) key.Head[i] = AsciiToUpper(id[i]);
  return key;
}

void TqkStringsCollection::BuildIDKeys() const {
  if (FIDKeysValid) return;
  FIDKeys.clear();
  FIDKeys.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) FIDKeys.push_back(KeyOf(Items(i)->ID()));
  BuildIDIndex();
  // Inside an update block items change without telling the collection:
  // what is built there serves one search only.
  FIDKeysValid = UpdateCount() == 0;
}

bool TqkStringsCollection::InStrictIDOrder() const {
  if (SortID != 0) return false;
  for (int i = 1; i < Count(); ++i)
    if (CompareText(Items(i - 1)->ID(), Items(i)->ID()) >= 0) return false;
  return true;
}

void TqkStringsCollection::BuildIDIndex() const {
  FIDIndex.clear();
  if (Count() == 0 || !InStrictIDOrder()) return;
  // At most half full, so that a probe for a missing ID ends soon.
  std::size_t size = 4;
  while (size < 2 * static_cast<std::size_t>(Count())) size *= 2;
  FIDIndex.resize(size);
  const std::size_t mask = size - 1;
  for (int i = 0; i < Count(); ++i) {
    const std::uint32_t hash = HashOfID(Items(i)->ID());
    std::size_t slot = hash & mask;
    while (FIDIndex[slot].Index >= 0) slot = (slot + 1) & mask;
    FIDIndex[slot] = TIDSlot{FIDKeys[static_cast<std::size_t>(i)], hash, i, Items(i), Items(i)->Values()};
  }
}

int TqkStringsCollection::CompareID(const TIDKey& key, const TqkStringsCollectionItem* item, const TIDKey& idKey,
                                    StringView id) {
  const std::size_t shorter = std::min(key.Length, idKey.Length);
  for (std::size_t i = 0; i < std::min(shorter, TIDKey::HeadLength); ++i)
    if (key.Head[i] != idKey.Head[i]) return key.Head[i] < idKey.Head[i] ? -1 : 1;
  if (shorter <= TIDKey::HeadLength) return key.Length == idKey.Length ? 0 : (key.Length < idKey.Length ? -1 : 1);
  return CompareText(StringView(item->ID()).substr(TIDKey::HeadLength), id.substr(TIDKey::HeadLength));
}

TqkStringsCollectionItem* TqkStringsCollection::Add() {
  return static_cast<TqkStringsCollectionItem*>(TCollection::Add());
}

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
  if (FSorted) item->SetIndex(lo);
  return item;
}

int TqkStringsCollection::GetIDIndex(StringView textID) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Items(i)->ID(), textID)) return i;
  return -1;
}

bool TqkStringsCollection::DecodesCEscapes() const { return FOwner && FOwner->UsedInCPP; }

String TqkStringsCollection::SortText(const TqkStringsCollectionItem* item) const {
  const TStringList* values = item->Values();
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
  Sort([this](const TCollectionItem* a, const TCollectionItem* b) { return CompareItems(a, b); });
  FSorted = true;
}

template <class Compare>
int TqkStringsCollection::Search(const Compare& compare) const {
  // The search as the suite has always run it: the range keeps its bounds
  // as candidates, and the item after a low bound is checked last.
  if (Count() == 0) return -1;
  int lo = 0;
  int hi = Count() - 1;
  do {
    int mid = (lo + hi) / 2;
    int c = compare(mid);
    if (c == 0) return mid;
    if (c < 0) {
      if (lo == mid) return mid + 1 < Count() && compare(mid + 1) == 0 ? mid + 1 : -1;
      lo = mid;
    } else {
      hi = mid;
    }
  } while (lo < hi);
  return -1;
}

String TqkStringsCollection::Translation(int index, int retLang) const {
  return Items(index)->Values()->Strings(retLang - 1);
}

TqkStringsCollection::TIDSlot TqkStringsCollection::LocateID(StringView id) const {
  BuildIDKeys();
  const TIDKey idKey = KeyOf(id);
  if (FIDIndex.empty()) {
    const int found = Search([this, &idKey, id](int index) {
      return CompareID(FIDKeys[static_cast<std::size_t>(index)], Items(index), idKey, id);
    });
    if (found < 0) return TIDSlot{};
    return TIDSlot{FIDKeys[static_cast<std::size_t>(found)], 0, found, Items(found), Items(found)->Values()};
  }
  const std::uint32_t hash = HashOfID(id);
  const std::size_t mask = FIDIndex.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const TIDSlot& candidate = FIDIndex[slot];
    if (candidate.Index < 0) return TIDSlot{};
    if (candidate.Hash == hash && CompareID(candidate.Key, candidate.Item, idKey, id) == 0) return candidate;
  }
}

int TqkStringsCollection::FindID(StringView id) const { return LocateID(id).Index; }

const TStringList* TqkStringsCollection::FindValues(StringView id) const { return LocateID(id).Values; }

String TqkStringsCollection::GetTranslationByID(StringView id, int retLang) const {
  int index = FindID(id);
  return index < 0 ? String() : Translation(index, retLang);
}

int TqkStringsCollection::SearchText(const String& langValue) const {
  return Search([this, &langValue](int index) { return CompareStr(SortText(Items(index)), langValue); });
}

String TqkStringsCollection::GetTranslationByLang(const String& langValue, int retLang) const {
  String result = langValue;
  int index = SearchText(langValue);
  if (index >= 0) {
    result = Translation(index, retLang);
    if (result.empty() && retLang > 1 && FOwner && FOwner->TestModeActive())
      result = FOwner->ApplyTestMode(Translation(index, 1));
  }
  return DecodesCEscapes() ? DecodeCEscapes(result) : result;
}

String TqkStringsCollection::GetTranslationByLang2(const String& langValue, int retLang) const {
  int index = SearchText(langValue);
  String result = index < 0 ? String() : Translation(index, retLang);
  return DecodesCEscapes() ? DecodeCEscapes(result) : result;
}

}  // namespace qk
