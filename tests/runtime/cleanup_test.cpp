/*
 * Checks the cleaning pass that rids a container's "key|value|..." lists of stale entries. The
 * tests build a TOrdersForm, fill a list, run DelOldNames with the list's kind, then compare the
 * lines left with those moved to the container's holding list. An entry whose component is gone is
 * held, while one whose text an action supplies is deleted outright. The later tests call the pass
 * repeatedly on the container's own lists, with one thing changed between calls, because the
 * outcome has to follow the list, the settings, the components and their actions.
 */
#include "form_fixture.h"
#include "platform/core/utf.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qk::test {
namespace {

// FTmpStrings stays null until something has been held, so null reads as an empty list and callers
// can compare without checking first.
std::vector<String> Held(const TqkCustomLang& lang) {
  return lang.FTmpStrings ? Shown(*lang.FTmpStrings) : std::vector<String>{};
}

// Three languages need four delimiters, one after the key and one after each value. Button1 has
// seven and loses the last three. Button10 also has too many, but its line ends in "x", so none of
// them is final and cutting there would lose text.
TEST(DelOldNames, TrimsOnlyFinalSurplusDelimiters) {
  TOrdersForm f;
  f.Lang->SetNumOfLanguages(3);
  TStringList list;
  SetLines(list, {u"Button1|a|b|c||||", u"Button10|a|b|c|||x", u"Label1|a|b|c|"});
  f.Lang->DelOldNames(list, stHints);
  EXPECT_EQ(Shown(list), (std::vector<String>{u"Button1|a|b|c|", u"Button10|a|b|c|||x", u"Label1|a|b|c|"}));
}

TEST(DelOldNames, LeavesStringIdListsAndOwnerlessContainersAlone) {
  TOrdersForm f;
  // The keys in these kinds are string ids, not component names, so "Gone" must not be looked up
  // on the form, where it would count as vanished.
  for (TStringsType kind : {stDlgsCaptions, stStrings, stLocales}) {
    TStringList list;
    SetLines(list, {u"Gone|a||||", u"Empty||"});
    f.Lang->DelOldNames(list, kind);
    EXPECT_EQ(Shown(list), (std::vector<String>{u"Gone|a||||", u"Empty||"})) << int(kind);
  }
  // Without an owner there are no components to compare with, and every key would look stale. The
  // pass leaves the line in place and does not even create the holding list.
  TqkLang lonely(nullptr);
  TStringList list;
  SetLines(list, {u"Gone|a||||"});
  lonely.DelOldNames(list, stCaptions);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(lonely.FTmpStrings, nullptr);
}

// Kept and Held together account for every entry of Lines, each in its original order, so a row
// also shows that no line is lost.
struct TKindCase {
  TStringsType Kind;
  std::vector<std::u16string_view> Lines;
  std::vector<String> Kept;
  std::vector<String> Held;
};

// "button10" stays because component names match in any letter case. Collection indexes count from
// 0: with two columns, [1] is valid and [2] is stale. Unknown[7] stays because an index is judged
// only against a collection that the component has.
TEST(DelOldNames, MovesEntriesOfVanishedComponentsToTheHoldingList) {
  const TKindCase cases[] = {
      // The owner publishes Caption, Hint and Font: its line leads and is not judged.
      {stCaptions,
       {u"Anything|Orders|", u"Button1|OK|", u"Deleted1|X|", u"button10|Cancel|"},
       {u"Anything|Orders|", u"Button1|OK|", u"button10|Cancel|"},
       {u"Deleted1|X|"}},
      {stHints, {u"TfrmOrders|h|", u"Gone|h|"}, {u"TfrmOrders|h|"}, {u"Gone|h|"}},
      {stFonts, {u"TfrmOrders|Arial|", u"Label1|Arial|", u"Gone|Arial|"},
       {u"TfrmOrders|Arial|", u"Label1|Arial|"}, {u"Gone|Arial|"}},
      {stCharSets, {u"TfrmOrders|ANSI_CHARSET|", u"Gone|ANSI_CHARSET|"}, {u"TfrmOrders|ANSI_CHARSET|"},
       {u"Gone|ANSI_CHARSET|"}},
      // The form has no DisplayLabel: no line of its own, and its class names no component.
      {stDisplayLabels, {u"TfrmOrders|x|", u"Label1|y|"}, {u"Label1|y|"}, {u"TfrmOrders|x|"}},
      // Path keys: the owner's class name (exactly) or a component before the first ".".
      {stOtherStrings,
       {u"TfrmOrders.HelpFile|a|", u"tfrmorders.HelpFile|b|", u"Button1.Text.X|c|", u"Gone.Text|d|"},
       {u"TfrmOrders.HelpFile|a|", u"Button1.Text.X|c|"},
       {u"tfrmorders.HelpFile|b|", u"Gone.Text|d|"}},
      {stMultiLines, {u"Grid1.Lines|a|", u"Grid2.Lines|b|"}, {u"Grid1.Lines|a|"}, {u"Grid2.Lines|b|"}},
      {stListView_TreeView_Items, {u"Grid1.Items|a|", u"Grid2.Items|b|"}, {u"Grid1.Items|a|"},
       {u"Grid2.Items|b|"}},
      // Grid1 has two columns and one Properties item.
      {stCollections,
       {u"Grid1.Columns[1].Caption|a|", u"Grid1.Columns[2].Caption|b|", u"Grid1.Properties.Items[0].Caption|c|",
        u"Grid1.Properties.Items[1].Caption|d|", u"Grid1.Unknown[7].Caption|e|", u"Gone.Columns[0].Caption|f|",
        u"Button1.Properties.Items[5].Caption|g|"},
       {u"Grid1.Columns[1].Caption|a|", u"Grid1.Properties.Items[0].Caption|c|", u"Grid1.Unknown[7].Caption|e|",
        u"Button1.Properties.Items[5].Caption|g|"},
       {u"Grid1.Columns[2].Caption|b|", u"Grid1.Properties.Items[1].Caption|d|", u"Gone.Columns[0].Caption|f|"}},
  };
  for (const TKindCase& c : cases) {
    // A new form for each row, since the holding list gathers across calls and would carry entries
    // over from the row before.
    TOrdersForm f;
    TStringList list;
    for (auto line : c.Lines) list.Add(L(line));
    f.Lang->DelOldNames(list, c.Kind);
    EXPECT_EQ(Shown(list), c.Kept) << int(c.Kind);
    EXPECT_EQ(Held(*f.Lang), c.Held) << int(c.Kind);
  }
}

// The container has one holding list for all kinds. The second call appends to it, so the entries
// stand in the order of the calls.
TEST(DelOldNames, HoldingListGathersAcrossCalls) {
  TOrdersForm f;
  TStringList captions;
  TStringList hints;
  SetLines(captions, {u"TfrmOrders|Orders|", u"OldButton|A|"});
  SetLines(hints, {u"TfrmOrders|h|", u"OldLabel|B|"});
  f.Lang->DelOldNames(captions, stCaptions);
  f.Lang->DelOldNames(hints, stHints);
  EXPECT_EQ(Held(*f.Lang), (std::vector<String>{u"OldButton|A|", u"OldLabel|B|"}));
}

// Grid1 and its Columns exist, so both keys get as far as the index. The first has "x" there and
// the second has no brackets at all, which leaves nothing to convert.
TEST(DelOldNames, CollectionIndexThatIsNoNumberRaisesTheConversionError) {
  TOrdersForm f;
  TStringList list;
  SetLines(list, {u"Grid1.Columns[x].Caption|a|"});
  EXPECT_THROW(f.Lang->DelOldNames(list, stCollections), EConvertError);
  SetLines(list, {u"Grid1.Columns.Caption|a|"});
  EXPECT_THROW(f.Lang->DelOldNames(list, stCollections), EConvertError);
}

TEST(DelOldNames, CaptionsAndHintsTheActionSuppliesAreDeletedNotHeld) {
  TOrdersForm f;
  f.Button1->SetAction(f.Action1);  // caption "Save" from the action
  f.Button10->SetAction(f.Action1);
  // Set after the action is linked, so that the two texts differ. Button10 still has its action,
  // yet its line stays: what counts is whether the caption comes from the action.
  f.Button10->SetCaption(u"Abort");  // its own caption now
  TStringList list;
  SetLines(list, {u"TfrmOrders|Orders|", u"Button1|Save|", u"Button10|Abort|"});
  f.Lang->DelOldNames(list, stCaptions);
  EXPECT_EQ(Shown(list), (std::vector<String>{u"TfrmOrders|Orders|", u"Button10|Abort|"}));
  EXPECT_TRUE(Held(*f.Lang).empty());

  // With this setting the container's texts take precedence over the action's, so the same Button1
  // line is now kept.
  f.Lang->SetOverrideActionsValues(true);
  SetLines(list, {u"TfrmOrders|Orders|", u"Button1|Save|"});
  f.Lang->DelOldNames(list, stCaptions);
  EXPECT_EQ(list.Count(), 2);
}

TEST(DelOldNames, OwnersOwnLineGoesWhenItsActionSuppliesTheText) {
  TOrdersForm f;
  f.Form->SetAction(f.Action1);
  // Makes sure the form took its caption from the action; otherwise the deletion below would prove
  // nothing.
  ASSERT_EQ(f.Form->Caption(), u"Save");
  TStringList list;
  SetLines(list, {u"TfrmOrders|Save|", u"Gone|x|", u"Button1|OK|"});
  f.Lang->DelOldNames(list, stCaptions);
  EXPECT_EQ(Shown(list), std::vector<String>{u"Button1|OK|"});  // the check starts at the top again
  EXPECT_EQ(Held(*f.Lang), std::vector<String>{u"Gone|x|"});

  // A first line of another key is the owner's all the same, and stays.
  SetLines(list, {u"Button10|Cancel|", u"Button1|OK|"});
  f.Lang->DelOldNames(list, stCaptions);
  EXPECT_EQ(list.Count(), 2);
}

TEST(DelOldNames, ItsOwnListIsCleanedAgainOnceTheListOrTheRulesChange) {
  TOrdersForm f;
  f.Lang->SetNumOfLanguages(3);
  f.Lang->SetAutoSkipEmpties(false);
  TStrings& hints = *f.Lang->Hints();
  SetLines(hints, {u"TfrmOrders|h|||", u"Button1|a|b|c|", u"Label1||||"});
  f.Lang->DelOldNames(hints, stHints);
  EXPECT_EQ(Shown(hints), (std::vector<String>{u"TfrmOrders|h|||", u"Button1|a|b|c|", u"Label1||||"}));
  // Edited: its surplus delimiters go.
  hints.SetStrings(1, L(u"Button1|a|b|c|||"));
  f.Lang->DelOldNames(hints, stHints);
  EXPECT_EQ(hints.Strings(1), L(u"Button1|a|b|c|"));
  // Unchanged, yet a component went: its entry is held.
  delete f.Label1;
  f.Lang->DelOldNames(hints, stHints);
  EXPECT_EQ(Shown(hints), (std::vector<String>{u"TfrmOrders|h|||", u"Button1|a|b|c|"}));
  EXPECT_EQ(Held(*f.Lang), (std::vector<String>{u"Label1||||"}));
  // Unchanged, with another rule: entries without text go.
  hints.Add(L(u"Button10||||"));
  // Run once with the rule still off, so the added line belongs to a list already cleaned and only
  // the setting differs at the next call.
  f.Lang->DelOldNames(hints, stHints);
  f.Lang->SetAutoSkipEmpties(true);
  f.Lang->DelOldNames(hints, stHints);
  EXPECT_EQ(Shown(hints), (std::vector<String>{u"TfrmOrders|h|||", u"Button1|a|b|c|"}));
}

TEST(DelOldNames, ItsOwnListIsSearchedAgainOnceTheOwnersComponentsOrActionsChange) {
  TOrdersForm f;
  TStrings& labels = *f.Lang->DisplayLabels();
  SetLines(labels, {u"Label1|a|", u"Button1|b|", u"Button10|c|"});
  f.Lang->DelOldNames(labels, stDisplayLabels);
  ASSERT_EQ(labels.Count(), 3);
  // Renamed: the old name is gone.
  f.Label1->SetName(u"Label2");
  f.Lang->DelOldNames(labels, stDisplayLabels);
  EXPECT_EQ(Held(*f.Lang), std::vector<String>{u"Label1|a|"});
  // Taken out of the form, and into another.
  TForm other(nullptr);
  other.InsertComponent(f.Button1);
  f.Lang->DelOldNames(labels, stDisplayLabels);
  EXPECT_EQ(Shown(labels), std::vector<String>{u"Button10|c|"});
  other.RemoveComponent(f.Button1);
  // Given back before "other" is destroyed, because an owner frees the components it still holds.
  f.Form->InsertComponent(f.Button1);

  // No component changed, but an action now gives a caption its text.
  TStrings& captions = *f.Lang->Captions();
  SetLines(captions, {u"TfrmOrders|Orders|", u"Button10|Save|"});
  f.Lang->DelOldNames(captions, stCaptions);
  ASSERT_EQ(captions.Count(), 2);
  f.Button10->SetAction(f.Action1);
  f.Lang->DelOldNames(captions, stCaptions);
  EXPECT_EQ(Shown(captions), std::vector<String>{u"TfrmOrders|Orders|"});
}

// Kept applies with AutoSkipEmpties on; with it off, every line stays.
struct TEmptiesCase {
  std::u16string_view Line;
  bool Kept;
};

TEST(DelOldNames, AutoSkipEmptiesDropsEntriesWithoutText) {
  const TEmptiesCase cases[] = {
      {u"Button1||||", false},
      {u"Button1|||c|", true},  // only the last value filled
      {u"Button1|a|||", true},
      {u"Button1|||||||", false},  // surplus delimiters trimmed first
  };
  for (bool skip : {true, false}) {
    TOrdersForm f;
    f.Lang->SetNumOfLanguages(3);
    f.Lang->SetAutoSkipEmpties(skip);
    for (const TEmptiesCase& c : cases) {
      TStringList list;
      list.Add(L(c.Line));
      // The form has no DisplayLabel, so this kind has no owner's line. Under stCaptions the
      // single line would be taken for the owner's and not be judged.
      f.Lang->DelOldNames(list, stDisplayLabels);
      EXPECT_EQ(list.Count() == 1, c.Kept || !skip) << StringToUtf8(c.Line) << " skip " << skip;
    }
  }
}

}  // namespace
}  // namespace qk::test
