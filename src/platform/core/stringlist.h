// The platform's string list: strings with objects in an array, optionally
// kept sorted, with change events and optional ownership of the objects.
#pragma once

#include "platform/core/packedstrings.h"
#include "platform/core/strings.h"

#include <functional>
#include <vector>

namespace qk {

// What a sorted list does with a string it already holds.
enum TDuplicates : unsigned char {
  dupIgnore,  // the second one is not added; Add returns the existing index
  dupAccept,  // added in front of the equal strings
  dupError,   // raises EStringListError "String list does not allow duplicates"
};

// Strings with objects in an array, optionally sorted.
class TStringList : public TStrings {
  QK_CLASS(TStringList, TStrings)
public:
  // <0, 0, >0 for the items at index1 and index2 of list.
  using TStringListSortCompare = std::function<int(TStringList& list, int index1, int index2)>;

  TStringList() = default;
  explicit TStringList(bool ownsObjects) : FOwnsObjects(ownsObjects) {}  // see OwnsObjects
  ~TStringList() override;

  TNotifyEvent OnChanging;  // before a change, or before an update block
  TNotifyEvent OnChange;    // after a change, or after an update block

  int Count() const override { return static_cast<int>(FList.size()); }

  // On a sorted list Add/AddObject insert at the sorted place (an ignored
  // duplicate's object stays the caller's); Insert, Move, Exchange and
  // assigning Strings raise "Operation not allowed on sorted list".
  int Add(const String& s) override { return AddObject(s, nullptr); }
  int AddObject(const String& s, TObject* object) override;
  void Insert(int index, const String& s) override { InsertObject(index, s, nullptr); }
  void InsertObject(int index, const String& s, TObject* object) override;
  void Delete(int index) override;
  void Clear() override;
  void Move(int curIndex, int newIndex) override;
  void Exchange(int index1, int index2) override;

  int IndexOf(StringView s) const override;  // binary search when sorted
  // Binary search of a sorted list: true with the index of the first equal
  // string, or false with the index where s would be inserted.
  virtual bool Find(StringView s, int& index) const;

  // Sorting is stable; both do nothing on a list that is Sorted already.
  virtual void Sort();
  virtual void CustomSort(const TStringListSortCompare& compare);

  // From another TStringList also copies Sorted, Duplicates and CaseSensitive.
  void Assign(const TPersistent* source) override;

  // Kept in CompareStrings order; turning it on sorts the list.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool sorted);
  // dupIgnore by default; asked only while Sorted.
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates duplicates) { FDuplicates = duplicates; }
  // Look-ups and sorting tell letter case apart; false by default.
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool caseSensitive);  // re-sorts a sorted list
  // An owning list deletes its objects when their items are deleted, cleared
  // or replaced, and when the list is destroyed.
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool ownsObjects) { FOwnsObjects = ownsObjects; }

  // Moves on before every change of the lines or their objects, so that
  // whoever has checked the list can tell later that it is as it was.
  unsigned ChangeCount() const { return FChangeCount; }

  // A text packed two bytes a character is seen where it lies; one packed
  // one byte a character is widened into scratch.
  StringView LineView(int index, String& scratch) const override;

  int Capacity() const override { return static_cast<int>(FList.capacity()); }
  void SetCapacity(int capacity) override;

protected:
  String Get(int index) const override;
  void Put(int index, const String& s) override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* object) override;
  void SetUpdateState(bool updating) override;
  // Ordinal when CaseSensitive, else case-insensitive for A to Z.
  int CompareStrings(StringView a, StringView b) const override;

  // Fire OnChanging and OnChange, outside an update block only.
  virtual void Changing();
  virtual void Changed();

private:
  // The items' texts are packed in FTexts (packedstrings.h).
  struct TStringItem {
    TPackedStrings::THandle FText;
    TObject* FObject;
  };

  void CheckIndex(int index) const;
  void CheckUnsorted() const;
  // Counts the change, then tells (Changing).
  void WillChange();
  void InsertItem(int index, const String& s, TObject* object);
  // Once released texts waste more room than the texts use.
  void RepackIfWasteful();

  std::vector<TStringItem> FList;
  TPackedStrings FTexts;
  TDuplicates FDuplicates = dupIgnore;
  bool FSorted = false;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
  unsigned FChangeCount = 0;
};

}  // namespace qk
