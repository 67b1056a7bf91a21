/*
 * Keeps one process-wide map from upper-cased class name to class, filled by registration and read
 * by the lookups. Creating a component by name goes through FindClass, so an unknown name raises
 * before anything is created.
 */
#include "platform/core/classregistry.h"

#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"

#include <unordered_map>

namespace qk {

namespace {

// Keyed by the upper-cased name: names compare case-insensitively for A to Z.
std::unordered_map<String, TClass>& Registry() {
  static std::unordered_map<String, TClass> registry;
  return registry;
}

}  // namespace

void RegisterClass(TClass cls) {
  for (; cls; cls = cls->Parent()) {
    // emplace leaves an existing entry untouched, so registering the same class again passes,
    // while a clash raises with the descendants walked so far already entered.
    auto [entry, added] = Registry().emplace(UpperCase(cls->Name()), cls);
    if (!added && entry->second != cls)
      throw EFilerError(u"A class named " + cls->Name() + u" already exists");
    if (cls == TPersistent::StaticClass()) break;
  }
}

void RegisterClasses(std::initializer_list<TClass> classes) {
  for (auto cls : classes) RegisterClass(cls);
}

void UnRegisterClass(TClass cls) {
  auto found = Registry().find(UpperCase(cls->Name()));
  // The entry goes only when it holds this very class; its ancestors stay registered.
  if (found != Registry().end() && found->second == cls) Registry().erase(found);
}

TClass GetClass(StringView className) {
  auto found = Registry().find(UpperCase(className));
  return found == Registry().end() ? nullptr : found->second;
}

TClass FindClass(StringView className) {
  if (auto cls = GetClass(className)) return cls;
  throw EClassNotFound(u"Class " + String(className) + u" not found");
}

TComponent* CreateComponent(StringView className, TComponent* owner) {
  return CreateComponent(FindClass(className), owner);
}

}  // namespace qk
