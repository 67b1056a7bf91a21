/*
 * Tests a collection of string items that are found by ID or by their text in one language. Most
 * tests build a collection with NewCollection, fill it through AddItem, call Sort and then compare
 * what the look-ups return with the items as they stand. The two random tests take the expected
 * answer from ReferenceFindID, by way of ExpectFoundAsByReference, so an out-of-order collection
 * has a defined answer too. Languages count from 1 while the lists behind them count from 0, so
 * language 2 is Strings(1).
 */
#include "runtime/stringscollection.h"

#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace qk::test {
namespace {

using TValues = std::vector<String>;

// The returned pointer holds the collection alone, so item pointers taken from it are good only
// while the test keeps it.
std::unique_ptr<TqkStringsCollection> NewCollection() {
  return std::make_unique<TqkStringsCollection>(TqkStringsCollectionItem::StaticClass(), nullptr);
}

// Goes through Add() without an ID and sets the ID afterwards, so the item lands at the end even
// in a sorted collection. Add(id) would look for the ID and insert in order instead. The first of
// values becomes the text of language 1.
TqkStringsCollectionItem* AddItem(TqkStringsCollection& collection, const String& id, const TValues& values = {}) {
  TqkStringsCollectionItem* item = collection.Add();
  item->SetID(id);
  for (const String& value : values) item->Values()->Add(value);
  return item;
}

// Runs from 1 to Count() inclusive, because Text takes a language and not an index. The texts are
// copied into strings, so the result stays comparable after the items change.
std::vector<String> TextsOf(const TqkItemTexts& texts) {
  std::vector<String> result;
  for (int language = 1; language <= texts.Count(); ++language) result.emplace_back(texts.Text(language));
  return result;
}

// Reads the same texts straight from the item's list, counted from 0. Element k here must equal
// Text(k + 1) in TextsOf, which is how a shifted language would show.
std::vector<String> ValuesOf(const TqkStringsCollectionItem& item) {
  std::vector<String> result;
  for (int i = 0; i < item.Values()->Count(); ++i) result.push_back(item.Values()->Strings(i));
  return result;
}

// Keeps the collection's own order, so a comparison with a literal list checks positions as well
// as contents.
std::vector<String> IDs(const TqkStringsCollection& collection) {
  std::vector<String> ids;
  for (int i = 0; i < collection.Count(); ++i) ids.push_back(collection.Items(i)->ID());
  return ids;
}

// "ID_B", "ID_D", ...: room for a probe before, between and after them.
String NthID(int n) { return u"ID_" + String(1, Char(u'B' + 2 * n)); }
// Sorts directly before NthID(n) and after NthID(n - 1): BetweenIDs(1) is "ID_C", between "ID_B"
// and "ID_D". With nine items the last probe is "ID_S", after "ID_R", so the letters stay within A
// to Z.
String BetweenIDs(int n) { return u"ID_" + String(1, Char(u'A' + 2 * n)); }

// Small sizes, odd and even, make the halving end on the first, the last and each inner item.
TEST(StringsCollection, BinarySearchFindsEachOfZeroToNineItemsAndNothingElse) {
  for (int count = 0; count <= 9; ++count) {
    SCOPED_TRACE(count);
    auto collection = NewCollection();
    // Added in descending order, so the ascending positions expected below can come only from
    // Sort.
    for (int n = count - 1; n >= 0; --n) AddItem(*collection, NthID(n), {u"text " + NthID(n)});
    collection->Sort(true);
    for (int n = 0; n < count; ++n) {
      EXPECT_EQ(collection->FindID(NthID(n)), n);
      String lower = NthID(n);
      // Lowers A to Z by adding 32 and leaves the underscore: "ID_B" becomes "id_b", which must
      // still find the item.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](Char c) { return c >= u'A' && c <= u'Z' ? Char(c + 32) : c; });
      EXPECT_EQ(collection->GetTranslationByID(lower, 1), u"text " + NthID(n));
    }
    // There is one gap more than there are items, hence <=. With a count of 0 the single probe
    // searches an empty collection.
    for (int n = 0; n <= count; ++n) {  // before the first, between each pair, after the last
      EXPECT_EQ(collection->FindID(BetweenIDs(n)), -1) << "probe " << n;
      EXPECT_EQ(collection->GetTranslationByID(BetweenIDs(n), 1), u"");
    }
  }
}

// The IDs share their first 13 characters and several are a prefix of the next, so a search that
// compared just a head of fixed length would stop at the wrong item.
TEST(StringsCollection, SearchByIDComparesLongIDsWholeAndFollowsEveryChange) {
  auto collection = NewCollection();
  // Listed in the order the sort must give. The lower-case entry belongs between "_A" and "_B"
  // because case is ignored; by plain character codes it would come last.
  const std::vector<String> ids = {u"IDS_LONG_PREF", u"IDS_LONG_PREFI", u"IDS_LONG_PREFIX", u"IDS_LONG_PREFIX_A",
                                   u"ids_long_prefix_ab", u"IDS_LONG_PREFIX_B"};
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) AddItem(*collection, *id);
  collection->Sort(true);
  // Fatal on a mismatch, since the indexes used from here on are positions in ids.
  ASSERT_EQ(IDs(*collection), ids);
  for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
    String upper = ids[static_cast<std::size_t>(i)];
    for (Char& c : upper) c = c >= u'a' && c <= u'z' ? Char(c - 32) : c;
    EXPECT_EQ(collection->FindID(upper), i) << StringToUtf8(upper);
  }
  // Probes before the first ID, between neighbours and after the last, each sharing a long head
  // with an ID that is present.
  for (const char16_t* absent : {u"IDS_LONG_PRE", u"IDS_LONG_PREFIX_", u"IDS_LONG_PREFIX_AC", u"IDS_LONG_PREFIX_C"})
    EXPECT_EQ(collection->FindID(absent), -1) << StringToUtf8(absent);

  // The new ID still sorts after "ids_long_prefix_ab", so the look-up has to work without another
  // Sort, and the old ID must be gone.
  collection->Items(5)->SetID(u"IDS_LONG_PREFIX_BB");  // still in order
  EXPECT_EQ(collection->FindID(u"IDS_LONG_PREFIX_BB"), 5);
  EXPECT_EQ(collection->FindID(u"IDS_LONG_PREFIX_B"), -1);
  // Removing the first item moves the others down by one, so "IDS_LONG_PREFI" goes from 1 to 0.
  collection->Delete(0);
  EXPECT_EQ(collection->FindID(u"IDS_LONG_PREFI"), 0);
  // Inserted in order, between "_A" at 2 and "_ab", which moves to 4. That pushes "_BB" from 4
  // back to 5.
  collection->Add(u"IDS_LONG_PREFIX_AA");
  EXPECT_EQ(collection->FindID(u"IDS_LONG_PREFIX_AA"), 3);
  EXPECT_EQ(collection->FindID(u"IDS_LONG_PREFIX_BB"), 5);
}

