// The root of the platform's class tree: class identity at run time
// (ClassName, InheritsFrom), published properties and methods, creation by
// class, and persistent objects that can copy themselves.
//
// Every class of the tree declares itself with QK_CLASS inside its body and
// defines its class information once in its .cpp with QK_IMPLEMENT_CLASS,
// followed by its published properties and methods in declaration order
// (the builders are in platform/core/published.h):
//
//   QK_IMPLEMENT_CLASS(TFont,
//     Prop(u"Color", &TFont::GetColor, &TFont::SetColor),
//     Prop(u"Size", &TFont::GetSize, &TFont::SetSize).Stored(false))
#pragma once

#include "platform/core/event.h"
#include "platform/core/string.h"
#include "platform/core/typeinfo.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <type_traits>

namespace qk {

class TObject;
class TFiler;
class TPropInfo;
class TMethodInfo;
struct TPublishedDecls;

// The platform's virtual constructor, type-erased: a component class takes
// its owner, a collection item class its collection, other classes nothing.
using TConstructor = TObject* (*)(TObject* arg);
using TPublishedDeclsFunc = TPublishedDecls (*)();

// Information about one class: its name, its parent, how to create an
// instance, and its published properties and methods.
class TClassInfo {
public:
  // A class declared in C++, as QK_IMPLEMENT_CLASS makes it; its published
  // properties are built from published when first asked for.
  TClassInfo(String name, const TClassInfo* parent, TConstructor constructor = nullptr,
             TPublishedDeclsFunc published = nullptr);
  // A class described at run time rather than declared in C++ (a toolkit's
  // meta-object, a class a form file names): its own published properties
  // as given, and no constructor. Its instances are objects that answer
  // ClassType with it.
  TClassInfo(String name, const TClassInfo* parent, TPublishedDecls published);
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;
  ~TClassInfo();

  // The class name as declared ("TButton"), which form streams record.
  const String& Name() const { return FName; }
  // nullptr for TObject only.
  const TClassInfo* Parent() const { return FParent; }
  // True for this class itself and for every class it descends from.
  bool InheritsFrom(const TClassInfo* ancestor) const;
  // The tkClass type information of properties holding this class.
  const TTypeInfo* TypeInfo() const { return &FTypeInfo; }

  // Published properties, the inherited ones first, each class's own in
  // declaration order; a property a descendant declares again keeps its
  // ancestor's place.
  std::span<const TPropInfo* const> Properties() const;
  // By name, compared case-insensitively for A to Z; nullptr when absent.
  const TPropInfo* FindProperty(StringView name) const;
  // A published method of this class or an ancestor; nullptr when absent.
  const TMethodInfo* FindMethod(StringView name) const;

  // False for abstract classes and classes without the constructor form
  // of their root (owner, collection or none).
  bool CanCreate() const { return FConstructor != nullptr; }
  // A new instance; the caller owns it unless the constructor gave it an
  // owner. Raises EInvalidOperation when the class cannot be created.
  TObject* CreateInstance(TObject* arg) const;

private:
  struct TPublished;
  const TPublished& Published() const;

