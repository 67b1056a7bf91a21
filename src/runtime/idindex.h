// A strings collection's items packed for look-up by string ID. Each item's
// ID (upper-cased for A to Z) and its texts lie together in one block, so
// that finding a message reads a slot of a hash table and one stretch of the
// block, not the item, its value list, the list's storage and the text, each
// somewhere else in memory. The hash table is kept only while the IDs ascend
// strictly, where it answers as the binary search would; otherwise the
// suite's binary search runs over the block. The index holds copies: the
// collection builds it from the items as they stand and drops it on any
// change of them.
#pragma once

#include "platform/core/string.h"

#include <cstdint>
#include <vector>

namespace qk {

class TStrings;
class TqkStringsCollection;
class TqkStringsCollectionItem;

// The texts of one item as an index holds them: Text(n) is line n - 1 of
// the item's Values when the index was built. Valid while the index is.
class TqkItemTexts {
public:
  TqkItemTexts() = default;
  // False for "no such item".
  explicit operator bool() const { return FEntry != nullptr; }
  // The item's position in its collection.
  int Position() const;
  int Count() const;  // the number of texts
  // The text of language (from 1). EListError "List index out of bounds (n)",
  // n = language - 1, beyond the item's texts, as its Values list raises.
  StringView Text(int language) const;

private:
  friend class TqkIDIndex;
  explicit TqkItemTexts(const Char* entry) : FEntry(entry) {}
  // The ID upper-cased for A to Z.
  StringView FoldedID() const;
  std::uint32_t End(int field) const;
  const Char* Characters() const;

  const Char* FEntry = nullptr;
};

// The packed items of one strings collection, made again after each change.
class TqkIDIndex {
public:
  // Packs the items of collection as they stand now.
  void Build(const TqkStringsCollection& collection);
  // Packs entry lines as a collection filled from them and sorted by ID
  // would hold them: each line's key as the ID and its first languages
  // texts. Only lines whose IDs ascend strictly (CompareText) stand in that
  // order already: false, with nothing packed, for others.
  bool BuildFromLines(const TStrings& lines, Char d, int languages);
  // The item the suite's binary search by ID (A to Z in either case) finds
  // in the collection as it was built; an empty view when none.
  TqkItemTexts Find(StringView id) const;

private:
  // A slot of the hash table: the hash of an item's ID and where its entry
  // starts, in steps of kEntryAlignment units. Eight bytes, so that the
  // table of a large collection stays small enough for the caches.
  struct TSlot {
    std::uint32_t Hash;
    std::uint32_t Entry;
  };
  static constexpr std::uint32_t kNoEntry = ~std::uint32_t{0};
  static constexpr std::size_t kEntryAlignment = 4;

  void Append(const TqkStringsCollectionItem& item, int position);
  // An entry of count texts, textAt(i) the text of language i + 1.
  template <class TextAt>
  void AppendEntry(StringView id, int position, int count, TextAt textAt);
  void Finish();
  TqkItemTexts EntryAt(std::uint64_t start) const { return TqkItemTexts(FBlock.data() + start); }
  bool IDsAscendStrictly() const;
  void BuildHashTable();
  // Where the probe for an ID of this hash starts.
  std::size_t HomeSlot(std::uint32_t hash) const;
  TqkItemTexts FindByHash(StringView id) const;
  TqkItemTexts FindBySearch(StringView id) const;

  std::vector<Char> FBlock;
  // Where the entry of each item starts, by position.
  std::vector<std::uint64_t> FEntries;
  // Empty unless the IDs ascend strictly (and the block is below 32 GiB);
  // at most two thirds full.
  std::vector<TSlot> FSlots;
};

}  // namespace qk