// The suite's binary search by ID, written out plainly over CompareText: what
// FindID must answer however it finds the item.
int ReferenceFindID(const TqkStringsCollection& collection, StringView id) {
  // The loop below tests its condition at the end, so without this it would read item 0 of an
  // empty collection.
  if (collection.Count() == 0) return -1;
  // Negative when the item sorts before the wanted ID, so a negative result moves the search up.
  auto compare = [&](int index) { return CompareText(collection.Items(index)->ID(), id); };
  int lo = 0;
  int hi = collection.Count() - 1;
  // Both ends stay in the range after a step (mid, not mid + 1 or mid - 1). The order of probes
  // matters: with duplicate or unsorted IDs it decides which item is found, or whether one is
  // found at all.
  do {
    int mid = (lo + hi) / 2;
    int c = compare(mid);
    if (c == 0) return mid;
    if (c < 0) {
      // When mid equals lo the range holds at most two items, so mid + 1 is the last candidate,
      // and lo = mid would loop forever. With items B and D and the wanted ID D: lo 0, hi 1, mid 0
      // is too small, item 1 matches, the answer is 1.
      if (lo == mid) return mid + 1 < collection.Count() && compare(mid + 1) == 0 ? mid + 1 : -1;
      lo = mid;
    } else {
      hi = mid;
    }
  } while (lo < hi);
  // Reached when hi came down to lo, an item just compared and found too great.
  return -1;
}

