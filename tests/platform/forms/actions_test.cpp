// Actions and the controls and menu items linked to them.
#include "forms_fixture.h"

#include "platform/core/rtti.h"
#include "platform/forms/actnlist.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"

#include <functional>
#include <string>
#include <vector>

namespace qk::test {

// Handles any form as target and records what it was offered.
class TTargetAction : public TAction {
  QK_CLASS(TTargetAction, TAction)
public:
  using TAction::TAction;
  // The target is recorded before the answer is given, so Offered also holds the ones that were
  // refused. An edit is no TCustomForm: the cast gives null, the answer is false and the search
  // goes on to the next target.
  bool HandlesTarget(TObject* target) override {
    Offered.push_back(target);
    return As<TCustomForm>(target) != nullptr;
  }
  // Only the latest target is kept here and in UpdateTarget; the full sequence has to be read from
  // Offered.
  void ExecuteTarget(TObject* target) override { Executed = target; }
  void UpdateTarget(TObject* target) override { Updated = target; }

  std::vector<TObject*> Offered;
  TObject* Executed = nullptr;
  TObject* Updated = nullptr;
};

QK_IMPLEMENT_CLASS(TTargetAction)

namespace {

// Form has to stay the first member: members are initialised in the order they are declared, and
// the others pass its address as their owner. The form frees them at the end of a test, so a test
// may delete one of them early but must not use its pointer afterwards.
struct TActionSetup {
  TForm Form{nullptr};
  TActionList* List = new TActionList(&Form);
  TAction* Action = new TAction(&Form);
  TButton* Button = new TButton(&Form);
  TCheckBox* CheckBox = new TCheckBox(&Form);
  TMenuItem* Item = new TMenuItem(&Form);

