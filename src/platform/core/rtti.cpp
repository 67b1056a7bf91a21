/*
 * Looks up published properties by name or kind and moves typed values between callers and
 * instances. A call by name first resolves the name to a TPropInfo through the class, then goes on
 * to the overload that takes the descriptor. That overload passes Reader or Writer, which check
 * the kind and then that a getter or setter exists, and only then reaches the property's
 * TPropAccess, whose virtual method does the reading or writing. Failures on the way surface as
 * EPropertyError before the accessor runs, except a handler mismatch, which the accessor itself
 * reports.
 */
#include "platform/core/rtti.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"

namespace qk {

namespace {

// The message carries the property's declared type name, so a float read of a property of type
// TFont reports TFont, not the kind that was asked for.
[[noreturn]] void InvalidType(const TPropInfo* prop) {
  throw EPropertyError(InvalidPropertyTypeText(prop->TypeName()));
}

// Turns the nullptr of FindProperty into an exception, so callers may use the result unchecked.
const TPropInfo* Find(TClass cls, StringView name) {
  auto prop = cls->FindProperty(name);
  if (!prop) throw EPropertyError(PropertyDoesNotExistText(name));
  return prop;
}

// The kind is tested before the getter, so a write-only property of the wrong kind reports its
// type rather than being write-only. The returned reference belongs to prop and lives as long as
// it does.
const TPropAccess& Reader(const TPropInfo* prop, TTypeKinds kinds) {
  if (!kinds.Contains(prop->Kind())) InvalidType(prop);
  if (!prop->HasGetProc()) throw EPropertyError(u"Property is write-only");
  return prop->Access();
}

const TPropAccess& Writer(const TPropInfo* prop, TTypeKinds kinds) {
  if (!kinds.Contains(prop->Kind())) InvalidType(prop);
  if (!prop->HasSetProc()) throw EPropertyError(PropertyIsReadOnlyText());
  return prop->Access();
}

// Objects count as ordinals here because their pointer value travels through the same 64-bit slot.
constexpr TTypeKinds OrdKinds = tkOrdinal + TTypeKinds{tkClass};
constexpr TTypeKinds EnumKinds{tkEnumeration};
constexpr TTypeKinds SetKinds{tkSet};
constexpr TTypeKinds FloatKinds{tkFloat};
constexpr TTypeKinds Int64Kinds{tkInt64};
constexpr TTypeKinds ClassKinds{tkClass};
constexpr TTypeKinds MethodKinds{tkMethod};

// nullptr passes, which lets a caller clear an object property. Any other value is dereferenced to
// ask its class, so it must point to a live object.
void CheckObject(const TPropInfo* prop, TObject* value) {
  if (value && !value->InheritsFrom(prop->PropType()->ClassType))
    throw EPropertyError(InvalidPropertyValueText());
}

}  // namespace

// Only reached when a value type's accessor is asked for another kind, which
// the kind checks above rule out; kept as a clear error rather than a crash.
std::int64_t TPropAccess::GetOrd(const TObject*) const {
  // An access does not know which property it serves, so these fallbacks name the kind requested
  // instead of the property's type.
  throw EPropertyError(InvalidPropertyTypeText(u"ordinal"));
}
void TPropAccess::SetOrd(TObject*, std::int64_t) const {
  throw EPropertyError(InvalidPropertyTypeText(u"ordinal"));
}
double TPropAccess::GetFloat(const TObject*) const {
  throw EPropertyError(InvalidPropertyTypeText(u"float"));
}
void TPropAccess::SetFloat(TObject*, double) const {
  throw EPropertyError(InvalidPropertyTypeText(u"float"));
}
String TPropAccess::GetStr(const TObject*) const {
  throw EPropertyError(InvalidPropertyTypeText(u"string"));
}
void TPropAccess::SetStr(TObject*, const String&) const {
  throw EPropertyError(InvalidPropertyTypeText(u"string"));
}
TObject* TPropAccess::GetObject(const TObject*) const {
  throw EPropertyError(InvalidPropertyTypeText(u"class"));
}
void TPropAccess::SetObject(TObject*, TObject*) const {
  throw EPropertyError(InvalidPropertyTypeText(u"class"));
}
TMethod TPropAccess::GetMethod(const TObject*) const {
  throw EPropertyError(InvalidPropertyTypeText(u"method"));
}
bool TPropAccess::SetMethod(TObject*, const TMethod&) const {
  throw EPropertyError(InvalidPropertyTypeText(u"method"));
}

// Takes over the access but only points to propType, which must outlive the descriptor because
// Kind and TypeName read through it.
TPropInfo::TPropInfo(String name, const TTypeInfo* propType,
                     std::unique_ptr<const TPropAccess> access)
    : FName(std::move(name)), FPropType(propType), FAccess(std::move(access)) {}

// A predicate wins over the fixed flag, which counts only while no predicate is set.
bool TPropInfo::IsStored(const TObject* instance) const {
  return FStoredPredicate ? FStoredPredicate(instance) : FStored;
}

void TPropInfo::SetStored(bool stored) {
  FStored = stored;
  // Without this reset an earlier predicate would keep overriding the flag just set.
  FStoredPredicate = nullptr;
}

void TPropInfo::SetStored(std::function<bool(const TObject*)> predicate) {
  FStoredPredicate = std::move(predicate);
}

// The binder captures the bare instance pointer, so the resulting handler may be called only while
// instance is alive.
TMethod TMethodInfo::Bind(TObject* instance) const {
  TMethod m;
  m.Code = FBinder(instance);
  m.Data = instance;
  m.Name = FName;
  return m;
}

const TPropInfo* GetPropInfo(TClass cls, StringView name) { return cls->FindProperty(name); }

const TPropInfo* GetPropInfo(const TObject* instance, StringView name) {
  return instance->ClassType()->FindProperty(name);
}

// An unknown name and a property of another kind both give nullptr; the caller cannot tell them
// apart.
const TPropInfo* GetPropInfo(TClass cls, StringView name, TTypeKinds kinds) {
  auto prop = cls->FindProperty(name);
  return prop && kinds.Contains(prop->Kind()) ? prop : nullptr;
}

TPropList GetPropList(TClass cls, TTypeKinds kinds) {
  TPropList list;
  for (auto prop : cls->Properties())
    if (kinds.Contains(prop->Kind())) list.push_back(prop);
  return list;
}

TPropList GetPropList(const TObject* instance, TTypeKinds kinds) {
  return GetPropList(instance->ClassType(), kinds);
}

bool IsPublishedProp(TClass cls, StringView name) { return cls->FindProperty(name) != nullptr; }
bool IsPublishedProp(const TObject* instance, StringView name) {
  return IsPublishedProp(instance->ClassType(), name);
}

TTypeKind PropType(TClass cls, StringView name) { return Find(cls, name)->Kind(); }
TTypeKind PropType(const TObject* instance, StringView name) {
  return PropType(instance->ClassType(), name);
}
// An unknown name raises here instead of answering false, because PropType resolves it through
// Find.
bool PropIsType(TClass cls, StringView name, TTypeKind kind) { return PropType(cls, name) == kind; }
bool PropIsType(const TObject* instance, StringView name, TTypeKind kind) {
  return PropType(instance, name) == kind;
}

bool IsStoredProp(const TObject* instance, const TPropInfo* prop) {
  return prop->IsStored(instance);
}
bool IsStoredProp(const TObject* instance, StringView name) {
  return IsStoredProp(instance, Find(instance->ClassType(), name));
}

std::int64_t GetOrdProp(const TObject* instance, const TPropInfo* prop) {
  return Reader(prop, OrdKinds).GetOrd(instance);
}
void SetOrdProp(TObject* instance, const TPropInfo* prop, std::int64_t value) {
  auto& access = Writer(prop, OrdKinds);
  // The accessor casts the pointer to the property's class without a test, so the class has to be
  // checked before the number is handed on as an object.
  if (prop->Kind() == tkClass)
    CheckObject(prop, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(value)));
  access.SetOrd(instance, value);
}

