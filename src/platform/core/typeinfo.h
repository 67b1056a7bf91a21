// Type information of published values: the type kinds, and one TTypeInfo
// per type a published property can have (its kind, its name, and what the
// kind needs: the value names of an enumeration, the member type of a set,
// the class of an object, the range of an integer).
//
// A C++ type maps to its type information through TypeInfoOf<T>():
//   bool                  the enumeration "Boolean" (False, True)
//   integers              tkInteger up to 32 bits, tkInt64 beyond
//   char / char16_t       tkChar / tkWChar
//   float, double         tkFloat
//   String                tkUString (a property may show as another string kind)
//   enumerations          declared with QK_ENUM or QK_ENUM_TYPEINFO
//   TSet<E>               declared with QK_SET_TYPE
//   integer types         declared with QK_INTEGER_TYPE (TColor, TFontCharset, ...)
//   T* of the class tree  tkClass with T's class information
//   events (TEvent)       tkMethod (platform/core/event.h)
#pragma once

#include "platform/core/sets.h"
#include "platform/core/string.h"

#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

namespace qk {

class TClassInfo;
class TObject;

// The 22 kinds in the platform's order (numbered 0 to 21).
enum TTypeKind : std::uint8_t {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass,
  tkMethod, tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface,
  tkInt64, tkDynArray, tkUString, tkClassRef, tkPointer, tkProcedure,
};
// An integer constant with the identifier that stands for it in form streams
// (clWindowText, DEFAULT_CHARSET, ...).
struct TIdentMapEntry {
  std::int64_t Value;
  const char16_t* Name;  // the identifier, as form streams spell it
};

// One type's information, made once and kept for the process (TypeInfoOf).
struct TTypeInfo {
  TTypeKind Kind = tkUnknown;
  String Name;  // the platform's type name ("Boolean", "TColor", "TFontStyles")
  std::int64_t MinValue = 0;  // ordinal kinds
  std::int64_t MaxValue = 0;                 // ordinal kinds
  std::vector<String> EnumNames;           // tkEnumeration: the name of ordinal i at i
  const TTypeInfo* CompType = nullptr;     // tkSet: the member enumeration
  const TClassInfo* ClassType = nullptr;   // tkClass
  std::span<const TIdentMapEntry> Idents;  // integer types with named constants
};

namespace detail {

// Builds an enumeration's information from its stringized enumerator list.
TTypeInfo MakeEnumTypeInfo(const char16_t* name, const char16_t* enumerators);
TTypeInfo MakeSetTypeInfo(const char16_t* name, const TTypeInfo* compType);
TTypeInfo MakeIntegerTypeInfo(const char16_t* name, std::int64_t minValue, std::int64_t maxValue,
                              std::span<const TIdentMapEntry> idents = {});

template <class E, std::size_t N>
constexpr bool IsZeroBasedSequence(const E (&values)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(values[i]) != i) return false;
  return true;
}

const TTypeInfo* BooleanTypeInfo();
const TTypeInfo* StringTypeInfo(TTypeKind stringKind);  // one of the four string kinds
const TTypeInfo* BuiltinTypeInfo(TTypeKind kind, bool isSigned, int bytes);

}  // namespace detail