// IDs from a small alphabet in both cases, of lengths around the compared
// head, so that heads, lengths and case-folded duplicates collide often.
String RandomID(std::mt19937& random) {
  // The accented letter lies outside A to Z, where case is not folded, so it checks that it is
  // compared as it is.
  static const String alphabet = u"aAbB_\u00e9";
  // The length counts the "IDS" head, so 8 to 14 characters are drawn from the alphabet.
  const int length = std::uniform_int_distribution<int>(11, 17)(random);
  String id = u"IDS";
  // The distribution includes its upper bound, hence size() - 1.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  while (static_cast<int>(id.size()) < length) id += alphabet[pick(random)];
  return id;
}

// Swaps the case of A to Z and leaves the rest: "IDSaB_" becomes "idsAb_". The result differs from
// the ID in its characters yet must find the same item.
String FlippedCase(String id) {
  for (Char& c : id) c = c >= u'a' && c <= u'z' ? Char(c - 32) : (c >= u'A' && c <= u'Z' ? Char(c + 32) : c);
  return id;
}

// FindID, FindTexts and GetTranslationByID of probe against the reference
// search over the items as they are now.
void ExpectFoundAsByReference(const TqkStringsCollection& collection, const String& probe) {
  SCOPED_TRACE(StringToUtf8(probe));
  const int expected = ReferenceFindID(collection, probe);
  // A failing ASSERT leaves this helper alone, not the test, so a caller that wants to stop has to
  // ask HasFatalFailure.
  ASSERT_EQ(collection.FindID(probe), expected);
  const TqkItemTexts texts = collection.FindTexts(probe);
  // An empty result converts to false. Position and the texts are read only once an item is known
  // to be there.
  ASSERT_EQ(static_cast<bool>(texts), expected >= 0);
  if (expected < 0) return;
  const TqkStringsCollectionItem& item = *collection.Items(expected);
  ASSERT_EQ(texts.Position(), expected);
  ASSERT_EQ(TextsOf(texts), ValuesOf(item));
  const int last = item.Values()->Count();
  // The number of values is also the highest language that has a text. An item without values is
  // skipped, as asking it for a language would be a list index error.
  if (last > 0) {
    ASSERT_EQ(collection.GetTranslationByID(probe, last), item.Values()->Strings(last - 1));
  }
}

TEST(StringsCollection, FindIDAnswersAsThePlainBinarySearchOnRandomCollections) {
  // How each collection is left before the look-ups: sorted by ID, sorted and
  // then given items at the end (out of order), or sorted by a language.
  enum class TShape { SortedByID, AppendedAfterSorting, SortedByLanguage };
  // A fixed seed, so a failing round can be run again.
  std::mt19937 random(8);
  for (int round = 0; round < 120; ++round) {
    // The 120 rounds take the three shapes in turn, 40 rounds each.
    const auto shape = static_cast<TShape>(round % 3);
    const int count = std::uniform_int_distribution<int>(0, 300)(random);
    SCOPED_TRACE(testing::Message() << "round " << round << ", " << count << " items");
    auto collection = NewCollection();
    for (int i = 0; i < count; ++i) {
      String id = RandomID(random);
      AddItem(*collection, id, {u"text of " + id, FlippedCase(id)});
    }
    // SortID 0 orders by ID, 2 by the second text. That text is the ID with its case flipped and
    // is compared exactly, which separates upper from lower case and so leaves the IDs out of
    // their own order.
    collection->SortID = shape == TShape::SortedByLanguage ? 2 : 0;
    collection->Sort(true);
    // AddItem appends, so these five may lie where a binary search misses them. FindID must then
    // return the reference's answer, even if that is -1 for an ID that is present.
    if (shape == TShape::AppendedAfterSorting)
      for (int i = 0; i < 5; ++i) AddItem(*collection, RandomID(random), {u"late"});

    std::vector<String> probes;
    for (int i = 0; i < collection->Count(); ++i) {
      probes.push_back(collection->Items(i)->ID());
      probes.push_back(FlippedCase(collection->Items(i)->ID()));
    }
    // Mostly absent IDs, built like the present ones so that they share heads and lengths with
    // them.
    for (int i = 0; i < 200; ++i) probes.push_back(RandomID(random));
    for (const String& probe : probes) ExpectFoundAsByReference(*collection, probe);
  }
}

