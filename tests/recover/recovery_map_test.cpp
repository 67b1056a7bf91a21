#include "recover/record_blocks.h"
#include "recover/recovery_map.h"
#include "recover/sharded_store.h"
#include "recover/store_queue.h"

#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qk {
namespace {

std::vector<std::pair<String, String>> Entries(const TRecoveryMap& map) {
  std::vector<std::pair<String, String>> entries;
  for (const auto& entry : map) {
    entries.emplace_back(String(entry.Key), String(entry.Value));
  }
  return entries;
}

TEST(RecoveryMap, KeepsFirstAppearanceOrderAndReplacesInPlace) {
  TRecoveryMap map;
  map.Store(u"IDS_2", u"two");
  map.Store(u"IDS_1", u"one");
  map.Store(u"ids_2", u"other case");
  map.Store(u"IDS_2", u"two again");
  const std::vector<std::pair<String, String>> expected = {
      {u"IDS_2", u"two again"}, {u"IDS_1", u"one"}, {u"ids_2", u"other case"}};
  EXPECT_EQ(Entries(map), expected);
  ASSERT_EQ(map.Count(), 3u);
  for (std::size_t i = 0; i < map.Count(); ++i) {
    EXPECT_EQ(map.Key(i), expected[i].first);
    EXPECT_EQ(map.Value(i), expected[i].second);
  }
  ASSERT_TRUE(map.Find(u"ids_2"));
  EXPECT_EQ(*map.Find(u"ids_2"), u"other case");
  EXPECT_FALSE(map.Find(u"IDS_3"));
}

TEST(RecoveryMap, StaysConsistentThroughGrowthAndClear) {
  TRecoveryMap map;
  EXPECT_FALSE(map.Find(u"x"));
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 5000; ++i) {
      map.Store(u"K" + String(1, Char(u'a' + i % 26)) + String(i / 26 + 1, u'x'), u"v");
    }
    for (int i = 0; i < 5000; i += 2) {
      map.Store(u"K" + String(1, Char(u'a' + i % 26)) + String(i / 26 + 1, u'x'), u"w");
    }
    ASSERT_EQ(map.Count(), 5000u);
    EXPECT_EQ(map.Value(0), u"w");
    EXPECT_EQ(map.Value(1), u"v");
    EXPECT_EQ(*map.Find(map.Key(4999)), u"v");
    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Find(u"Kax"));
  }
  map.Store(u"", u"empty ID");
  EXPECT_EQ(*map.Find(u""), u"empty ID");
  map.Store(u"", u"");
  EXPECT_EQ(*map.Find(u""), u"");
  // Texts larger than a block of characters, among small ones.
  const String large(300'000, u'x');
  map.Store(u"large", large);
  map.Store(u"small", u"s");
  map.Store(u"larger", large + large);
  map.Store(u"", u"again");
  EXPECT_EQ(*map.Find(u"large"), large);
  EXPECT_EQ(*map.Find(u"small"), u"s");
  EXPECT_EQ(*map.Find(u"larger"), large + large);
  EXPECT_EQ(map.Key(0), u"");
  EXPECT_EQ(map.Value(0), u"again");
}

// Entries are kept one byte a character when they can be: every kind of
// entry, and replacements that change the width, come back as stored.
TEST(RecoveryMap, KeepsTextsOfEveryWidthAndLength) {
  const std::vector<std::pair<String, String>> stored = {
      {u"IDS_1", u"Größe ändern"},
      {u"IDS_2", u"Жж 中 😀"},
      {u"\u0141", u"wide key whose low byte is 'A'"},
      {u"A", u"narrow key"},
      {String(70, u'k'), String(200, u'\u00FF')},
      {u"\u00FF\u0100", String(5000, u'\u0100')},
      {u"", u""},
      {u"IDS_1", u"now wide: \u20AC"},
      {u"IDS_2", u"now narrow"},
  };
  TRecoveryMap map;
  for (const auto& [key, value] : stored) {
    map.Store(key, value);
  }
  const std::vector<std::pair<String, String>> expected = {
      {u"IDS_1", u"now wide: \u20AC"}, {u"IDS_2", u"now narrow"}, stored[2], stored[3], stored[4], stored[5], stored[6]};
  EXPECT_EQ(Entries(map), expected);
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(map.Find(key), value);
  }
  EXPECT_FALSE(map.Find(u"\u0142"));
  EXPECT_FALSE(map.Find(u"B"));
}

// A group that matched nothing gives an empty text that points nowhere; in a
// wide record it must be stored as any empty text is.
TEST(RecordBlocks, EmptyTextsThatPointNowhereAreStored) {
  TRecordBlocks blocks;
  const TRecordBlocks::TPlace wideKey = blocks.Append(u"\u0416", StringView(), 7);
  const TRecordBlocks::TPlace wideValue = blocks.Append(StringView(), u"\u0416", 8);
  String key, value;
  blocks.Record(wideKey).ReadKey(key);
  blocks.Record(wideKey).ReadValue(value);
  EXPECT_EQ(key, u"\u0416");
  EXPECT_EQ(value, u"");
  blocks.Record(wideValue).ReadKey(key);
  blocks.Record(wideValue).ReadValue(value);
  EXPECT_EQ(key, u"");
  EXPECT_EQ(value, u"\u0416");
}