  String FName;
  const TClassInfo* FParent;
  TConstructor FConstructor;
  TPublishedDeclsFunc FPublishedDecls;
  mutable std::unique_ptr<TPublishedDecls> FGivenDecls;  // taken when first asked
  TTypeInfo FTypeInfo;
  mutable std::once_flag FPublishedOnce;
  mutable std::unique_ptr<TPublished> FPublished;
  mutable std::atomic<const TPublished*> FPublishedReady{nullptr};
};

// A class as the platform passes it around: the address of its one
// TClassInfo, so classes compare by pointer.
using TClass = const TClassInfo*;

namespace detail {

// Picks the virtual-constructor form of Self: Self(TConstructorArg*) when
// the class tree root declares TConstructorArg, else Self().
template <class Self>
TConstructor ConstructorOf() {
  if constexpr (std::is_abstract_v<Self>) {
    return nullptr;
  } else if constexpr (requires { typename Self::TConstructorArg; }) {
    using Arg = typename Self::TConstructorArg;
    if constexpr (std::is_constructible_v<Self, Arg*>)
      return [](TObject* arg) -> TObject* { return new Self(static_cast<Arg*>(arg)); };
    else
      return nullptr;
  } else if constexpr (std::is_default_constructible_v<Self>) {
    return [](TObject*) -> TObject* { return new Self(); };
  } else {
    return nullptr;
  }
}

}  // namespace detail

// Declares a class of the tree inside its body: its parent as inherited,
// StaticClass and the ClassType override. Leaves the body private.
// ThisClass lets DeclaresOwnClassInfo tell a class that declares its own
// class information from one that silently inherits its parent's.
#define QK_CLASS(Self, Parent)                                             \
public:                                                                    \
  using inherited = Parent;                                                \
  using ThisClass = Self;                                                  \
  static ::qk::TClass StaticClass();                                       \
  ::qk::TClass ClassType() const override { return Self::StaticClass(); } \
                                                                           \
private:

// Defines Self's class information in its .cpp, with its published
// properties and methods (see the example above) when it has any.
// The published table is built on first use, not here, so that classes whose
// properties refer to each other can be initialised in any order. The lambda
// lives inside a member function and so may name private accessors.
#define QK_IMPLEMENT_CLASS(Self, ...)                                                           \
  ::qk::TClass Self::StaticClass() {                                                            \
    static const ::qk::TClassInfo info(u## #Self, Self::inherited::StaticClass(),               \
                                       ::qk::detail::ConstructorOf<Self>()                      \
                                           __VA_OPT__(, []() -> ::qk::TPublishedDecls {         \
                                             using namespace ::qk::published;                   \
                                             return ::qk::published::Table<Self>(__VA_ARGS__); \
                                           }));                                                 \
    return &info;                                                                               \
  }

// The root of every class that streams, is created by class or is asked
// its class at run time; not copyable, since objects of the tree have an
// identity (an owner, references to them). Users meet it through As and Is.
class TObject {
public:
  // See DeclaresOwnClassInfo.
  using ThisClass = TObject;
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The class information of the class named, as against ClassType's of
  // the object's own class.
  static TClass StaticClass();
  // The class the object was created as (QK_CLASS overrides it per class).
  virtual TClass ClassType() const { return StaticClass(); }
  // The name of ClassType, the one form streams record.
  const String& ClassName() const { return ClassType()->Name(); }
  // True when the object's class is ancestor or descends from it.
  bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
  // InheritsFrom T's class; As does the cast that goes with it.
  template <class T>
  bool Is() const {
    return InheritsFrom(T::StaticClass());
  }
};

// True when T declares its own class information (QK_CLASS). A class that
// forgets it reports its parent's name and properties, and a form stream
// would record it under its parent's name.
template <class T>
inline constexpr bool DeclaresOwnClassInfo = std::is_same_v<typename T::ThisClass, T>;

// The platform's checked cast: nullptr when obj is not a T.
template <class T>
T* As(TObject* obj) {
  return obj && obj->Is<T>() ? static_cast<T*>(obj) : nullptr;
}
template <class T>
const T* As(const TObject* obj) {
  return obj && obj->Is<T>() ? static_cast<const T*>(obj) : nullptr;
}

// Object-valued properties: tkClass with the class of the pointer.
template <class T>
struct TTypeInfoOf<T*, std::enable_if_t<std::is_base_of_v<TObject, T>>> {
  // The tkClass type information of T.
  static const TTypeInfo* Get() { return T::StaticClass()->TypeInfo(); }
};

// An object that can be copied from another (Assign) and written to a form
// stream: the base of fonts, collections and components, and of any
// class-valued property whose contents a stream stores.
class TPersistent : public TObject {
  QK_CLASS(TPersistent, TObject)
public:
  // Copies source into this object; a source this class does not know is
  // offered to the source's AssignTo, and failing that (or for a nullptr
  // source) raises EConvertError.
  virtual void Assign(const TPersistent* source);
  // The object whose property this object is (a collection's owner, ...).
  virtual TPersistent* GetOwner() const { return nullptr; }
  // Declares extra data for form streaming beyond the published properties.
  virtual void DefineProperties(TFiler& filer) {}
  // The path designers and streams use for this object: its class name after
  // its owner's path ("Form1.Font" style paths come from overrides).
  virtual String GetNamePath() const;

protected:
  // Copies this object into dest, for a dest class that does not know this
  // one; overrides call inherited for classes they do not know. Raises
  // EConvertError "Cannot assign a %s to a %s".
  virtual void AssignTo(TPersistent* dest) const;
};

}  // namespace qk
