/*
 * Checks the string list through its public calls: each test fills a list, changes or searches it,
 * and compares the items, objects, events or error text with literal values. A sorted list is
 * covered apart from a plain one, because sorting decides where Add places a string, what counts
 * as a duplicate and which edits are refused. Two subclasses test the extension points: one
 * replaces the comparison, the other supplies only the abstract primitives and relies on the base
 * class for everything else. Tests that attach objects also pin who frees them.
 */
#include "platform/core/exceptions.h"
#include "platform/core/stringlist.h"
#include "platform/core/sysutils.h"
#include "strings_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace qk {
namespace {

using test::Fill;
using test::Items;
using test::ItemsOf;
using test::TTracked;

// The caller owns the returned list, so the tests wrap it in a unique_ptr. Both settings are made
// while the list is still empty.
TStringList* SortedList(TDuplicates duplicates) {
  auto* list = new TStringList;
  list->SetSorted(true);
  list->SetDuplicates(duplicates);
  return list;
}

// Runs the action and hands back the message of the list error it raised. An exception of another
// type passes through and fails the test. When nothing is thrown, the placeholder text makes the
// comparison fail readably.
String ListErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EListError& e) {
    return e.Message();
  }
  return u"(no error)";
}

// The list does not own its objects here, so attaching objects from the stack is fine.
TEST(StringList, EditsKeepStringsAndObjectsTogether) {
  TStringList list;
  TObject a, b;
  EXPECT_EQ(list.Add(u"one"), 0);
  EXPECT_EQ(list.AddObject(u"two", &a), 1);
  list.InsertObject(0, u"zero", &b);
  list.Insert(3, u"three");
  EXPECT_EQ(ItemsOf(list), (Items{u"zero", u"one", u"two", u"three"}));
  EXPECT_EQ(list.Objects(0), &b);
  EXPECT_EQ(list.Objects(2), &a);

  // The second index is the place the item has afterwards: "zero" leaves 0 and ends at 3, while
  // the other three each move down by one. Its object travels with it.
  list.Move(0, 3);
  EXPECT_EQ(ItemsOf(list), (Items{u"one", u"two", u"three", u"zero"}));
  EXPECT_EQ(list.Objects(3), &b);
  list.Move(2, 0);
  EXPECT_EQ(ItemsOf(list), (Items{u"three", u"one", u"two", u"zero"}));
  list.Exchange(1, 3);
  EXPECT_EQ(ItemsOf(list), (Items{u"three", u"zero", u"two", u"one"}));
  EXPECT_EQ(list.Objects(1), &b);
  // Replacing the text leaves the object in its place.
  list.SetStrings(1, u"nought");
  EXPECT_EQ(list.Objects(1), &b);
  list.Delete(0);
  EXPECT_EQ(ItemsOf(list), (Items{u"nought", u"two", u"one"}));
  EXPECT_EQ(list.IndexOfObject(&a), 1);
  // Looking for null finds the first item without an object: after the deletion "nought" holds b,
  // "two" holds a and "one" holds nothing, hence 2.
  EXPECT_EQ(list.IndexOfObject(nullptr), 2);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, EveryChangeMovesTheChangeCountAndReadingDoesNot) {
  // Each entry changes something in the starting list c, a, b. Sort has items to reorder and Clear
  // has items to remove, so a change that went uncounted would show.
  const std::pair<const char*, std::function<void(TStringList&)>> changes[] = {
      {"Add", [](TStringList& l) { l.Add(u"d"); }},
      {"Insert", [](TStringList& l) { l.Insert(0, u"d"); }},
      {"Put", [](TStringList& l) { l.SetStrings(1, u"x"); }},
      {"PutObject", [](TStringList& l) { l.SetObjects(1, &l); }},
      {"Delete", [](TStringList& l) { l.Delete(0); }},
      {"Clear", [](TStringList& l) { l.Clear(); }},
      {"Move", [](TStringList& l) { l.Move(0, 2); }},
      {"Exchange", [](TStringList& l) { l.Exchange(0, 1); }},
      {"Sort", [](TStringList& l) { l.Sort(); }},
      {"SetText", [](TStringList& l) { l.SetText(u"p\nq"); }},
  };
  for (const auto& [name, change] : changes) {
    TStringList list;
    for (const char16_t* line : {u"c", u"a", u"b"}) list.Add(line);
    // Taken after the three Adds, which move the count themselves. The reads that follow must
    // leave exactly this value.
    const unsigned before = list.ChangeCount();
    String scratch;
    (void)list.Strings(0), (void)list.IndexOf(u"b"), (void)list.LineView(1, scratch), (void)list.Text();
    EXPECT_EQ(list.ChangeCount(), before) << name;
    change(list);
    // Only a difference is required, not a step of one, so a compound change such as SetText is
    // free to count several times.
    EXPECT_NE(list.ChangeCount(), before) << name;
  }
}

