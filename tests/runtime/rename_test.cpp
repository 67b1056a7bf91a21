/*
 * Renames a component or the form itself through ComponentRenamed and checks which keys of the
 * container follow and which stay. Each test fills lists of a new TOrdersForm, renames, and
 * compares the results, with near misses such as Button10 or button1 among the entries. The form
 * is a special case: translation and exclusion lists key it by "T" and its name, extended items by
 * the name alone.
 */
#include "form_fixture.h"
#include "runtime/extended.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qk::test {
namespace {

// Fills a list whose lines are bare keys without texts.
void SetPlain(TStrings& list, std::initializer_list<std::u16string_view> lines) {
  list.Clear();
  for (auto line : lines) list.Add(String(line));
}

// Not only the key changes: a text that repeats the old name follows it, so
// "Button1|Button1|Knopf|" becomes "OkButton|OkButton|Knopf|". This holds only for lines keyed by
// the component, and Button10 keeps its text "Button1". Kinds for which the class has no list give
// null and are skipped.
TEST(ComponentRenamed, EveryListFollowsTheNewNameOfLinesKeyedByTheOldOne) {
  TOrdersForm f;
  // One line of the renamed component, one of a longer name, in every kind.
  for (int kind = 0; kind < StringsTypeCount; ++kind)
    if (TStrings* list = f.Lang->GetPropListByType(TStringsType(kind)))
      SetLines(*list, {u"Button1|Button1|Knopf|", u"Button10|Button1|"});
  // These two lists get lines of their own in place of the loop's, with keys that go on after the
  // component's name. They are therefore checked separately below.
  SetLines(*f.Lang->MultiLines(), {u"Button1.Items|Button1,b|", u"button1.Items|x|"});
  SetLines(*f.Lang->Collections(), {u"Button1.Columns[0].Caption|a|", u"Grid1.Columns[0].Caption|Button1|"});
  f.Lang->ComponentRenamed(u"Button1", u"OkButton");

  for (TStringsType kind : {stCaptions, stHints, stDisplayLabels, stFonts, stDlgsCaptions, stStrings,
                            stOtherStrings, stLocales, stCharSets})
    EXPECT_EQ(Shown(*f.Lang->GetPropListByType(kind)),
              (std::vector<String>{u"OkButton|OkButton|Knopf|", u"Button10|Button1|"}))
        << int(kind);
  // The old name is matched exactly: another letter case stays.
  EXPECT_EQ(Shown(*f.Lang->MultiLines()),
            (std::vector<String>{u"OkButton.Items|OkButton,b|", u"button1.Items|x|"}));
  EXPECT_EQ(Shown(*f.Lang->Collections()),
            (std::vector<String>{u"OkButton.Columns[0].Caption|a|", u"Grid1.Columns[0].Caption|Button1|"}));
}

// Only a whole name is replaced, alone or before a dot. Entries starting with "!" stay, even
// though they contain "Button".
TEST(ComponentRenamed, ExclusionListsFollowTheNewName) {
  TOrdersForm f;
  SetPlain(*f.Lang->DoNotTranslate(), {u"Button1", u"Button10", u"!TButton"});
  SetPlain(*f.Lang->SmartExcludeProps(), {u"Button1.Caption", u"Button10.Caption", u"!TButton.Hint"});
  SetPlain(*f.Lang->ExcludedProperties(), {u"Button1"});  // property names: not renamed
  f.Lang->ComponentRenamed(u"Button1", u"OkButton");
  EXPECT_EQ(Shown(*f.Lang->DoNotTranslate()), (std::vector<String>{u"OkButton", u"Button10", u"!TButton"}));
  EXPECT_EQ(Shown(*f.Lang->SmartExcludeProps()),
            (std::vector<String>{u"OkButton.Caption", u"Button10.Caption", u"!TButton.Hint"}));
  EXPECT_EQ(Shown(*f.Lang->ExcludedProperties()), std::vector<String>{u"Button1"});
}

// The call gets the plain names, and the container puts the "T" before both: TfrmOrders becomes
// TfrmMain. A line keyed by the plain frmOrders isn't an entry of the form and stays.
TEST(ComponentRenamed, RenamingTheOwnerReKeysItsClassNameEntries) {
  TOrdersForm f;
  SetLines(*f.Lang->Captions(), {u"TfrmOrders|Orders|", u"frmOrders|x|"});
  SetLines(*f.Lang->OtherStrings(), {u"TfrmOrders.HelpFile|a.chm|"});
  SetPlain(*f.Lang->SmartExcludeProps(), {u"TfrmOrders.Caption"});
  f.Lang->ComponentRenamed(u"frmOrders", u"frmMain");
  EXPECT_EQ(Shown(*f.Lang->Captions()), (std::vector<String>{u"TfrmMain|Orders|", u"frmOrders|x|"}));
  EXPECT_EQ(Shown(*f.Lang->OtherStrings()), std::vector<String>{u"TfrmMain.HelpFile|a.chm|"});
  EXPECT_EQ(Shown(*f.Lang->SmartExcludeProps()), std::vector<String>{u"TfrmMain.Caption"});
}

// An identifier follows only if the old name and a dot begin it. Button1 alone names no property
// and is left as it is.
TEST(ComponentRenamed, ExtendedItemsFollowTheNameItself) {
  TOrdersForm f;
  const char16_t* identifiers[] = {u"Button1.Font.Size", u"Button10.Font.Size", u"button1.Width", u"Button1",
                                   u"frmOrders.Width"};
  // The item enters the collection passed to its constructor, so the pointer isn't kept.
  for (const char16_t* identifier : identifiers)
    (new TqkExtendedItem(f.Lang->ExtendedTranslations()))->SetIdentifier(identifier);
  f.Lang->ComponentRenamed(u"Button1", u"OkButton");
  f.Lang->ComponentRenamed(u"frmOrders", u"frmMain");  // not its class name "T" + name
  std::vector<String> renamed;
  for (int i = 0; i < f.Lang->ExtendedTranslations()->Count(); ++i)
    renamed.push_back(f.Lang->ExtendedTranslations()->Items(i)->Identifier());
  EXPECT_EQ(renamed, (std::vector<String>{u"OkButton.Font.Size", u"Button10.Font.Size", u"button1.Width",
                                          u"Button1", u"frmMain.Width"}));
}

// Taking over an empty name would leave the lines without a key, and their translations could no
// longer be found.
TEST(ComponentRenamed, AnEmptyNewNameChangesNothing) {
  TOrdersForm f;
  SetLines(*f.Lang->Captions(), {u"Button1|OK|"});
  SetPlain(*f.Lang->DoNotTranslate(), {u"Button1"});
  f.Lang->ComponentRenamed(u"Button1", u"");
  EXPECT_EQ(Shown(*f.Lang->Captions()), std::vector<String>{u"Button1|OK|"});
  EXPECT_EQ(Shown(*f.Lang->DoNotTranslate()), std::vector<String>{u"Button1"});
}

// The shortest possible name must still be told apart from a longer one that begins with it: A
// becomes Z in key and text, AB stays.
TEST(ComponentRenamed, OneCharacterNamesAreRenamedToo) {
  TOrdersForm f;
  SetLines(*f.Lang->Captions(), {u"A|A|", u"AB|A|"});
  SetPlain(*f.Lang->DoNotTranslate(), {u"A"});
  f.Lang->ComponentRenamed(u"A", u"Z");
  EXPECT_EQ(Shown(*f.Lang->Captions()), (std::vector<String>{u"Z|Z|", u"AB|A|"}));
  EXPECT_EQ(Shown(*f.Lang->DoNotTranslate()), std::vector<String>{u"Z"});
}

}  // namespace
}  // namespace qk::test