TEST(StringsCollection, FoundTextsFollowChangesOfTheItemsAlsoInsideAnUpdateBlock) {
  auto collection = NewCollection();
  for (int n = 7; n >= 0; --n) AddItem(*collection, NthID(n), {u"old"});
  collection->Sort(true);
  // Looks the item up before it changes, so an answer kept from this call would show as "old"
  // below.
  ASSERT_EQ(collection->FindTexts(NthID(3)).Text(1), u"old");
  collection->Items(3)->Values()->SetStrings(0, u"new");
  EXPECT_EQ(collection->FindTexts(NthID(3)).Text(1), u"new");
  collection->Items(3)->Values()->Add(u"neu");
  EXPECT_EQ(TextsOf(collection->FindTexts(NthID(3))), (std::vector<String>{u"new", u"neu"}));

  // Changes must be visible to look-ups at once, not only after EndUpdate.
  collection->BeginUpdate();
  collection->Items(3)->SetID(BetweenIDs(3));  // still in order
  EXPECT_EQ(collection->FindID(BetweenIDs(3)), 3);
  // "ID_J" becomes "ID_I", still after "ID_G" and before "ID_L", so the search keeps a sorted list
  // to work on.
  collection->Items(4)->SetID(BetweenIDs(4));
  EXPECT_EQ(collection->FindID(BetweenIDs(4)), 4);
  EXPECT_EQ(collection->FindID(NthID(4)), -1);
  collection->Items(4)->Values()->SetStrings(0, u"in the block");
  EXPECT_EQ(collection->FindTexts(BetweenIDs(4)).Text(1), u"in the block");
  collection->EndUpdate();
  EXPECT_EQ(collection->FindID(BetweenIDs(4)), 4);

  // The item added next takes an ID used before the Clear, so texts left over from the old item
  // would be noticed.
  collection->Clear();
  EXPECT_FALSE(collection->FindTexts(BetweenIDs(3)));
  AddItem(*collection, BetweenIDs(3), {u"again"});
  EXPECT_EQ(collection->FindTexts(BetweenIDs(3)).Text(1), u"again");
}

TEST(StringsCollection, LookUpsBetweenChangesAnswerAsThePlainBinarySearch) {
  // Every kind of change a collection or its items may see, one at a time in
  // random order, with the look-ups of every ID (and of absent ones) after
  // each: the answers must follow the items as they are, whether the IDs
  // still ascend strictly or not.
  std::mt19937 random(4);
  auto collection = NewCollection();
  for (int i = 0; i < 40; ++i) {
    const String id = RandomID(random);
    AddItem(*collection, id, {u"text of " + id, FlippedCase(id)});
  }
  collection->Sort(true);
  // Needs at least one item, or the range of the distribution would be 0 to -1. The delete below
  // spares the last item and the loop refills an empty collection.
  auto anyItem = [&] {
    return collection->Items(std::uniform_int_distribution<int>(0, collection->Count() - 1)(random));
  };
  auto anyText = [&] { return u"text " + IntToStr(static_cast<int>(random() % 1000)); };
  const std::vector<std::function<void()>> changes = {
      [&] {
        TStringList* values = anyItem()->Values();
        if (values->Count() > 0) values->SetStrings(0, anyText());
      },
      [&] { anyItem()->Values()->Add(anyText()); },
      [&] {
        // Dropping the last text lowers the item's number of languages, which the texts found
        // later have to reflect.
        TStringList* values = anyItem()->Values();
        if (values->Count() > 0) values->Delete(values->Count() - 1);
      },
      [&] { anyItem()->Values()->Clear(); },
      [&] { anyItem()->Values()->SetText(anyText() + u"\n" + anyText()); },
      [&] { anyItem()->SetID(RandomID(random)); },  // mostly out of order
      [&] { collection->Add(RandomID(random))->Values()->Add(anyText()); },
      [&] { AddItem(*collection, RandomID(random), {anyText()}); },
      [&] { if (collection->Count() > 1) collection->Delete(anyItem()->Index()); },
      [&] { collection->Exchange(anyItem()->Index(), anyItem()->Index()); },
      [&] { collection->Sort(true); },
      [&] {
        // The look-up stands between the change and EndUpdate, so it sees the items while the
        // block is still open.
        collection->BeginUpdate();
        anyItem()->Values()->Add(anyText());
        ExpectFoundAsByReference(*collection, collection->Items(0)->ID());
        collection->EndUpdate();
      },
  };
  for (int step = 0; step < 600; ++step) {
    const std::size_t change = random() % changes.size();
    SCOPED_TRACE(testing::Message() << "step " << step << ", change " << change);
    changes[change]();
    if (collection->Count() == 0) AddItem(*collection, RandomID(random), {anyText()});
    for (int i = 0; i < collection->Count(); ++i) {
      ExpectFoundAsByReference(*collection, collection->Items(i)->ID());
      ExpectFoundAsByReference(*collection, FlippedCase(collection->Items(i)->ID()));
    }
    for (int i = 0; i < 10; ++i) ExpectFoundAsByReference(*collection, RandomID(random));
    // Ends the test at the first step that failed; later steps would repeat the same mismatch
    // under other changes.
    if (HasFatalFailure()) return;
  }
}

