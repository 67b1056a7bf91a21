// Declaring published properties and methods. Include this in the .cpp that
// holds a class's QK_IMPLEMENT_CLASS and list them there in declaration order:
//
//   QK_IMPLEMENT_CLASS(TMyButton,
//     Prop(u"Caption", &TMyButton::GetCaption, &TMyButton::SetCaption),
//     Prop(u"Default", &TMyButton::FDefault).Default(false),
//     Prop(u"Font", &TMyButton::GetFont, &TMyButton::SetFont),
//     Prop(u"Kind", &TMyButton::GetKind, nullptr),              // read-only
//     Prop(u"OnClick", &TMyButton::OnClick),                    // an event field
//     Prop(u"Text", &TMyButton::GetText, &TMyButton::SetText).As<tkLString>(),
//     Prop(u"Width", &TMyButton::GetWidth, &TMyButton::SetWidth).Stored(&TMyButton::IsWidthStored),
//     Method(u"ButtonClick", &TMyButton::ButtonClick))
//
// A getter is a const or non-const member function returning the value (or
// a reference to it) or a data member; a setter is a member function taking
// the value or a data member; either may be nullptr. Their value types must
// agree, and the type decides the kind (see typeinfo.h). The compiler checks
// that every accessor belongs to the class or an ancestor.
//
// Options: .Default(v) sets the stream default of an ordinal property,
// .NoDefault() removes it, .Stored(false) or .Stored(&C::Predicate) sets the
// stored rule, .As<kind>() shows a String property as another string kind.
#pragma once

#include "platform/core/exceptions.h"
#include "platform/core/rtti.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace qk::published {

namespace detail {

template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {};

template <class V>
constexpr bool IsOrdinalValue = std::is_integral_v<V> || std::is_enum_v<V> || IsSet<V>::value;
template <class V>
constexpr bool IsObjectValue =
    std::is_pointer_v<V> && std::is_base_of_v<TObject, std::remove_pointer_t<V>>;
template <class V>
constexpr bool IsEventValue = std::is_base_of_v<TEventBase, V>;

template <class V>
std::int64_t ToOrd(const V& value) {
  if constexpr (IsSet<V>::value)
    return static_cast<std::int64_t>(value.Mask());
  else if constexpr (std::is_enum_v<V>)
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<V>>(value));
  else
    return static_cast<std::int64_t>(value);
}

template <class V>
V FromOrd(std::int64_t n) {
  if constexpr (IsSet<V>::value)
    return V::FromMask(static_cast<std::uint64_t>(n));
  else if constexpr (std::is_enum_v<V>)
    return static_cast<V>(static_cast<std::underlying_type_t<V>>(n));
  else if constexpr (std::is_same_v<V, bool>)
    return n != 0;
  else
    return static_cast<V>(n);
}

// What an accessor is: its class and its value type (void for nullptr).
template <class M, class = void>
struct TAccessor;
// No accessor: a property without a getter or without a setter.
template <>
struct TAccessor<std::nullptr_t> {
  using Class = void;
  using Read = void;
  using Written = void;
};
// A data member: read and written straight through it.
template <class C, class V>
struct TAccessor<V C::*, std::enable_if_t<std::is_member_object_pointer_v<V C::*>>> {
  using Class = C;
  using Read = std::remove_cv_t<V>;
  using Written = std::remove_cv_t<V>;
};
#define QK_GETTER_TRAITS(Qualifiers)             \
  template <class C, class R>                    \
  struct TAccessor<R (C::*)() Qualifiers> {      \
    using Class = C;                             \
    using Read = std::remove_cvref_t<R>;         \
    using Written = void;                        \
  };                                             \
  template <class C, class P>                    \
  struct TAccessor<void (C::*)(P) Qualifiers> {  \
    using Class = C;                             \
    using Read = void;                           \
    using Written = std::remove_cvref_t<P>;      \
  };
QK_GETTER_TRAITS()
QK_GETTER_TRAITS(const)
QK_GETTER_TRAITS(noexcept)
QK_GETTER_TRAITS(const noexcept)
#undef QK_GETTER_TRAITS

template <class A, class B>
using MoreDerived = std::conditional_t<std::is_void_v<A>, B,
                                       std::conditional_t<std::is_base_of_v<A, B>, B, A>>;

