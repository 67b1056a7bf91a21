// Actions: named commands that controls and menu items link to. A linked
// client shows the action's caption, hint, checked, enabled and visible
// state and follows its later changes, and executing the client executes
// the action. TActionList holds the actions of a form.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/forms/controltypes.h"

#include <vector>

namespace qk {

class TBasicAction;
class TActionList;

// An action list's or the application's handler of one action; it sets
// Handled to keep the action's own handler from running.
QK_EVENT(TActionEvent, void(TBasicAction * Action, bool& Handled))

// A client's connection to an action. The action keeps a list of the links
// of its clients and tells each of them about every change.
class TBasicActionLink : public TObject {
  QK_CLASS(TBasicActionLink, TObject)
public:
  TBasicActionLink() = default;
  ~TBasicActionLink() override;

  TBasicAction* Action() const { return FAction; }
  // Moves the link to action's clients (nullptr: to none).
  void SetAction(TBasicAction* action);
  // Executes the action on behalf of component (the client that was used).
  virtual bool Execute(TComponent* component = nullptr);
  // The action's Update; false without an action.
  virtual bool Update();

private:
  friend class TBasicAction;
  TBasicAction* FAction = nullptr;
};

// What a client shows of a TCustomAction. A property is "linked" while the
// client's value is the action's: an action's new value reaches the clients
// whose value is still linked, and a linked value is not stored with the
// client. Clients override the pairs they have.
class TActionLink : public TBasicActionLink {
  QK_CLASS(TActionLink, TBasicActionLink)
public:
  // Here true for any TCustomAction; a client's link also compares its value.
  virtual bool IsCaptionLinked() const;
  virtual bool IsCheckedLinked() const;
  virtual bool IsEnabledLinked() const;
  virtual bool IsHelpContextLinked() const;
  virtual bool IsHintLinked() const;
  virtual bool IsImageIndexLinked() const;
  virtual bool IsShortCutLinked() const;
  virtual bool IsVisibleLinked() const;
  virtual bool IsGroupIndexLinked() const;
  virtual bool IsAutoCheckLinked() const;

  // The action's new value, before the action stores it.
  virtual void SetCaption(const String& value) {}
  virtual void SetChecked(bool value) {}
  virtual void SetEnabled(bool value) {}
  virtual void SetHelpContext(THelpContext value) {}
  virtual void SetHint(const String& value) {}
  virtual void SetImageIndex(TImageIndex value) {}
  virtual void SetShortCut(TShortCut value) {}
  virtual void SetVisible(bool value) {}
  virtual void SetGroupIndex(int value) {}
  virtual void SetAutoCheck(bool value) {}
};

// The base of every action: a command with handlers and the links of the
// clients that show it.
class TBasicAction : public TComponent {
  QK_CLASS(TBasicAction, TComponent)
public:
  // An action forgets only the component it took with FreeNotification.
  explicit TBasicAction(TComponent* owner) : TComponent(owner) { PassOthersNoticesBy(); }
  ~TBasicAction() override;

  // Runs OnExecute when it is assigned; true when something handled it.
  virtual bool Execute();
  // Runs OnUpdate when it is assigned; true when something handled it.
  virtual bool Update();

  // Target dispatch: when no handler executes or updates the action, the
  // application offers it the focused control and the active form.
  virtual bool HandlesTarget(TObject* target) { return false; }
  virtual void UpdateTarget(TObject* target) {}   // the action's state for target
  virtual void ExecuteTarget(TObject* target) {}  // the action run on target

  // The client that executed the action last (a control or menu item).
  TComponent* ActionComponent() const { return FActionComponent; }
  void SetActionComponent(TComponent* component);

  // The links of the clients, in the order they linked.
  int ClientCount() const { return static_cast<int>(FClients.size()); }
  TBasicActionLink* Clients(int index) const { return FClients.at(static_cast<std::size_t>(index)); }

  TNotifyEvent OnExecute;  // runs the action; without one Execute reports false
  // Asked whenever the program falls idle, for an action of a visible form's
  // action list (TCustomForm::UpdateActions).
  TNotifyEvent OnUpdate;
  TNotifyEvent OnChange;  // a property of the action changed

protected:
  void Notification(TComponent* component, TOperation operation) override;
  virtual void Change() { OnChange(this); }

