// The store's order of a section's keys, found by the radix passes or by
// merging runs already in order, against the plain definition: sorted by CompareIniNames, equal names from the last
// line to the first.
#include "langfiles/nameorder_p.h"

#include "platform/ini/ininames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace qk {
namespace {

template <class Unit>
std::vector<std::uint32_t> DefinedOrder(const std::vector<std::basic_string_view<Unit>>& keys,
                                        TNameCompare<Unit> compare) {
  std::vector<std::uint32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const int c = compare(keys[a], keys[b]);
    return c != 0 ? c < 0 : a > b;
  });
  return order;
}

// Keys that share long prefixes, differ in letter case, repeat, end early,
// hold NUL units and, unless asciiOnly, letters outside ASCII (some folding
// onto others), which send their whole range to full comparisons.
std::vector<String> RandomKeys(std::mt19937& random, size_t count, bool asciiOnly) {
  static const std::u16string_view kUnits[] = {u"a", u"A", u"b", u"B", u"_", u"0", u"9", u".", std::u16string_view(u"\0", 1),
                                               u"é", u"É", u"ß", u"ẞ", u"\U00010400", u"\U00010428", u"z", u"~"};
  const String prefixes[] = {u"", u"TfrmForm1.", u"TfrmForm1.Component_with_a_long_name.", u"x"};
  std::vector<String> keys;
  for (size_t i = 0; i < count; ++i) {
    if (!keys.empty() && random() % 8 == 0) {
      keys.push_back(keys[random() % keys.size()]);  // a repeated name
      continue;
    }
    String key = prefixes[random() % 4];
    const size_t length = random() % (random() % 4 == 0 ? 40 : 6);
    // Mostly ASCII, so that whole runs of keys take the radix passes.
    for (size_t n = 0; n < length; ++n)
      key += kUnits[random() % (!asciiOnly && random() % 5 == 0 ? std::size(kUnits) : 9)];
    keys.push_back(key);
  }
  return keys;
}

// The order found, the keys' own order when they ascend already.
std::vector<std::uint32_t> StoreOrderOrAsGiven(const std::vector<StringView>& views) {
  std::vector<std::uint32_t> order = StoreOrderOfNames<char16_t>(views, CompareIniNames);
  if (order.empty()) {
    order.resize(views.size());
    std::iota(order.begin(), order.end(), 0u);
  }
  return order;
}

TEST(NameOrderTest, RadixPassesGiveTheDefinedOrder) {
  std::mt19937 random(11);
  for (const size_t count : {size_t{2}, size_t{10}, size_t{300}, size_t{5000}}) {
    for (int round = 0; round < 20; ++round) {
      const std::vector<String> keys = RandomKeys(random, count, round % 2 == 0);
      const std::vector<StringView> views(keys.begin(), keys.end());
      ASSERT_EQ(StoreOrderOrAsGiven(views), DefinedOrder<char16_t>(views, CompareIniNames)) << count << " keys, round " << round;
    }
  }
}

TEST(NameOrderTest, RunsInOrderAreMergedIntoTheDefinedOrder) {
  // The lists of several containers, each in order, one after the other:
  // names that meet across runs in other letters, runs of one key, and
  // more runs than are merged.
  std::mt19937 random(17);
  for (const size_t runs : {size_t{2}, size_t{3}, size_t{17}, size_t{64}, size_t{65}, size_t{200}}) {
    for (int round = 0; round < 10; ++round) {
      std::vector<String> keys;
      for (size_t run = 0; run < runs; ++run) {
        std::vector<String> part = RandomKeys(random, 1 + random() % 60, round % 2 == 0);
        std::sort(part.begin(), part.end(), [](const String& a, const String& b) { return CompareIniNames(a, b) < 0; });
        part.erase(std::unique(part.begin(), part.end(), [](const String& a, const String& b) { return SameIniName(a, b); }),
                   part.end());
        keys.insert(keys.end(), part.begin(), part.end());
      }
      const std::vector<StringView> views(keys.begin(), keys.end());
      ASSERT_EQ(StoreOrderOrAsGiven(views), DefinedOrder<char16_t>(views, CompareIniNames)) << runs << " runs, round " << round;
    }
  }
}

// Bytes, each one character, compared through their characters.
int CompareLatin1(std::string_view a, std::string_view b) {
  return CompareIniNames(String(a.begin(), a.end()), String(b.begin(), b.end()));
}

TEST(NameOrderTest, BytesGiveTheOrderOfTheirCharacters) {
  std::mt19937 random(5);
  const char units[] = {'a', 'A', 'b', '_', '0', '.', '\0', '\xE9', '\xC9', '\xDF', '\xFF', 'z'};
  for (int round = 0; round < 50; ++round) {
    std::vector<std::string> keys;
    for (int i = 0; i < 2000; ++i) {
      std::string key = round % 2 ? "TfrmMain.IDS_" : "";
      for (size_t n = random() % 12; n > 0; --n) key += units[random() % (round % 3 && random() % 3 ? 7 : std::size(units))];
      keys.push_back(key);
    }
    const std::vector<std::string_view> views(keys.begin(), keys.end());
    const std::vector<std::uint32_t> order = StoreOrderOfNames<char>(views, CompareLatin1);
    ASSERT_EQ(order, DefinedOrder<char>(views, CompareLatin1)) << round;
  }
}

TEST(NameOrderTest, KeysAlreadyAscendingNeedNoOrder) {
  const std::vector<StringView> ascending = {u"a", u"B", u"b1", u"C"};
  EXPECT_TRUE(StoreOrderOfNames<char16_t>(ascending, CompareIniNames).empty());
  // Equal names are not ascending: the later comes first.
  const std::vector<StringView> equal = {u"k", u"K"};
  EXPECT_EQ(StoreOrderOfNames<char16_t>(equal, CompareIniNames), (std::vector<std::uint32_t>{1, 0}));
}

}  // namespace
}  // namespace qk