// Reads and writes one property whose C++ value type is V.
template <class V, class G, class S>
class TAccessOf final : public TPropAccess {
public:
  TAccessOf(G get, S set)
      : TPropAccess(!std::is_null_pointer_v<G>, !std::is_null_pointer_v<S>), FGet(get), FSet(set) {}

  std::int64_t GetOrd(const TObject* instance) const override {
    if constexpr (IsOrdinalValue<V>)
      return ToOrd(Read(instance));
    else if constexpr (IsObjectValue<V>)
      return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(GetObject(instance)));
    else
      return TPropAccess::GetOrd(instance);
  }
  void SetOrd(TObject* instance, std::int64_t value) const override {
    if constexpr (IsOrdinalValue<V>)
      Write(instance, FromOrd<V>(value));
    else if constexpr (IsObjectValue<V>)
      SetObject(instance, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(value)));
    else
      TPropAccess::SetOrd(instance, value);
  }
  double GetFloat(const TObject* instance) const override {
    if constexpr (std::is_floating_point_v<V>)
      return static_cast<double>(Read(instance));
    else
      return TPropAccess::GetFloat(instance);
  }
  void SetFloat(TObject* instance, double value) const override {
    if constexpr (std::is_floating_point_v<V>)
      Write(instance, static_cast<V>(value));
    else
      TPropAccess::SetFloat(instance, value);
  }
  String GetStr(const TObject* instance) const override {
    if constexpr (std::is_same_v<V, String>)
      return Read(instance);
    else
      return TPropAccess::GetStr(instance);
  }
  void SetStr(TObject* instance, const String& value) const override {
    if constexpr (std::is_same_v<V, String>)
      Write(instance, value);
    else
      TPropAccess::SetStr(instance, value);
  }
  TObject* GetObject(const TObject* instance) const override {
    if constexpr (IsObjectValue<V>)
      return Read(instance);
    else
      return TPropAccess::GetObject(instance);
  }
  // The value's class was checked against the property's by the caller.
  void SetObject(TObject* instance, TObject* value) const override {
    if constexpr (IsObjectValue<V>)
      Write(instance, static_cast<V>(value));
    else
      TPropAccess::SetObject(instance, value);
  }
  TMethod GetMethod(const TObject* instance) const override {
    if constexpr (IsEventValue<V>)
      return Read(instance).ToMethod();
    else
      return TPropAccess::GetMethod(instance);
  }
  bool SetMethod(TObject* instance, const TMethod& value) const override {
    if constexpr (IsEventValue<V>) {
      V event;
      if (!V::FromMethod(value, event)) return false;
      Write(instance, std::move(event));
      return true;
    } else {
      return TPropAccess::SetMethod(instance, value);
    }
  }

private:
  V Read(const TObject* instance) const {
    if constexpr (std::is_null_pointer_v<G>) {
      throw EPropertyError(u"Property is write-only");
    } else {
      using C = typename TAccessor<G>::Class;
      auto object = const_cast<C*>(static_cast<const C*>(instance));
      if constexpr (std::is_member_object_pointer_v<G>)
        return object->*FGet;
      else
        return (object->*FGet)();
    }
  }
  // Forwards the caller's value, so a setter taking a reference gets it uncopied.
  template <class U>
  void Write(TObject* instance, U&& value) const {
    if constexpr (std::is_null_pointer_v<S>) {
      throw EPropertyError(u"Property is read-only");
    } else {
      using C = typename TAccessor<S>::Class;
      auto object = static_cast<C*>(instance);
      if constexpr (std::is_member_object_pointer_v<S>)
        object->*FSet = std::forward<U>(value);
      else
        (object->*FSet)(std::forward<U>(value));
    }
  }

  G FGet;
  S FSet;
};

}  // namespace detail

// One property declaration; C is the class its accessors belong to.
template <class C, class V>
class TPropDecl {
public:
  // Made by Prop, which derives the type and the access from the accessors.
  TPropDecl(String name, const TTypeInfo* type, std::unique_ptr<const TPropAccess> access)
      : FInfo(std::make_unique<TPropInfo>(std::move(name), type, std::move(access))) {}