  // The action gets its whole state before any client is linked, so what a client shows after
  // LinkAll comes from linking and not from a later change. The action starts out disabled; a test
  // that wants it to execute has to enable it first.
  TActionSetup() {
    Action->SetActionList(List);
    Action->SetCaption(u"&Help");
    Action->SetHint(u"Show the help");
    Action->SetChecked(true);
    Action->SetEnabled(false);
    Action->SetShortCut(ShortCut(u'H', scCtrl));
    Action->SetImageIndex(TImageIndex(3));
    // The two controls get a parent, while the menu item stays outside any menu: linking an item
    // does not depend on its being in one.
    Button->SetParent(&Form);
    CheckBox->SetParent(&Form);
  }
  // Linking is kept out of the constructor so that a test can first change the action, or link
  // just some of the clients.
  void LinkAll() {
    Button->SetAction(Action);
    CheckBox->SetAction(Action);
    Item->SetAction(Action);
  }
};

TEST(ActionLink, ClientsTakeTheActionsState) {
  TActionSetup s;
  s.LinkAll();
  // The element type is spelled out because a braced list of TButton* and TCheckBox* has no common
  // type to deduce.
  for (TControl* control : std::initializer_list<TControl*>{s.Button, s.CheckBox}) {
    EXPECT_EQ(control->Caption(), u"&Help");
    EXPECT_EQ(control->Hint(), u"Show the help");
    EXPECT_FALSE(control->Enabled());
  }
  // The checked state is tested on the check box and the menu item only; the loop above covers
  // what both controls share.
  EXPECT_TRUE(s.CheckBox->Checked());
  EXPECT_EQ(s.Item->Caption(), u"&Help");
  EXPECT_EQ(s.Item->Hint(), u"Show the help");
  EXPECT_TRUE(s.Item->Checked());
  EXPECT_FALSE(s.Item->Enabled());
  EXPECT_EQ(s.Item->ShortCut(), ShortCut(u'H', scCtrl));
  EXPECT_EQ(s.Item->ImageIndex(), 3);
}

// Change receives nothing but the action, so whatever Check finds in the clients must have reached
// them through their links.
struct TFollowCase {
  std::string Name;
  std::function<void(TAction&)> Change;
  std::function<void(TActionSetup&)> Check;
};

TEST(ActionLink, ClientsFollowLaterChangesOfTheAction) {
  const std::vector<TFollowCase> cases = {
      {"Caption", [](TAction& a) { a.SetCaption(u"&Hilfe"); },
       [](TActionSetup& s) {
         EXPECT_EQ(s.Button->Caption(), u"&Hilfe");
         EXPECT_EQ(s.CheckBox->Caption(), u"&Hilfe");
         EXPECT_EQ(s.Item->Caption(), u"&Hilfe");
       }},
      {"Hint", [](TAction& a) { a.SetHint(u"Hilfe zeigen"); },
       [](TActionSetup& s) {
         EXPECT_EQ(s.Button->Hint(), u"Hilfe zeigen");
         EXPECT_EQ(s.Item->Hint(), u"Hilfe zeigen");
       }},
      {"Enabled", [](TAction& a) { a.SetEnabled(true); },
       [](TActionSetup& s) {
         EXPECT_TRUE(s.Button->Enabled());
         EXPECT_TRUE(s.CheckBox->Enabled());
         EXPECT_TRUE(s.Item->Enabled());
       }},
      {"Checked", [](TAction& a) { a.SetChecked(false); },
       [](TActionSetup& s) {
         EXPECT_FALSE(s.CheckBox->Checked());
         EXPECT_FALSE(s.Item->Checked());
       }},
      {"Visible", [](TAction& a) { a.SetVisible(false); },
       [](TActionSetup& s) {
         EXPECT_FALSE(s.Button->Visible());
         EXPECT_FALSE(s.Item->Visible());
       }},
      {"ShortCut", [](TAction& a) { a.SetShortCut(TShortCut(0)); },
       [](TActionSetup& s) { EXPECT_EQ(s.Item->ShortCut(), 0); }},
  };
  // Each case builds a setup of its own, so a change such as the hidden state cannot reach the
  // next case. The trace adds the case's name to a failure, which the line number inside a shared
  // loop would not tell.
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TActionSetup s;
    s.LinkAll();
    c.Change(*s.Action);
    c.Check(s);
  }
}

// A linked property counts as not stored while its value comes from the action, since linking
// again would restore it. This is kept for each property by itself: a client that gets its own
// caption still follows the hint.
TEST(ActionLink, AClientValueOfItsOwnStopsFollowingAndIsStored) {
  TActionSetup s;
  s.LinkAll();
  EXPECT_FALSE(IsStoredProp(s.Button, u"Caption"));
  EXPECT_FALSE(IsStoredProp(s.Button, u"Hint"));
  EXPECT_FALSE(IsStoredProp(s.Button, u"Enabled"));
  EXPECT_FALSE(IsStoredProp(s.CheckBox, u"Checked"));
  EXPECT_FALSE(IsStoredProp(s.Item, u"Caption"));
  EXPECT_FALSE(IsStoredProp(s.Item, u"ShortCut"));

  // Both captions now differ from the action's "&Help", which cuts these two off from its caption.
  // The change to "&Hilfe" below therefore reaches only the check box.
  s.Button->SetCaption(u"Own");
  s.Item->SetCaption(u"Mine");
  EXPECT_TRUE(IsStoredProp(s.Button, u"Caption"));
  EXPECT_TRUE(IsStoredProp(s.Item, u"Caption"));
  s.Action->SetCaption(u"&Hilfe");
  EXPECT_EQ(s.Button->Caption(), u"Own");
  EXPECT_EQ(s.Item->Caption(), u"Mine");
  EXPECT_EQ(s.CheckBox->Caption(), u"&Hilfe");
  // The hint is still the action's.
  s.Action->SetHint(u"Hilfe");
  EXPECT_EQ(s.Button->Hint(), u"Hilfe");
}

TEST(ActionLink, WhileLoadingOnlyDefaultValuesAreTakenFromTheAction) {
  TActionSetup s;
  // The loading state must be set before the action is linked, because it decides how SetAction
  // treats values that are already there. The caption has been set and is kept; the hint and the
  // enabled state are still untouched and come from the action.
  s.Button->IncludeComponentState({csLoading});
  s.Button->SetCaption(u"Stored caption");
  s.Button->SetAction(s.Action);
  EXPECT_EQ(s.Button->Caption(), u"Stored caption");
  EXPECT_EQ(s.Button->Hint(), u"Show the help");
  EXPECT_FALSE(s.Button->Enabled());

  // The item has no caption of its own yet, so even while loading it takes "&Help".
  s.Item->IncludeComponentState({csLoading});
  s.Item->SetAction(s.Action);
  EXPECT_EQ(s.Item->Caption(), u"&Help");
}

TEST(ActionLink, ClickingALinkedClientExecutesTheAction) {
  TActionSetup s;
  s.Action->SetEnabled(true);
  std::vector<TComponent*> executedFor;
  // The sender is the action itself, so the clicked client can only be learned from
  // ActionComponent. It has to be read inside the handler: once the click is over it is null
  // again, as checked below.
  s.Action->OnExecute = [&](TObject* sender) {
    EXPECT_EQ(sender, s.Action);
    executedFor.push_back(s.Action->ActionComponent());
  };
  s.LinkAll();
  s.Button->Click();
  s.Item->Click();
  EXPECT_EQ(executedFor, (std::vector<TComponent*>{s.Button, s.Item}));
  EXPECT_EQ(s.Action->ActionComponent(), nullptr);

  // A handler of the control's own wins over the action.
  int own = 0;
  // The handler is assigned after linking. The click raises own to 1 and leaves executedFor at the
  // two entries from before.
  s.Button->OnClick = [&](TObject*) { ++own; };
  s.Button->Click();
  EXPECT_EQ(own, 1);
  EXPECT_EQ(executedFor.size(), 2u);
}

TEST(ActionLink, ADisabledActionDoesNotExecuteUnlessItsUpdateEnablesIt) {
  TActionSetup s;
  int executed = 0;
  s.Action->OnExecute = [&](TObject*) { ++executed; };
  s.Button->SetAction(s.Action);
  // The setup left the action disabled and it has no update handler yet, so Execute returns false
  // without calling OnExecute.
  EXPECT_FALSE(s.Action->Execute());
  EXPECT_EQ(executed, 0);
  // A click updates the action before it looks at the enabled state. The handler enables the
  // action in time, so this same click executes it, and the button follows to enabled.
  s.Action->OnUpdate = [&](TObject*) { s.Action->SetEnabled(true); };
  s.Button->Click();
  EXPECT_EQ(executed, 1);
  EXPECT_TRUE(s.Button->Enabled());
}

TEST(ActionLink, ACheckBoxClickedByTheUserExecutesItsActionOnce) {
  TActionSetup s;
  s.Action->SetEnabled(true);
  s.Action->SetChecked(false);
  s.Action->SetAutoCheck(true);
  int executed = 0;
  s.Action->OnExecute = [&](TObject*) { ++executed; };
  s.CheckBox->SetAction(s.Action);
  s.Item->SetAction(s.Action);
  // Checking the box executes the action, AutoCheck turns the action from unchecked to checked,
  // and the menu item follows. The action's new state also comes back to the check box; if that
  // counted as another click, executed would be 2.
  s.CheckBox->SetChecked(true);  // as the peer reports a click
  EXPECT_EQ(executed, 1);
  EXPECT_TRUE(s.Action->Checked());
  EXPECT_TRUE(s.Item->Checked());
  // The action's own change is shown, not clicked again.
  s.Action->SetChecked(false);
  EXPECT_FALSE(s.CheckBox->Checked());
  EXPECT_EQ(executed, 1);
}

TEST(ActionLink, AutoCheckedActionsOfAGroupCheckOneAtATime) {
  TForm form(nullptr);
  auto list = new TActionList(&form);
  std::vector<TAction*> actions;
  std::vector<TMenuItem*> items;
  for (int i = 0; i < 3; ++i) {
    auto action = new TAction(&form);
    action->SetActionList(list);
    // The shared nonzero group index ties the three actions together: checking one unchecks the
    // others.
    action->SetGroupIndex(1);
    action->SetAutoCheck(true);
    // The handler does nothing, so the checked states tested below come from AutoCheck and the
    // group alone.
    action->OnExecute = [](TObject*) {};
    auto item = new TMenuItem(&form);
    item->SetAction(action);
    actions.push_back(action);
    items.push_back(item);
  }
  items[1]->Click();
  EXPECT_TRUE(actions[1]->Checked());
  // The first click checks action 2 and unchecks action 1. A plain toggle would clear action 2
  // again on the second click and leave the group with none checked.
  items[2]->Click();
  items[2]->Click();  // a checked action of a group stays checked
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(actions[i]->Checked(), i == 2) << i;
    EXPECT_EQ(items[i]->Checked(), i == 2) << i;
  }
}

