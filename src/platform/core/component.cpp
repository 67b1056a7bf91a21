#include "platform/core/component.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"

#include <algorithm>
#include <vector>

namespace qk {

namespace {

// Names compare case-insensitively for A to Z only, as SameText does.
Char FoldAscii(Char c) { return c >= u'a' && c <= u'z' ? Char(c - (u'a' - u'A')) : c; }

std::size_t NameHash(StringView name) {
  std::size_t hash = 14695981039346656037ull;
  for (Char c : name) hash = (hash ^ FoldAscii(c)) * 1099511628211ull;
  // The table takes the low bits, which alone mix poorly.
  return hash ^ (hash >> 32);
}

// Below this many components a scan is as quick as the index.
constexpr std::size_t NameIndexThreshold = 16;

// Usually the last one goes (an owner frees from the end).
void EraseFromBack(std::vector<TComponent*>& list, TComponent* component) {
  auto found = std::find(list.rbegin(), list.rend(), component);
  if (found != list.rend()) list.erase(std::next(found).base());
}

}  // namespace

// The names of an owner's components in one flat table (open addressing):
// a search reads one slot array and looks at a component's name only when
// the hash matches, so a large form costs few cache misses per search.
// Names are unique among an owner's components: one slot per name.
struct TComponent::TNameIndex {
  struct TSlot {
    std::size_t Hash = 0;
    TComponent* Component = nullptr;
    bool Erased = false;  // keeps the probe going past a removed name
  };

  TComponent* Find(StringView name) const {
    const std::size_t hash = NameHash(name);
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const TSlot& slot = Slots[i];
      if (!slot.Component && !slot.Erased) return nullptr;
      if (!slot.Component || slot.Hash != hash) continue;
      // Names are mostly looked up as they are spelt.
      if (slot.Component->FName == name || SameText(slot.Component->FName, name)) return slot.Component;
    }
  }

  // The first of equal names keeps its slot, as a scan would find it first.
  void Add(TComponent* component) {
    if (Find(component->FName)) return;
    if ((Used + 1) * 4 > Slots.size() * 3) Rehash();
    const std::size_t hash = NameHash(component->FName);
    std::size_t i = hash & Mask();
    while (Slots[i].Component) i = (i + 1) & Mask();
    if (!Slots[i].Erased) ++Used;
    Slots[i] = {hash, component, false};
  }

  void Remove(TComponent* component, StringView name) {
    for (std::size_t i = NameHash(name) & Mask();; i = (i + 1) & Mask()) {
      TSlot& slot = Slots[i];
      if (!slot.Component && !slot.Erased) return;
      if (slot.Component == component) {
        slot = {0, nullptr, true};
        return;
      }
    }
  }

  std::size_t Mask() const { return Slots.size() - 1; }

  // Twice the live names' room, without the erased slots.
  void Rehash() {
    std::vector<TSlot> old = std::move(Slots);
    std::size_t live = 0;
    for (const TSlot& slot : old) live += slot.Component ? 1 : 0;
    std::size_t capacity = 32;
    while (capacity < (live + 1) * 2) capacity *= 2;
    Slots.assign(capacity, TSlot{});
    Used = 0;
    for (const TSlot& slot : old)
      if (slot.Component) Add(slot.Component);
  }

  std::vector<TSlot> Slots = std::vector<TSlot>(32);
  std::size_t Used = 0;  // live and erased slots
};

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
  if (FNoticesSent) return;
  FNoticesSent = true;
  Destroying();
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    other->RemoveNotification(this);
    if (!HearsRemovalFromOwner(other)) other->Notification(this, opRemove);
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
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == current) return;
  list.erase(list.begin() + current);
  list.insert(list.begin() + index, this);
  ++FOwner->FComponentsChangeCount;
  if (HearsNotices()) {
    EraseFromBack(FOwner->FHearing, this);
    FOwner->HearingChanged(this);
  }
}

TComponent* TComponent::FindComponent(StringView name) const {
  if (name.empty()) return nullptr;
  if (!FNameIndex && FComponents.size() >= NameIndexThreshold) {
    FNameIndex = std::make_unique<TNameIndex>();
    for (auto component : FComponents) IndexName(component);
  }
  if (FNameIndex) return FNameIndex->Find(name);
  for (auto component : FComponents)
    if (SameText(component->FName, name)) return component;
  return nullptr;
}