// "beta" and "BETA" are equal while case is ignored, so the first of them, index 1, answers for
// both. With case sensitivity on, index 1 no longer matches and the search goes on to 3.
TEST(StringList, IndexOfFoldsAsciiCaseUnlessCaseSensitive) {
  TStringList list;
  Fill(list, {u"Alpha", u"beta", u"\u00c4rger", u"BETA"});
  EXPECT_EQ(list.IndexOf(u"ALPHA"), 0);
  EXPECT_EQ(list.IndexOf(u"Beta"), 1);
  EXPECT_EQ(list.IndexOf(u"\u00e4rger"), -1);  // only A to Z fold
  EXPECT_EQ(list.IndexOf(u"gamma"), -1);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(u"BETA"), 3);
  EXPECT_EQ(list.IndexOf(u"alpha"), -1);
}

TEST(StringList, ErrorsUseThePlatformWording) {
  TStringList list;
  Fill(list, {u"a", u"b", u"c"});
  struct Case {
    std::function<void()> action;
    String message;
  };
  // The number in the message is the index at fault: Move(0, 7) names its target and Exchange(9,
  // 0) its first argument. Insert accepts an index equal to the count, so with three items 4 is
  // the first one refused. A capacity below the count is refused as well, since it would not hold
  // the items.
  const Case cases[] = {
      {[&] { list.Strings(3); }, u"List index out of bounds (3)"},
      {[&] { list.Strings(-1); }, u"List index out of bounds (-1)"},
      {[&] { list.Objects(5); }, u"List index out of bounds (5)"},
      {[&] { list.SetStrings(3, u"x"); }, u"List index out of bounds (3)"},
      {[&] { list.SetObjects(-2, nullptr); }, u"List index out of bounds (-2)"},
      {[&] { list.Delete(3); }, u"List index out of bounds (3)"},
      {[&] { list.Insert(4, u"x"); }, u"List index out of bounds (4)"},
      {[&] { list.Insert(-1, u"x"); }, u"List index out of bounds (-1)"},
      {[&] { list.Move(0, 7); }, u"List index out of bounds (7)"},
      {[&] { list.Move(-1, 1); }, u"List index out of bounds (-1)"},
      {[&] { list.Exchange(9, 0); }, u"List index out of bounds (9)"},
      {[&] { list.Names(3); }, u"List index out of bounds (3)"},
      {[&] { list.ValueFromIndex(3); }, u"List index out of bounds (3)"},
      {[&] { list.SetCapacity(2); }, u"List capacity out of bounds (2)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListErrorOf(c.action), c.message);
  // A refused call must leave the list as it was, so after all the failures the three items still
  // stand.
  EXPECT_EQ(ItemsOf(list), (Items{u"a", u"b", u"c"}));
  // ListErrorOf catches the base class; this pins the more specific type that callers may catch.
  EXPECT_THROW(list.Strings(3), EStringListError);
}

// In a sorted list the comparison decides each place, so calls that name a place or overwrite a
// string there would break the order that Find depends on. Add stays allowed, as Fill shows.
TEST(StringList, SortedListRefusesPositionalEdits) {
  std::unique_ptr<TStringList> list(SortedList(dupAccept));
  Fill(*list, {u"b", u"a"});
  for (const auto& action : std::initializer_list<std::function<void()>>{
           [&] { list->Insert(0, u"x"); },
           [&] { list->InsertObject(0, u"x", nullptr); },
           [&] { list->Move(0, 1); },
           [&] { list->Exchange(0, 1); },
           [&] { list->SetStrings(0, u"z"); },
       })
    EXPECT_EQ(ListErrorOf(action), u"Operation not allowed on sorted list");
  EXPECT_EQ(ItemsOf(*list), (Items{u"a", u"b"}));
  // Turning sorting off keeps the current order and only lifts the ban on positional edits.
  list->SetSorted(false);
  list->Insert(0, u"x");
  EXPECT_EQ(ItemsOf(*list), (Items{u"x", u"a", u"b"}));
}

TEST(StringList, SortedAddFollowsDuplicates) {
  struct Case {
    TDuplicates duplicates;
    Items expected;
  };
  // "a" comes last and equals "A" case-insensitively.
  const Case cases[] = {
      {dupIgnore, {u"A", u"b", u"c"}},
      {dupAccept, {u"a", u"A", u"b", u"c"}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TStringList> list(SortedList(c.duplicates));
    for (const auto* s : {u"c", u"A", u"b"}) list->Add(s);
    // Both cases return 0 for different reasons. With dupIgnore it is the index of the "A" already
    // there, and nothing is added; with dupAccept it is the place in front of "A" where "a" was
    // inserted.
    EXPECT_EQ(list->Add(u"a"), 0);
    EXPECT_EQ(ItemsOf(*list), c.expected);
  }

  std::unique_ptr<TStringList> list(SortedList(dupError));
  Fill(*list, {u"b", u"a"});
  // "B" equals "b" when case is ignored, so the Add is refused and the list keeps its two items.
  EXPECT_EQ(ListErrorOf([&] { list->Add(u"B"); }), u"String list does not allow duplicates");
  EXPECT_EQ(ItemsOf(*list), (Items{u"a", u"b"}));
}

// The in-memory INI store relies on this: the newest of equal keys stands
// first and is the one that lookups find.
TEST(StringList, DuplicatesGoInFrontAndFindReturnsTheFirst) {
  std::unique_ptr<TStringList> list(SortedList(dupAccept));
  TObject first, second, third;
  // The objects tell the equal keys apart. "K" goes in front of the first "k", and the last "k" in
  // front of both, giving third, second, first, then "z".
  list->AddObject(u"k", &first);
  list->AddObject(u"z", nullptr);
  list->AddObject(u"K", &second);
  list->AddObject(u"k", &third);
  EXPECT_EQ(ItemsOf(*list), (Items{u"k", u"K", u"k", u"z"}));
  EXPECT_EQ(list->Objects(0), &third);
  EXPECT_EQ(list->Objects(2), &first);
  int index = -1;
  EXPECT_TRUE(list->Find(u"K", index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(list->IndexOf(u"k"), 0);
  // With the newest entry gone, the next newest moves to the front and lookups find that one.
  list->Delete(0);
  EXPECT_TRUE(list->Find(u"k", index));
  EXPECT_EQ(list->Objects(index), &second);
}

TEST(StringList, FindGivesTheInsertionPlaceOfAMissingString) {
  std::unique_ptr<TStringList> list(SortedList(dupIgnore));
  Fill(*list, {u"delta", u"Bravo", u"alpha", u"charlie"});
  EXPECT_EQ(ItemsOf(*list), (Items{u"alpha", u"Bravo", u"charlie", u"delta"}));
  struct Case {
    String s;
    bool found;
    int index;
  };
  // For a missing string the index is where it would have to be inserted. "b" is a prefix of
  // "Bravo" and sorts before it, so 1; the empty string sorts before everything, so 0; "echo"
  // comes after the last item, so the index equals the count, 4.
  const Case cases[] = {
      {u"ALPHA", true, 0}, {u"bravo", true, 1}, {u"delta", true, 3}, {u"", false, 0},
      {u"b", false, 1},    {u"c", false, 2},    {u"echo", false, 4},
  };
  for (const auto& c : cases) {
    int index = -1;
    EXPECT_EQ(list->Find(c.s, index), c.found);
    EXPECT_EQ(index, c.index);
    // IndexOf hides the insertion place and answers -1 for a missing string.
    EXPECT_EQ(list->IndexOf(c.s), c.found ? c.index : -1);
  }
}

TEST(StringList, CaseSensitiveOrdersByCodeUnitAndResorts) {
  std::unique_ptr<TStringList> list(SortedList(dupAccept));
  list->SetCaseSensitive(true);
  Fill(*list, {u"b", u"A", u"a", u"B"});
  // Capital letters have smaller code units than small ones, so "B" comes before "a".
  EXPECT_EQ(ItemsOf(*list), (Items{u"A", u"B", u"a", u"b"}));
  int index = -1;
  EXPECT_TRUE(list->Find(u"a", index));
  EXPECT_EQ(index, 2);
  // Changing the rule on a sorted list must sort it again, or binary lookups would run on an order
  // that no longer holds. "A" and "a" are now equal and keep the order they had, as do "B" and
  // "b".
  list->SetCaseSensitive(false);
  EXPECT_EQ(ItemsOf(*list), (Items{u"A", u"a", u"B", u"b"}));
}

TEST(StringList, SortIsStableAndCustomSortTakesIndexes) {
  TStringList list;
  Fill(list, {u"x", u"B", u"a", u"b", u"A"});
  list.Sort();
  // Equal items keep their earlier order: "a" stood before "A", and "B" before "b".
  EXPECT_EQ(ItemsOf(list), (Items{u"a", u"A", u"B", u"b", u"x"}));
  // Sort orders the items once and does not turn on the sorted mode, so positional edits stay
  // allowed.
  EXPECT_FALSE(list.Sorted());

  Fill(list, {u"ccc", u"a", u"bb", u"dd"});
  // The callback receives positions, not strings, and reads the items through the list. Taking i's
  // length from j's puts longer strings first. The sizes are cast to int because an unsigned
  // difference could not go below zero. "bb" and "dd" compare as 0 and keep their order.
  list.CustomSort([](TStringList& l, int i, int j) {
    return static_cast<int>(l.Strings(j).size()) - static_cast<int>(l.Strings(i).size());
  });
  EXPECT_EQ(ItemsOf(list), (Items{u"ccc", u"bb", u"dd", u"a"}));

  // A list already in order, equal items included, keeps its order.
  Fill(list, {u"A", u"a", u"b", u"B", u"x"});
  list.SetSorted(true);
  EXPECT_EQ(ItemsOf(list), (Items{u"A", u"a", u"b", u"B", u"x"}));
}

// A list that orders by length first: the comparison hook drives sorted
// insertion, Find and IndexOf alike.
class TByLengthList : public TStringList {
protected:
  // Length decides first; strings of equal length fall back to the inherited comparison, which
  // keeps its case folding. It must remain a consistent ordering, as sorting and searching both
  // rely on it.
  int CompareStrings(StringView a, StringView b) const override {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return TStringList::CompareStrings(a, b);
  }
};

TEST(StringList, CompareStringsHookDrivesSortedLists) {
  TByLengthList list;
  Fill(list, {u"ccc", u"a", u"DD", u"bb"});
  list.SetSorted(true);
  EXPECT_EQ(ItemsOf(list), (Items{u"a", u"bb", u"DD", u"ccc"}));
  // "zz" has two letters, so it lands after "DD" and before the longer "ccc", where a plain
  // alphabetical list would put it last.
  list.Add(u"zz");
  EXPECT_EQ(ItemsOf(list), (Items{u"a", u"bb", u"DD", u"zz", u"ccc"}));
  int index = -1;
  EXPECT_TRUE(list.Find(u"dd", index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(list.IndexOf(u"CCC"), 4);
}

TEST(StringList, NamesAndValues) {
  TStringList list;
  // Only the first separator splits a line, so "b=2=3" has the value "2=3". A line without one,
  // such as "c", has neither name nor value, and spaces around the separator belong to the name
  // and the value.
  Fill(list, {u"a=1", u"b=2=3", u"c", u"=e", u"B=4", u" d = 5"});
  struct Case {
    int index;
    String name, value;
  };
  const Case lines[] = {
      {0, u"a", u"1"}, {1, u"b", u"2=3"}, {2, u"", u""}, {3, u"", u"e"}, {4, u"B", u"4"}, {5, u" d ", u" 5"},
  };
  for (const auto& c : lines) {
    EXPECT_EQ(list.Names(c.index), c.name);
    EXPECT_EQ(list.ValueFromIndex(c.index), c.value);
  }
  // Names ignore case and the first match wins, so "B" finds "b=2=3" at 1 and not "B=4" at 4.
  EXPECT_EQ(list.IndexOfName(u"B"), 1);
  EXPECT_EQ(list.IndexOfName(u"c"), -1);
  EXPECT_EQ(list.Values(u"B"), u"2=3");
  // An empty name matches "=e", not the earlier "c", which has no separator and so no name at all.
  EXPECT_EQ(list.Values(u""), u"e");
  EXPECT_EQ(list.Values(u"d"), u"");
  EXPECT_EQ(list.Values(u"missing"), u"");
  // An index of -1 gives an empty value instead of an error, so the result of a failed IndexOfName
  // can be passed straight on.
  EXPECT_EQ(list.ValueFromIndex(-1), u"");

  // A found name is rewritten as the caller spells it, so "a=1" becomes "A=9". An unknown name is
  // appended. An empty value deletes the first line of that name, which leaves "B=4" in place, and
  // does nothing if the name is missing.
  list.SetValues(u"A", u"9");
  list.SetValues(u"new", u"x");
  list.SetValues(u"b", u"");
  list.SetValues(u"absent", u"");
  EXPECT_EQ(ItemsOf(list), (Items{u"A=9", u"c", u"=e", u"B=4", u" d = 5", u"new=x"}));
  // The same rules by index: -1 appends a line with an empty name, and an empty value deletes the
  // line, here "A=9".
  list.SetValueFromIndex(3, u"44");
  list.SetValueFromIndex(-1, u"added");
  list.SetValueFromIndex(0, u"");
  EXPECT_EQ(ItemsOf(list), (Items{u"c", u"=e", u"B=44", u" d = 5", u"new=x", u"=added"}));

  list.SetNameValueSeparator(u':');
  Fill(list, {u"key:v=w"});
  EXPECT_EQ(list.Values(u"KEY"), u"v=w");
  EXPECT_EQ(list.Names(0), u"key");
}

// Records each event with the item count at that moment: "<" and the count before a change, the
// count and ">" after it. Adding to an empty list therefore reads "<01>".
class StringListEvents : public ::testing::Test {
protected:
  void SetUp() override {
    list.OnChanging = [this](TObject* sender) {
      EXPECT_EQ(sender, &list);
      log += u"<" + IntToStr(list.Count());
    };
    list.OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, &list);
      log += IntToStr(list.Count()) + u">";
    };
  }
  // Returns the log and empties it, so each check sees only the events since the last one.
  String Take() { return std::exchange(log, String()); }

  TStringList list;
  String log;
};

TEST_F(StringListEvents, EveryChangeIsReportedBeforeAndAfter) {
  list.Add(u"a");
  EXPECT_EQ(Take(), u"<01>");
  list.SetStrings(0, u"b");
  list.SetObjects(0, nullptr);
  EXPECT_EQ(Take(), u"<11><11>");
  list.Delete(0);
  EXPECT_EQ(Take(), u"<10>");
  // The list is already empty, so clearing it changes nothing and reports nothing.
  list.Clear();
  EXPECT_EQ(Take(), u"");
}

TEST_F(StringListEvents, AnUpdateBlockIsReportedOnce) {
  struct Case {
    const char* what;
    std::function<void()> action;
    String log;
  };
  // The cases share one list and run in order: each opening count is the closing count of the case
  // before. Inserting or moving a case alters the logs expected after it. Nested blocks report
  // only at the outermost begin and end, and an empty block still reports both.
  const Case cases[] = {
      {"block", [&] { list.BeginUpdate(); list.Add(u"a"); list.BeginUpdate(); list.Add(u"b"); list.EndUpdate();
                      list.Add(u"c"); list.EndUpdate(); }, u"<03>"},
      {"text", [&] { list.SetText(u"x\r\ny\r\nz"); }, u"<33>"},
      {"comma text", [&] { list.SetCommaText(u"p,q"); }, u"<32>"},
      {"sort", [&] { list.Sort(); }, u"<22>"},
      {"values", [&] { list.SetValues(u"k", u"v"); }, u"<23>"},
      {"assign", [&] { TStringList other; other.Add(u"o"); list.Assign(&other); }, u"<31>"},
      {"add strings", [&] { list.AddStrings(list); }, u"<12>"},
      {"empty block", [&] { list.BeginUpdate(); list.EndUpdate(); }, u"<22>"},
  };
  for (const auto& c : cases) {
    c.action();
    EXPECT_EQ(Take(), c.log) << c.what;
    EXPECT_EQ(list.UpdateCount(), 0) << c.what;
  }
}

TEST_F(StringListEvents, AFailedBulkChangeStillEndsItsBlock) {
  list.SetSorted(true);
  list.SetDuplicates(dupError);
  // "a" and "b" go in before "A" is refused as a duplicate of "a". They stay in the list, and the
  // closing event reports two items although the call threw.
  EXPECT_THROW(list.SetCommaText(u"a,b,A"), EListError);
  EXPECT_EQ(list.UpdateCount(), 0);
  EXPECT_EQ(Take(), u"<02>");
  // A block left open would hold back this event; seeing it shows that single changes are reported
  // again.
  list.Add(u"c");
  EXPECT_EQ(Take(), u"<23>");
}

TEST(StringList, OwnedObjectsAreFreedWhenTheirItemsGo) {
  int destroyed = 0;
  {
    TStringList list(true);
    for (const auto* s : {u"a", u"b", u"c", u"d", u"e"}) list.AddObject(s, new TTracked(destroyed));
    // Moving and exchanging only reorder the items, so nothing may be freed.
    list.Move(0, 4);
    list.Exchange(0, 1);
    EXPECT_EQ(destroyed, 0);
    list.Delete(0);
    EXPECT_EQ(destroyed, 1);
    list.SetObjects(0, new TTracked(destroyed));
    EXPECT_EQ(destroyed, 2);
    // Storing the object an item already holds must not free it, or the item would be left
    // pointing at a destroyed object.
    list.SetObjects(0, list.Objects(0));
    EXPECT_EQ(destroyed, 2);
    // Four items are left, which takes the count from 2 to 6. The two added afterwards are freed
    // by the list's destructor, giving 8.
    list.Clear();
    EXPECT_EQ(destroyed, 6);
    list.AddObject(u"x", new TTracked(destroyed));
    list.AddObject(u"y", new TTracked(destroyed));
  }
  EXPECT_EQ(destroyed, 8);

  // The default list does not own its objects: neither Delete nor the destructor may touch this
  // one, which lives on the stack.
  TTracked kept(destroyed);
  {
    TStringList list;
    list.AddObject(u"k", &kept);
    list.Delete(0);
    list.AddObject(u"k", &kept);
  }
  EXPECT_EQ(destroyed, 8);
}

TEST(StringList, AssignCopiesItemsAndOrderRules) {
  TObject object;
  std::unique_ptr<TStringList> source(SortedList(dupAccept));
  source->SetCaseSensitive(true);
  // With case sensitivity on, "B" goes before "b", and the second "b" goes in front of the first.
  // The object therefore ends at index 2.
  source->AddObject(u"b", &object);
  source->Add(u"B");
  source->Add(u"b");
  source->SetDelimiter(u';');

  std::unique_ptr<TStringList> target(SortedList(dupIgnore));
  target->Add(u"old");
  // The target has to take over the source's rules as well as its items: under its own, which
  // ignore case and drop duplicates, the three strings would shrink to one.
  target->Assign(source.get());
  EXPECT_TRUE(target->Equals(*source));
  EXPECT_EQ(target->Objects(2), &object);
  EXPECT_TRUE(target->Sorted());
  EXPECT_TRUE(target->CaseSensitive());
  EXPECT_EQ(target->Duplicates(), dupAccept);
  EXPECT_EQ(target->Delimiter(), u';');

  // Assigning a list to itself must not clear the items before they are read.
  target->Assign(target.get());
  EXPECT_TRUE(target->Equals(*source));
  EXPECT_THROW(target->Assign(nullptr), EConvertError);
  TPersistent stranger;
  EXPECT_THROW(target->Assign(&stranger), EConvertError);
}

TEST(StringList, AddStringsAppendsEvenItself) {
  TStringList list, other;
  Fill(list, {u"a", u"b"});
  Fill(other, {u"c"});
  list.AddStrings(other);
  // The source grows while it is being read, so only the three items present at the start may be
  // copied; following the live count would not end.
  list.AddStrings(list);
  EXPECT_EQ(ItemsOf(list), (Items{u"a", u"b", u"c", u"a", u"b", u"c"}));
}

// Unlike IndexOf with its default setting, Equals treats "y" and "Y" as different. An extra empty
// string also counts, because the number of items must match.
TEST(StringList, EqualsComparesExactly) {
  TStringList a, b;
  Fill(a, {u"x", u"y"});
  Fill(b, {u"x", u"Y"});
  EXPECT_FALSE(a.Equals(b));
  b.SetStrings(1, u"y");
  EXPECT_TRUE(a.Equals(b));
  b.Add(u"");
  EXPECT_FALSE(a.Equals(b));
}

TEST(StringList, CapacityGrowsOnRequest) {
  TStringList list;
  list.SetCapacity(1000);
  EXPECT_GE(list.Capacity(), 1000);
  EXPECT_EQ(list.Count(), 0);
}

// The generic TStrings operations, as a list that implements only the
// abstract primitives gets them.
class TPlainStrings : public TStrings {
public:
  int Count() const override { return static_cast<int>(FLines.size()); }
  void Insert(int index, const String& s) override {
    // An index equal to the count is allowed and appends; the primitives that go through Check
    // stop one short of that.
    if (index < 0 || index > Count()) ListIndexError(index);
    FLines.insert(FLines.begin() + index, {s, nullptr});
  }
  void Delete(int index) override {
    Check(index);
    FLines.erase(FLines.begin() + index);
  }
  void Clear() override { FLines.clear(); }

protected:
  String Get(int index) const override {
    Check(index);
    return FLines[index].first;
  }
  TObject* GetObject(int index) const override {
    Check(index);
    return FLines[index].second;
  }
  void PutObject(int index, TObject* object) override {
    Check(index);
    FLines[index].second = object;
  }

private:
  // ListIndexError throws, so the callers go on to the vector only with an index from 0 to Count()
  // - 1.
  void Check(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
  }
  // Each string sits beside its object, so inserting or erasing moves both together. The objects
  // are not owned, and Clear only drops the pointers.
  std::vector<std::pair<String, TObject*>> FLines;
};

TEST(Strings, GenericOperationsWorkOnThePrimitives) {
  TPlainStrings list;
  TObject a, b;
  list.SetCommaText(u"one,two,\"three four\"");
  list.SetObjects(0, &a);
  list.SetObjects(2, &b);
  // The class has no Move, Exchange or IndexOf of its own, so these come from the base class,
  // which must carry the objects along. "one" goes to the end with a, and the exchange below then
  // brings both back to index 1.
  list.Move(0, 2);
  EXPECT_EQ(ItemsOf(list), (Items{u"two", u"three four", u"one"}));
  EXPECT_EQ(list.Objects(2), &a);
  list.Exchange(1, 2);
  EXPECT_EQ(ItemsOf(list), (Items{u"two", u"one", u"three four"}));
  EXPECT_EQ(list.Objects(2), &b);
  list.SetStrings(1, u"ONE");
  EXPECT_EQ(list.Objects(1), &a);
  EXPECT_EQ(list.IndexOf(u"one"), 1);
  EXPECT_EQ(list.IndexOfObject(&b), 2);
  list.SetValues(u"k", u"v");
  EXPECT_EQ(list.Text(), u"two\r\nONE\r\nthree four\r\nk=v\r\n");

  TStringList copy;
  // The source is not a TStringList; assigning needs only the common base class and copies strings
  // and objects.
  copy.Assign(&list);
  EXPECT_TRUE(copy.Equals(list));
  EXPECT_EQ(copy.Objects(1), &a);
  EXPECT_EQ(ListErrorOf([&] { list.Strings(4); }), u"List index out of bounds (4)");
}

}  // namespace
}  // namespace qk
