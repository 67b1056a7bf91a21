// Menus: a tree of menu items below a main menu or a pop-up menu. Items are
// owned by the form like other components and held in the tree by their
// parent item; the menu's root item (Items) belongs to the menu.
#pragma once

#include "platform/core/component.h"
#include "platform/core/exceptions.h"
#include "platform/forms/actnlist.h"
#include "platform/forms/menupeer.h"

#include <memory>
#include <vector>

namespace qk {

class TMenu;
class TMenuActionLink;

// Raised by the item tree's operations (TMenuItem::Insert, Items, Remove).
class EMenuError : public Exception {
public:
  using Exception::Exception;
};

// One item of a menu, with the items of its submenu below it. A program
// makes it with its form as owner and Adds it to a menu's Items or to
// another item.
class TMenuItem : public TComponent {
  QK_CLASS(TMenuItem, TComponent)
public:
  // An item forgets only the action it took with FreeNotification.
  explicit TMenuItem(TComponent* owner) : TComponent(owner) { PassOthersNoticesBy(); }
  // Its own items stay with their owner, out of the tree.
  ~TMenuItem() override;

  // The text; "&" marks the accelerator, "-" makes the item a separator.
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& value);
  // A checked radio item unchecks the radio items of its group among its siblings.
  bool Checked() const { return FChecked; }
  void SetChecked(bool value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& value);
  // The key shown next to the caption that chooses the item; 0 for none.
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  // The picture of an image list shown with the item; -1 for none.
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex value);
  // The group of radio items among its siblings.
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value);
  // Shown as a radio item: one checked item in its group.
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool value);
  // Clicking toggles Checked.
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool value);
  THelpContext HelpContext() const { return FHelpContext; }
  void SetHelpContext(THelpContext value) { FHelpContext = value; }

  // Linking to an action takes its caption, hint, checked, enabled, visible
  // state, shortcut and image; clicking executes it.
  TBasicAction* Action() const;
  // nullptr unlinks; the item forgets an action that is destroyed.
  void SetAction(TBasicAction* value);
  // The link to the action; nullptr before one was set.
  TMenuActionLink* ActionLink() const { return FActionLink.get(); }

  // The item tree. Inserting an item that has a parent raises EMenuError
  // "Menu inserted twice"; a bad index "Menu index out of range"; removing
  // an item that is not a child "Sub-menu is not in menu".
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int index) const;
  void Add(TMenuItem* item) { Insert(Count(), item); }
  void Insert(int index, TMenuItem* item);
  // Take the item out of the tree; it is not freed.
  void Delete(int index);
  void Remove(TMenuItem* item);
  // Frees every item below this one.
  void Clear();
  int IndexOf(const TMenuItem* item) const;  // -1 for an item that is no child
  // The item above in the tree (a menu's root item for a top item); nullptr for a loose item.
  TMenuItem* Parent() const { return FParent; }
  // Position among its siblings; -1 for a loose item.
  int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
  // Moves the item among its siblings (index clamped); nothing for a loose item.
  void SetMenuIndex(int index);
  // The menu whose tree holds the item; nullptr for a loose item.
  TMenu* GetParentMenu() const;
  // A separator.
  bool IsLine() const { return FCaption == u"-"; }

  // The user (or code) chose the item: Checked toggles with AutoCheck, then
  // OnClick when assigned, otherwise the linked action. Nothing when disabled.
  virtual void Click();
  // Updates the linked action (before the item is shown).
  void InitiateAction();

  // Stored rules: a value taken from the action is not written.
  bool IsCaptionStored() const;
  bool IsCheckedStored() const;
  bool IsEnabledStored() const;
  bool IsHintStored() const;
  bool IsImageIndexStored() const;
  bool IsShortCutStored() const;
  bool IsVisibleStored() const;
  bool IsGroupIndexStored() const;
  bool IsAutoCheckStored() const;
  bool IsHelpContextStored() const;

  // Items are written inside their parent item, top items inside the menu.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;  // the parent item, or the menu for a top item
  // A form stream's parent: the item is added to a menu or an item.
  void SetParentComponent(TComponent* value) override;
  // The child items owned by root, in order.
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;

  TNotifyEvent OnClick;  // see Click

