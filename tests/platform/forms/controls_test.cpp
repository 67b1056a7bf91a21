// Parents and children, owners and removal notices, keyboard order and keys,
// and what form streaming sees of the control tree.
#include "forms_fixture.h"

#include "platform/core/exceptions.h"
#include "platform/forms/actnlist.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qk::test {
namespace {

// Copies the children in the parent's own order, so one comparison checks both membership and
// order.
std::vector<TControl*> ChildrenOf(const TWinControl& parent) {
  std::vector<TControl*> children;
  for (int i = 0; i < parent.ControlCount(); ++i) children.push_back(parent.Controls(i));
  return children;
}

// The owner decides who frees a control, the parent where it is placed. The button is owned by the
// form throughout, while its parent changes from the panel to the form.
TEST(ParentChild, ParentIsNotOwner) {
  TForm form(nullptr);
  auto panel = new TPanel(&form);
  panel->SetParent(&form);
  auto button = new TButton(&form);
  button->SetParent(panel);
  EXPECT_EQ(button->Owner(), &form);
  EXPECT_EQ(button->Parent(), panel);
  EXPECT_EQ(ChildrenOf(*panel), std::vector<TControl*>{button});
  EXPECT_EQ(ChildrenOf(form), std::vector<TControl*>{panel});
  EXPECT_EQ(GetParentForm(button), &form);
  // Containment reaches through the levels: the button sits in the panel, and the panel in the
  // form.
  EXPECT_TRUE(form.ContainsControl(button));
  EXPECT_FALSE(panel->ContainsControl(&form));

  // A new parent takes the control out of the old one and appends it after the children already
  // there.
  button->SetParent(&form);
  EXPECT_EQ(panel->ControlCount(), 0);
  EXPECT_EQ(ChildrenOf(form), (std::vector<TControl*>{panel, button}));
  EXPECT_THROW(panel->Controls(0), EListError);
}

TEST(ParentChild, AControlCannotGoInsideItself) {
  TForm form(nullptr);
  auto outer = new TPanel(&form);
  auto inner = new TPanel(&form);
  inner->SetParent(outer);
  // A control inside itself or inside its own child would close a loop, and a walk up the parents
  // would not end. Both attempts must fail before any link is changed, which the two parent checks
  // afterwards confirm.
  EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
  EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
  EXPECT_EQ(outer->Parent(), nullptr);
  EXPECT_EQ(inner->Parent(), outer);
}

// Freeing a child directly must undo both links, the one to its parent and the one to its owner.
// The panel and the label are what the form still owns.
TEST(ParentChild, FreeingAChildTakesItOutOfItsParent) {
  TForm form(nullptr);
  auto panel = new TPanel(&form);
  panel->SetParent(&form);
  auto edit = new TEdit(&form);
  edit->SetParent(panel);
  auto label = new TLabel(&form);
  label->SetParent(panel);
  delete edit;
  EXPECT_EQ(ChildrenOf(*panel), std::vector<TControl*>{label});
  EXPECT_EQ(form.ComponentCount(), 2);
}

// The edit is only placed in the panel and is owned by the form, so it must outlive the panel. It
// is left without a parent, and its peer hears of that once.
TEST(ParentChild, FreeingAParentLeavesItsChildrenWithTheirOwner) {
  TForm form(nullptr);
  auto panel = new TPanel(&form);
  panel->SetParent(&form);
  auto edit = new TEdit(&form);
  edit->SetParent(panel);
  form.SetActiveControl(edit);
  auto log = AttachPeer(*edit);
  delete panel;
  EXPECT_EQ(edit->Parent(), nullptr);
  EXPECT_EQ(edit->Owner(), &form);
  EXPECT_EQ(log->Changes[TControlChange::Parent], 1);
  // It is no longer on the form, so it cannot be its active control.
  EXPECT_EQ(form.ActiveControl(), nullptr);
  EXPECT_EQ(ChildrenOf(form), std::vector<TControl*>{});
}

TEST(ParentChild, AnUnownedFormFreesWhatItOwnsWhateverTheParents) {
  auto form = new TForm(nullptr);
  auto panel = new TPanel(form);
  panel->SetParent(form);
  auto button = new TButton(form);  // made after the panel: freed first
  button->SetParent(panel);
  auto early = new TLabel(nullptr);  // not owned: survives the form
  early->SetParent(panel);
  delete form;
  // Owned by nobody, the label is only detached when the panel goes, so the test has to free it
  // itself.
  EXPECT_EQ(early->Parent(), nullptr);
  delete early;
}

// One edit holds several references and is the target of others. The targets are freed one at a
// time, the edit last, so each check looks at a reference whose holder still exists.
TEST(RemovalNotices, ClearActionPopupMenuActiveControlAndFocusControl) {
  TForm form(nullptr);
  auto edit = new TEdit(&form);
  edit->SetParent(&form);
  // The label has no parent; sharing an owner with the edit is enough for it to be told.
  auto label = new TLabel(&form);
  label->SetFocusControl(edit);
  auto popup = new TPopupMenu(&form);
  auto action = new TAction(&form);
  edit->SetPopupMenu(popup);
  edit->SetAction(action);
  form.SetPopupMenu(popup);
  form.SetActiveControl(edit);
  auto log = AttachPeer(*edit);

  delete popup;
  EXPECT_EQ(edit->PopupMenu(), nullptr);
  EXPECT_EQ(form.PopupMenu(), nullptr);
  // The peer has to learn that its menu is gone, and exactly once.
  EXPECT_EQ(log->Changes[TControlChange::PopupMenu], 1);
  delete action;
  EXPECT_EQ(edit->Action(), nullptr);
  delete edit;
  EXPECT_EQ(form.ActiveControl(), nullptr);
  EXPECT_EQ(label->FocusControl(), nullptr);
}

// Here the holder and the target have different owners, so a notice sent only among the components
// of one form would not arrive. The button and the menu refer to each other, each from its own
// form.
TEST(RemovalNotices, ReachReferencesAcrossForms) {
  TForm menus(nullptr);
  auto popup = new TPopupMenu(&menus);
  TForm form(nullptr);
  auto button = new TButton(&form);
  button->SetPopupMenu(popup);
  popup->SetPopupComponent(button);
  delete button;
  EXPECT_EQ(popup->PopupComponent(), nullptr);
  // The menu outlived the button and must still be usable, so a second control takes it up before
  // it is freed.
  auto edit = new TEdit(&form);
  edit->SetPopupMenu(popup);
  delete popup;
  EXPECT_EQ(edit->PopupMenu(), nullptr);
}

// Controls, menus and actions hear only the removals of what they asked
// FreeNotification for. Each kind of reference, its target owned by the
// referring component's owner or by another, freed or only taken out of its
// owner: the reference is cleared, and under AddressSanitizer nothing reads
// the freed target afterwards.
struct TReference {
  // Not owned by this struct; the test decides when the target is freed.
  TComponent* Target;
  // Asks the referring component anew on each call, so it shows whether the reference has been
  // cleared. It captures a plain pointer to that component and must not be called once the
  // component is gone.
  std::function<TComponent*()> Read;
};

// One way in which a component can refer to another. Make sets up the reference, and the tests
// choose the owner of the target and the order in which things are freed.
struct TReferenceKind {
  const char* Name;
  // Makes a referring component on form and its target owned by targetOwner.
  std::function<TReference(TForm& form, TComponent& targetOwner)> Make;
};

// Both tests below run over this table, so a new kind of reference needs only an entry here. The
// referring component belongs to the form, the target to the owner passed in.
const TReferenceKind ReferenceKinds[] = {
    {"control's action",
     [](TForm& form, TComponent& owner) {
       auto* edit = new TEdit(&form);
       auto* action = new TAction(&owner);
       edit->SetAction(action);
       return TReference{action, [edit] { return static_cast<TComponent*>(edit->Action()); }};
     }},
    {"control's action after a click",
     [](TForm& form, TComponent& owner) {
       // Executing names the button the action's component, then none.
       auto* button = new TButton(&form);
       auto* action = new TAction(&owner);
       // Gives the action something to execute when the button is clicked.
       action->OnExecute = [](TObject*) {};
       button->SetAction(action);
       // The click comes after the action is attached. Setting and clearing the action's component
       // must not cost the button the notice it needs when the action itself goes.
       button->Click();
       return TReference{action, [button] { return static_cast<TComponent*>(button->Action()); }};
     }},
    {"control's pop-up menu",
     [](TForm& form, TComponent& owner) {
       auto* edit = new TEdit(&form);
       auto* popup = new TPopupMenu(&owner);
       edit->SetPopupMenu(popup);
       return TReference{popup, [edit] { return static_cast<TComponent*>(edit->PopupMenu()); }};
     }},
    {"label's focus control",
     [](TForm& form, TComponent& owner) {
       auto* label = new TLabel(&form);
       auto* edit = new TEdit(&owner);
       label->SetFocusControl(edit);
       return TReference{edit, [label] { return static_cast<TComponent*>(label->FocusControl()); }};
     }},
    {"inner form's active control",
     [](TForm& form, TComponent& owner) {
       // A form inside the form, so that the form's own notices do not reach it.
       auto* inner = new TForm(&form);
       auto* edit = new TEdit(&owner);
       // The edit is placed on the inner form whoever owns it, because a form refuses an active
       // control that is not on it.
       edit->SetParent(inner);
       inner->SetActiveControl(edit);
       return TReference{edit, [inner] { return static_cast<TComponent*>(inner->ActiveControl()); }};
     }},
    {"inner form's menu",
     [](TForm& form, TComponent& owner) {
       auto* inner = new TForm(&form);
       auto* menu = new TMainMenu(&owner);
       inner->SetMenu(menu);
       return TReference{menu, [inner] { return static_cast<TComponent*>(inner->Menu()); }};
     }},
    {"menu item's action",
     [](TForm& form, TComponent& owner) {
       auto* item = new TMenuItem(&form);
       auto* action = new TAction(&owner);
       item->SetAction(action);
       return TReference{action, [item] { return static_cast<TComponent*>(item->Action()); }};
     }},
    {"pop-up menu's pop-up component",
     [](TForm& form, TComponent& owner) {
       auto* popup = new TPopupMenu(&form);
       auto* button = new TButton(&owner);
       // The roles are turned round compared with the control's pop-up menu: the menu holds the
       // reference and the button is its target.
       popup->SetPopupComponent(button);
       return TReference{button, [popup] { return popup->PopupComponent(); }};
     }},
    {"action's component",
     [](TForm& form, TComponent& owner) {
       auto* action = new TAction(&form);
       auto* button = new TButton(&owner);
       action->SetActionComponent(button);
       return TReference{button, [action] { return action->ActionComponent(); }};
     }},
};

// Runs each kind with the target freed under the same owner, taken out of that owner, and freed
// under another owner. The trace names the combination, since the checks read the same for all of
// them.
TEST(RemovalNotices, EveryKindOfReferenceIsClearedWhereverItsTargetIs) {
  for (const TReferenceKind& kind : ReferenceKinds) {
    for (const bool sameOwner : {true, false}) {
      for (const bool freed : {true, false}) {
        // A taken-out target of another owner tells nobody, as before: only
        // its own owner's components hear of it.
        if (!sameOwner && !freed) continue;
        SCOPED_TRACE(std::string(kind.Name) + (sameOwner ? ", same owner" : ", other owner") +
                     (freed ? ", freed" : ", taken out"));
        // Declared before the form and so destroyed after it; the form and its components go
        // first.
        TForm elsewhere(nullptr);
        TForm form(nullptr);
        // Components before and after, which pass the notices by too.
        new TButton(&form);
        TComponent& targetOwner = sameOwner ? static_cast<TComponent&>(form) : elsewhere;
        const TReference reference = kind.Make(form, targetOwner);
        new TLabel(&form);
        // Proves that the reference was really made. Without this, the null checks below would
        // also pass for a reference that had not been set.
        ASSERT_EQ(reference.Read(), reference.Target);
        if (freed) {
          delete reference.Target;
        } else {
          // Taking the target out does not free it. The reference must be cleared at this point,
          // before the delete, and from here on the test itself has to free the target.
          targetOwner.RemoveComponent(reference.Target);
          EXPECT_EQ(reference.Read(), nullptr);
          delete reference.Target;
        }
        EXPECT_EQ(reference.Read(), nullptr);
      }
    }
  }
}

TEST(RemovalNotices, AReferringComponentFreedFirstIsForgottenByItsTarget) {
  // The target, freed last, must not tell the components already gone.
  for (const TReferenceKind& kind : ReferenceKinds) {
    SCOPED_TRACE(kind.Name);
    // Owns the target, so that it survives the form that holds the referring component.
    TForm elsewhere(nullptr);
    auto form = std::make_unique<TForm>(nullptr);
    const TReference reference = kind.Make(*form, elsewhere);
    // The referring component goes with its form, and Read now holds a pointer to a freed object,
    // so only Target is used from here on.
    form.reset();
    // A target that still kept the freed component on its list would write to freed memory here;
    // the test has no expectation of its own and relies on that showing up as a crash or a
    // sanitizer report.
    delete reference.Target;
  }
}

TEST(ActiveControl, MustBeAFocusableControlOfTheForm) {
  TForm form(nullptr);
  TForm other(nullptr);
  auto edit = new TEdit(&form);
  edit->SetParent(&form);
  auto stranger = new TEdit(&other);
  stranger->SetParent(&other);
  // Three refusals follow: a control on another form, the form itself, and a control that is on
  // the form but disabled.
  EXPECT_THROW(form.SetActiveControl(stranger), EInvalidOperation);
  EXPECT_THROW(form.SetActiveControl(&form), EInvalidOperation);
  edit->SetEnabled(false);
  EXPECT_THROW(form.SetActiveControl(edit), EInvalidOperation);
  // While loading, references are taken as they are read.
  form.IncludeComponentState({csLoading});
  // The edit is still disabled, so the same call that threw just above is now accepted: while
  // loading, the properties that would make it focusable may not have been read yet.
  form.SetActiveControl(edit);
  EXPECT_EQ(form.ActiveControl(), edit);
  form.ExcludeComponentState({csLoading});
  edit->SetEnabled(true);
  auto second = new TEdit(&form);
  second->SetParent(&form);
  // Focusing a control makes it the active control of its form, and the focus leaves the first
  // edit.
  second->SetFocus();
  EXPECT_EQ(form.ActiveControl(), second);
  EXPECT_TRUE(second->Focused());
  EXPECT_FALSE(edit->Focused());
}

TEST(TabOrder, FollowsInsertionAndMovesOnRequest) {
  TForm form(nullptr);
  std::vector<TWinControl*> controls;
  for (int i = 0; i < 3; ++i) {
    auto edit = new TEdit(&form);
    edit->SetParent(&form);
    controls.push_back(edit);
  }
  auto label = new TLabel(&form);
  label->SetParent(&form);  // takes no keyboard focus: no tab order
  EXPECT_EQ(controls[2]->TabOrder(), 2);
  // Moving the third edit to the front pushes the other two back by one, from 0 and 1 to 1 and 2.
  controls[2]->SetTabOrder(0);
  EXPECT_EQ(controls[2]->TabOrder(), 0);
  EXPECT_EQ(controls[0]->TabOrder(), 1);
  EXPECT_EQ(controls[1]->TabOrder(), 2);
  controls[0]->SetTabOrder(99);  // past the end: last
  EXPECT_EQ(controls[0]->TabOrder(), 2);
  // Tab order is a place among the controls of a parent, so without a parent there is none.
  TEdit loose(nullptr);
  EXPECT_EQ(loose.TabOrder(), -1);
}

TEST(TabOrder, OrdersReadFromAStreamApplyWhenLoadingEnds) {
  TForm form(nullptr);
  form.IncludeComponentState({csLoading});
  std::vector<TWinControl*> controls;
  // The first edit asks for place 2 while it is the only control on the form, a place that does
  // not exist yet. The order asked for has to be kept until loading ends.
  for (int order : {2, 0, 1}) {
    auto edit = new TEdit(&form);
    edit->IncludeComponentState({csLoading});
    edit->SetParent(&form);
    edit->SetTabOrder(order);
    controls.push_back(edit);
  }
  // The form finishes loading first, then each edit. The places are checked only when all have
  // finished.
  form.Loaded();
  for (auto control : controls) control->Loaded();
  EXPECT_EQ(controls[0]->TabOrder(), 2);
  EXPECT_EQ(controls[1]->TabOrder(), 0);
  EXPECT_EQ(controls[2]->TabOrder(), 1);
}

// The key is passed by reference, and setting it to 0 marks it as handled. Each step therefore
// sets it again before sending it and afterwards reads from it whether anyone took it.
TEST(Keys, KeyPreviewThenTheControlThenDefaultAndCancelButtons) {
  TForm form(nullptr);
  auto edit = new TEdit(&form);
  edit->SetParent(&form);
  auto ok = new TButton(&form);
  ok->SetParent(&form);
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  auto cancel = new TButton(&form);
  cancel->SetParent(&form);
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  std::vector<std::string> seen;
  form.OnKeyDown = [&](TObject* sender, Word& key, TShiftState shift) {
    EXPECT_EQ(sender, &form);
    seen.push_back("form");
    if (key == u'C' && shift == TShiftState{ssCtrl}) key = 0;  // taken
  };
  edit->OnKeyDown = [&](TObject*, Word&, TShiftState) { seen.push_back("edit"); };

  Word key = u'C';
  edit->KeyDown(key, {ssCtrl});
  EXPECT_EQ(seen, std::vector<std::string>{"edit"});  // no preview yet
  form.SetKeyPreview(true);
  seen.clear();
  key = u'C';
  edit->KeyDown(key, {ssCtrl});
  // With preview on, the form hears the key first. It sets the key to 0, so the edit's handler is
  // not called.
  EXPECT_EQ(seen, std::vector<std::string>{"form"});
  EXPECT_EQ(key, 0);

  // Neither handler takes Enter, so it goes on to the default button, whose click sets the form's
  // modal result and uses up the key. Escape reaches the cancel button in the same way.
  key = vkReturn;
  edit->KeyDown(key, {});
  EXPECT_EQ(form.ModalResult(), mrOk);
  EXPECT_EQ(key, 0);
  key = vkEscape;
  edit->KeyDown(key, {});
  EXPECT_EQ(form.ModalResult(), mrCancel);

  // A focused button answers Enter itself.
  form.SetActiveControl(cancel);
  key = vkReturn;
  cancel->KeyDown(key, {});
  // The result was already mrCancel from the Escape above. What matters is that it has not become
  // mrOk, which it would if Enter had gone to the default button.
  EXPECT_EQ(form.ModalResult(), mrCancel);
  // Cleared so that the memo check can tell whether a button answered.
  form.SetModalResult(mrNone);
  form.SetActiveControl(edit);
  // A multi-line edit keeps Enter.
  auto memo = new TMemo(&form);
  memo->SetParent(&form);
  key = vkReturn;
  memo->KeyDown(key, {});
  EXPECT_EQ(key, vkReturn);
  EXPECT_EQ(form.ModalResult(), mrNone);
  // A hidden default button does not answer.
  ok->SetVisible(false);
  key = vkReturn;
  edit->KeyDown(key, {});
  EXPECT_EQ(key, vkReturn);
}

// Two relations decide where a component is written. The parent gives the place, and the owner,
// passed to GetChildren as the root, filters out components that belong to another form.
TEST(Streaming, ControlsAreWrittenInsideTheirParentAndOthersInsideTheForm) {
  TForm form(nullptr);
  auto panel = new TPanel(&form);
  panel->SetParent(&form);
  auto button = new TButton(&form);
  button->SetParent(panel);
  auto loose = new TEdit(&form);  // no parent: the form writes it
  auto list = new TActionList(&form);
  auto action = new TAction(&form);
  action->SetActionList(list);
  auto popup = new TPopupMenu(&form);
  auto item = new TMenuItem(&form);
  popup->Items()->Add(item);
  auto sub = new TMenuItem(&form);
  item->Add(sub);
  TForm other(nullptr);
  // Owned by one form and placed on the other, to show which of the two relations wins.
  auto foreign = new TButton(&other);
  foreign->SetParent(&form);  // on a form of another owner: its owner writes it

  auto children = [&](TComponent& parent) {
    std::vector<TComponent*> written;
    // The root is the first form for each parent asked, so only components owned by it are
    // collected.
    parent.GetChildren([&](TComponent* child) { written.push_back(child); }, &form);
    return written;
  };
  // The button, the action and the menu items are owned by the form too, but they are missing here
  // because their own parents write them. The foreign button is missing because its owner is
  // another form.
  EXPECT_EQ(children(form), (std::vector<TComponent*>{panel, loose, list, popup}));
  EXPECT_EQ(children(*panel), std::vector<TComponent*>{button});
  std::vector<TComponent*> ofOther;
  // Asked with itself as the root, the owning form lists the button although it is placed
  // elsewhere, so the button is written once and by one form.
  other.GetChildren([&](TComponent* child) { ofOther.push_back(child); }, &other);
  EXPECT_EQ(ofOther, std::vector<TComponent*>{foreign});
  EXPECT_EQ(children(*list), std::vector<TComponent*>{action});
  EXPECT_EQ(children(*popup), std::vector<TComponent*>{item});
  EXPECT_EQ(children(*item), std::vector<TComponent*>{sub});
  EXPECT_EQ(button->GetParentComponent(), panel);
  // The item was added to the menu's Items, yet its parent component is the menu itself, the
  // component a stream can name.
  EXPECT_EQ(item->GetParentComponent(), popup);
  EXPECT_EQ(sub->GetParentComponent(), item);
  EXPECT_EQ(action->GetParentComponent(), list);

  // Reading puts each component inside the one it was read in.
  auto readButton = new TButton(&form);
  // One virtual call covers the three kinds of nesting: it sets a button's parent, adds an item to
  // a menu and adds an action to a list. The new item and action are appended behind the existing
  // ones, hence index 1.
  readButton->SetParentComponent(panel);
  auto readItem = new TMenuItem(&form);
  readItem->SetParentComponent(popup);
  auto readAction = new TAction(&form);
  readAction->SetParentComponent(list);
  EXPECT_EQ(readButton->Parent(), panel);
  EXPECT_EQ(popup->Items()->Items(1), readItem);
  EXPECT_EQ(list->Actions(1), readAction);
}

}  // namespace
}  // namespace qk::test
