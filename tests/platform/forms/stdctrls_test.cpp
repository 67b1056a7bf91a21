// Edits, memos, check boxes, list and combo boxes and radio groups: their
// events, selections, and what they do while being loaded.
#include "forms_fixture.h"

#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/stdctrls.h"

#include <vector>

namespace qk::test {
namespace {

// The tests drive controls from code, with lambdas on their events that count or record the calls,
// then compare those calls and the final state. Most controls take a form on the stack as their
// owner, and the tests never delete them. This helper puts one component into the loading state by
// hand, and Loaded() ends it. In between, setters store values without raising events, and an
// index is not yet held to the items. Tests that check only the silent part never call Loaded(),
// so their control stays in the loading state.
void BeginLoading(TComponent& component) { component.IncludeComponentState({csLoading}); }

TEST(Edit, OnChangeFollowsEveryTextChangeButNotLoading) {
  TForm form(nullptr);
  auto edit = new TEdit(&form);
  std::vector<String> seen;
  // The handler reads the text back from the edit, so the list also proves that the new text is
  // stored before OnChange runs.
  edit->OnChange = [&](TObject*) { seen.push_back(edit->Text()); };
  edit->SetText(u"a");
  // Setting the text it already has raises nothing, which is why "a" is recorded once.
  edit->SetText(u"a");
  // The caption and the text are one value here: this call raises OnChange and gives the "b"
  // entry.
  edit->SetCaption(u"b");
  BeginLoading(*edit);
  edit->SetText(u"c");
  // The change made while loading is not reported late: "c" is kept as the text but never reaches
  // the list.
  edit->Loaded();
  EXPECT_EQ(seen, (std::vector<String>{u"a", u"b"}));
  EXPECT_EQ(edit->Text(), u"c");
  // MaxLength limits typing only.
  edit->SetMaxLength(2);
  edit->SetText(u"longer");
  EXPECT_EQ(edit->Text(), u"longer");
}

TEST(Memo, TextIsTheLines) {
  TForm form(nullptr);
  auto memo = new TMemo(&form);
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };
  memo->SetText(u"GetText\r\nGetTextOrDefault");
  ASSERT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), u"GetTextOrDefault");
  memo->Lines()->Add(u"GetTextC");
  // The text is rebuilt from the lines with a break after each one, so it now ends in CR LF
  // although the text set above did not.
  EXPECT_EQ(memo->Text(), u"GetText\r\nGetTextOrDefault\r\nGetTextC\r\n");
  EXPECT_EQ(memo->Caption(), memo->Text());
  // SetText counts once, however many lines it brings, and Lines()->Add counts once more, because
  // editing the lines also raises the memo's OnChange.
  EXPECT_EQ(changes, 2);
  // Replacing the lines keeps WordWrap.
  memo->Lines()->SetCommaText(u"x,y");
  EXPECT_TRUE(memo->WordWrap());
  TStringList other;
  other.SetText(u"one");
  memo->SetLines(&other);
  EXPECT_EQ(memo->Text(), u"one\r\n");
}

TEST(CheckBox, ChangingCheckedClicksExceptWhileLoading) {
  TForm form(nullptr);
  auto box = new TCheckBox(&form);
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  box->SetChecked(true);
  box->SetChecked(true);
  box->SetChecked(false);
  BeginLoading(*box);
  box->SetChecked(true);
  // The clicks are false to true and true to false. The repeated true and the change made while
  // loading add none.
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(box->Checked());
}