TEST(StringsCollection, QuickSortOrdersAnyInputAndKeepsEveryItem) {
  std::mt19937 random(20261215);
  // The edge cases of a quicksort: empty, single, a swapped pair, all keys equal, already
  // ascending and descending.
  std::vector<std::vector<int>> inputs = {{}, {1}, {2, 1}, {3, 3, 3, 3}, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}};
  for (int size : {7, 50, 333}) {
    std::vector<int> keys(size);
    for (int& key : keys) key = static_cast<int>(random() % 40);  // duplicates on purpose
    inputs.push_back(keys);
  }
  for (const auto& keys : inputs) {
    auto collection = NewCollection();
    std::vector<TqkStringsCollectionItem*> items;
    // Keys run from 0 to 39, so the characters run from '0' to 'W' without lower-case letters. The
    // exact comparison of is_sorted below therefore agrees with the sort, which ignores case.
    for (int key : keys) items.push_back(AddItem(*collection, u"K" + String(1, Char(u'0' + key))));
    collection->Sort(true);
    std::vector<TqkStringsCollectionItem*> after;
    for (int i = 0; i < collection->Count(); ++i) after.push_back(collection->Items(i));
    std::vector<String> ids = IDs(*collection);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << keys.size() << " keys";
    // Orders both lists by address, so that they are equal exactly when the sort kept each item
    // object once, whatever its place.
    std::sort(items.begin(), items.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, items);
  }
}

TEST(StringsCollection, SortRunsOnceUnlessForced) {
  auto collection = NewCollection();
  EXPECT_FALSE(collection->Sorted());
  AddItem(*collection, u"B");
  AddItem(*collection, u"A");
  collection->Sort(false);
  EXPECT_TRUE(collection->Sorted());
  EXPECT_EQ(IDs(*collection), (std::vector<String>{u"A", u"B"}));
  collection->Items(0)->SetID(u"C");  // out of order behind the collection's back
  // SetID left Sorted() true, so an unforced sort returns without moving anything.
  collection->Sort(false);
  EXPECT_EQ(IDs(*collection), (std::vector<String>{u"C", u"B"}));
  collection->Sort(true);
  EXPECT_EQ(IDs(*collection), (std::vector<String>{u"B", u"C"}));
}

TEST(StringsCollection, AddByIDAppendsWhenUnsortedAndKeepsTheOrderWhenSorted) {
  auto collection = NewCollection();
  AddItem(*collection, u"IDS_5", {u"five"});
  collection->Add(u"IDS_1");
  EXPECT_EQ(IDs(*collection), (std::vector<String>{u"IDS_5", u"IDS_1"}));

  collection->Sort(true);
  TqkStringsCollectionItem* existing = collection->Items(1);
  EXPECT_EQ(collection->Add(u"ids_5"), existing);  // found in any letter case, unchanged
  EXPECT_EQ(existing->ID(), u"IDS_5");
  EXPECT_EQ(collection->Count(), 2);
  // Inserts in the middle, at the front and at the end. "IDS_5" moves from index 1 to 3 and must
  // keep its text.
  for (const char16_t* id : {u"IDS_3", u"IDS_0", u"IDS_9"}) collection->Add(id);
  EXPECT_EQ(IDs(*collection), (std::vector<String>{u"IDS_0", u"IDS_1", u"IDS_3", u"IDS_5", u"IDS_9"}));
  EXPECT_EQ(collection->GetTranslationByID(u"IDS_5", 1), u"five");
}

