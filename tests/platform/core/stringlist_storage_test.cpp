// A string list's texts packed one or two bytes a character in blocks of
// the list's own (packedstrings.h): whatever is added, replaced, moved and
// deleted, the list reads back what a plain vector of strings holds, also
// once released texts have made it repack, and lookups compare the texts
// as they were given.
#include "platform/core/packedstrings.h"
#include "platform/core/stringlist.h"
#include "platform/core/sysutils.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace qk {
namespace {

// Empty, Latin-1, beyond Latin-1 (Cyrillic, a surrogate pair), longer than a
// view's own buffer and longer than a block's share.
String RandomText(std::mt19937& random) {
  static const std::u16string_view kParts[] = {u"a", u"Z", u"\u00FC", u"\u00FF", u"\u0416", u"\U0001F600", u"0", u" "};
  const size_t lengths[] = {0, 1, 7, 40, 65, 300, 20000};
  String text;
  const size_t length = lengths[random() % std::size(lengths)];
  const size_t parts = random() % 3 == 0 ? std::size(kParts) : 4;  // mostly one byte a character
  while (text.size() < length) text += kParts[random() % parts];
  return text;
}

TEST(StringListStorage, ReadsBackWhatWasWrittenThroughEveryEdit) {
  std::mt19937 random(23);
  TStringList list;
  std::vector<String> model;
  for (int step = 0; step < 6000; ++step) {
    const int count = static_cast<int>(model.size());
    const int index = count > 0 ? static_cast<int>(random() % count) : 0;
    switch (random() % 9) {
      case 0:
      case 1: {
        const String text = RandomText(random);
        list.Add(text);
        model.push_back(text);
        break;
      }
      case 2: {
        const String text = RandomText(random);
        list.Insert(index, text);
        model.insert(model.begin() + index, text);
        break;
      }
      case 3:
      case 4:
        if (count == 0) break;
        model[index] = RandomText(random);
        list.SetStrings(index, model[index]);
        break;
      case 5:
        if (count == 0) break;
        list.Delete(index);
        model.erase(model.begin() + index);
        break;
      case 6:
        if (count < 2) break;
        list.Exchange(index, (index + 1) % count);
        std::swap(model[index], model[(index + 1) % count]);
        break;
      case 7:
        if (count < 2) break;
        list.Move(index, count - 1);
        model.push_back(model[index]);
        model.erase(model.begin() + index);
        break;
      case 8:
        if (random() % 50 != 0) break;
        list.Clear();
        model.clear();
        break;
    }
    ASSERT_EQ(list.Count(), static_cast<int>(model.size())) << step;
    if (step % 97 == 0 || step > 5900) {
      for (int i = 0; i < list.Count(); ++i) ASSERT_EQ(list.Strings(i), model[i]) << "step " << step << ", item " << i;
    }
  }
}

TEST(StringListStorage, LookupsAndSortingCompareTheTextsGiven) {
  // Long texts that differ only at their end, in both widths.
  TStringList list;
  list.SetCaseSensitive(true);
  const String head(200, u'x');
  for (const StringView tail : {u"b", u"\u0416", u"a", u"\u00E9", u"A"}) list.Add(head + String(tail));
  EXPECT_EQ(list.IndexOf(head + u"\u00E9"), 3);
  EXPECT_EQ(list.IndexOf(head + u"c"), -1);
  list.Sort();
  std::vector<String> sorted;
  for (int i = 0; i < list.Count(); ++i) sorted.push_back(String(list.Strings(i)).substr(200));
  EXPECT_EQ(sorted, (std::vector<String>{u"A", u"a", u"b", u"\u00E9", u"\u0416"}));
  list.SetSorted(true);
  int index = -1;
  EXPECT_TRUE(list.Find(head + u"\u0416", index));
  EXPECT_EQ(index, 4);
  EXPECT_FALSE(list.Find(head + u"c", index));
  EXPECT_EQ(index, 3);
}

TEST(PackedStrings, ReplacedTextsMakeTheStoreRepackWithinTwiceItsTexts) {
  TPackedStrings texts;
  std::vector<TPackedStrings::THandle> handles;
  for (int i = 0; i < 1000; ++i) handles.push_back(texts.Add(u"text number " + IntToStr(i)));
  int repacks = 0;
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 1000; ++i) {
      const TPackedStrings::THandle fresh = texts.Add(u"text number " + IntToStr(i) + u" again");
      texts.Release(handles[i]);
      handles[i] = fresh;
    }
    if (texts.Wasteful()) {
      texts.Repack([&](const auto& move) {
        for (auto& handle : handles) move(handle);
      });
      ++repacks;
    }
    ASSERT_FALSE(texts.Wasteful());
  }
  EXPECT_GT(repacks, 0);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(TPackedStrings::Text(handles[i]), u"text number " + IntToStr(i) + u" again");
}

}  // namespace
}  // namespace qk