TEST(ListBox, TheSelectionStaysInsideTheItems) {
  TForm form(nullptr);
  auto list = new TListBox(&form);
  list->Items()->SetCommaText(u"a,b,c");
  list->SetItemIndex(2);
  EXPECT_EQ(list->ItemIndex(), 2);
  // A negative index is stored as -1, no selection, not as given.
  list->SetItemIndex(-5);
  EXPECT_EQ(list->ItemIndex(), -1);
  list->SetItemIndex(1);
  // Removing an item behind the selected one leaves the index alone. Removing the selected item
  // itself drops the selection and does not pass it to a neighbour.
  list->Items()->Delete(2);
  EXPECT_EQ(list->ItemIndex(), 1);
  list->Items()->Delete(1);  // the selected item went
  EXPECT_EQ(list->ItemIndex(), -1);
  list->SetItemIndex(0);
  list->Items()->Clear();
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST(ListBox, AnIndexReadBeforeItsItemsIsKeptUntilLoadingEnds) {
  TForm form(nullptr);
  auto list = new TListBox(&form);
  BeginLoading(*list);
  // There are no items yet, so outside loading this index could not stand. Keeping it lets the
  // index be read before the items.
  list->SetItemIndex(1);
  list->Items()->SetCommaText(u"a,b");
  EXPECT_EQ(list->ItemIndex(), 1);
  list->Loaded();
  EXPECT_EQ(list->ItemIndex(), 1);

  auto bad = new TListBox(&form);
  BeginLoading(*bad);
  bad->SetItemIndex(4);
  // Loaded() makes the check that was put off: with no items, index 4 is out of range and becomes
  // -1.
  bad->Loaded();
  EXPECT_EQ(bad->ItemIndex(), -1);
}

TEST(ComboBox, TextAndSelectionFollowEachOther) {
  TForm form(nullptr);
  auto combo = new TComboBox(&form);
  combo->Items()->SetCommaText(u"unit1.pas,main.cpp");
  std::vector<String> changes;
  int selects = 0;
  combo->OnChange = [&](TObject*) { changes.push_back(combo->Text()); };
  combo->OnSelect = [&](TObject*) { ++selects; };

  // The text follows the index, yet neither OnChange nor OnSelect is raised.
  combo->SetItemIndex(1);  // from code: no OnChange
  EXPECT_EQ(combo->Text(), u"main.cpp");
  combo->SetText(u"other.pas");  // typed or set: not an item
  EXPECT_EQ(combo->ItemIndex(), -1);
  // A text equal to an item selects it, here item 0. Unlike SetItemIndex, SetText raises OnChange.
  combo->SetText(u"unit1.pas");
  EXPECT_EQ(combo->ItemIndex(), 0);
  combo->SetItemIndex(-1);
  EXPECT_EQ(combo->Text(), u"");
  // Select is the user's path and raises both OnChange and OnSelect, which is the single select
  // counted below.
  combo->Select(1);  // picked from the list by the user
  EXPECT_EQ(combo->Text(), u"main.cpp");
  EXPECT_EQ(changes, (std::vector<String>{u"other.pas", u"unit1.pas", u"main.cpp"}));
  EXPECT_EQ(selects, 1);
}

TEST(ComboBox, LoadingKeepsTheTextAndAppliesTheIndexAtTheEnd) {
  TForm form(nullptr);
  auto typed = new TComboBox(&form);
  BeginLoading(*typed);
  typed->SetText(u"C:\\src\\unit1.pas");
  // Filling the items must not clear a text that was read before them, even when no item matches
  // it.
  typed->Items()->SetCommaText(u"a,b");
  typed->Loaded();
  EXPECT_EQ(typed->Text(), u"C:\\src\\unit1.pas");
  EXPECT_EQ(typed->ItemIndex(), -1);

  auto picked = new TComboBox(&form);
  int changes = 0;
  picked->OnChange = [&](TObject*) { ++changes; };
  BeginLoading(*picked);
  picked->Items()->SetCommaText(u"a,b");
  picked->SetItemIndex(1);
  // Only now is index 1 turned into the text "b", and still without OnChange.
  picked->Loaded();
  EXPECT_EQ(picked->Text(), u"b");
  EXPECT_EQ(changes, 0);
}

TEST(RadioGroup, ChangingTheIndexClicksAndClampsToTheItems) {
  TForm form(nullptr);
  auto group = new TRadioGroup(&form);
  group->Items()->SetCommaText(u"&Pascal,&C++");
  std::vector<int> clicks;
  // Recording the index inside the handler shows that it is stored before OnClick runs.
  group->OnClick = [&](TObject*) { clicks.push_back(group->ItemIndex()); };
  group->SetItemIndex(1);
  group->SetItemIndex(1);
  group->SetItemIndex(9);  // clamped to the last: unchanged
  // -3 becomes -1, a real change from 1, so it clicks. 9 was cut to 1, already the index, and did
  // not.
  group->SetItemIndex(-3);
  EXPECT_EQ(clicks, (std::vector<int>{1, -1}));
  group->SetItemIndex(1);
  // One item is left, so index 1 is clamped to 0. The list box above drops to -1 in the same case.
  group->Items()->Delete(1);
  EXPECT_EQ(group->ItemIndex(), 0);
  group->SetColumns(0);
  EXPECT_EQ(group->Columns(), 1);
  // Columns are held between 1 and 16: 0 was raised to 1 and 40 is cut to 16.
  group->SetColumns(40);
  EXPECT_EQ(group->Columns(), 16);
}

TEST(RadioGroup, LoadingStoresTheIndexWithoutClicking) {
  TForm form(nullptr);
  auto group = new TRadioGroup(&form);
  int clicks = 0;
  group->OnClick = [&](TObject*) { ++clicks; };
  BeginLoading(*group);
  group->SetItemIndex(1);
  group->Items()->SetCommaText(u"(*...*),{...}");
  group->Loaded();
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(clicks, 0);
}

TEST(Button, ClickSetsTheModalResultOfItsForm) {
  TForm form(nullptr);
  auto panel = new TPanel(&form);
  panel->SetParent(&form);
  auto button = new TButton(&form);
  // The button's parent is the panel, so the form that takes the modal result is not its direct
  // parent.
  button->SetParent(panel);
  button->SetModalResult(mrRetry);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  button->Click();
  EXPECT_EQ(form.ModalResult(), mrRetry);
  EXPECT_EQ(clicks, 1);
  TButton loose(nullptr);
  loose.Click();  // no form: nothing to set
}

}  // namespace
}  // namespace qk::test
