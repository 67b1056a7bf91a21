/*
 * Checks how a language container decides which components and properties stay untranslated, and
 * how it removes their entries from its lists. The first tests ask the predicates, which answer
 * from the rule lists and leave the entries alone. The later ones fill the entry lists, apply
 * rules and compare the lines that are left. Where a test edits a rule list in place it calls
 * ExcludeProperties itself, whereas SetExcludedProperties and SetDoNotTranslate prune on their
 * own, depending on whether the container is loading or its form is being designed. Tests and
 * table cases that change rules start from a fresh form, so no rule leaks into the next one.
 */
#include "form_fixture.h"
#include "platform/core/rtti.h"
#include "platform/core/utf.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qk::test {
namespace {

// Replaces the whole list, defaults included, and adds the lines as given. It serves the rule and
// name lists, whose lines have no language values.
void SetPlain(TStrings& list, std::initializer_list<std::u16string_view> lines) {
  list.Clear();
  for (auto line : lines) list.Add(String(line));
}

// ---- Exclusion decisions

struct TPathCase {
  // A name and not a pointer, so that a case can ask about a component the form lacks, such as
  // Label9.
  const char16_t* Component;
  const char16_t* Path;
  bool Excluded;
};

TEST(IsPropertyExcluded, DecidesByPathSegmentsComponentAndClassRules) {
  TOrdersForm f;
  // The first dot ends the component or class and the rest is the path: Grid1.Columns.Title covers
  // Columns.Title of Grid1 but not Columns alone. ExcludedProperties keeps its defaults, which the
  // DataField cases need.
  SetPlain(*f.Lang->SmartExcludeProps(), {u"Button1.Caption", u"!TLabel.Hint", u"Grid1.Columns.Title"});
  const TPathCase cases[] = {
      {u"Grid1", u"DataSource.DataField", true},  // a segment is a default line
      {u"Grid1", u"DataField", true},
      {u"Grid1", u"datafield", true},             // lists ignore case
      {u"Button1", u"Font.Name", false},          // neither path nor segment is listed
      {u"Button1", u"Caption", true},             // component rule
      {u"button1", u"CAPTION", true},
      {u"Button10", u"Caption", false},
      {u"Label1", u"Hint", true},                 // class rule, the component exists
      {u"Label9", u"Hint", false},                // no such component: no class
      {u"Button1", u"Hint", false},               // the class rule is for labels
      {u"Grid1", u"Columns.Title", true},         // a whole path in the component rule
      {u"Grid1", u"Columns", false},
      {u"Button1", u"Name", true},                // exactly "Name", always
      {u"Button1", u"name", false},
      {u"Button1", u"Items.Name", false},         // "Name" as a segment is not special
  };
  for (const TPathCase& c : cases)
    EXPECT_EQ(f.Lang->IsPropertyExcluded(c.Component, c.Path), c.Excluded)
        << StringToUtf8(c.Component) << " " << StringToUtf8(c.Path);
}

TEST(IsPropertyExcluded, FollowsEveryChangeOfExcludedProperties) {
  TOrdersForm f;
  // The cast is needed to reach SetCaseSensitive. It holds only as long as the container really
  // keeps a TStringList here.
  TStringList& excluded = static_cast<TStringList&>(*f.Lang->ExcludedProperties());
  EXPECT_FALSE(f.Lang->IsPropertyExcluded(u"Button1", u"Caption"));
  excluded.Add(u"Caption");
  EXPECT_TRUE(f.Lang->IsPropertyExcluded(u"Button1", u"Caption"));
  // The number of lines stays the same, so an implementation that remembers its answers cannot
  // rely on the count to notice a change.
  excluded.SetStrings(excluded.IndexOf(u"Caption"), u"CAPTION");
  EXPECT_TRUE(f.Lang->IsPropertyExcluded(u"Button1", u"Caption"));
  // No line changes here, only the way they are compared: the list still holds CAPTION, so Caption
  // no longer matches.
  excluded.SetCaseSensitive(true);
  EXPECT_FALSE(f.Lang->IsPropertyExcluded(u"Button1", u"Caption"));
  EXPECT_TRUE(f.Lang->IsPropertyExcluded(u"Button1", u"CAPTION"));
  // The lookup now minds case as well, so the line has to be searched for exactly as it is stored.
  excluded.Delete(excluded.IndexOf(u"CAPTION"));
  EXPECT_FALSE(f.Lang->IsPropertyExcluded(u"Button1", u"CAPTION"));
}

TEST(IsPropertyExcluded, ClassRulesNeedAnOwner) {
  // Without an owner there is no form in which to look up Label1 and learn its class. The
  // component rule compares names alone and still works.
  TqkLang lang(nullptr);
  SetPlain(*lang.SmartExcludeProps(), {u"!TLabel.Hint", u"Label1.Caption"});
  EXPECT_FALSE(lang.IsPropertyExcluded(u"Label1", u"Hint"));
  EXPECT_TRUE(lang.IsPropertyExcluded(u"Label1", u"Caption"));
}

TEST(IsComponentExcluded, ByNameOrByBangClassIgnoringCase) {
  TOrdersForm f;
  // Names are compared whole: button1 covers Button1 but not Button10.
  SetPlain(*f.Lang->DoNotTranslate(), {u"button1", u"!TLABEL", u"TGrid"});
  EXPECT_TRUE(f.Lang->IsComponentExcluded(f.Button1));
  EXPECT_FALSE(f.Lang->IsComponentExcluded(f.Button10));
  EXPECT_TRUE(f.Lang->IsComponentExcluded(f.Label1));
  EXPECT_FALSE(f.Lang->IsComponentExcluded(f.Grid1));  // a class needs its "!"
  EXPECT_TRUE(f.Lang->IsOwnerTranslatable());
}

TEST(IsOwnerTranslatable, FalseWhenDoNotTranslateNamesTheOwnersClass) {
  TOrdersForm f;
  SetPlain(*f.Lang->DoNotTranslate(), {u"frmOrders"});  // the form's name is not its class
  EXPECT_TRUE(f.Lang->IsOwnerTranslatable());
  // Lower case is enough for this question, while the pruning in ReBuildDoNotList takes the
  // owner's class only in its own spelling.
  SetPlain(*f.Lang->DoNotTranslate(), {u"tfrmorders"});
  EXPECT_FALSE(f.Lang->IsOwnerTranslatable());
}

TEST(IsActionLinkedText, TrueOnlyWhileTheTextIsTheActionsOwn) {
  TOrdersForm f;
  // Set before the action is assigned, so that the button takes over this hint along with the
  // caption.
  f.Action1->SetHint(u"Saves the order");
  f.Button1->SetAction(f.Action1);
  // The button's own OK must have given way to the action's caption, or the checks below would
  // compare unrelated texts.
  ASSERT_EQ(f.Button1->Caption(), u"Save");
  EXPECT_TRUE(f.Lang->IsActionLinkedText(f.Button1, stCaptions));
  EXPECT_TRUE(f.Lang->IsActionLinkedText(f.Button1, stHints));
  EXPECT_FALSE(f.Lang->IsActionLinkedText(f.Button1, stOtherStrings));
  EXPECT_FALSE(f.Lang->IsActionLinkedText(f.Button10, stCaptions));  // no action
  EXPECT_FALSE(f.Lang->IsActionLinkedText(f.Grid1, stCaptions));     // no Action property
  EXPECT_FALSE(f.Lang->IsActionLinkedText(nullptr, stCaptions));

  // Each kind of text is compared by itself: the caption now differs from Save, while the hint
  // still equals the action's.
  f.Button1->SetCaption(u"Store");  // the button's own text now
  EXPECT_FALSE(f.Lang->IsActionLinkedText(f.Button1, stCaptions));
  EXPECT_TRUE(f.Lang->IsActionLinkedText(f.Button1, stHints));

  // The hints still match at this point, so the false answer comes from the setting alone.
  f.Lang->SetOverrideActionsValues(true);
  EXPECT_FALSE(f.Lang->IsActionLinkedText(f.Button1, stHints));
}

TEST(IsActionLinkedText, TwoEmptyTextsAreEqual) {
  TOrdersForm f;
  f.Button1->SetAction(f.Action1);
  // The action's hint was never set, so both sides are empty. That counts as linked, not as a
  // missing text.
  ASSERT_EQ(f.Button1->Hint(), u"");
  EXPECT_TRUE(f.Lang->IsActionLinkedText(f.Button1, stHints));
}

// ---- ExcludeProperties

// Entries of every list kind; the ones ExcludeProperties must never touch
// are keyed so that they would go if it did.
void FillLists(TqkCustomLang& lang) {
  // The form's own entry is keyed by its class, TfrmOrders, and the components' entries by their
  // names.
  SetLines(*lang.Captions(), {u"TfrmOrders|Orders|", u"Button1|OK|", u"Label1|Name:|"});
  SetLines(*lang.Hints(), {u"Button1|Press|", u"Label1|Shows|"});
  SetLines(*lang.DisplayLabels(), {u"Field1|Name|"});
  SetLines(*lang.Fonts(), {u"TfrmOrders|Arial|", u"Button1|Tahoma|"});
  SetLines(*lang.CharSets(), {u"TfrmOrders|ANSI_CHARSET|", u"Button1|RUSSIAN_CHARSET|"});
  SetLines(*lang.MultiLines(), {u"Grid1.Lines|a,b|", u"Grid1.SQL.Text|select|", u"Grid1.Lines.SQL|c|"});
  // TOrdersForm has no Edit1, so a class rule can reach these entries only in a test that creates
  // the component.
  SetLines(*lang.OtherStrings(),
           {u"Edit1.Filter|*.pas|", u"Edit1.Title|Open|", u"Edit1.HelpKeyword|k|", u"Edit1|x|"});
  SetLines(*lang.Collections(), {u"Grid1.Columns[0].Caption|First|", u"Grid1.Columns[1].Width|3|",
                                 u"Grid1.Properties.Items[0].Caption|P|"});
  SetLines(*lang.Strings(), {u"Name|n|", u"Caption|c|"});
  SetLines(*lang.Locales(), {u"Name|n|"});
}

TEST(ExcludeProperties, DefaultListsPruneByKeyForm) {
  TOrdersForm f;
  FillLists(*f.Lang);
  // This list has lines of its own that FillLists does not set, so the count is taken beforehand
  // instead of being written out.
  const int dlgs = f.Lang->DlgsCaptions()->Count();
  f.Lang->ExcludeProperties();
  EXPECT_EQ(f.Lang->Captions()->Count(), 3);
  EXPECT_EQ(Shown(*f.Lang->DisplayLabels()), std::vector<String>{u"Field1|Name|"});  // the text is not tested
  // Only the first path segment counts: SQL.Text goes by "SQL", Lines.SQL stays.
  EXPECT_EQ(Shown(*f.Lang->MultiLines()), (std::vector<String>{u"Grid1.Lines|a,b|", u"Grid1.Lines.SQL|c|"}));
  // Edit1.HelpKeyword goes by the default lists. The entry keyed Edit1 has no property part to
  // test, so it stays.
  EXPECT_EQ(Shown(*f.Lang->OtherStrings()),
            (std::vector<String>{u"Edit1.Filter|*.pas|", u"Edit1.Title|Open|", u"Edit1|x|"}));
  EXPECT_EQ(f.Lang->Collections()->Count(), 3);
  EXPECT_EQ(f.Lang->Strings()->Count(), 2);
  EXPECT_EQ(f.Lang->Locales()->Count(), 1);
  EXPECT_EQ(f.Lang->DlgsCaptions()->Count(), dlgs);
}

struct TWholeListCase {
  const char16_t* Line;
  // The kinds expected to be empty afterwards; the others among the five checked must keep lines.
  std::vector<TStringsType> Emptied;
};

TEST(ExcludeProperties, WholePropertyLinesEmptyTheirLists) {
  const TWholeListCase cases[] = {
      {u"Caption", {stCaptions}},
      {u"hint", {stHints}},
      {u"DisplayLabel", {stDisplayLabels}},
      {u"Font", {stFonts, stCharSets}},  // character sets go with the fonts
      {u"Charset", {stCharSets}},
  };
  for (const TWholeListCase& c : cases) {
    TOrdersForm f;
    FillLists(*f.Lang);
    f.Lang->ExcludedProperties()->Add(c.Line);
    f.Lang->ExcludeProperties();
    for (TStringsType kind : {stCaptions, stHints, stDisplayLabels, stFonts, stCharSets}) {
      // Compared in both directions, so a rule that empties too much fails just like one that
      // empties too little.
      const bool emptied = std::find(c.Emptied.begin(), c.Emptied.end(), kind) != c.Emptied.end();
      EXPECT_EQ(f.Lang->GetPropListByType(kind)->Count() == 0, emptied)
          << StringToUtf8(c.Line) << " kind " << int(kind);
    }
  }
}

TEST(ExcludeProperties, OneComponentRulesPruneItsEntriesOnly) {
  TOrdersForm f;
  FillLists(*f.Lang);
  // A rule joins one component with one property: Button1.Caption takes Button1 out of Captions
  // but leaves its hint, and Label1.Hint does the opposite for Label1.
  SetPlain(*f.Lang->SmartExcludeProps(), {u"Button1.Caption", u"Label1.Hint", u"Button1.Font"});
  f.Lang->ExcludeProperties();
  EXPECT_EQ(Shown(*f.Lang->Captions()), (std::vector<String>{u"TfrmOrders|Orders|", u"Label1|Name:|"}));
  EXPECT_EQ(Shown(*f.Lang->Hints()), std::vector<String>{u"Button1|Press|"});
  EXPECT_EQ(Shown(*f.Lang->Fonts()), std::vector<String>{u"TfrmOrders|Arial|"});
  EXPECT_EQ(f.Lang->CharSets()->Count(), 2);  // tested as "CharSet", not "Font"
}

struct TOtherStringsCase {
  const char16_t* Smart;
  const char16_t* Excluded;
  // Whether Edit1.Filter is expected to be gone after pruning.
  bool FilterGoes;
};

TEST(ExcludeProperties, OtherStringsEntryGoesByComponentClassOrPropertyRule) {
  const TOtherStringsCase cases[] = {
      {u"Edit1.Filter", u"", true},
      {u"!TEdit.Filter", u"", true},
      {u"!TButton.Filter", u"", false},
      {u"", u"Filter", true},
      {u"", u"fILTER", true},  // compared as the list compares, without case
      {u"Edit2.Filter", u"", false},
  };
  for (const TOtherStringsCase& c : cases) {
    TOrdersForm f;
    // The form must hold a real TEdit named Edit1, because !TEdit.Filter is matched through the
    // class of the component the key names. The form owns it.
    auto* edit = new TEdit(f.Form.get());
    edit->SetName(u"Edit1");
    FillLists(*f.Lang);
    if (*c.Smart) f.Lang->SmartExcludeProps()->Add(c.Smart);
    if (*c.Excluded) f.Lang->ExcludedProperties()->Add(c.Excluded);
    f.Lang->ExcludeProperties();
    const auto lines = Shown(*f.Lang->OtherStrings());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), u"Edit1.Filter|*.pas|") == lines.end(), c.FilterGoes)
        << StringToUtf8(c.Smart) << StringToUtf8(c.Excluded);
    // Edit1.Title must survive in each case, which catches a rule that drops all entries of the
    // component instead of one property.
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"Edit1.Title|Open|"), lines.end());
  }
}

