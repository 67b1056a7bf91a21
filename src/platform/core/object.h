// The root of the platform's class tree: class identity at run time
// (ClassName, InheritsFrom) and persistent objects that can copy themselves.
//
// Every class of the tree declares itself with QK_CLASS inside its body and
// defines its class information once in its .cpp with QK_IMPLEMENT_CLASS.
#pragma once

#include "platform/core/string.h"

#include <functional>

namespace qk {

class TObject;
class TFiler;

// Information about one class: its name and its parent. The reflection layer
// extends it with the published properties and a constructor by name.
class TClassInfo {
public:
  TClassInfo(String name, const TClassInfo* parent) : FName(std::move(name)), FParent(parent) {}
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  const String& Name() const { return FName; }
  const TClassInfo* Parent() const { return FParent; }
  bool InheritsFrom(const TClassInfo* ancestor) const;

private:
  String FName;
  const TClassInfo* FParent;
};

using TClass = const TClassInfo*;

// The platform's plain event: "something happened to Sender".
using TNotifyEvent = std::function<void(TObject* sender)>;

#define QK_CLASS(Self, Parent)                                             \
public:                                                                    \
  using inherited = Parent;                                                \
  static ::qk::TClass StaticClass();                                       \
  ::qk::TClass ClassType() const override { return Self::StaticClass(); } \
                                                                           \
private:

#define QK_IMPLEMENT_CLASS(Self)                                                   \
  ::qk::TClass Self::StaticClass() {                                               \
    static const ::qk::TClassInfo info(u## #Self, Self::inherited::StaticClass()); \
    return &info;                                                                  \
  }

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  const String& ClassName() const { return ClassType()->Name(); }
  bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
  template <class T>
  bool Is() const {
    return InheritsFrom(T::StaticClass());
  }
};

// The platform's checked cast: nullptr when obj is not a T.
template <class T>
T* As(TObject* obj) {
  return obj && obj->Is<T>() ? static_cast<T*>(obj) : nullptr;
}
template <class T>
const T* As(const TObject* obj) {
  return obj && obj->Is<T>() ? static_cast<const T*>(obj) : nullptr;
}

class TPersistent : public TObject {
  QK_CLASS(TPersistent, TObject)
public:
  // Copies source into this object; a source this class does not know is
  // offered to the source's AssignTo, and failing that raises EConvertError.
  virtual void Assign(const TPersistent* source);
  // The object whose property this object is (a collection's owner, ...).
  virtual TPersistent* GetOwner() const { return nullptr; }
  // Declares extra data for form streaming beyond the published properties.
  virtual void DefineProperties(TFiler& filer) {}

protected:
  virtual void AssignTo(TPersistent* dest) const;
};

}  // namespace qk