// Type information of an enumeration declared elsewhere; the enumerators must
// be listed in order and run from 0 without gaps (checked at compile time).
#define QK_ENUM_TYPEINFO(Name, ...)                                                   \
  inline const ::qk::TTypeInfo* QkTypeInfo(const Name*) {                             \
    constexpr Name values[] = {__VA_ARGS__};                                          \
    static_assert(::qk::detail::IsZeroBasedSequence(values),                          \
                  "enumerators must be listed in order and run from 0 without gaps"); \
    static const ::qk::TTypeInfo info = ::qk::detail::MakeEnumTypeInfo(u## #Name, u"" #__VA_ARGS__); \
    return &info;                                                                     \
  }

// Declares an enumeration with value names known at run time, at namespace
// scope (its type information is found next to it by argument lookup):
//   QK_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)
#define QK_ENUM(Name, ...)                   \
  enum Name : std::uint8_t { __VA_ARGS__ }; \
  QK_ENUM_TYPEINFO(Name, __VA_ARGS__)

// Declares the set type of an enumeration: QK_SET_TYPE(TFontStyles, TFontStyle)
#define QK_SET_TYPE(Name, Member)                                                         \
  using Name = ::qk::TSet<Member>;                                                        \
  inline const ::qk::TTypeInfo* QkTypeInfo(const ::qk::TSet<Member>*) {                   \
    static const ::qk::TTypeInfo info =                                                   \
        ::qk::detail::MakeSetTypeInfo(u## #Name, QkTypeInfo(static_cast<const Member*>(nullptr))); \
    return &info;                                                                         \
  }

// Declares a named integer type, distinct from its underlying integer so that
// it has its own type information: QK_INTEGER_TYPE(TColor, std::int32_t).
// The named constants for form streams are given where the type info is
// defined, in a .cpp: QK_IMPLEMENT_INTEGER_TYPE(TColor, ColorIdents).
#define QK_INTEGER_TYPE(Name, Underlying) \
  enum Name : Underlying {};              \
  const ::qk::TTypeInfo* QkTypeInfo(const Name*);

#define QK_IMPLEMENT_INTEGER_TYPE(Name, ...)                                                    \
  const ::qk::TTypeInfo* QkTypeInfo(const Name*) {                                              \
    using U = std::underlying_type_t<Name>;                                                     \
    static const ::qk::TTypeInfo info = ::qk::detail::MakeIntegerTypeInfo(                      \
        u## #Name, std::numeric_limits<U>::min(), std::numeric_limits<U>::max() __VA_OPT__(, ) __VA_ARGS__); \
    return &info;                                                                               \
  }

QK_ENUM_TYPEINFO(TTypeKind, tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet,
                 tkClass, tkMethod, tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord,
                 tkInterface, tkInt64, tkDynArray, tkUString, tkClassRef, tkPointer, tkProcedure)
QK_SET_TYPE(TTypeKinds, TTypeKind)  // a filter of kinds (GetPropList)

inline constexpr TTypeKinds tkAny = TTypeKinds::FromMask((std::uint64_t{1} << 22) - 1);  // every kind
inline constexpr TTypeKinds tkStrings{tkString, tkLString, tkWString, tkUString};         // the string kinds
inline constexpr TTypeKinds tkOrdinal{tkInteger, tkChar, tkEnumeration, tkSet, tkWChar};  // the ordinal kinds
// Every kind but tkUnknown: what callers mean by "all published properties".
inline constexpr TTypeKinds tkProperties = tkAny - TTypeKinds{tkUnknown};

// TypeInfoOf<T>(): the type information of a C++ type that can be published.
template <class T, class = void>
struct TTypeInfoOf;

template <class T>
const TTypeInfo* TypeInfoOf() {
  return TTypeInfoOf<std::remove_cvref_t<T>>::Get();
}

// Booleans: the enumeration "Boolean" (the table above lists every mapping).
template <>
struct TTypeInfoOf<bool> {
  static const TTypeInfo* Get() { return detail::BooleanTypeInfo(); }
};
// Strings: tkUString.
template <>
struct TTypeInfoOf<String> {
  static const TTypeInfo* Get() { return detail::StringTypeInfo(tkUString); }
};
// 8-bit characters: tkChar.
template <>
struct TTypeInfoOf<char> {
  static const TTypeInfo* Get() { return detail::BuiltinTypeInfo(tkChar, false, 1); }
};
// UTF-16 characters: tkWChar.
template <>
struct TTypeInfoOf<char16_t> {
  static const TTypeInfo* Get() { return detail::BuiltinTypeInfo(tkWChar, false, 2); }
};
// Integers: tkInteger up to 32 bits, tkInt64 beyond.
template <class T>
struct TTypeInfoOf<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                       !std::is_same_v<T, char> && !std::is_same_v<T, char16_t>>> {
  static const TTypeInfo* Get() {
    return detail::BuiltinTypeInfo(sizeof(T) <= 4 ? tkInteger : tkInt64, std::is_signed_v<T>,
                                   sizeof(T));
  }
};
// Floating point: tkFloat.
template <class T>
struct TTypeInfoOf<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const TTypeInfo* Get() { return detail::BuiltinTypeInfo(tkFloat, true, sizeof(T)); }
};
// Enumerations and named integer types: found next to their declaration.
template <class T>
struct TTypeInfoOf<T, std::enable_if_t<std::is_enum_v<T>>> {
  static const TTypeInfo* Get() { return QkTypeInfo(static_cast<const T*>(nullptr)); }
};
// Sets: the information QK_SET_TYPE declared.
template <class E>
struct TTypeInfoOf<TSet<E>> {
  static const TTypeInfo* Get() { return QkTypeInfo(static_cast<const TSet<E>*>(nullptr)); }
};

// The value names of an enumeration or of Boolean; other types have none.
// Out of range gives an empty text; an integer type gives the number.
String GetEnumName(const TTypeInfo* typeInfo, std::int64_t value);
// The ordinal of a value name, compared case-insensitively for A to Z; -1
// when there is none. An integer type parses the number.
std::int64_t GetEnumValue(const TTypeInfo* typeInfo, StringView name);

// Named constants of integer types (TColor, TFontCharset, ...), as form
// streams write them. False when the type has no name for the value.
bool IntToIdent(const TTypeInfo* typeInfo, std::int64_t value, String& ident);
bool IdentToInt(const TTypeInfo* typeInfo, StringView ident, std::int64_t& value);

// The names of a set's members in mask, in ordinal order.
std::vector<String> SetMemberNames(const TTypeInfo* setType, std::uint64_t mask);
// The ordinal of a member name of a set, compared case-insensitively for A
// to Z; -1 when the set has no such member.
std::int64_t SetMemberOrdinal(const TTypeInfo* setType, StringView name);

// A set's members as names joined by "," (in brackets when asked), and back:
// names separated by ",", blanks ignored, brackets optional. An unknown name
// raises EPropertyError "Invalid property element: %s".
String SetToString(const TTypeInfo* setType, std::uint64_t mask, bool brackets = false);
std::uint64_t StringToSet(const TTypeInfo* setType, StringView text);

}  // namespace qk