struct TCollectionCase {
  const char16_t* Smart;
  // The entries expected to remain, in their original order.
  std::vector<String> Left;
};

TEST(ExcludeProperties, CollectionEntriesGoByCollectionOrItemProperty) {
  // For Grid1.Columns[0].Caption both Columns and Caption are tested. The rule Grid1.Columns
  // therefore takes both column entries, while Grid1.Caption takes the first and leaves
  // Columns[1].Width.
  const TCollectionCase cases[] = {
      {u"Grid1.Columns", {u"Grid1.Properties.Items[0].Caption|P|"}},
      // The item property; a Properties key has its index where the item
      // property would be, so its entry stays.
      {u"Grid1.Caption", {u"Grid1.Columns[1].Width|3|", u"Grid1.Properties.Items[0].Caption|P|"}},
      {u"Grid2.Caption",
       {u"Grid1.Columns[0].Caption|First|", u"Grid1.Columns[1].Width|3|",
        u"Grid1.Properties.Items[0].Caption|P|"}},
      // A Properties key tests "Properties" and the index piece, never the item property.
      {u"Grid1.Properties",
       {u"Grid1.Columns[0].Caption|First|", u"Grid1.Columns[1].Width|3|"}},
  };
  for (const TCollectionCase& c : cases) {
    TOrdersForm f;
    FillLists(*f.Lang);
    f.Lang->SmartExcludeProps()->Add(c.Smart);
    f.Lang->ExcludeProperties();
    EXPECT_EQ(Shown(*f.Lang->Collections()), c.Left) << StringToUtf8(c.Smart);
  }
}

