#include "runtime/idindex.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "runtime/collectionsearch_p.h"
#include "runtime/entrylines.h"
#include "runtime/stringscollection.h"

#include <algorithm>
#include <cstring>

namespace qk {

namespace {

// An entry of the block, in code units: the item's position and its number
// of texts n, then where the ID and each of the n texts end, counted from
// the first character (each number a 32-bit one in two units), then the
// characters: the ID upper-cased for A to Z and the texts one after another.
constexpr int kNumberUnits = 2;
static_assert(sizeof(std::uint32_t) == kNumberUnits * sizeof(Char));
constexpr int kPositionField = 0;
constexpr int kCountField = 1;
constexpr int kFirstEndField = 2;

std::uint32_t NumberAt(const Char* entry, int field) {
  std::uint32_t number;
  std::memcpy(&number, entry + field * kNumberUnits, sizeof number);
  return number;
}

void AppendNumber(std::vector<Char>& block, std::size_t number) {
  const auto value = static_cast<std::uint32_t>(number);
  Char units[kNumberUnits];
  std::memcpy(units, &value, sizeof value);
  block.insert(block.end(), units, units + kNumberUnits);
}

void SetNumber(std::vector<Char>& block, std::size_t entry, int field, std::size_t number) {
  const auto value = static_cast<std::uint32_t>(number);
  std::memcpy(block.data() + entry + static_cast<std::size_t>(field * kNumberUnits), &value, sizeof value);
}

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

int TqkItemTexts::Position() const { return static_cast<int>(NumberAt(FEntry, kPositionField)); }

int TqkItemTexts::Count() const { return static_cast<int>(NumberAt(FEntry, kCountField)); }

std::uint32_t TqkItemTexts::End(int field) const { return NumberAt(FEntry, kFirstEndField + field); }

const Char* TqkItemTexts::Characters() const { return FEntry + (kFirstEndField + 1 + Count()) * kNumberUnits; }

StringView TqkItemTexts::FoldedID() const { return StringView(Characters(), End(0)); }

StringView TqkItemTexts::Text(int language) const {
  if (language < 1 || language > Count()) throw EListError(ListIndexOutOfBoundsText(language - 1));
  const std::uint32_t begin = End(language - 1);
  return StringView(Characters() + begin, End(language) - begin);
}

void TqkIDIndex::Build(const TqkStringsCollection& collection) {
  FBlock.clear();
  FEntries.clear();
  FSlots.clear();
  for (int i = 0; i < collection.Count(); ++i) Append(*collection.Items(i), i);
  Finish();
}

bool TqkIDIndex::BuildFromLines(const TStrings& lines, Char d, int languages) {
  FBlock.clear();
  FEntries.clear();
  FSlots.clear();
  String previous;
  for (int i = 0; i < lines.Count(); ++i) {
    const String line = lines.Strings(i);
    const StringView id = EntryKey(line, d);
    // A collection sorts its items by ID: its order is the lines' only when they ascend.
    if (i > 0 && CompareText(previous, id) >= 0) {
      *this = TqkIDIndex();
      return false;
    }
    previous.assign(id);
    // The texts as GetDelimitedField reads them: a field with no delimiter after it is empty.
    size_t start = line.find(d);
    AppendEntry(id, i, languages, [&](int) {
      const size_t end = start == String::npos ? String::npos : line.find(d, start + 1);
      if (end == String::npos) {
        start = String::npos;
        return StringView();
      }
      const StringView text = StringView(line).substr(start + 1, end - start - 1);
      start = end;
      return text;
    });
  }
  Finish();
  return true;
}

void TqkIDIndex::Finish() {
  FBlock.shrink_to_fit();
  if (!FEntries.empty() && FBlock.size() / kEntryAlignment < kNoEntry && IDsAscendStrictly()) BuildHashTable();
}

template <class TextAt>
void TqkIDIndex::AppendEntry(StringView id, int position, int count, TextAt textAt) {
  FBlock.resize((FBlock.size() + kEntryAlignment - 1) / kEntryAlignment * kEntryAlignment);
  const std::size_t entry = FBlock.size();
  FEntries.push_back(entry);
  AppendNumber(FBlock, static_cast<std::size_t>(position));
  AppendNumber(FBlock, static_cast<std::size_t>(count));
  // The ends are known once the characters are in: room for them first.
  FBlock.resize(FBlock.size() + static_cast<std::size_t>((count + 1) * kNumberUnits));
  const std::size_t characters = FBlock.size();
  for (Char c : id) FBlock.push_back(AsciiToUpper(c));
  SetNumber(FBlock, entry, kFirstEndField, FBlock.size() - characters);
  for (int i = 0; i < count; ++i) {
    const auto text = textAt(i);
    FBlock.insert(FBlock.end(), text.begin(), text.end());
    SetNumber(FBlock, entry, kFirstEndField + 1 + i, FBlock.size() - characters);
  }
}

void TqkIDIndex::Append(const TqkStringsCollectionItem& item, int position) {
  const TStringList& values = *item.Values();
  AppendEntry(item.ID(), position, values.Count(), [&](int i) { return values.Strings(i); });
}

bool TqkIDIndex::IDsAscendStrictly() const {
  for (std::size_t i = 1; i < FEntries.size(); ++i)
    if (CompareStr(EntryAt(FEntries[i - 1]).FoldedID(), EntryAt(FEntries[i]).FoldedID()) >= 0) return false;
  return true;
}

std::size_t TqkIDIndex::HomeSlot(std::uint32_t hash) const {
  return static_cast<std::size_t>((std::uint64_t{hash} * FSlots.size()) >> 32);
}

void TqkIDIndex::BuildHashTable() {
  // Two thirds full at most, so that a probe for a missing ID ends within a
  // cache line or two.
  FSlots.assign(FEntries.size() + FEntries.size() / 2 + 1, TSlot{0, kNoEntry});
  for (std::uint64_t entry : FEntries) {
    const std::uint32_t hash = HashOfID(EntryAt(entry).FoldedID());
    std::size_t slot = HomeSlot(hash);
    while (FSlots[slot].Entry != kNoEntry)
      if (++slot == FSlots.size()) slot = 0;
    FSlots[slot] = TSlot{hash, static_cast<std::uint32_t>(entry / kEntryAlignment)};
  }
}

TqkItemTexts TqkIDIndex::Find(StringView id) const { return FSlots.empty() ? FindBySearch(id) : FindByHash(id); }

TqkItemTexts TqkIDIndex::FindByHash(StringView id) const {
  const std::uint32_t hash = HashOfID(id);
  for (std::size_t slot = HomeSlot(hash);; slot = slot + 1 == FSlots.size() ? 0 : slot + 1) {
    const TSlot& candidate = FSlots[slot];
    if (candidate.Entry == kNoEntry) return TqkItemTexts();
    if (candidate.Hash != hash) continue;
    const std::uint64_t start = std::uint64_t{candidate.Entry} * kEntryAlignment;
    // The texts follow the ID: ask for their cache lines while the ID is compared.
    for (std::uint64_t ahead : {32, 64}) __builtin_prefetch(FBlock.data() + std::min(start + ahead, FBlock.size() - 1));
    const TqkItemTexts texts = EntryAt(start);
    if (SameText(texts.FoldedID(), id)) return texts;
  }
}

TqkItemTexts TqkIDIndex::FindBySearch(StringView id) const {
  // The folded IDs compare with CompareText as the items' own IDs do.
  const int found = CollectionSearch(static_cast<int>(FEntries.size()), [this, id](int position) {
    return CompareText(EntryAt(FEntries[static_cast<std::size_t>(position)]).FoldedID(), id);
  });
  return found < 0 ? TqkItemTexts() : EntryAt(FEntries[static_cast<std::size_t>(found)]);
}

}  // namespace qk