String GetEnumProp(const TObject* instance, const TPropInfo* prop) {
  return GetEnumName(prop->PropType(), Reader(prop, EnumKinds).GetOrd(instance));
}
void SetEnumProp(TObject* instance, const TPropInfo* prop, StringView value) {
  auto& access = Writer(prop, EnumKinds);
  std::int64_t ordinal = GetEnumValue(prop->PropType(), value);
  // A negative result marks a name the type does not have. Raising here keeps it from being stored
  // as an ordinal.
  if (ordinal < 0) throw EPropertyError(InvalidPropertyElementText(value));
  access.SetOrd(instance, ordinal);
}

String GetSetProp(const TObject* instance, const TPropInfo* prop, bool brackets) {
  // The signed ordinal is only a carrier for the bits: members 0 and 2 arrive as 5, and a set
  // holding member 63 arrives negative until this cast restores its mask.
  auto mask = static_cast<std::uint64_t>(Reader(prop, SetKinds).GetOrd(instance));
  return SetToString(prop->PropType(), mask, brackets);
}
void SetSetProp(TObject* instance, const TPropInfo* prop, StringView value) {
  auto& access = Writer(prop, SetKinds);
  access.SetOrd(instance, static_cast<std::int64_t>(StringToSet(prop->PropType(), value)));
}