// ---- Writers

TEST(ExclusionWriters, CopyLinesAndPruneOnlyOutsideLoading) {
  TOrdersForm f;
  FillLists(*f.Lang);
  TStringList hint;
  hint.Add(u"Hint");

  // Stands in for a form being read: the rule is copied, but both hints stay although Hint is now
  // listed.
  f.Lang->IncludeComponentState(TComponentState{csLoading});
  f.Lang->SetExcludedProperties(&hint);
  EXPECT_EQ(Shown(*f.Lang->ExcludedProperties()), std::vector<String>{u"Hint"});
  EXPECT_EQ(f.Lang->Hints()->Count(), 2);
  f.Lang->ExcludeComponentState(TComponentState{csLoading});

  // The container's own list: nothing to copy, nothing to do.
  f.Lang->SetExcludedProperties(f.Lang->ExcludedProperties());
  // Hint is already listed and loading is over, so pruning would have emptied the hints. Two left
  // shows that assigning the list to itself stops early.
  EXPECT_EQ(f.Lang->Hints()->Count(), 2);

  // Pruned, then rebuilt: hints stay unbuilt, captions gain the components
  // that had none.
  f.Lang->SetExcludedProperties(&hint);
  EXPECT_EQ(f.Lang->Hints()->Count(), 0);
  // Button10 and Action1 had no entry and get one from their current captions, placed after the
  // existing lines, whose texts are kept.
  EXPECT_EQ(Shown(*f.Lang->Captions()), (std::vector<String>{u"TfrmOrders|Orders|", u"Button1|OK|", u"Label1|Name:|",
                                                             u"Button10|Cancel|", u"Action1|Save|"}));
}

