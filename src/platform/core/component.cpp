/*
 * Links components into ownership trees and keeps each owner's list, name index and removal
 * notices in step. InsertComponent and RemoveComponent pair the notices with the private Insert
 * and Remove, which change the list, the owner pointer and the index together. A rename passes
 * through ValidateRename, ChangeName and RenameInIndex in that order. Deletion leads to
 * BeforeDestruction, which marks the tree below, settles free notifications, deletes the owned
 * components and only then leaves the owner.
 */
#include "platform/core/component.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"

#include <algorithm>
#include <unordered_map>

namespace qk {

namespace {

// Names compare case-insensitively for A to Z only, as SameText does.
Char FoldAscii(Char c) { return c >= u'a' && c <= u'z' ? Char(c - (u'a' - u'A')) : c; }

// Folds each character before mixing it in, so that names SameText calls equal, such as "Button1"
// and "BUTTON1", share one hash. is_transparent, here and in TNameEqual, lets find take a
// StringView without building a String.
struct TNameHash {
  using is_transparent = void;
  std::size_t operator()(StringView name) const {
    std::size_t hash = 14695981039346656037ull;
    for (Char c : name) hash = (hash ^ FoldAscii(c)) * 1099511628211ull;
    return hash;
  }
};

struct TNameEqual {
  using is_transparent = void;
  bool operator()(StringView a, StringView b) const { return SameText(a, b); }
};

// Below this many components a scan is as quick as the index.
constexpr std::size_t NameIndexThreshold = 16;

}  // namespace

// Names are unique among an owner's components, so one entry per name.
struct TComponent::TNameIndex : std::unordered_map<String, TComponent*, TNameHash, TNameEqual> {};

QK_IMPLEMENT_CLASS(TComponent,
                   Prop(u"Name", &TComponent::Name, &TComponent::SetName).Stored(false),
                   Prop(u"Tag", &TComponent::Tag, &TComponent::SetTag).Default(0))

bool IsValidIdent(StringView ident) {
  auto isAlpha = [](Char c) { return IsAsciiUpper(c) || IsAsciiLower(c) || c == u'_'; };
  if (ident.empty() || !isAlpha(ident[0])) return false;
  return std::all_of(ident.begin() + 1, ident.end(),
                     [&](Char c) { return isAlpha(c) || (c >= u'0' && c <= u'9'); });
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Components that were not deleted through operator delete (members,
  // locals) send their notices here, seen as plain components by then.
  BeforeDestruction();
}

void TComponent::operator delete(TComponent* component, std::destroying_delete_t) {
  component->BeforeDestruction();
  // The cast yields the start of the most derived object, which is the block to free. It needs the
  // live object's type, so it must come before the destructor call.
  void* memory = dynamic_cast<void*>(component);
  component->~TComponent();
  ::operator delete(memory);
}

void TComponent::BeforeDestruction() {
  // After operator delete has run this, the call from ~TComponent ends here.
  if (FNoticesSent) return;
  FNoticesSent = true;
  Destroying();
  while (!FFreeNotifies.empty()) {
    // Unlinked on both sides before the notice goes out: the receiver may change this list, and it
    // must not keep a pointer to a component about to go.
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    other->RemoveNotification(this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (auto component : FComponents) component->Destroying();
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    delete last;  // leaves this list through RemoveComponent
  }
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw EListError(ListIndexOutOfBoundsText(index));
  return FComponents[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto found = std::find(list.begin(), list.end(), this);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void TComponent::SetComponentIndex(int index) {
  int current = ComponentIndex();
  if (current < 0) return;
  auto& list = FOwner->FComponents;
  // A position out of range becomes the nearest end. The index counts after the removal: in A, B,
  // C, moving A to 2 leaves B, C and then gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == current) return;
  list.erase(list.begin() + current);
  list.insert(list.begin() + index, this);
}

TComponent* TComponent::FindComponent(StringView name) const {
  if (name.empty()) return nullptr;
  // The first search with 16 or more components builds the index. It stays in use even if the list
  // shrinks later, so Insert, Remove and SetName must keep it current.
  if (!FNameIndex && FComponents.size() >= NameIndexThreshold) {
    FNameIndex = std::make_unique<TNameIndex>();
    for (auto component : FComponents) IndexName(component);
  }
  if (FNameIndex) {
    auto found = FNameIndex->find(name);
    return found == FNameIndex->end() ? nullptr : found->second;
  }
  for (auto component : FComponents)
    if (SameText(component->FName, name)) return component;
  return nullptr;
}

// The first of equal names keeps the entry, as a scan would find it first.
void TComponent::IndexName(TComponent* component) const {
  if (FNameIndex && !component->FName.empty()) FNameIndex->try_emplace(component->FName, component);
}

// Erases the entry only when it points to this component, as another one with an equal name may
// hold it.
void TComponent::UnindexName(TComponent* component, StringView name) const {
  if (!FNameIndex || name.empty()) return;
  auto found = FNameIndex->find(name);
  if (found != FNameIndex->end() && found->second == component) FNameIndex->erase(found);
}

void TComponent::RenameInIndex(TComponent* component, StringView oldName) const {
  UnindexName(component, oldName);
  IndexName(component);
}

void TComponent::SetName(const String& name) {
  if (FName == name) return;
  if (!name.empty() && !IsValidIdent(name))
    throw EComponentError(u"'" + name + u"' is not a valid component name");
  if (FOwner)
    FOwner->ValidateRename(this, FName, name);
  else
    ValidateRename(nullptr, FName, name);
  // A copy, because ChangeName overwrites FName while the index still needs the old key.
  const String oldName = FName;
  ChangeName(name);
  if (FOwner) FOwner->RenameInIndex(this, oldName);
}

// A null component, passed for one without owner, skips the duplicate test. So does a change of
// case alone, which would otherwise find the component itself. In design mode the question also
// climbs the owners, but this version compares names only at the direct owner.
void TComponent::ValidateRename(TComponent* component, StringView curName, StringView newName) {
  if (component && !SameText(curName, newName) && component->FOwner == this &&
      FindComponent(newName))
    throw EComponentError(u"A component named " + String(newName) + u" already exists");
  if (FComponentState.Contains(csDesigning) && FOwner)
    FOwner->ValidateRename(component, curName, newName);
}

void TComponent::InsertComponent(TComponent* component) {
  // Checked before it leaves its old owner, so that a refused component is
  // not left without one.
  auto sameName = FindComponent(component->FName);
  if (sameName && sameName != component)
    throw EComponentError(u"A component named " + component->FName + u" already exists");
  if (component->FOwner) component->FOwner->RemoveComponent(component);
  // The component has no owner at this point, so the base version skips its duplicate test, which
  // the search above has covered. The call still reaches overrides and, in design mode, the owners
  // above.
  ValidateRename(component, u"", component->FName);
  Insert(component);
  if (FComponentState.Contains(csDesigning)) component->SetDesigning(true);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (component->FOwner != this) return;
  // Sent while component is still in the list, so it hears of its own removal too.
  Notification(component, opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  FComponents.push_back(component);
  component->FOwner = this;
  IndexName(component);
}

void TComponent::Remove(TComponent* component) {
  // Usually the last one goes (an owner frees from the end).
  auto found = std::find(FComponents.rbegin(), FComponents.rend(), component);
  // base() points one element past the one a reverse iterator names, so next() comes first.
  if (found != FComponents.rend()) FComponents.erase(std::next(found).base());
  UnindexName(component, component->FName);
  component->FOwner = nullptr;
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component) RemoveFreeNotification(component);
  // Receivers may free or remove components: walk down and stay in range.
  for (std::size_t i = FComponents.size(); i > 0;) {
    --i;
    FComponents[i]->Notification(component, operation);
    // With five components, if the call at index 4 leaves only two, i drops from 4 to 2 and the
    // walk goes on at index 1.
    if (i > FComponents.size()) i = FComponents.size();
  }
}

// Each side records the other, and the mutual calls end when the entry is already there. With a
// common owner only the state flag is set, because the owner's Notification reaches both.
void TComponent::FreeNotification(TComponent* component) {
  if (!FOwner || component->FOwner != FOwner) {
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
      FFreeNotifies.push_back(component);
      component->FreeNotification(this);
    }
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  RemoveNotification(component);
  component->RemoveNotification(this);
}

// Drops one side of the link; RemoveFreeNotification calls it on both. The state flag goes with
// the last entry.
void TComponent::RemoveNotification(TComponent* component) {
  auto found = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component);
  if (found != FFreeNotifies.end()) FFreeNotifies.erase(found);
  if (FFreeNotifies.empty()) FComponentState.Exclude(csFreeNotification);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::SetDesigning(bool value, bool setChildren) {
  if (value)
    FComponentState.Include(csDesigning);
  else
    FComponentState.Exclude(csDesigning);
  // The inner call leaves setChildren at its default, true, so the value reaches the whole tree
  // below.
  if (setChildren)
    for (auto component : FComponents) component->SetDesigning(value);
}

void TComponent::SetInline(bool value) {
  if (value)
    FComponentState.Include(csInline);
  else
    FComponentState.Exclude(csInline);
}

TComponent* CreateComponent(TClass cls, TComponent* owner) {
  // Both tests must precede the static_cast below, which checks nothing at run time.
  if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate())
    throw EInvalidOperation(u"Cannot create a component of class " + cls->Name());
  return static_cast<TComponent*>(cls->CreateInstance(owner));
}

}  // namespace qk
