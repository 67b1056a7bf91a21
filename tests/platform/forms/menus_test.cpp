// Menu item trees, radio items, pop-up menus and their peers.
#include "forms_fixture.h"

#include "platform/forms/forms.h"
#include "platform/forms/menus.h"

#include <vector>

namespace qk::test {
namespace {

// Direct items only, in menu order. Returning pointers lets a test compare the order and the
// identity of the items at once.
std::vector<TMenuItem*> ItemsOf(const TMenuItem& parent) {
  std::vector<TMenuItem*> items;
  for (int i = 0; i < parent.Count(); ++i) items.push_back(parent.Items(i));
  return items;
}

TEST(MenuItems, FormATreeBelowTheMenu) {
  TForm form(nullptr);
  auto popup = new TPopupMenu(&form);
  auto help = new TMenuItem(&form);
  auto line = new TMenuItem(&form);
  auto language = new TMenuItem(&form);
  auto english = new TMenuItem(&form);
  line->SetCaption(u"-");
  popup->Items()->Add(help);
  popup->Items()->Add(language);
  // Added last but placed at index 1, so it pushes language from 1 to 2.
  popup->Items()->Insert(1, line);
  language->Add(english);
  EXPECT_EQ(ItemsOf(*popup->Items()), (std::vector<TMenuItem*>{help, line, language}));
  EXPECT_TRUE(line->IsLine());
  EXPECT_FALSE(help->IsLine());
  EXPECT_EQ(english->Parent(), language);
  // The menu is found through language, although english is not directly below the menu's root.
  EXPECT_EQ(english->GetParentMenu(), popup);
  EXPECT_EQ(language->MenuIndex(), 2);
  // Moves the item within its parent, and the others close up behind it: help, line, language
  // becomes language, help, line.
  language->SetMenuIndex(0);
  EXPECT_EQ(ItemsOf(*popup->Items()), (std::vector<TMenuItem*>{language, help, line}));
  // Parent and owner are separate: being placed in a tree leaves the form as owner.
  EXPECT_EQ(english->Owner(), &form);

  // Only takes the item out of the tree. It stays alive with the form as owner, so it can still be
  // asked for its parent.
  popup->Items()->Remove(line);
  EXPECT_EQ(line->Parent(), nullptr);
  EXPECT_EQ(line->GetParentMenu(), nullptr);
  EXPECT_EQ(popup->Items()->Count(), 2);
}

TEST(MenuItems, RefuseBadInsertsIndexesAndRemovals) {
  TForm form(nullptr);
  // Declared after the form, so it is destroyed first, while the items that the form owns still
  // exist.
  TPopupMenu popup(nullptr);
  auto a = new TMenuItem(&form);
  auto b = new TMenuItem(&form);
  popup.Items()->Add(a);
  a->Add(b);
  EXPECT_THROW(popup.Items()->Add(b), EMenuError);           // already in the tree
  EXPECT_THROW(b->Add(popup.Items()), EMenuError);           // a menu's root
  auto loose = new TMenuItem(&form);
  // Item a holds only b, so 0 and 1 are the places where something could be inserted, and 0 is the
  // only index that can be read.
  EXPECT_THROW(a->Insert(5, loose), EMenuError);
  EXPECT_THROW(a->Items(1), EMenuError);
  EXPECT_THROW(a->Remove(loose), EMenuError);
  // b must be loose again before the next check; otherwise the insert could be refused for being
  // in the tree already and the loop would go untested.
  a->Remove(b);
  EXPECT_THROW(b->Add(b), EMenuError);                       // a loop
  // a now names a new item below loose; the former one stays in the pop-up menu. As loose has no
  // parent itself, only the search up through a's parents can refuse the next insert.
  loose->Add(a = new TMenuItem(&form));
  EXPECT_THROW(a->Add(loose), EMenuError);                   // a loop through a parent
}

TEST(MenuItems, FreeingAnItemLeavesItsItemsWithTheirOwnerAndClearFreesThem) {
  TForm form(nullptr);
  auto popup = new TPopupMenu(&form);
  auto parent = new TMenuItem(&form);
  auto child = new TMenuItem(&form);
  popup->Items()->Add(parent);
  parent->Add(child);
  // The parent leaves the menu by itself, and its child becomes loose instead of being freed with
  // it.
  delete parent;
  EXPECT_EQ(popup->Items()->Count(), 0);
  EXPECT_EQ(child->Parent(), nullptr);
  EXPECT_EQ(child->Owner(), &form);

  auto holder = new TMenuItem(&form);
  holder->Add(child);
  holder->Add(new TMenuItem(&form));
  // Counted with both items in place, so that Clear must bring it down by exactly two.
  int before = form.ComponentCount();
  // Unlike Remove, this frees the items, so child must not be used from here on.
  holder->Clear();
  EXPECT_EQ(holder->Count(), 0);
  EXPECT_EQ(form.ComponentCount(), before - 2);

  delete popup;  // its items go back to being loose
}

TEST(MenuItems, ARadioItemUnchecksItsGroup) {
  TForm form(nullptr);
  TPopupMenu popup(nullptr);
  std::vector<TMenuItem*> items;
  // Three radio items share group 1 and the fourth is alone in group 2, so that the effect of a
  // check can be seen inside and outside its group.
  for (int group : {1, 1, 1, 2}) {
    auto item = new TMenuItem(&form);
    item->SetRadioItem(true);
    item->SetGroupIndex(group);
    popup.Items()->Add(item);
    items.push_back(item);
  }
  auto plain = new TMenuItem(&form);
  // In group 1 as well, but no radio item, so the checks below must leave it alone.
  plain->SetGroupIndex(1);
  plain->SetChecked(true);
  popup.Items()->Add(plain);
  // Checking items[3], items[0] and items[1] in this order may uncheck just one item: items[0],
  // when items[1] of the same group is checked.
  items[3]->SetChecked(true);
  items[0]->SetChecked(true);
  items[1]->SetChecked(true);
  EXPECT_FALSE(items[0]->Checked());
  EXPECT_TRUE(items[1]->Checked());
  EXPECT_TRUE(items[3]->Checked());  // another group
  EXPECT_TRUE(plain->Checked());     // not a radio item
}

TEST(MenuItems, ClickTogglesAutoCheckAndSkipsDisabledItems) {
  TForm form(nullptr);
  auto item = new TMenuItem(&form);
  int clicks = 0;
  item->OnClick = [&](TObject*) { ++clicks; };
  item->SetAutoCheck(true);
  item->Click();
  EXPECT_TRUE(item->Checked());
  item->SetEnabled(false);
  // Neither toggles nor calls the handler: a toggle would leave the item unchecked, and a call
  // would make two clicks.
  item->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(item->Checked());
}

TEST(MenuPeer, HearsEveryChangeOfTheTreeOnce) {
  TForm form(nullptr);
  auto popup = new TPopupMenu(&form);
  auto log = std::make_shared<TMenuPeerLog>();
  // The menu takes the peer over, while the log is shared, so the test can go on reading it.
  popup->SetPeer(std::make_unique<TFakeMenuPeer>(log));
  auto item = new TMenuItem(&form);
  popup->Items()->Add(item);
  item->SetCaption(u"Help");
  // The same caption again is no change, so the nine calls leave eight entries.
  item->SetCaption(u"Help");
  item->SetChecked(true);
  item->SetEnabled(false);
  item->SetHint(u"Show the help");
  item->SetShortCut(TShortCut(0x70));
  item->SetVisible(false);
  item->SetImageIndex(TImageIndex(2));
  using P = std::pair<const TMenuItem*, TMenuChange>;
  // Adding an item is reported for the parent whose items changed, here the menu's root; the rest
  // is reported for the item itself.
  EXPECT_EQ(log->Changes, (std::vector<P>{{popup->Items(), TMenuChange::Items},
                                          {item, TMenuChange::Caption},
                                          {item, TMenuChange::Checked},
                                          {item, TMenuChange::Enabled},
                                          {item, TMenuChange::Hint},
                                          {item, TMenuChange::ShortCut},
                                          {item, TMenuChange::Visible},
                                          {item, TMenuChange::ImageIndex}}));
  // A loose item has nobody to tell.
  TMenuItem loose(nullptr);
  loose.SetCaption(u"x");
  EXPECT_EQ(log->Changes.size(), 8u);
}

// A form's main menu is a plain reference: freeing the menu takes it off
// the form, and the form's peer hears of it to take the bar away.
TEST(MainMenu, FreeingTheFormsMenuClearsItAndTellsThePeer) {
  TForm form(nullptr);
  auto bar = new TMainMenu(&form);
  auto log = AttachPeer(form);
  form.SetMenu(bar);
  EXPECT_EQ(form.Menu(), bar);
  delete bar;
  EXPECT_EQ(form.Menu(), nullptr);
  // One report for setting the menu and one for losing it when it is deleted. The total shows that
  // nothing else was reported.
  EXPECT_EQ(log->Changes[TControlChange::Menu], 2);
  EXPECT_EQ(log->Total(), 2);

  // A menu of another owner is followed too.
  TForm other(nullptr);
  auto shared = new TMainMenu(&other);
  // The form does not own this menu, so it cannot learn of the deletion as an owner would and
  // still has to drop its pointer.
  form.SetMenu(shared);
  delete shared;
  EXPECT_EQ(form.Menu(), nullptr);
}

class PopupMenu : public WidgetSetTest {};

TEST_F(PopupMenu, PopupUpdatesTheActionsThenShowsThroughThePeer) {
  TForm form(nullptr);
  auto popup = new TPopupMenu(&form);
  auto language = new TMenuItem(&form);
  auto german = new TMenuItem(&form);
  popup->Items()->Add(language);
  language->Add(german);
  auto action = new TAction(&form);
  int active = 1;
  // The checked state is worked out only when the action is updated, so changing active alone does
  // not reach the menu item.
  action->OnUpdate = [&](TObject*) { action->SetChecked(active == 2); };
  german->SetAction(action);
  std::vector<bool> checkedAtPopup;
  // Records what the item shows at the moment of OnPopup. False, then true is possible only if the
  // actions were updated before the event.
  popup->OnPopup = [&](TObject*) { checkedAtPopup.push_back(german->Checked()); };

  popup->Popup(10, 20);
  active = 2;
  popup->Popup(30, 40);
  EXPECT_EQ(checkedAtPopup, (std::vector<bool>{false, true}));
  // Popup created the peer by itself. Both positions are in its one list, so the second call used
  // the same peer.
  ASSERT_EQ(Fake.MenuPeers.count(popup), 1u);
  EXPECT_EQ(Fake.MenuPeers[popup]->Popups,
            (std::vector<std::pair<int, int>>{{10, 20}, {30, 40}}));
}

TEST(MenuItems, AnActionOfAnotherFormIsUnlinkedWhenItGoes) {
  TForm actions(nullptr);
  auto action = new TAction(&actions);
  action->SetCaption(u"About...");
  TForm form(nullptr);
  auto item = new TMenuItem(&form);
  item->SetAction(action);
  EXPECT_EQ(item->Caption(), u"About...");
  // The action's form lives on; only the action goes. The item must drop the link but keeps the
  // caption it took over.
  delete action;
  EXPECT_EQ(item->Action(), nullptr);
  EXPECT_EQ(item->Caption(), u"About...");
}

}  // namespace
}  // namespace qk::test