TEST(ExclusionWriters, AllFourArePublishedWritable) {
  TOrdersForm f;
  TStringList lines;
  lines.Add(u"TMYSTRINGS");
  for (const char16_t* name : {u"DoNotTranslate", u"ExcludedProperties", u"SmartExcludeProps", u"StringsTypes"}) {
    // Both the write and the read back go through the published property by name, so a property
    // that cannot be written that way fails here.
    SetObjectProp(f.Lang, name, &lines);
    EXPECT_EQ(Shown(*As<TStrings>(GetObjectProp(f.Lang, name))), std::vector<String>{u"TMYSTRINGS"})
        << StringToUtf8(name);
  }
  // The loop wrote TMYSTRINGS to StringsTypes as well, and the type is found although its case
  // differs.
  EXPECT_TRUE(f.Lang->IsStringsType(u"TMyStrings"));
}

// ---- ReBuildDoNotList

TEST(ReBuildDoNotList, LeavesTheListsAloneAtRunTime) {
  TOrdersForm f;
  FillLists(*f.Lang);
  TStringList names;
  SetPlain(names, {u"Button1", u"!TButton", u"TfrmOrders"});
  f.Lang->SetDoNotTranslate(&names);
  EXPECT_EQ(f.Lang->DoNotTranslate()->Count(), 3);
  // Button1 and TfrmOrders have entries in Captions and Fonts, so pruning would show. The form is
  // not in design mode, so the names are stored and nothing is removed.
  EXPECT_EQ(f.Lang->Captions()->Count(), 3);
  EXPECT_EQ(f.Lang->Fonts()->Count(), 2);
}

