#include "runtime/entrylines.h"

#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

using test::D;
using test::L;

struct TFieldCase {
  const char16_t* Line;
  int N;
  const char16_t* Expected;
};

TEST(EntryLines, GetDelimitedFieldReadsOnlyValuesFollowedByADelimiter) {
  const TFieldCase cases[] = {
      {u"K|a|b", 0, u"K"},  {u"K|a|b", 1, u"a"},    {u"K|a|b", 2, u""},  {u"K|a|b|", 2, u"b"},
      {u"K||b|", 1, u""},   {u"K||b|", 2, u"b"},    {u"K|a|", 5, u""},   {u"no delim", 0, u""},
      {u"|a|", 0, u""},     {u"|a|", 1, u"a"},      {u"", 0, u""},       {u"K|a|", -1, u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetDelimitedField(L(c.Line), D, c.N), L(c.Expected)) << "field " << c.N;
}

struct TPosCase {
  const char16_t* Line;
  int N;
  int Pos;
  const char16_t* Field;
};

TEST(EntryLines, DelimitedFieldPosCountsFromOneAndSkipsTheFinalEmptyField) {
  const TPosCase cases[] = {
      {u"K|a|b|", 1, 1, u"K"},    // the key
      {u"K|a|b|", 3, 5, u"b"},
      {u"K|a|b|", 4, 6, u""},     // after the final delimiter: none, the length
      {u"K||b|", 2, 3, u""},      // an empty field between two delimiters counts
      {u"K||b|", 3, 4, u"b"},
      {u"|a|b|", 1, 2, u"a"},     // a leading delimiter is skipped
      {u"K|a|b", 3, 5, u""},      // starts at the last character: reads as empty
      {u"", 1, 0, u""},
      {u"K|a|b|", 0, 6, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DelimitedFieldPos(c.N, L(c.Line), D), c.Pos) << "field " << c.N;
    EXPECT_EQ(ExtractDelimitedField(c.N, L(c.Line), D), L(c.Field)) << "field " << c.N;
  }
  EXPECT_EQ(DelimitedFieldStart(4, L(u"K|a|b|"), D), 0);
  EXPECT_EQ(DelimitedFieldStart(3, L(u"K|a|b"), D), 5);
}

TEST(EntryLines, DeleteLanguageValue) {
  struct {
    const char16_t* Line;
    int Index;
    const char16_t* Expected;
  } cases[] = {
      {u"K|a|b|c|", 2, u"K|a|c|"},
      {u"K|a|b|c|", 3, u"K|a|b|"},
      {u"K|a|", 1, u"K|"},
      {u"K|a|b|", 5, u"K|a|b|"},   // no such value: the line is rebuilt unchanged
      {u"K|a|b", 1, u"K|"},        // b has no final delimiter and is not a value
      {u"no delim", 1, u"|"},      // an empty key followed by the delimiter
  };
  for (const auto& c : cases) EXPECT_EQ(DeleteLanguageValue(L(c.Line), c.Index, D), L(c.Expected));

  TStringList list;
  list.Add(L(u"A|1|2|"));
  list.Add(L(u"B|x|y|"));
  DeleteLanguageValue(list, 1, D);
  EXPECT_EQ(list.Strings(0), L(u"A|2|"));
  EXPECT_EQ(list.Strings(1), L(u"B|y|"));
}

TEST(EntryLines, MoveLanguageValue) {
  struct {
    const char16_t* Line;
    int From, To;
    const char16_t* Expected;
  } cases[] = {
      {u"K|a|b|c|", 3, 1, u"K|c|a|b|"},
      {u"K|a|b|c|", 1, 3, u"K|b|c|a|"},
      {u"K|a|b|c|", 2, 2, u"K|a|b|c|"},
      {u"K|a|b", 2, 2, u"K|a|b"},      // same index: untouched, even when ill-formed
      {u"K|a|b|", 3, 1, u"K||a|b|"},   // a missing value moves as an empty one
      {u"K|a|", 1, 2, u"K||a|"},
  };
  for (const auto& c : cases) EXPECT_EQ(MoveLanguageValue(L(c.Line), c.From, c.To, D), L(c.Expected));

  TStringList list;
  list.Add(L(u"A|1|2|"));
  list.Add(L(u"B|x|y|"));
  MoveLanguageValue(list, 2, 1, D);
  EXPECT_EQ(list.Strings(0), L(u"A|2|1|"));
  EXPECT_EQ(list.Strings(1), L(u"B|y|x|"));
}

TEST(EntryLines, MergeEntryLinesOverridesLanguageByLanguage) {
  struct {
    const char16_t* Existing;
    const char16_t* Entry;
    const char16_t* Expected;
  } cases[] = {
      {u"A|x|y|", u"A||z|", u"A|x|z|"},      // an empty value keeps the inherited text
      {u"A|x|y|", u"A|u|v|w|", u"A|u|v|w|"},  // values beyond the inherited line are added
      {u"a|x|y|z|", u"A|u|", u"a|u|y|z|"},    // the existing key stays; missing values keep theirs
      {u"A|x|y", u"A||", u"A|x|y|"},          // text after the last delimiter counts, and gets one
      {u"", u"B|b|", u"B|b|"},
      {u"A|x|", u"", u"A|x|"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MergeEntryLines(L(c.Existing), L(c.Entry), D), L(c.Expected));
}

TEST(EntryLines, ReplaceLanguageValueFollowsTheDelimiterCount) {
  struct {
    const char16_t* Line;
    int Lang;
    bool Changed;
    const char16_t* Expected;
  } cases[] = {
      {u"K|a|b|c|", 2, true, u"K|a|X|c|"},
      {u"K|a|b|", 1, true, u"K|X|b|"},
      {u"K|a|", 2, true, u"K|a|X"},     // exactly lang delimiters: no final delimiter
      {u"K|a|", 3, false, u"K|a|"},     // fewer: untouched
      {u"K||", 1, true, u"K|X|"},
      {u"K|a|", 0, false, u"K|a|"},     // the key is never a value
  };
  for (const auto& c : cases) {
    String line = L(c.Line);
    EXPECT_EQ(ReplaceLanguageValue(line, u"X", c.Lang, D), c.Changed) << "language " << c.Lang;
    EXPECT_EQ(line, L(c.Expected));
  }
}

TEST(EntryLines, CountAndReplaceDelimiters) {
  EXPECT_EQ(CountDelimiters(L(u"K|a||"), D), 3);
  EXPECT_EQ(CountDelimiters(u"", D), 0);

  TStringList list;
  list.Add(L(u"A|1|2|"));
  list.Add(u"plain");
  ReplaceDelimiterInList(D, u'\t', list);
  EXPECT_EQ(list.Strings(0), u"A\t1\t2\t");
  EXPECT_EQ(list.Strings(1), u"plain");
  EXPECT_EQ(EntryKey(L(u"Key|v|"), D), u"Key");
  EXPECT_EQ(EntryKey(u"no delimiter", D), u"");
}

}  // namespace
}  // namespace qk