TEST(ActionLink, FreeingTheActionUnlinksItsClients) {
  TActionSetup s;
  s.LinkAll();
  // The form owns the action as well, so deleting it must also take it off its owner; otherwise
  // the form would free it a second time when the test ends.
  delete s.Action;
  EXPECT_EQ(s.Button->Action(), nullptr);
  EXPECT_EQ(s.CheckBox->Action(), nullptr);
  EXPECT_EQ(s.Item->Action(), nullptr);
  EXPECT_EQ(s.List->ActionCount(), 0);
  // What the clients showed stays, now as their own.
  EXPECT_EQ(s.Button->Caption(), u"&Help");
  // With no action left to supply the caption, it has to be stored, or it would be lost when the
  // form is written.
  EXPECT_TRUE(IsStoredProp(s.Button, u"Caption"));
  s.Button->Click();  // nothing to execute
}

TEST(ActionLink, AnActionOfAnotherFormIsUnlinkedWhenItGoes) {
  // The action's owner differs from the button's, so the button can learn of the deletion only
  // through the link between the two, not through a common owner.
  TForm other(nullptr);
  auto action = new TAction(&other);
  action->SetCaption(u"Shared");
  TForm form(nullptr);
  auto button = new TButton(&form);
  button->SetAction(action);
  EXPECT_EQ(action->ClientCount(), 1);
  delete action;
  EXPECT_EQ(button->Action(), nullptr);
  // The link is already empty here; clearing it once more must not reach for the freed action.
  button->SetAction(nullptr);
}

