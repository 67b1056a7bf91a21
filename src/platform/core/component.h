// Components: objects with an owner and a name. An owner holds its
// components and frees them (the last first) when it is freed; references
// between components are plain pointers that removal notices clear.
//
// Create components with new: `new TButton(form)` is owned by form; an
// unowned component belongs to whoever created it (hold it in a
// std::unique_ptr). `delete component` first sends the removal notices and
// frees the owned components while the whole object still exists (virtual
// calls and class tests see its real class), then runs the destructors; an
// owned component leaves its owner's list on the way. Components destroyed
// without delete (members, locals) do the same from ~TComponent, by then
// seen as plain components. The insertion notice of a new component is sent
// from the TComponent constructor, so receivers see a plain component there.
#pragma once

#include "platform/core/object.h"
#include "platform/core/sets.h"
#include "platform/core/typeinfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace qk {

// What a component is going through: being streamed (csLoading, csReading,
// csWriting), destroyed, designed, ... Read it with ComponentState.
QK_ENUM(TComponentStateItem, csLoading, csReading, csWriting, csDestroying, csDesigning,
        csAncestor, csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance)
QK_SET_TYPE(TComponentState, TComponentStateItem)

// What a Notification tells: a component joined or is leaving.
QK_ENUM(TOperation, opInsert, opRemove)

// The base of everything a form holds (controls, menus, actions, the
// translation containers): named, owned, streamed with its form, and told
// when a component it refers to goes away.
class TComponent : public TPersistent {
  QK_CLASS(TComponent, TPersistent)
public:
  // The argument of the virtual constructor: the owner.
  using TConstructorArg = TComponent;

  // With an owner (or nullptr), which takes the component into its list
  // and tells its components with opInsert.
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  // Deleting a component: notices first, while virtual calls still reach
  // the whole object; then the destructors run.
  void operator delete(TComponent* component, std::destroying_delete_t);
  // For a constructor that throws: the memory goes back as usual.
  void operator delete(void* memory) { ::operator delete(memory); }

  // The component that frees this one; nullptr for an unowned one.
  TComponent* Owner() const { return FOwner; }
  TPersistent* GetOwner() const override { return FOwner; }

  // Empty until set; form streams find components by it.
  const String& Name() const { return FName; }
  // A valid identifier (or empty), unique among the owner's components
  // (compared case-insensitively for A to Z). Raises EComponentError
  // "'%s' is not a valid component name" or "A component named %s already exists".
  virtual void SetName(const String& name);
  String GetNamePath() const override { return FName; }

  // The platform's 32-bit native integer, so that files record it as such.
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }

  // The components this one owns, in the order they joined (see
  // SetComponentIndex).
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  // EListError "List index out of bounds (%d)" outside 0..ComponentCount-1.
  TComponent* Components(int index) const;
  // Position in the owner's list; -1 without owner.
  int ComponentIndex() const;
  // Moves this component within its owner's list, the index held to the
  // list's bounds; does nothing without owner.
  void SetComponentIndex(int index);
  // The owned component with that name, compared case-insensitively for A
  // to Z; nullptr when none (and for an empty name). An owner of many
  // components answers from an index of their names, so that a pass over a
  // large form looking up every component by name stays linear.
  TComponent* FindComponent(StringView name) const;
  // Moves on whenever a component joins or leaves this owner, is renamed or
  // moved in its list, so that whoever has looked the components up can tell
  // later that they are as they were.
  unsigned ComponentsChangeCount() const { return FComponentsChangeCount; }

  // Takes component into this owner's list (checking its name), tells the
  // owned components with opInsert. A component with another owner leaves it first.
  void InsertComponent(TComponent* component);
  // Sends opRemove to the owned components and drops component from the
  // list; it is not freed and has no owner afterwards.
  void RemoveComponent(TComponent* component);
  // Frees every owned component, the last first.
  void DestroyComponents();

  // Tells, for instance, whether the component is being loaded
  // (csLoading) or destroyed (csDestroying).
  TComponentState ComponentState() const { return FComponentState; }
  // IncludeComponentState and ExcludeComponentState, for form streaming and
  // designers: the loading, reading, writing and ancestor states of a
  // component being streamed.
  void IncludeComponentState(TComponentState state) { FComponentState += state; }
  void ExcludeComponentState(TComponentState state) { FComponentState -= state; }
  // Puts this component, and with setChildren what it owns, in design mode
  // or out of it; components inserted later inherit the owner's.
  void SetDesigning(bool value, bool setChildren = true);
  // Marks a frame embedded in a form (csInline), which form streams
  // write as inline.
  void SetInline(bool value);
  // Marks this component and what it owns as being destroyed.
  void Destroying();

  // Asks for a removal notice when component is destroyed, for a component
  // of another owner, or of the same owner where one of the two passes the
  // owner's notices by (the others of the same owner are told anyway). The
  // request goes both ways, so whichever goes first tells the other.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Called once after the component was read from a stream, after every
  // reference was resolved. Ends the loading state.
  virtual void Loaded();

  // Form streaming of a component tree. GetChildren hands over, in order,
  // the components a stream writes inside this one when root is written;
  // a component that HasParent is written inside its parent component
  // (a control inside its parent control, an action inside its list)
  // rather than directly inside the root.
  using TGetChildProc = std::function<void(TComponent* child)>;
  virtual void GetChildren(const TGetChildProc& proc, TComponent* root) {}
  // The owner of the components read inside this one; nullptr: the root.
  virtual TComponent* GetChildOwner() { return nullptr; }
  // What components read inside this one are given as parent component.
  virtual TComponent* GetChildParent() { return this; }
  // True for a component written inside its parent component, which
  // GetParentComponent and SetParentComponent read and set (a control's
  // parent control, an action's list).
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* value) {}
  // The position a stream gives a child among this component's children.
  virtual void SetChildOrder(TComponent* child, int order) {}

  // Left/Top of a non-visual component on its form at design time: Left
  // in the low 16 bits, Top in the high 16 bits, each signed. Form streams
  // carry it as the extra integers "Left" and "Top" (platform/streams).
  std::int32_t DesignInfo() const { return FDesignInfo; }
  void SetDesignInfo(std::int32_t info) { FDesignInfo = info; }