  // Calls tell(link) for every client link that is a TActionLink.
  template <class F>
  void ForEachActionLink(F tell) {
    for (auto link : std::vector<TBasicActionLink*>(FClients))
      if (auto actionLink = As<TActionLink>(link)) tell(*actionLink);
  }

private:
  friend class TBasicActionLink;
  std::vector<TBasicActionLink*> FClients;
  TComponent* FActionComponent = nullptr;
};

// An action that can belong to an action list, and is offered to the
// list's and the application's handlers before its own.
class TContainedAction : public TBasicAction {
  QK_CLASS(TContainedAction, TBasicAction)
public:
  explicit TContainedAction(TComponent* owner) : TBasicAction(owner) {}
  ~TContainedAction() override;

  TActionList* ActionList() const { return FActionList; }
  // Moves the action into list's actions (nullptr: out of its list).
  void SetActionList(TActionList* list);
  // Position in the action list; -1 without one.
  int Index() const;
  // Moves the action to index (clamped to the list); nothing without a list.
  void SetIndex(int index);

  // A name that groups actions for whoever shows them; no meaning to the action.
  const String& Category() const { return FCategory; }
  void SetCategory(const String& value);

  // The action list's handler, the application's, the action's own, then
  // the targets (the focused control, the active form).
  bool Execute() override;
  bool Update() override;  // asked in the same order

  // Actions are written inside their action list.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;  // the action list
  // A form stream's parent: the action joins it when it is an action list.
  void SetParentComponent(TComponent* value) override;

private:
  friend class TActionList;
  TActionList* FActionList = nullptr;
  String FCategory;
};

// An action with the state its clients show.
class TCustomAction : public TContainedAction {
  QK_CLASS(TCustomAction, TContainedAction)
public:
  explicit TCustomAction(TComponent* owner) : TContainedAction(owner) {}

  // Updates first; does nothing when disabled; toggles Checked when
  // AutoCheck (a checked action of a group stays checked).
  bool Execute() override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& value);
  bool Checked() const { return FChecked; }
  // Checking an action of a group (GroupIndex > 0) unchecks the others of
  // its action list with the same group.
  void SetChecked(bool value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  THelpContext HelpContext() const { return FHelpContext; }
  void SetHelpContext(THelpContext value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& value);
  // The picture of an image list the clients show; -1 for none.
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex value);
  // The key that executes the action on its form (TActionList::IsShortCut); 0 for none.
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  // Actions of one list with the same GroupIndex above 0 are checked one at a time.
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value);
  // Executing the action toggles Checked.
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool value);

private:
  // Tells the clients, stores the value, reports the change.
  template <class T, class Tell>
  void Store(T& field, const T& value, Tell tell);

  String FCaption;
  String FHint;
  THelpContext FHelpContext = THelpContext(0);
  TImageIndex FImageIndex = TImageIndex(-1);
  TShortCut FShortCut = TShortCut(0);
  int FGroupIndex = 0;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FAutoCheck = false;
};

// The action a form designer places: TCustomAction with its state published.
class TAction : public TCustomAction {
  QK_CLASS(TAction, TCustomAction)
public:
  explicit TAction(TComponent* owner) : TCustomAction(owner) {}
};

// The actions of a form, in order; the list does not own them (their owner
// does). Its handlers see every action of the list before the action's own.
class TActionList : public TComponent {
  QK_CLASS(TActionList, TComponent)
public:
  // Its actions leave it as they go: it needs no notices.
  explicit TActionList(TComponent* owner) : TComponent(owner) { PassOthersNoticesBy(); }
  ~TActionList() override;

  int ActionCount() const { return static_cast<int>(FActions.size()); }
  // EListError "List index out of bounds (%d)" outside 0..ActionCount-1.
  TContainedAction* Actions(int index) const;

  // OnExecute (OnUpdate) of the list for one of its actions; true when the
  // handler said it handled it.
  virtual bool ExecuteAction(TBasicAction* action);
  virtual bool UpdateAction(TBasicAction* action);
  // Executes the first action whose ShortCut is shortCut; true when there
  // is one (disabled, it does nothing, and the key is taken all the same).
  bool IsShortCut(TShortCut shortCut);

  // The actions owned by root, in list order.
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;

  // Asked first for each of the list's actions; a handler that sets Handled
  // ends the execution (update) there.
  TActionEvent OnExecute;
  TActionEvent OnUpdate;
  TNotifyEvent OnChange;  // an action joined or left the list

private:
  friend class TContainedAction;
  void AddAction(TContainedAction* action);
  void RemoveAction(TContainedAction* action);

  std::vector<TContainedAction*> FActions;
};

}  // namespace qk