struct TDoNotCase {
  const char16_t* Line;
  std::vector<String> Captions;
  std::vector<String> Collections;
};

TEST(ReBuildDoNotList, InDesignModeRemovesTheNamedEntries) {
  // Component names match without case and as a whole: button1 removes Button1 and leaves
  // Button10, whereas !TButton removes both by class. Class lines are stricter than in
  // IsComponentExcluded, which accepts !TLABEL for a TLabel.
  const TDoNotCase cases[] = {
      {u"button1", {u"TfrmOrders|Orders|", u"Button10|Cancel|", u"Label1|Name:|"}, {u"Grid1.Columns[0].Caption|x|"}},
      {u"!TButton", {u"TfrmOrders|Orders|", u"Label1|Name:|"}, {u"Grid1.Columns[0].Caption|x|"}},
      {u"TfrmOrders", {u"Button1|OK|", u"Button10|Cancel|", u"Label1|Name:|"}, {u"Grid1.Columns[0].Caption|x|"}},
      {u"tfrmorders", {u"TfrmOrders|Orders|", u"Button1|OK|", u"Button10|Cancel|", u"Label1|Name:|"},
       {u"Grid1.Columns[0].Caption|x|"}},              // the owner's class in its own case only
      {u"!tbutton", {u"TfrmOrders|Orders|", u"Button1|OK|", u"Button10|Cancel|", u"Label1|Name:|"},
       {u"Grid1.Columns[0].Caption|x|"}},              // a class needs "!T" and its exact name
      {u"Grid1", {u"TfrmOrders|Orders|", u"Button1|OK|", u"Button10|Cancel|", u"Label1|Name:|"}, {}},
  };
  for (const TDoNotCase& c : cases) {
    TOrdersForm f;
    // Must come before SetDoNotTranslate, which removes entries only while the form is being
    // designed.
    f.Form->SetDesigning(true);
    SetLines(*f.Lang->Captions(), {u"TfrmOrders|Orders|", u"Button1|OK|", u"Button10|Cancel|", u"Label1|Name:|"});
    SetLines(*f.Lang->Collections(), {u"Grid1.Columns[0].Caption|x|"});
    SetLines(*f.Lang->Strings(), {u"Button1|s|"});
    TStringList names;
    names.Add(c.Line);
    f.Lang->SetDoNotTranslate(&names);
    EXPECT_EQ(Shown(*f.Lang->Captions()), c.Captions) << StringToUtf8(c.Line);
    EXPECT_EQ(Shown(*f.Lang->Collections()), c.Collections) << StringToUtf8(c.Line);
    // The entry is keyed Button1 on purpose: this pruning does not reach Strings, even when a key
    // equals a listed name.
    EXPECT_EQ(f.Lang->Strings()->Count(), 1);
  }
}