String GetStrProp(const TObject* instance, const TPropInfo* prop) {
  return Reader(prop, tkStrings).GetStr(instance);
}
void SetStrProp(TObject* instance, const TPropInfo* prop, const String& value) {
  Writer(prop, tkStrings).SetStr(instance, value);
}
String GetWideStrProp(const TObject* instance, const TPropInfo* prop) {
  return GetStrProp(instance, prop);
}
bool StrPropEquals(const TObject* instance, const TPropInfo* prop, StringView value) {
  return Reader(prop, tkStrings).StrEquals(instance, value);
}
void SetStrPropIfOther(TObject* instance, const TPropInfo* prop, const String& value) {
  // Called for its checks alone. A write-only property is thus refused even when its access could
  // skip the read and let the setter compare.
  Reader(prop, tkStrings);
  Writer(prop, tkStrings).SetStrIfOther(instance, value);
}
void SetWideStrProp(TObject* instance, const TPropInfo* prop, const String& value) {
  SetStrProp(instance, prop, value);
}

double GetFloatProp(const TObject* instance, const TPropInfo* prop) {
  return Reader(prop, FloatKinds).GetFloat(instance);
}
void SetFloatProp(TObject* instance, const TPropInfo* prop, double value) {
  Writer(prop, FloatKinds).SetFloat(instance, value);
}

std::int64_t GetInt64Prop(const TObject* instance, const TPropInfo* prop) {
  return Reader(prop, Int64Kinds).GetOrd(instance);
}
void SetInt64Prop(TObject* instance, const TPropInfo* prop, std::int64_t value) {
  Writer(prop, Int64Kinds).SetOrd(instance, value);
}

TObject* GetObjectProp(const TObject* instance, const TPropInfo* prop, TClass minClass) {
  TObject* value = Reader(prop, ClassKinds).GetObject(instance);
  // An object of another class reads as nullptr, just like an empty property, and raises nothing.
  // Without minClass the value is returned as it is.
  return value && minClass && !value->InheritsFrom(minClass) ? nullptr : value;
}
void SetObjectProp(TObject* instance, const TPropInfo* prop, TObject* value) {
  auto& access = Writer(prop, ClassKinds);
  // Must come before SetObject, which downcasts without checking.
  CheckObject(prop, value);
  access.SetObject(instance, value);
}
TClass GetObjectPropClass(const TPropInfo* prop) {
  // Checks the kind directly rather than through Reader, since no value is read and a property
  // without a getter can answer too.
  if (prop->Kind() != tkClass) InvalidType(prop);
  return prop->PropType()->ClassType;
}

TMethod GetMethodProp(const TObject* instance, const TPropInfo* prop) {
  return Reader(prop, MethodKinds).GetMethod(instance);
}
void SetMethodProp(TObject* instance, const TPropInfo* prop, const TMethod& value) {
  // The published accessors return false before writing when the signature differs, so the
  // property keeps its previous handler.
  if (!Writer(prop, MethodKinds).SetMethod(instance, value))
    throw EPropertyError(InvalidPropertyValueText());
}

// By name: the property must exist.
#define QK_BY_NAME_GET(Result, Function)                                   \
  Result Function(const TObject* instance, StringView name) {              \
    return Function(instance, Find(instance->ClassType(), name));          \
  }
// The inner call picks the descriptor overload because Find returns a TPropInfo pointer; an
// unknown name raises before anything is written.
#define QK_BY_NAME_SET(Value, Function)                                    \
  void Function(TObject* instance, StringView name, Value value) {         \
    Function(instance, Find(instance->ClassType(), name), value);          \
  }

QK_BY_NAME_GET(std::int64_t, GetOrdProp)
QK_BY_NAME_SET(std::int64_t, SetOrdProp)
QK_BY_NAME_GET(String, GetEnumProp)
QK_BY_NAME_SET(StringView, SetEnumProp)
QK_BY_NAME_SET(StringView, SetSetProp)
QK_BY_NAME_GET(String, GetStrProp)
QK_BY_NAME_SET(const String&, SetStrProp)
QK_BY_NAME_GET(String, GetWideStrProp)
QK_BY_NAME_SET(const String&, SetWideStrProp)
QK_BY_NAME_GET(double, GetFloatProp)
QK_BY_NAME_SET(double, SetFloatProp)
QK_BY_NAME_GET(std::int64_t, GetInt64Prop)
QK_BY_NAME_SET(std::int64_t, SetInt64Prop)
QK_BY_NAME_SET(TObject*, SetObjectProp)
QK_BY_NAME_GET(TMethod, GetMethodProp)
QK_BY_NAME_SET(const TMethod&, SetMethodProp)

#undef QK_BY_NAME_GET
#undef QK_BY_NAME_SET

String GetSetProp(const TObject* instance, StringView name, bool brackets) {
  // Written out by hand, like GetObjectProp below, because the macro has no place for a third
  // parameter.
  return GetSetProp(instance, Find(instance->ClassType(), name), brackets);
}
TObject* GetObjectProp(const TObject* instance, StringView name, TClass minClass) {
  return GetObjectProp(instance, Find(instance->ClassType(), name), minClass);
}

}  // namespace qk