TEST(ActionExecute, TheListThenTheApplicationThenTheActionHandle) {
  TActionSetup s;
  s.Action->SetEnabled(true);
  std::vector<std::string> calls;
  // The handlers capture both flags by reference, so changing a flag between two calls of Execute
  // changes what the same handler answers.
  bool listHandles = true;
  bool appHandles = true;
  s.List->OnExecute = [&](TBasicAction* action, bool& handled) {
    EXPECT_EQ(action, s.Action);
    calls.push_back("list");
    handled = listHandles;
  };
  Application()->OnActionExecute = [&](TBasicAction*, bool& handled) {
    calls.push_back("application");
    handled = appHandles;
  };
  s.Action->OnExecute = [&](TObject*) { calls.push_back("action"); };
  EXPECT_TRUE(s.Action->Execute());
  // The three calls go one step further each time: the list alone, then list and application, then
  // list, application and action. That makes the 1 + 2 + 3 = 6 entries expected below.
  listHandles = false;
  EXPECT_TRUE(s.Action->Execute());
  appHandles = false;
  EXPECT_TRUE(s.Action->Execute());
  // The global application outlives this test, while its handler refers to local variables. It
  // must be cleared before they go out of scope.
  Application()->OnActionExecute = nullptr;
  EXPECT_EQ(calls, (std::vector<std::string>{"list", "list", "application", "list", "application",
                                             "action"}));
}

TEST(ActionExecute, WithoutHandlersTheTargetsAreOfferedTheAction) {
  TForm form(nullptr);
  auto edit = new TEdit(&form);
  edit->SetParent(&form);
  form.SetActiveControl(edit);
  auto action = new TTargetAction(&form);
  // No form is active: the action's own form is the target, after its
  // active control. Executing updates first.
  EXPECT_TRUE(action->Execute());
  // Two rounds of two: updating offers the edit, which is refused, and then the form, which
  // accepts; executing repeats the same walk.
  EXPECT_EQ(action->Offered, (std::vector<TObject*>{edit, &form, edit, &form}));
  EXPECT_EQ(action->Updated, &form);
  EXPECT_EQ(action->Executed, &form);

  // The active form comes first.
  TForm active(nullptr);
  active.Show();
  action->Offered.clear();
  EXPECT_TRUE(action->Update());
  EXPECT_EQ(action->Updated, &active);
  // The new form has no active control, so it is offered first itself. It accepts, which ends the
  // search before the action's own form is reached.
  EXPECT_EQ(action->Offered, (std::vector<TObject*>{&active}));
}

TEST(ActionList, HoldsItsActionsInOrderAndWritesThoseOfTheRoot) {
  TForm form(nullptr);
  TForm other(nullptr);
  auto list = new TActionList(&form);
  auto a = new TAction(&form);
  auto b = new TAction(&form);
  auto foreign = new TAction(&other);
  // The parent is set the way a form reader does it, and each action goes to the end of the list:
  // a, b, foreign.
  for (auto action : {a, b, foreign}) action->SetParentComponent(list);
  EXPECT_EQ(list->ActionCount(), 3);
  EXPECT_EQ(b->GetParentComponent(), list);
  // Moving b to the front gives b, a, foreign, so a drops from index 0 to 1.
  b->SetIndex(0);
  EXPECT_EQ(list->Actions(0), b);
  EXPECT_EQ(a->Index(), 1);
  std::vector<TComponent*> written;
  // The second argument is the root being written. The list holds three actions, but foreign
  // belongs to the other form and is left out.
  list->GetChildren([&](TComponent* child) { written.push_back(child); }, &form);
  EXPECT_EQ(written, (std::vector<TComponent*>{b, a}));
  EXPECT_THROW(list->Actions(3), EListError);

  delete foreign;
  EXPECT_EQ(list->ActionCount(), 2);
  // The list refers to its actions without owning them. They survive it with no list and an index
  // of -1, and the form frees them later.
  delete list;
  EXPECT_EQ(a->ActionList(), nullptr);
  EXPECT_EQ(a->Index(), -1);
}

}  // namespace
}  // namespace qk::test