void TComponent::IndexName(TComponent* component) const {
  if (FNameIndex && !component->FName.empty()) FNameIndex->Add(component);
}

void TComponent::UnindexName(TComponent* component, StringView name) const {
  if (FNameIndex && !name.empty()) FNameIndex->Remove(component, name);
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
  const String oldName = FName;
  ChangeName(name);
  if (FOwner) {
    FOwner->RenameInIndex(this, oldName);
    ++FOwner->FComponentsChangeCount;
  }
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
  const bool heard = HearsNotices();
  FComponents.push_back(component);
  if (component->HearsNotices()) FHearing.push_back(component);
  component->FOwner = this;
  IndexName(component);
  ++FComponentsChangeCount;
  if (FOwner && !heard) FOwner->HearingChanged(this);
}

void TComponent::Remove(TComponent* component) {
  EraseFromBack(FComponents, component);
  if (component->HearsNotices()) EraseFromBack(FHearing, component);
  UnindexName(component, component->FName);
  component->FOwner = nullptr;
  ++FComponentsChangeCount;
  if (FOwner && !HearsNotices()) FOwner->HearingChanged(this);
}

void TComponent::PassOthersNoticesBy() {
  if (FPassesNoticesBy) return;
  FPassesNoticesBy = true;
  if (FOwner && !HearsNotices()) FOwner->HearingChanged(this);
}

void TComponent::HearingChanged(TComponent* component) {
  if (!component->HearsNotices()) {
    EraseFromBack(FHearing, component);
  } else if (FComponents.back() == component) {
    FHearing.push_back(component);
  } else {
    // Rare: a component that passes notices by came to own one, or one
    // that hears moved. The list is made again in the components' order.
    FHearing.clear();
    for (TComponent* owned : FComponents)
      if (owned->HearsNotices()) FHearing.push_back(owned);
  }
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component) {
    RemoveFreeNotification(component);
    // A component being destroyed told those linked to it itself.
    if (!component->FNoticesSent) TellThosePassingBy(component);
  }
  // Receivers may free or remove components: walk down and stay in range.
  for (std::size_t i = FHearing.size(); i > 0;) {
    --i;
    FHearing[i]->Notification(component, operation);
    if (i > FHearing.size()) i = FHearing.size();
  }
}

void TComponent::TellThosePassingBy(TComponent* component) {
  std::vector<TComponent*> passing;
  for (TComponent* linked : component->FFreeNotifies)
    if (linked->FOwner == this && !linked->HearsNotices()) passing.push_back(linked);
  // Each may change the links of the others: only those still linked hear.
  for (TComponent* linked : passing)
    if (std::find(component->FFreeNotifies.begin(), component->FFreeNotifies.end(), linked) !=
        component->FFreeNotifies.end())
      linked->Notification(component, opRemove);
}

bool TComponent::HearsRemovalFromOwner(const TComponent* other) const {
  return FOwner && other->FOwner == FOwner && other->HearsNotices();
}

bool TComponent::IsLinkedTo(const TComponent* component) const {
  // Links go both ways, so the shorter list tells: thousands of controls
  // linked to one pop-up menu or action stay linear.
  const bool mine = FFreeNotifies.size() <= component->FFreeNotifies.size();
  const std::vector<TComponent*>& list = mine ? FFreeNotifies : component->FFreeNotifies;
  const TComponent* other = mine ? component : this;
  return std::find(list.rbegin(), list.rend(), other) != list.rend();
}

void TComponent::FreeNotification(TComponent* component) {
  if ((!FOwner || component->FOwner != FOwner || FPassesNoticesBy || component->FPassesNoticesBy) &&
      !IsLinkedTo(component)) {
    FFreeNotifies.push_back(component);
    component->FFreeNotifies.push_back(this);
    component->FComponentState.Include(csFreeNotification);
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  // A removal notice mostly finds the link gone already: the one going
  // dropped it first.
  if (IsLinkedTo(component)) {
    RemoveNotification(component);
    component->RemoveNotification(this);
    return;
  }
  if (FFreeNotifies.empty()) FComponentState.Exclude(csFreeNotification);
  if (component->FFreeNotifies.empty()) component->FComponentState.Exclude(csFreeNotification);
}

void TComponent::RemoveNotification(TComponent* component) {
  // The linked mostly go last first, as their owner frees them.
  EraseFromBack(FFreeNotifies, component);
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
