#include "platform/forms/actnlist.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"
#include "platform/forms/application.h"

#include <algorithm>

namespace qk {

QK_IMPLEMENT_CLASS(TBasicActionLink)
QK_IMPLEMENT_CLASS(TActionLink)
QK_IMPLEMENT_CLASS(TBasicAction)
QK_IMPLEMENT_CLASS(TContainedAction,
                   Prop(u"Category", &TContainedAction::Category, &TContainedAction::SetCategory))
QK_IMPLEMENT_CLASS(TCustomAction)
QK_IMPLEMENT_CLASS(TAction,
                   Prop(u"AutoCheck", &TAction::AutoCheck, &TAction::SetAutoCheck).Default(false),
                   Prop(u"Caption", &TAction::Caption, &TAction::SetCaption),
                   Prop(u"Checked", &TAction::Checked, &TAction::SetChecked).Default(false),
                   Prop(u"Enabled", &TAction::Enabled, &TAction::SetEnabled).Default(true),
                   Prop(u"GroupIndex", &TAction::GroupIndex, &TAction::SetGroupIndex).Default(0),
                   Prop(u"HelpContext", &TAction::HelpContext, &TAction::SetHelpContext)
                       .Default(THelpContext(0)),
                   Prop(u"Hint", &TAction::Hint, &TAction::SetHint),
                   Prop(u"ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex)
                       .Default(TImageIndex(-1)),
                   Prop(u"ShortCut", &TAction::ShortCut, &TAction::SetShortCut)
                       .Default(TShortCut(0)),
                   Prop(u"Visible", &TAction::Visible, &TAction::SetVisible).Default(true),
                   Prop(u"OnExecute", &TAction::OnExecute),
                   Prop(u"OnUpdate", &TAction::OnUpdate))
QK_IMPLEMENT_CLASS(TActionList,
                   Prop(u"OnChange", &TActionList::OnChange),
                   Prop(u"OnExecute", &TActionList::OnExecute),
                   Prop(u"OnUpdate", &TActionList::OnUpdate))

// ---- TBasicActionLink

TBasicActionLink::~TBasicActionLink() { SetAction(nullptr); }

// FAction and the action's FClients change together here. Leaving the old action first keeps a
// link in one client list at most, and the early return keeps it from being entered twice.
void TBasicActionLink::SetAction(TBasicAction* action) {
  if (action == FAction) return;
  if (FAction) std::erase(FAction->FClients, this);
  FAction = action;
  if (FAction) FAction->FClients.push_back(this);
}

bool TBasicActionLink::Execute(TComponent* component) {
  if (!FAction) return false;
  FAction->SetActionComponent(component);
  // The action may be freed by its own handler; the link then has none.
  struct TReset {
    TBasicActionLink& Link;
    ~TReset() {
      // Runs after Execute has its result, and also when a handler throws. It reads FAction
      // through the link because the action's destructor sets that pointer to null; a saved action
      // pointer would dangle.
      if (Link.FAction) Link.FAction->SetActionComponent(nullptr);
    }
  } reset{*this};
  return FAction->Execute();
}

// Unlike Execute, an update records no component on the action.
bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

// ---- TActionLink

namespace {
bool IsCustomAction(const TBasicAction* action) { return As<TCustomAction>(action) != nullptr; }
}  // namespace

// The ten tests from here on give the same answer: a property is linked when the action is a
// TCustomAction or descends from it, since that class holds these properties.
bool TActionLink::IsCaptionLinked() const { return IsCustomAction(Action()); }
bool TActionLink::IsCheckedLinked() const { return IsCustomAction(Action()); }
bool TActionLink::IsEnabledLinked() const { return IsCustomAction(Action()); }
bool TActionLink::IsHelpContextLinked() const { return IsCustomAction(Action()); }
bool TActionLink::IsHintLinked() const { return IsCustomAction(Action()); }
bool TActionLink::IsImageIndexLinked() const { return IsCustomAction(Action()); }
bool TActionLink::IsShortCutLinked() const { return IsCustomAction(Action()); }
bool TActionLink::IsVisibleLinked() const { return IsCustomAction(Action()); }
bool TActionLink::IsGroupIndexLinked() const { return IsCustomAction(Action()); }
bool TActionLink::IsAutoCheckLinked() const { return IsCustomAction(Action()); }

// ---- TBasicAction

TBasicAction::~TBasicAction() {
  // Clients were told by their removal notice; links left over forget us.
  for (auto link : FClients) link->FAction = nullptr;
}

bool TBasicAction::Execute() {
  // The result tells whether a handler is assigned, not what it did. TContainedAction relies on
  // this to go on to the targets when there is none.
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

void TBasicAction::SetActionComponent(TComponent* component) {
  if (component == FActionComponent) return;
  // The link to the component before stays: it is mostly a client, which
  // holds this action and needs the same link to hear of its removal.
  FActionComponent = component;
  if (FActionComponent) FActionComponent->FreeNotification(this);
}

void TBasicAction::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FActionComponent) FActionComponent = nullptr;
}

// ---- TContainedAction

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

void TContainedAction::SetActionList(TActionList* list) {
  if (list == FActionList) return;
  // FActionList is not assigned here: RemoveAction and AddAction set it together with the list's
  // FActions. A move between two lists fires OnChange on both, the old one first, and a null list
  // just detaches the action.
  if (FActionList) FActionList->RemoveAction(this);
  if (list) list->AddAction(this);
}

int TContainedAction::Index() const {
  if (!FActionList) return -1;
  auto& actions = FActionList->FActions;
  // The search does not run off the end, because an action with a list is also in that list's
  // FActions.
  return static_cast<int>(std::find(actions.begin(), actions.end(), this) - actions.begin());
}

void TContainedAction::SetIndex(int index) {
  int current = Index();
  if (current < 0) return;
  auto& actions = FActionList->FActions;
  // An index out of range goes to the nearest end: with five actions, 9 becomes 4.
  index = std::clamp(index, 0, static_cast<int>(actions.size()) - 1);
  if (index == current) return;
  // The index means the position after the move. With A B C D, moving A to 2 leaves B C D and then
  // gives B C A D.
  actions.erase(actions.begin() + current);
  actions.insert(actions.begin() + index, this);
}

void TContainedAction::SetCategory(const String& value) {
  if (value == FCategory) return;
  FCategory = value;
  Change();
}

bool TContainedAction::Execute() {
  // The first call that returns true ends the chain. A list handler that reports the action as
  // handled therefore keeps the action's own OnExecute from running, and the targets are reached
  // only when OnExecute is unassigned.
  return (FActionList && FActionList->ExecuteAction(this)) || Application()->ExecuteAction(this) ||
         TBasicAction::Execute() || Application()->ExecuteActionOnTargets(this);
}

bool TContainedAction::Update() {
  return (FActionList && FActionList->UpdateAction(this)) || Application()->UpdateAction(this) ||
         TBasicAction::Update() || Application()->UpdateActionOnTargets(this);
}

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

void TContainedAction::SetParentComponent(TComponent* value) {
  // A parent that is not an action list leaves the current list unchanged.
  if (auto list = As<TActionList>(value)) SetActionList(list);
}

// ---- TCustomAction

template <class T, class Tell>
void TCustomAction::Store(T& field, const T& value, Tell tell) {
  if (field == value) return;
  // Links compare their client's value with the old one.
  ForEachActionLink([&](TActionLink& link) { tell(link, value); });
  // While the links are told, the getters still return the old value; Change then runs with the
  // new one in place.
  field = value;
  Change();
}

bool TCustomAction::Execute() {
  // Gives the update handlers a chance to enable or disable the action just before the test below.
  Update();
  if (!FEnabled) return false;
  // With GroupIndex 0 each execution toggles the check. In any other group it can only turn on, so
  // executing a checked action leaves it checked.
  if (FAutoCheck && (!FChecked || FGroupIndex == 0)) SetChecked(!FChecked);
  // FEnabled is tested again because SetChecked calls links and Change, which may have disabled
  // the action.
  return FEnabled && TContainedAction::Execute();
}

void TCustomAction::SetCaption(const String& value) {
  Store(FCaption, value, [](TActionLink& link, const String& v) { link.SetCaption(v); });
}

void TCustomAction::SetChecked(bool value) {
  // Store would ignore an equal value too, but the group loop below would still run.
  if (value == FChecked) return;
  Store(FChecked, value, [](TActionLink& link, bool v) { link.SetChecked(v); });
  // FChecked is read again, since code run by Store may have cleared it. The recursive calls below
  // pass false and stop here, so they do not walk the list again.
  if (!FChecked || FGroupIndex <= 0 || !ActionList()) return;
  for (int i = 0; i < ActionList()->ActionCount(); ++i) {
    auto other = As<TCustomAction>(ActionList()->Actions(i));
    // If A is checked in group 2 and B gets checked, B is already true when A is cleared, so links
    // and handlers may see both checked for a moment.
    if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
  }
}

void TCustomAction::SetEnabled(bool value) {
  Store(FEnabled, value, [](TActionLink& link, bool v) { link.SetEnabled(v); });
}

void TCustomAction::SetHelpContext(THelpContext value) {
  Store(FHelpContext, value, [](TActionLink& link, THelpContext v) { link.SetHelpContext(v); });
}

void TCustomAction::SetHint(const String& value) {
  Store(FHint, value, [](TActionLink& link, const String& v) { link.SetHint(v); });
}

void TCustomAction::SetImageIndex(TImageIndex value) {
  Store(FImageIndex, value, [](TActionLink& link, TImageIndex v) { link.SetImageIndex(v); });
}

void TCustomAction::SetShortCut(TShortCut value) {
  Store(FShortCut, value, [](TActionLink& link, TShortCut v) { link.SetShortCut(v); });
}

void TCustomAction::SetVisible(bool value) {
  Store(FVisible, value, [](TActionLink& link, bool v) { link.SetVisible(v); });
}

void TCustomAction::SetGroupIndex(int value) {
  Store(FGroupIndex, value, [](TActionLink& link, int v) { link.SetGroupIndex(v); });
}

void TCustomAction::SetAutoCheck(bool value) {
  Store(FAutoCheck, value, [](TActionLink& link, bool v) { link.SetAutoCheck(v); });
}

// ---- TActionList

TActionList::~TActionList() {
  // The actions live on without a list. Calling SetActionList instead would erase from FActions
  // during this loop and fire OnChange.
  for (auto action : FActions) action->FActionList = nullptr;
}

TContainedAction* TActionList::Actions(int index) const {
  if (index < 0 || index >= ActionCount())
    throw EListError(ListIndexOutOfBoundsText(index));
  return FActions[static_cast<std::size_t>(index)];
}

bool TActionList::ExecuteAction(TBasicAction* action) {
  bool handled = false;
  // The handler reports through the handled argument; unless it sets that to true, the action goes
  // on to the application.
  OnExecute(action, handled);
  return handled;
}

bool TActionList::UpdateAction(TBasicAction* action) {
  bool handled = false;
  OnUpdate(action, handled);
  return handled;
}

bool TActionList::IsShortCut(TShortCut shortCut) {
  for (TContainedAction* action : FActions) {
    auto custom = As<TCustomAction>(action);
    if (!custom || custom->ShortCut() != shortCut) continue;
    custom->Execute();
    return true;
  }
  return false;
}

void TActionList::GetChildren(const TGetChildProc& proc, TComponent* root) {
  // Walks a copy, so proc may add or remove actions. Actions that belong to an owner other than
  // root are passed over.
  for (auto action : std::vector<TContainedAction*>(FActions))
    if (action->Owner() == root) proc(action);
}

void TActionList::AddAction(TContainedAction* action) {
  // Both sides are joined before OnChange fires, so its handler sees the action in place. The
  // action must have left its former list, which SetActionList sees to.
  FActions.push_back(action);
  action->FActionList = this;
  OnChange(this);
}

void TActionList::RemoveAction(TContainedAction* action) {
  std::erase(FActions, action);
  action->FActionList = nullptr;
  OnChange(this);
}

}  // namespace qk
