/*
 * Keeps a menu as a tree of items and reports changes in it to the menu's peer. Each menu owns a
 * root item that points back to it, and other items find their menu by climbing to that root, so
 * changes in a detached tree reach no peer. A parent's FItems and its items' FParent mirror each
 * other, and whatever changes one must change the other. An item tied to an action first copies
 * its properties in ActionChange; after that TMenuActionLink passes on the action's changes, but
 * only for properties that still equal the action's.
 */
#include "platform/forms/menus.h"

#include "platform/core/published.h"
#include "platform/forms/setfield_p.h"
#include "platform/forms/widgetset.h"

#include <algorithm>

namespace qk {

// Properties that an action can supply have a Stored test, so a value that merely follows the
// action is not written and comes from the action again. RadioItem has no such test because the
// action link does not cover it.
QK_IMPLEMENT_CLASS(TMenuItem,
                   Prop(u"Action", &TMenuItem::Action, &TMenuItem::SetAction),
                   Prop(u"AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck)
                       .Default(false)
                       .Stored(&TMenuItem::IsAutoCheckStored),
                   Prop(u"Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
                       .Stored(&TMenuItem::IsCaptionStored),
                   Prop(u"Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
                       .Default(false)
                       .Stored(&TMenuItem::IsCheckedStored),
                   Prop(u"Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
                       .Default(true)
                       .Stored(&TMenuItem::IsEnabledStored),
                   Prop(u"GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex)
                       .Default(0)
                       .Stored(&TMenuItem::IsGroupIndexStored),
                   Prop(u"HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext)
                       .Default(THelpContext(0))
                       .Stored(&TMenuItem::IsHelpContextStored),
                   Prop(u"Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
                       .Stored(&TMenuItem::IsHintStored),
                   Prop(u"ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex)
                       .Default(TImageIndex(-1))
                       .Stored(&TMenuItem::IsImageIndexStored),
                   Prop(u"RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem)
                       .Default(false),
                   Prop(u"ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut)
                       .Default(TShortCut(0))
                       .Stored(&TMenuItem::IsShortCutStored),
                   Prop(u"Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
                       .Default(true)
                       .Stored(&TMenuItem::IsVisibleStored),
                   Prop(u"OnClick", &TMenuItem::OnClick))
QK_IMPLEMENT_CLASS(TMenu)
QK_IMPLEMENT_CLASS(TMainMenu)
QK_IMPLEMENT_CLASS(TPopupMenu,
                   Prop(u"AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup)
                       .Default(true),
                   Prop(u"OnPopup", &TPopupMenu::OnPopup))
QK_IMPLEMENT_CLASS(TMenuActionLink)

namespace {
const char16_t* const MenuIndexError = u"Menu index out of range";
}

// ---- TMenuItem

TMenuItem::~TMenuItem() {
  // Sub-items are detached, not freed. Clearing their FParent keeps one that is destroyed later
  // from calling Remove on a parent that no longer exists.
  for (auto item : FItems) item->FParent = nullptr;
  FItems.clear();
  if (FParent) FParent->Remove(this);
}

void TMenuItem::SetCaption(const String& value) {
  if (SetField(FCaption, value)) Changed(TMenuChange::Caption);
}

void TMenuItem::SetChecked(bool value) {
  if (!SetField(FChecked, value)) return;
  // The others go off before this item is reported. If A is checked and B in the same group gets
  // checked, the peer hears about A first, then B. The nested calls pass false, so they do not
  // recurse further.
  if (FChecked && FRadioItem) TurnSiblingsOff();
  Changed(TMenuChange::Checked);
}

void TMenuItem::TurnSiblingsOff() {
  if (!FParent) return;
  // Only radio items with an equal GroupIndex are touched; 0 is a group like any other number.
  // Plain checked items between them keep their mark.
  for (auto sibling : FParent->FItems)
    if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
      sibling->SetChecked(false);
}

void TMenuItem::SetEnabled(bool value) {
  if (SetField(FEnabled, value)) Changed(TMenuChange::Enabled);
}

void TMenuItem::SetHint(const String& value) {
  if (SetField(FHint, value)) Changed(TMenuChange::Hint);
}

void TMenuItem::SetShortCut(TShortCut value) {
  if (SetField(FShortCut, value)) Changed(TMenuChange::ShortCut);
}

void TMenuItem::SetVisible(bool value) {
  if (SetField(FVisible, value)) Changed(TMenuChange::Visible);
}

void TMenuItem::SetImageIndex(TImageIndex value) {
  if (SetField(FImageIndex, value)) Changed(TMenuChange::ImageIndex);
}

void TMenuItem::SetGroupIndex(int value) {
  if (!SetField(FGroupIndex, value)) return;
  // A checked radio item that moves to another group wins there: the item checked in that group so
  // far goes off.
  if (FChecked && FRadioItem) TurnSiblingsOff();
  Changed(TMenuChange::Checked);
}

void TMenuItem::SetRadioItem(bool value) {
  if (!SetField(FRadioItem, value)) return;
  // An item that was checked before it became a radio item takes over its group in the same way.
  if (FChecked && FRadioItem) TurnSiblingsOff();
  Changed(TMenuChange::Checked);
}

void TMenuItem::SetAutoCheck(bool value) {
  if (SetField(FAutoCheck, value)) Changed(TMenuChange::Checked);
}

TBasicAction* TMenuItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TMenuItem::SetAction(TBasicAction* value) {
  if (value == Action()) return;
  if (!value) {
    // Only the tie is dropped; the item keeps the caption, state and other values it last had from
    // the action.
    FActionLink.reset();
    return;
  }
  if (!FActionLink) FActionLink = std::make_unique<TMenuActionLink>(this);
  FActionLink->SetAction(value);
  // While loading, values already read from the stream take precedence over the action's, so only
  // properties still at their defaults are filled in.
  ActionChange(value, ComponentState().Contains(csLoading));
  // Lets Notification drop the link when the action is freed. A notice about an action used
  // earlier does no harm, since Notification compares with the current one.
  value->FreeNotification(this);
}

// With checkDefaults a property is copied only if it still has its default. An item read with the
// caption "Open now" keeps it, while one with ImageIndex -1 takes the action's image. A kept value
// that differs from the action's also counts as not linked from then on. Without checkDefaults the
// action overwrites everything. An action that is not a TCustomAction supplies nothing.
void TMenuItem::ActionChange(TBasicAction* sender, bool checkDefaults) {
  auto action = As<TCustomAction>(sender);
  if (!action) return;
  if (!checkDefaults || !FAutoCheck) SetAutoCheck(action->AutoCheck());
  if (!checkDefaults || FCaption.empty()) SetCaption(action->Caption());
  if (!checkDefaults || !FChecked) SetChecked(action->Checked());
  if (!checkDefaults || FEnabled) SetEnabled(action->Enabled());
  if (!checkDefaults || FHelpContext == 0) SetHelpContext(action->HelpContext());
  if (!checkDefaults || FHint.empty()) SetHint(action->Hint());
  if (!checkDefaults || FGroupIndex == 0) SetGroupIndex(action->GroupIndex());
  if (!checkDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
  if (!checkDefaults || FShortCut == 0) SetShortCut(action->ShortCut());
  if (!checkDefaults || FVisible) SetVisible(action->Visible());
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EMenuError(MenuIndexError);
  return FItems[static_cast<std::size_t>(index)];
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  // An item already in a tree, a menu's root, and this item or one above
  // it (which would make a loop) cannot go in.
  bool above = false;
  // The climb starts at this item, so inserting an item into itself is caught as well. The item
  // must not be null.
  for (auto parent = this; parent && !above; parent = parent->FParent) above = parent == item;
  if (item->FParent || item->FMenu || above) throw EMenuError(u"Menu inserted twice");
  // An index equal to Count is allowed and appends: 3 in a menu of three items puts the new one
  // last.
  if (index < 0 || index > Count()) throw EMenuError(MenuIndexError);
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
  // Reported for the parent, after both sides of the link are set, so a peer that reads the tree
  // now finds it complete.
  Changed(TMenuChange::Items);
}

// Takes the item out without freeing it; the caller or its owner still has it. Items raises for an
// index out of range before anything is changed.
void TMenuItem::Delete(int index) {
  auto item = Items(index);
  FItems.erase(FItems.begin() + index);
  item->FParent = nullptr;
  Changed(TMenuChange::Items);
}

void TMenuItem::Remove(TMenuItem* item) {
  int index = IndexOf(item);
  if (index < 0) throw EMenuError(u"Sub-menu is not in menu");
  Delete(index);
}

// Unlike Delete, this frees the items. Their own sub-items only lose their parent, as the
// destructor does not free them.
void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();  // leaves through Remove
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto found = std::find(FItems.begin(), FItems.end(), item);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TMenuItem::SetMenuIndex(int index) {
  if (!FParent) return;
  auto& siblings = FParent->FItems;
  int current = MenuIndex();
  // The index is the place the item ends up in, counted after it was taken out: moving A in A B C
  // D to 2 gives B C A D. Values outside the range go to the nearest end, so 10 means 3 here.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (index == current) return;
  siblings.erase(siblings.begin() + current);
  siblings.insert(siblings.begin() + index, this);
  // One report for the whole move, where Delete and Insert would give two and show the peer a menu
  // without the item.
  FParent->Changed(TMenuChange::Items);
}

TMenu* TMenuItem::GetParentMenu() const {
  auto item = this;
  while (item->FParent) item = item->FParent;
  // FMenu is set on a menu's root only, so a tree that is in no menu gives nullptr.
  return item->FMenu;
}

void TMenuItem::Changed(TMenuChange change) {
  auto menu = GetParentMenu();
  // Before HandleNeeded has made a peer there is nobody to tell.
  if (menu && menu->Peer()) menu->Peer()->Changed(*this, change);
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  // When AutoCheck comes from the action, the item does not flip its own mark and leaves that to
  // the action.
  if (FAutoCheck && !(FActionLink && FActionLink->IsAutoCheckLinked())) SetChecked(!FChecked);
  // A handler on the item takes the place of the action; the action runs only when OnClick is
  // empty, and not in the designer.
  if (OnClick)
    OnClick(this);
  else if (FActionLink && !ComponentState().Contains(csDesigning))
    FActionLink->Execute(this);
}

void TMenuItem::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

// Without an action the value is always written. With one, it is written only when it differs: if
// the action says "Save", an item saying "Save" leaves it out and one saying "Save all" writes it.
bool TMenuItem::IsCaptionStored() const { return !FActionLink || !FActionLink->IsCaptionLinked(); }
bool TMenuItem::IsCheckedStored() const { return !FActionLink || !FActionLink->IsCheckedLinked(); }
bool TMenuItem::IsEnabledStored() const { return !FActionLink || !FActionLink->IsEnabledLinked(); }
bool TMenuItem::IsHintStored() const { return !FActionLink || !FActionLink->IsHintLinked(); }
bool TMenuItem::IsImageIndexStored() const {
  return !FActionLink || !FActionLink->IsImageIndexLinked();
}
bool TMenuItem::IsShortCutStored() const {
  return !FActionLink || !FActionLink->IsShortCutLinked();
}
bool TMenuItem::IsVisibleStored() const { return !FActionLink || !FActionLink->IsVisibleLinked(); }
bool TMenuItem::IsGroupIndexStored() const {
  return !FActionLink || !FActionLink->IsGroupIndexLinked();
}
bool TMenuItem::IsAutoCheckStored() const {
  return !FActionLink || !FActionLink->IsAutoCheckLinked();
}
bool TMenuItem::IsHelpContextStored() const {
  return !FActionLink || !FActionLink->IsHelpContextLinked();
}

TComponent* TMenuItem::GetParentComponent() const {
  if (!FParent) return nullptr;
  // The root stays out of sight: top-level items name the menu as their parent, and
  // SetParentComponent turns the menu back into its root.
  if (FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* value) {
  if (auto menu = As<TMenu>(value))
    menu->Items()->Add(this);
  else if (auto item = As<TMenuItem>(value))
    item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& proc, TComponent* root) {
  // Goes through a copy, so the loop stays valid if proc changes the items. Items of another owner
  // are left out.
  for (auto item : std::vector<TMenuItem*>(FItems))
    if (item->Owner() == root) proc(item);
}

void TMenuItem::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == Action()) SetAction(nullptr);
}

// ---- TMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(std::make_unique<TMenuItem>(nullptr)) {
  // A pop-up menu forgets only the component it took with FreeNotification.
  PassOthersNoticesBy();
  // Marks the item as a root: GetParentMenu ends here, and Insert refuses to put it below another
  // item.
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  // The peer goes first, so that it is never left with items that are already destroyed.
  FPeer.reset();
  FItems.reset();
}

void TMenu::HandleNeeded() {
  if (FPeer) return;
  // Without a widget set the peer stays null, and a later call tries again.
  if (auto widgetSet = WidgetSet()) FPeer = widgetSet->CreatePeer(*this);
}

void TMenu::GetChildren(const TGetChildProc& proc, TComponent* root) {
  FItems->GetChildren(proc, root);
}

// ---- TPopupMenu

namespace {
void InitiateActions(TMenuItem* item) {
  for (int i = 0; i < item->Count(); ++i) {
    item->Items(i)->InitiateAction();
    InitiateActions(item->Items(i));
  }
}
}  // namespace

void TPopupMenu::Popup(int x, int y) {
  // The actions bring their items up to date first, so OnPopup can still change them. The peer is
  // asked to show the menu last and sees the result of both.
  InitiateActions(Items());
  OnPopup(this);
  HandleNeeded();
  if (Peer()) Peer()->Popup(x, y);
}

void TPopupMenu::SetPopupComponent(TComponent* value) {
  // The notice lets Notification clear the pointer when that component is freed.
  if (SetField(FPopupComponent, value) && value) value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

// ---- TMenuActionLink

bool TMenuActionLink::IsCaptionLinked() const {
  // Linked means that the base class agrees and the item's value equals the action's. The base
  // test comes first, so CustomAction is used only after it has passed. The other tests below
  // follow the same pattern.
  return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}
bool TMenuActionLink::IsCheckedLinked() const {
  return TActionLink::IsCheckedLinked() && FClient->Checked() == CustomAction()->Checked();
}
bool TMenuActionLink::IsEnabledLinked() const {
  return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}
bool TMenuActionLink::IsHelpContextLinked() const {
  return TActionLink::IsHelpContextLinked() &&
         FClient->HelpContext() == CustomAction()->HelpContext();
}
bool TMenuActionLink::IsHintLinked() const {
  return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}
bool TMenuActionLink::IsImageIndexLinked() const {
  return TActionLink::IsImageIndexLinked() &&
         FClient->ImageIndex() == CustomAction()->ImageIndex();
}
bool TMenuActionLink::IsShortCutLinked() const {
  return TActionLink::IsShortCutLinked() && FClient->ShortCut() == CustomAction()->ShortCut();
}
bool TMenuActionLink::IsVisibleLinked() const {
  return TActionLink::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}
bool TMenuActionLink::IsGroupIndexLinked() const {
  return TActionLink::IsGroupIndexLinked() &&
         FClient->GroupIndex() == CustomAction()->GroupIndex();
}
bool TMenuActionLink::IsAutoCheckLinked() const {
  return TActionLink::IsAutoCheckLinked() && FClient->AutoCheck() == CustomAction()->AutoCheck();
}

void TMenuActionLink::SetCaption(const String& value) {
  // The test compares with the action's present value, so this has to be called before the action
  // takes the new one. If both say "Open" and the action is to become "Open file", the item
  // follows; called afterwards, the two would differ and the item would stay behind. An item with
  // a caption of its own is left alone.
  if (IsCaptionLinked()) FClient->SetCaption(value);
}
void TMenuActionLink::SetChecked(bool value) {
  // Goes through the item's setter, so checking a radio item by way of its action also turns its
  // siblings off.
  if (IsCheckedLinked()) FClient->SetChecked(value);
}
void TMenuActionLink::SetEnabled(bool value) {
  if (IsEnabledLinked()) FClient->SetEnabled(value);
}
void TMenuActionLink::SetHelpContext(THelpContext value) {
  if (IsHelpContextLinked()) FClient->SetHelpContext(value);
}
void TMenuActionLink::SetHint(const String& value) {
  if (IsHintLinked()) FClient->SetHint(value);
}
void TMenuActionLink::SetImageIndex(TImageIndex value) {
  if (IsImageIndexLinked()) FClient->SetImageIndex(value);
}
void TMenuActionLink::SetShortCut(TShortCut value) {
  if (IsShortCutLinked()) FClient->SetShortCut(value);
}
void TMenuActionLink::SetVisible(bool value) {
  if (IsVisibleLinked()) FClient->SetVisible(value);
}
void TMenuActionLink::SetGroupIndex(int value) {
  // The item's setter also settles which item stays checked in the group it joins.
  if (IsGroupIndexLinked()) FClient->SetGroupIndex(value);
}
void TMenuActionLink::SetAutoCheck(bool value) {
  if (IsAutoCheckLinked()) FClient->SetAutoCheck(value);
}

}  // namespace qk
