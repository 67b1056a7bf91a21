// The class registry: classes that form streams may name, found by name and
// created by name (a component with its owner).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <initializer_list>

namespace qk {

// Registers the class and its ancestors up to TPersistent. Registering a
// class again does nothing; another class of the same name raises
// EFilerError "A class named %s already exists".
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);  // RegisterClass of each
// The typed registrations refuse to compile for a class that forgets its own
// class information: it would be registered, written and read back under its
// parent's name.
template <class T>
void RegisterClass() {
  static_assert(DeclaresOwnClassInfo<T>, "a registered class declares its own class information (QK_CLASS)");
  RegisterClass(T::StaticClass());
}
// Classes registered together, named by type so that each is checked.
template <class... T>
struct TClassList {};
template <class... T>
void RegisterClassList(TClassList<T...>) {
  static_assert((DeclaresOwnClassInfo<T> && ...), "a registered class declares its own class information (QK_CLASS)");
  RegisterClasses({T::StaticClass()...});
}
// Forgets the class (not its ancestors); nothing for a class not registered.
void UnRegisterClass(TClass cls);

// By name, compared case-insensitively for A to Z. GetClass gives nullptr
// for an unknown name; FindClass raises EClassNotFound "Class %s not found".
TClass GetClass(StringView className);
TClass FindClass(StringView className);

// A new component of the registered class, owned by owner (FindClass's
// error for an unknown name; EInvalidOperation for a class that is not a
// creatable component class).
TComponent* CreateComponent(StringView className, TComponent* owner);

}  // namespace qk
