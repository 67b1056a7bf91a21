/*
 * Builds descriptions of types and uses them to convert between values and their names. The Make
 * functions return a new TTypeInfo by value, while the Boolean, string, built-in and method
 * lookups return pointers to static entries, so repeated requests for one type give the same
 * pointer. The conversions below read these descriptions: enumerations go through EnumNames, named
 * integers through Idents, and sets through the EnumNames of their CompType. A set value is a
 * 64-bit mask in which bit n stands for the element with ordinal n.
 */
#include "platform/core/typeinfo.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"

#include <array>
#include <deque>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace qk {

namespace {

TTypeInfo Ordinal(TTypeKind kind, const char16_t* name, std::int64_t minValue,
                  std::int64_t maxValue) {
  TTypeInfo info;
  info.Kind = kind;
  info.Name = name;
  info.MinValue = minValue;
  info.MaxValue = maxValue;
  return info;
}

template <class T>
TTypeInfo IntegerOf(TTypeKind kind, const char16_t* name) {
  // UInt64's upper half does not fit the signed bounds; it keeps Int64's.
  constexpr bool fits = sizeof(T) < 8 || std::is_signed_v<T>;
  return Ordinal(kind, name, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                 fits ? static_cast<std::int64_t>(std::numeric_limits<T>::max())
                      : std::numeric_limits<std::int64_t>::max());
}

TTypeInfo Named(TTypeKind kind, const char16_t* name) {
  TTypeInfo info;
  info.Kind = kind;
  info.Name = name;
  return info;
}

}  // namespace

namespace detail {

// Splits the comma-separated enumerators and trims each one. A name's position serves as its
// value, so "a, b, c" gives a = 0, b = 1, c = 2 and a MaxValue of 2; an empty list gives -1.
TTypeInfo MakeEnumTypeInfo(const char16_t* name, const char16_t* enumerators) {
  TTypeInfo info;
  info.Kind = tkEnumeration;
  info.Name = name;
  StringView rest = enumerators;
  while (!rest.empty()) {
    auto comma = rest.find(u',');
    info.EnumNames.push_back(Trim(rest.substr(0, comma)));
    rest = comma == StringView::npos ? StringView() : rest.substr(comma + 1);
  }
  info.MaxValue = static_cast<std::int64_t>(info.EnumNames.size()) - 1;
  return info;
}

// Keeps only the pointer to compType, which must therefore outlive the returned description.
TTypeInfo MakeSetTypeInfo(const char16_t* name, const TTypeInfo* compType) {
  TTypeInfo info;
  info.Kind = tkSet;
  info.Name = name;
  info.CompType = compType;
  return info;
}

TTypeInfo MakeIntegerTypeInfo(const char16_t* name, std::int64_t minValue, std::int64_t maxValue,
                              std::span<const TIdentMapEntry> idents) {
  TTypeInfo info = Ordinal(tkInteger, name, minValue, maxValue);
  info.Idents = idents;
  return info;
}

const TTypeInfo* BooleanTypeInfo() {
  // Initialized once, on the first call, even when several threads arrive together.
  static const TTypeInfo info = [] {
    TTypeInfo b = Ordinal(tkEnumeration, u"Boolean", 0, 1);
    b.EnumNames = {u"False", u"True"};
    return b;
  }();
  return &info;
}

const TTypeInfo* StringTypeInfo(TTypeKind stringKind) {
  static const std::array<TTypeInfo, 4> infos = {
      Named(tkString, u"ShortString"), Named(tkLString, u"AnsiString"),
      Named(tkWString, u"WideString"), Named(tkUString, u"string")};
  for (auto& info : infos)
    if (info.Kind == stringKind) return &info;
  // Reached only when the caller passes a kind that is not in the table.
  throw std::logic_error("not a string kind");
}

const TTypeInfo* BuiltinTypeInfo(TTypeKind kind, bool isSigned, int bytes) {
  // The switch below picks entries by position, so the order of this table must not change without
  // changing the index arithmetic too.
  static const std::array<TTypeInfo, 14> infos = {
      IntegerOf<std::int8_t>(tkInteger, u"ShortInt"),
      IntegerOf<std::uint8_t>(tkInteger, u"Byte"),
      IntegerOf<std::int16_t>(tkInteger, u"SmallInt"),
      IntegerOf<std::uint16_t>(tkInteger, u"Word"),
      IntegerOf<std::int32_t>(tkInteger, u"Integer"),
      IntegerOf<std::uint32_t>(tkInteger, u"Cardinal"),
      IntegerOf<std::int64_t>(tkInt64, u"Int64"),
      IntegerOf<std::uint64_t>(tkInt64, u"UInt64"),
      IntegerOf<std::uint8_t>(tkChar, u"AnsiChar"),
      IntegerOf<std::uint16_t>(tkWChar, u"Char"),
      Named(tkFloat, u"Single"),
      Named(tkFloat, u"Double"),
      Named(tkFloat, u"Extended"),
      Named(tkUnknown, u""),
  };
  switch (kind) {
    case tkInteger:
      // Signed and unsigned types alternate by size: an unsigned 2-byte integer is 2 + 1 = 3,
      // Word. Any size other than 1 or 2 is taken as 4 bytes.
      return &infos[(bytes == 1 ? 0 : bytes == 2 ? 2 : 4) + (isSigned ? 0 : 1)];
    case tkInt64:
      return &infos[isSigned ? 6 : 7];
    case tkChar:
      return &infos[8];
    case tkWChar:
      return &infos[9];
    case tkFloat:
      return &infos[bytes == 4 ? 10 : bytes == 8 ? 11 : 12];
    default:
      return &infos[13];
  }
}

// Returns one entry per type name, adding it on first request. The lock covers both the search and
// the insertion, so two threads cannot add the same name twice.
const TTypeInfo* MethodTypeInfo(const char16_t* typeName) {
  static std::mutex lock;
  // A deque keeps its elements in place when it grows at the end, so pointers handed out earlier
  // stay valid; a vector could move them.
  static std::deque<TTypeInfo> infos;
  std::lock_guard guard(lock);
  for (auto& info : infos)
    if (info.Name == typeName) return &info;
  return &infos.emplace_back(Named(tkMethod, typeName));
}

}  // namespace detail