protected:
  void Notification(TComponent* component, TOperation operation) override;
  // Takes the action's state; with checkDefaults only where the item still
  // has its default (while the item is being loaded).
  virtual void ActionChange(TBasicAction* sender, bool checkDefaults);
  // Tells the menu's peer.
  void Changed(TMenuChange change);

private:
  friend class TMenu;
  void TurnSiblingsOff();

  String FCaption;
  String FHint;
  TShortCut FShortCut = TShortCut(0);
  TImageIndex FImageIndex = TImageIndex(-1);
  THelpContext FHelpContext = THelpContext(0);
  int FGroupIndex = 0;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FRadioItem = false;
  bool FAutoCheck = false;
  std::unique_ptr<TMenuActionLink> FActionLink;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on a menu's root item
  std::vector<TMenuItem*> FItems;
};

// What main and pop-up menus share: the item tree and the widget set's peer.
class TMenu : public TComponent {
  QK_CLASS(TMenu, TComponent)
public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;

  // The root item; the menu's items are its items.
  TMenuItem* Items() const { return FItems.get(); }

  // The widget set's peer that shows the menu; nullptr without one.
  TMenuPeer* Peer() const { return FPeer.get(); }
  void SetPeer(std::unique_ptr<TMenuPeer> peer) { FPeer = std::move(peer); }
  // Asks the installed widget set for a peer when the menu has none.
  void HandleNeeded();

  // The top items owned by root.
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
  std::unique_ptr<TMenuItem> FItems;
  std::unique_ptr<TMenuPeer> FPeer;
};

// The menu bar of the form that names it in its Menu.
class TMainMenu : public TMenu {
  QK_CLASS(TMainMenu, TMenu)
public:
  explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
};

// A menu opened at a point: by Popup, or by a right click on a control
// whose PopupMenu it is.
class TPopupMenu : public TMenu {
  QK_CLASS(TPopupMenu, TMenu)
public:
  explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}

  // Updates the items' actions, runs OnPopup and shows the menu at a screen
  // position (through the peer).
  void Popup(int x, int y);
  // The control the menu was opened for.
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* value);  // cleared when that component is destroyed
  // The menu opens by itself on a right click of its controls.
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool value) { FAutoPopup = value; }

  TNotifyEvent OnPopup;  // before the menu shows

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  TComponent* FPopupComponent = nullptr;
  bool FAutoPopup = true;
};

// The item's link to its action.
class TMenuActionLink : public TActionLink {
  QK_CLASS(TMenuActionLink, TActionLink)
public:
  explicit TMenuActionLink(TMenuItem* client) : FClient(client) {}

  // True while the item's value equals the action's, so that the action's
  // changes reach it.
  bool IsCaptionLinked() const override;
  bool IsCheckedLinked() const override;
  bool IsEnabledLinked() const override;
  bool IsHelpContextLinked() const override;
  bool IsHintLinked() const override;
  bool IsImageIndexLinked() const override;
  bool IsShortCutLinked() const override;
  bool IsVisibleLinked() const override;
  bool IsGroupIndexLinked() const override;
  bool IsAutoCheckLinked() const override;
  void SetCaption(const String& value) override;
  void SetChecked(bool value) override;
  void SetEnabled(bool value) override;
  void SetHelpContext(THelpContext value) override;
  void SetHint(const String& value) override;
  void SetImageIndex(TImageIndex value) override;
  void SetShortCut(TShortCut value) override;
  void SetVisible(bool value) override;
  void SetGroupIndex(int value) override;
  void SetAutoCheck(bool value) override;

private:
  const TCustomAction* CustomAction() const { return As<TCustomAction>(Action()); }
  TMenuItem* FClient;
};

}  // namespace qk