  // The stream default of an ordinal property: a value equal to it is not written.
  TPropDecl Default(V value) &&
    requires detail::IsOrdinalValue<V>
  {
    FInfo->SetDefault(detail::ToOrd(value));
    return std::move(*this);
  }
  // No stream default: the value is always written.
  TPropDecl NoDefault() && {
    FInfo->SetDefault(TPropInfo::NoDefault);
    return std::move(*this);
  }
  // Whether form streams write the property at all.
  TPropDecl Stored(bool stored) && {
    FInfo->SetStored(stored);
    return std::move(*this);
  }
  // The same, asked of each instance (IsCaptionStored, ...).
  TPropDecl Stored(bool (C::*predicate)() const) && {
    FInfo->SetStored([predicate](const TObject* instance) {
      return (static_cast<const C*>(instance)->*predicate)();
    });
    return std::move(*this);
  }
  // A String property shown as another string kind (tkLString, tkWString, ...).
  template <TTypeKind StringKind>
  TPropDecl As() &&
    requires std::is_same_v<V, String>
  {
    static_assert(tkStrings.Contains(StringKind), "a String property shows as a string kind");
    FInfo->SetPropType(qk::detail::StringTypeInfo(StringKind));
    return std::move(*this);
  }

  std::unique_ptr<TPropInfo> Release() && { return std::move(FInfo); }  // for the class's table

private:
  std::unique_ptr<TPropInfo> FInfo;
};

// A property with a getter and a setter (either may be nullptr).
template <class G, class S>
auto Prop(String name, G get, S set) {
  using Read = typename detail::TAccessor<G>::Read;
  using Written = typename detail::TAccessor<S>::Written;
  static_assert(!(std::is_void_v<Read> && std::is_void_v<Written>),
                "a property needs a getter or a setter");
  static_assert(std::is_void_v<Read> || std::is_void_v<Written> || std::is_same_v<Read, Written>,
                "the getter and the setter disagree on the property's type");
  using V = std::conditional_t<std::is_void_v<Read>, Written, Read>;
  using Cg = typename detail::TAccessor<G>::Class;
  using Cs = typename detail::TAccessor<S>::Class;
  static_assert(std::is_void_v<Cg> || std::is_void_v<Cs> || std::is_base_of_v<Cg, Cs> ||
                    std::is_base_of_v<Cs, Cg>,
                "the getter and the setter belong to unrelated classes");
  using C = detail::MoreDerived<Cg, Cs>;
  return TPropDecl<C, V>(std::move(name), TypeInfoOf<V>(),
                         std::make_unique<detail::TAccessOf<V, G, S>>(get, set));
}

// A property read and written straight through a data member.
template <class F>
  requires std::is_member_object_pointer_v<F>
auto Prop(String name, F field) {
  return Prop(std::move(name), field, field);
}

// One published method declaration.
template <class C>
struct TMethodDecl {
  std::unique_ptr<TMethodInfo> Info;  // made by Method
};

// A published method: a member function a form stream may name as a handler.
template <class C, class R, class... A>
TMethodDecl<C> Method(String name, R (C::*method)(A...)) {
  return {std::make_unique<TMethodInfo>(std::move(name), [method](TObject* instance) -> std::any {
    auto object = static_cast<C*>(instance);
    return std::function<R(A...)>(
        [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); });
  })};
}

namespace detail {

template <class Self, class C, class V>
void Add(TPublishedDecls& decls, TPropDecl<C, V>&& decl) {
  static_assert(std::is_base_of_v<C, Self>, "a property's accessors must belong to its class");
  decls.Properties.push_back(std::move(decl).Release());
}
template <class Self, class C>
void Add(TPublishedDecls& decls, TMethodDecl<C>&& decl) {
  static_assert(std::is_base_of_v<C, Self>, "a published method must belong to its class");
  decls.Methods.push_back(std::move(decl.Info));
}

}  // namespace detail

// The declarations of class Self, in order (QK_IMPLEMENT_CLASS builds it).
template <class Self, class... Decls>
TPublishedDecls Table(Decls&&... decls) {
  TPublishedDecls table;
  (detail::Add<Self>(table, std::forward<Decls>(decls)), ...);
  return table;
}

}  // namespace qk::published