// An ordinal outside the enumeration gives an empty string rather than an error.
String GetEnumName(const TTypeInfo* typeInfo, std::int64_t value) {
  switch (typeInfo->Kind) {
    case tkEnumeration:
      if (value >= 0 && value < static_cast<std::int64_t>(typeInfo->EnumNames.size()))
        return typeInfo->EnumNames[static_cast<std::size_t>(value)];
      return String();
    case tkInteger:
    case tkInt64:
      return IntToStr(value);
    default:
      return String();
  }
}

// Enumeration names match without regard to ASCII case, and an unknown one gives -1. For integer
// kinds the text is parsed as a number, so bad text raises EConvertError and -1 may be a real
// value.
std::int64_t GetEnumValue(const TTypeInfo* typeInfo, StringView name) {
  switch (typeInfo->Kind) {
    case tkEnumeration:
      for (std::size_t i = 0; i < typeInfo->EnumNames.size(); ++i)
        if (SameText(typeInfo->EnumNames[i], name)) return static_cast<std::int64_t>(i);
      return -1;
    case tkInteger:
    case tkInt64:
      return StrToInt64(name);
    default:
      return -1;
  }
}

// The first entry with the value wins when several names share it. ident is left untouched when
// none is found, as value is in IdentToInt.
bool IntToIdent(const TTypeInfo* typeInfo, std::int64_t value, String& ident) {
  for (auto& entry : typeInfo->Idents)
    if (entry.Value == value) {
      ident = entry.Name;
      return true;
    }
  return false;
}

bool IdentToInt(const TTypeInfo* typeInfo, StringView ident, std::int64_t& value) {
  for (auto& entry : typeInfo->Idents)
    if (SameText(entry.Name, ident)) {
      value = entry.Value;
      return true;
    }
  return false;
}

// Lists members in ordinal order: mask 5 gives elements 0 and 2. Bits without a name are left out.
// setType must have a CompType.
std::vector<String> SetMemberNames(const TTypeInfo* setType, std::uint64_t mask) {
  std::vector<String> members;
  auto& names = setType->CompType->EnumNames;
  // The bound of 64 keeps the shift below within the width of the mask.
  for (std::size_t i = 0; i < names.size() && i < 64; ++i)
    if (mask & (std::uint64_t{1} << i)) members.push_back(names[i]);
  return members;
}

std::int64_t SetMemberOrdinal(const TTypeInfo* setType, StringView name) {
  const std::int64_t ordinal = GetEnumValue(setType->CompType, name);
  // Elements from 64 up have no bit in the mask, so they are reported like unknown names.
  return ordinal < 64 ? ordinal : -1;
}

String SetToString(const TTypeInfo* setType, std::uint64_t mask, bool brackets) {
  String result;
  for (const String& member : SetMemberNames(setType, mask)) {
    if (!result.empty()) result += u',';
    result += member;
  }
  return brackets ? u"[" + result + u"]" : result;
}

// Reads what SetToString writes, with or without brackets. For elements a, b, c the text "[c, a]"
// gives 4 | 1 = 5. Order and repeated names make no difference, and empty parts between commas are
// skipped.
std::uint64_t StringToSet(const TTypeInfo* setType, StringView text) {
  String s = Trim(text);
  StringView rest = s;
  if (!rest.empty() && rest.front() == u'[') rest.remove_prefix(1);
  if (!rest.empty() && rest.back() == u']') rest.remove_suffix(1);
  std::uint64_t mask = 0;
  while (!rest.empty()) {
    auto comma = rest.find(u',');
    String name = Trim(rest.substr(0, comma));
    rest = comma == StringView::npos ? StringView() : rest.substr(comma + 1);
    if (name.empty()) continue;
    const std::int64_t ordinal = SetMemberOrdinal(setType, name);
    // Must come before the shift, which is undefined for a negative count. One unknown name fails
    // the whole text, so no partial mask is returned.
    if (ordinal < 0) throw EPropertyError(InvalidPropertyElementText(name));
    mask |= std::uint64_t{1} << ordinal;
  }
  return mask;
}

}  // namespace qk