// The collection is not sorted here: GetIDIndex needs no order and returns 1 for "Ids_1" although
// item 2 matches as well.
TEST(StringsCollection, IDIndexIsTheFirstMatchInAnyLetterCaseForTheLettersAToZOnly) {
  auto collection = NewCollection();
  AddItem(*collection, u"IDS_2");
  AddItem(*collection, u"ids_1");
  AddItem(*collection, u"IDS_1");
  AddItem(*collection, u"ÄB");
  EXPECT_EQ(collection->GetIDIndex(u"Ids_1"), 1);
  EXPECT_EQ(collection->GetIDIndex(u"ÄB"), 3);
  EXPECT_EQ(collection->GetIDIndex(u"äb"), -1);
  EXPECT_EQ(collection->GetIDIndex(u"IDS_3"), -1);
}

TEST(StringsCollection, SortedByALanguageTheTextsCompareExactly) {
  auto collection = NewCollection();
  // Set before Sort, which reads it to choose the key. The look-ups by text below search in this
  // language too.
  collection->SortID = 2;
  AddItem(*collection, u"IDS_1", {u"Eins", u"open", u"uno"});
  AddItem(*collection, u"IDS_2", {u"Zwei", u"Open", u""});
  AddItem(*collection, u"IDS_3", {u"Drei"});  // no text of language 2: sorts as empty
  AddItem(*collection, u"IDS_4", {u"Vier", u"close", u"cuatro"});
  collection->Sort(true);
  // By character codes the empty text comes first, then "Open", "close" and "open", because
  // capitals precede small letters.
  EXPECT_EQ(IDs(*collection), (std::vector<String>{u"IDS_3", u"IDS_2", u"IDS_4", u"IDS_1"}));

  struct Case {
    const char16_t* Text;
    // Counted from 1: "open" with 3 finds IDS_1 and gives its third text, "uno".
    int RetLang;
    const char16_t* ByLang;
    const char16_t* ByLang2;
  };
  for (const Case& c : {Case{u"open", 3, u"uno", u"uno"}, Case{u"Open", 1, u"Zwei", u"Zwei"},
                        Case{u"close", 3, u"cuatro", u"cuatro"},
                        Case{u"Open", 3, u"", u""},          // matched, but no text in that language
                        Case{u"OPEN", 1, u"OPEN", u""},      // letter case counts
                        Case{u"Save", 1, u"Save", u""}}) {  // no match: the text itself, or empty
    SCOPED_TRACE(StringToUtf8(c.Text));
    EXPECT_EQ(collection->GetTranslationByLang(c.Text, c.RetLang), c.ByLang);
    EXPECT_EQ(collection->GetTranslationByLang2(c.Text, c.RetLang), c.ByLang2);
  }
}

TEST(StringsCollection, ALanguageBeyondTheItemsTextsIsAListIndexError) {
  auto collection = NewCollection();
  AddItem(*collection, u"IDS_1", {u"One", u"Eins"});
  collection->Sort(true);
  EXPECT_EQ(collection->GetTranslationByID(u"IDS_1", 2), u"Eins");
  // Language 3 is index 2 of a list with two texts. The error is raised rather than an empty text
  // returned.
  EXPECT_THROW(collection->GetTranslationByID(u"IDS_1", 3), EListError);
  EXPECT_EQ(collection->GetTranslationByID(u"IDS_2", 3), u"");  // no item: nothing to index
}

TEST(StringsCollection, AssigningValuesCopiesTheLines) {
  auto collection = NewCollection();
  TStringList source;
  source.Add(u"One");
  source.Add(u"Eins");
  TqkStringsCollectionItem* item = AddItem(*collection, u"IDS_1");
  item->SetValues(&source);
  // Changing the source afterwards shows that the item holds its own lines and not the caller's
  // list.
  source.SetStrings(0, u"changed");
  EXPECT_EQ(item->Values()->Count(), 2);
  EXPECT_EQ(item->Values()->Strings(0), u"One");
}

}  // namespace
}  // namespace qk::test