protected:
  // Told about components inserted into or removed from the owner (any
  // depth below) and about free notifications. Overrides must call inherited.
  virtual void Notification(TComponent* component, TOperation operation);
  // For the constructor of a class whose Notification does no more than
  // forget the components it asked FreeNotification for when it took them
  // (and so every class below it): the owner's notices about its other
  // components pass it by while it owns nothing, and only the removals of
  // the components it asked for reach it, whoever owns them. An owner of many
  // such components (the controls of a form, the Qt bridge's proxies) takes
  // each in and lets each go in constant time rather than telling all the
  // others. A class below that wants to hear of its owner's every component
  // must not derive from one that says this.
  void PassOthersNoticesBy();
  // Checks a new name against the owned components; overridable by designers.
  virtual void ValidateRename(TComponent* component, StringView curName, StringView newName);
  // Stores the new name; SetName has checked it.
  virtual void ChangeName(const String& newName) { FName = newName; }

private:
  struct TNameIndex;
  void Insert(TComponent* component);
  void Remove(TComponent* component);
  // Whether the owner's notices reach this component: they do unless it
  // passes them by and owns nothing to hand them on to.
  bool HearsNotices() const { return !FPassesNoticesBy || !FComponents.empty(); }
  // Keeps FHearing in step when whether a component hears changes.
  void HearingChanged(TComponent* component);
  void IndexName(TComponent* component) const;
  void UnindexName(TComponent* component, StringView name) const;
  void RenameInIndex(TComponent* component, StringView oldName) const;
  void RemoveNotification(TComponent* component);
  bool IsLinkedTo(const TComponent* component) const;
  // Whether other, linked to this component, hears of its removal from
  // this component's owner anyway.
  bool HearsRemovalFromOwner(const TComponent* other) const;
  // Tells the components that pass notices by and asked for a notice about
  // component, a live one that leaves this owner, what the owner's notice
  // would have told them.
  void TellThosePassingBy(TComponent* component);
  void BeforeDestruction();

  TComponent* FOwner = nullptr;
  String FName;
  int FTag = 0;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FHearing;  // the components of FComponents that hear notices, in its order
  mutable std::unique_ptr<TNameIndex> FNameIndex;  // built at the first search of a large owner
  std::vector<TComponent*> FFreeNotifies;
  unsigned FComponentsChangeCount = 0;
  TComponentState FComponentState;
  std::int32_t FDesignInfo = 0;
  bool FNoticesSent = false;
  bool FPassesNoticesBy = false;
};

// The platform's identifier rule for names: a letter or "_", then letters,
// digits or "_" (ASCII).
bool IsValidIdent(StringView ident);

// A new component of a registered or known class, owned by owner. Raises
// EInvalidOperation when the class is not a creatable component class.
TComponent* CreateComponent(TClass cls, TComponent* owner);

}  // namespace qk