TEST(ReBuildDoNotList, PathKeyedListsLoseTheComponentsPathsOnly) {
  TOrdersForm f;
  f.Form->SetDesigning(true);
  // In MultiLines and OtherStrings the name must be followed by a dot, so Button1.Items goes while
  // Button10.Items and the bare Button1 stay. Hints work the other way round: the bare Button1
  // goes and Button1.Hint stays.
  SetLines(*f.Lang->MultiLines(), {u"Button1.Items|a|", u"Button10.Items|b|", u"Button1|c|"});
  SetLines(*f.Lang->OtherStrings(), {u"Button1.Text|a|", u"Button1x.Text|b|"});
  SetLines(*f.Lang->Hints(), {u"Button1|a|", u"Button1.Hint|b|"});
  TStringList names;
  names.Add(u"Button1");
  f.Lang->SetDoNotTranslate(&names);
  EXPECT_EQ(Shown(*f.Lang->MultiLines()), (std::vector<String>{u"Button10.Items|b|", u"Button1|c|"}));
  EXPECT_EQ(Shown(*f.Lang->OtherStrings()), std::vector<String>{u"Button1x.Text|b|"});
  EXPECT_EQ(Shown(*f.Lang->Hints()), std::vector<String>{u"Button1.Hint|b|"});
}

}  // namespace
}  // namespace qk::test