// Pairs of different IDs with the same hash, found by trying IDs until the
// 32-bit hashes meet (a few hundred thousand tries).
std::vector<std::pair<String, String>> CollidingIds(std::size_t pairs) {
  std::unordered_map<TRecoveryMap::THash, String> seen;
  std::vector<std::pair<String, String>> found;
  for (int i = 0; found.size() < pairs; ++i) {
    String id = Utf8ToString("C_" + std::to_string(i));
    const auto [at, added] = seen.emplace(TRecoveryMap::HashOf(id), id);
    if (!added) {
      found.emplace_back(at->second, std::move(id));
    }
  }
  return found;
}

// Matches stored one by one, directly or through the queue, and a map of
// later matches stored into one of earlier ones, end as the plain model says: IDs in the order first found,
// each with its last text. The texts grow and shrink, so that some are
// written where the old text stood and some leave unused records behind that
// are squeezed out many times over; some IDs share a hash, and some IDs' texts
// change width.
TEST(RecoveryMap, StoringMatchesEqualsTheModelThroughEveryReplacement) {
  std::mt19937 random(20261215);
  const std::vector<std::pair<String, String>> colliding = CollidingIds(4);
  for (const auto& [a, b] : colliding) {
    ASSERT_NE(a, b);
    ASSERT_EQ(TRecoveryMap::HashOf(a), TRecoveryMap::HashOf(b));
  }
  for (const int matches : {0, 1, 7, 400000}) {
    SCOPED_TRACE(matches);
    TRecoveryMap stored;
    TRecoveryMap queued;
    TRecoveryMap earlier;
    TRecoveryMap later;
    TStoreQueue queue(queued);
    TStoreQueue earlierQueue(earlier);
    std::vector<String> order;
    std::unordered_map<String, String> last;
    std::vector<std::pair<String, String>> all;
    for (int i = 0; i < matches; ++i) {
      // Repeats near and far apart, colliding IDs, IDs and texts beyond one byte a character.
      const auto& pair = colliding[random() % colliding.size()];
      const String id = random() % 50 == 0 ? (random() % 2 ? pair.first : pair.second)
                                            : Utf8ToString((random() % 5 == 0 ? "ИД_" : "IDS_") +
                                                           std::to_string(random() % 12000));
      const String text = Utf8ToString("text " + std::string(random() % 40, 'x') + std::to_string(i) +
                                       (random() % 7 == 0 ? " \u20AC" : ""));
      if (last.find(id) == last.end()) {
        order.push_back(id);
      }
      last[id] = text;
      all.emplace_back(id, text);
      stored.Store(id, text);
      queue.Store(id, text);
      if (i < matches / 3) {
        earlierQueue.Store(id, text);
      } else {
        later.Store(id, text);
      }
    }
    queue.Flush();
    earlierQueue.StoreAll(std::move(later));
    earlierQueue.Flush();
    // Three threads at once, each with a third of the matches, into five shards: every thread
    // goes through its matches in their order, but the shards take the batches as they come.
    TRecoveryMap sharded;
    sharded.Store(u"stale", u"entry");
    {
      TShardedStore store(5);
      std::vector<std::thread> threads;
      for (std::size_t part = 0; part < 3; ++part) {
        threads.emplace_back([&, part] {
          TShardedStore::TProducer producer(store);
          for (std::size_t i = all.size() * part / 3; i < all.size() * (part + 1) / 3; ++i) {
            producer.Add(i, all[i].first, all[i].second);
          }
          producer.Flush();
        });
      }
      for (std::thread& thread : threads) {
        thread.join();
      }
      store.MoveInto(sharded);
    }
    for (const TRecoveryMap* map : {&stored, &queued, &earlier, &sharded}) {
      ASSERT_EQ(map->Count(), order.size());
      for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_EQ(map->Key(i), order[i]) << i;
        ASSERT_EQ(map->Value(i), last[order[i]]) << i;
      }
      EXPECT_FALSE(map->Find(u"IDS_12000"));
      for (const auto& [id, text] : last) {
        ASSERT_EQ(map->Find(id), text);
      }
    }
    // The map made from the shards goes on as any other: every text replaced by a longer one
    // moves every record, and the records left behind are squeezed out.
    for (const String& id : order) {
      last[id] += String(50, u'y');
      sharded.Store(id, last[id]);
    }
    sharded.Store(u"new", u"one");
    ASSERT_EQ(sharded.Count(), order.size() + 1);
    for (std::size_t i = 0; i < order.size(); ++i) {
      ASSERT_EQ(sharded.Key(i), order[i]) << i;
      ASSERT_EQ(sharded.Value(i), last[order[i]]) << i;
    }
    EXPECT_EQ(sharded.Find(u"new"), u"one");
  }
}

}  // namespace
}  // namespace qk
