// Run-time type information of published properties: finding a property of
// a class by name, listing a class's properties by kind, and reading and
// writing them by kind, in the platform's vocabulary (GetPropInfo,
// GetOrdProp, SetStrProp, ...).
//
// Errors raise EPropertyError with the platform's texts: "Property %s does
// not exist", "Property is read-only", "Property is write-only", "Invalid
// property type: %s" (a typed access that does not fit the kind), "Invalid
// property element: %s" (an unknown enumeration or set name) and "Invalid
// property value" (an object or handler that does not fit).
#pragma once

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/typeinfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qk {

// Reads and writes one property on an instance; implemented per C++ value
// type in published.h. The entry points below check the kind first, so each
// implementation only overrides the pair its value type supports.
class TPropAccess {
public:
  TPropAccess(bool canRead, bool canWrite) : FCanRead(canRead), FCanWrite(canWrite) {}
  virtual ~TPropAccess() = default;

  bool CanRead() const { return FCanRead; }    // a getter was declared
  bool CanWrite() const { return FCanWrite; }  // a setter was declared

  // Each raises "Invalid property type: ..." unless the value type supports it.
  virtual std::int64_t GetOrd(const TObject* instance) const;
  virtual void SetOrd(TObject* instance, std::int64_t value) const;
  virtual double GetFloat(const TObject* instance) const;
  virtual void SetFloat(TObject* instance, double value) const;
  virtual String GetStr(const TObject* instance) const;
  virtual void SetStr(TObject* instance, const String& value) const;
  // Whether the value GetStr reads is `value`; an access that can compare
  // where the value lives spares the copy.
  virtual bool StrEquals(const TObject* instance, StringView value) const { return GetStr(instance) == value; }
  // Writes value unless the property holds it already; an access whose
  // setter makes that check itself spares the read.
  virtual void SetStrIfOther(TObject* instance, const String& value) const {
    if (!StrEquals(instance, value)) SetStr(instance, value);
  }
  virtual TObject* GetObject(const TObject* instance) const;
  virtual void SetObject(TObject* instance, TObject* value) const;
  virtual TMethod GetMethod(const TObject* instance) const;
  // False when the method's handler has another signature.
  virtual bool SetMethod(TObject* instance, const TMethod& value) const;

private:
  bool FCanRead;
  bool FCanWrite;
};

// A published property.
class TPropInfo {
public:
  // The platform's marker of an ordinal property without a stream default.
  static constexpr std::int64_t NoDefault = 0x80000000LL;

  // Made by QK_IMPLEMENT_CLASS from a Prop declaration (published.h).
  TPropInfo(String name, const TTypeInfo* propType, std::unique_ptr<const TPropAccess> access);

  const String& Name() const { return FName; }  // as declared ("Caption")
  const TTypeInfo* PropType() const { return FPropType; }  // the value's type information
  TTypeKind Kind() const { return FPropType->Kind; }
  const String& TypeName() const { return FPropType->Name; }  // "TFont", "TColor", "Boolean", ...
  bool HasGetProc() const { return FAccess->CanRead(); }   // readable
  bool HasSetProc() const { return FAccess->CanWrite(); }  // writable
  // Position among the class's published properties (inherited first).
  int NameIndex() const { return FNameIndex; }

  // Stream default of an ordinal property; NoDefault when it has none
  // (it is then always written).
  std::int64_t Default() const { return FDefault; }
  bool HasDefault() const { return FDefault != NoDefault; }
  // The property's stored rule on an instance (true unless declared otherwise).
  bool IsStored(const TObject* instance) const;

  // The reader and writer; the functions below check the kind before they use it.
  const TPropAccess& Access() const { return *FAccess; }

  // Set while a class's declarations are built.
  void SetPropType(const TTypeInfo* propType) { FPropType = propType; }
  void SetDefault(std::int64_t value) { FDefault = value; }
  void SetStored(bool stored);
  void SetStored(std::function<bool(const TObject*)> predicate);
  void SetNameIndex(int index) { FNameIndex = index; }

private:
  String FName;
  const TTypeInfo* FPropType;
  std::unique_ptr<const TPropAccess> FAccess;
  std::int64_t FDefault = NoDefault;
  bool FStored = true;
  std::function<bool(const TObject*)> FStoredPredicate;
  int FNameIndex = -1;
};

// A published method: an event handler a form stream can name.
class TMethodInfo {
public:
  // Makes the handler of the method bound to an instance.
  using TBinder = std::function<std::any(TObject* instance)>;
  TMethodInfo(String name, TBinder binder) : FName(std::move(name)), FBinder(std::move(binder)) {}

  const String& Name() const { return FName; }  // the name form streams give the handler
  // The method of instance, ready for SetMethodProp.
  TMethod Bind(TObject* instance) const;

private:
  String FName;
  TBinder FBinder;
};

// What one class declares itself, in declaration order (built by
// QK_IMPLEMENT_CLASS from the declarations of published.h).
struct TPublishedDecls {
  std::vector<std::unique_ptr<TPropInfo>> Properties;  // its own, not the inherited ones
  std::vector<std::unique_ptr<TMethodInfo>> Methods;  // the handlers form streams may name
};

// Properties in declaration order; the descriptors are the classes' own.
using TPropList = std::vector<const TPropInfo*>;

// Look-ups. Names compare case-insensitively for A to Z; nullptr when absent.
const TPropInfo* GetPropInfo(TClass cls, StringView name);
const TPropInfo* GetPropInfo(const TObject* instance, StringView name);
// As above, and only when the property's kind is among kinds.
const TPropInfo* GetPropInfo(TClass cls, StringView name, TTypeKinds kinds);
// The class's published properties of the given kinds, in declaration order
// (inherited first).
TPropList GetPropList(TClass cls, TTypeKinds kinds = tkAny);
TPropList GetPropList(const TObject* instance, TTypeKinds kinds = tkAny);
inline TPropList GetPropInfos(TClass cls) { return GetPropList(cls, tkAny); }

// The class has a published property of that name.
bool IsPublishedProp(const TObject* instance, StringView name);
bool IsPublishedProp(TClass cls, StringView name);
// Raise "Property %s does not exist" for an unknown name.
TTypeKind PropType(const TObject* instance, StringView name);
TTypeKind PropType(TClass cls, StringView name);
bool PropIsType(const TObject* instance, StringView name, TTypeKind kind);
bool PropIsType(TClass cls, StringView name, TTypeKind kind);
// The property's stored rule on instance (TPropInfo::IsStored).
bool IsStoredProp(const TObject* instance, const TPropInfo* prop);
bool IsStoredProp(const TObject* instance, StringView name);

// Typed access. Each takes the property or its name ("Property %s does not
// exist" for an unknown name).
//
// Ordinals: integers, characters, enumerations, Booleans (0 and 1), sets
// (bit n for member n) and objects (the pointer's value).
std::int64_t GetOrdProp(const TObject* instance, const TPropInfo* prop);
std::int64_t GetOrdProp(const TObject* instance, StringView name);
void SetOrdProp(TObject* instance, const TPropInfo* prop, std::int64_t value);
void SetOrdProp(TObject* instance, StringView name, std::int64_t value);

// Enumerations (and Booleans) by value name.
String GetEnumProp(const TObject* instance, const TPropInfo* prop);
String GetEnumProp(const TObject* instance, StringView name);
void SetEnumProp(TObject* instance, const TPropInfo* prop, StringView value);
void SetEnumProp(TObject* instance, StringView name, StringView value);

// Sets by member names joined by ","; setting accepts brackets and blanks.
String GetSetProp(const TObject* instance, const TPropInfo* prop, bool brackets = false);
String GetSetProp(const TObject* instance, StringView name, bool brackets = false);
void SetSetProp(TObject* instance, const TPropInfo* prop, StringView value);
void SetSetProp(TObject* instance, StringView name, StringView value);

// The four string kinds; the wide variants are the same on UTF-16 strings.
String GetStrProp(const TObject* instance, const TPropInfo* prop);
String GetStrProp(const TObject* instance, StringView name);
void SetStrProp(TObject* instance, const TPropInfo* prop, const String& value);
void SetStrProp(TObject* instance, StringView name, const String& value);
String GetWideStrProp(const TObject* instance, const TPropInfo* prop);
String GetWideStrProp(const TObject* instance, StringView name);
// GetStrProp(instance, prop) == value, without a copy where the property can.
bool StrPropEquals(const TObject* instance, const TPropInfo* prop, StringView value);
// SetStrProp unless StrPropEquals; for a property that can be read and written.
void SetStrPropIfOther(TObject* instance, const TPropInfo* prop, const String& value);
void SetWideStrProp(TObject* instance, const TPropInfo* prop, const String& value);
void SetWideStrProp(TObject* instance, StringView name, const String& value);

// Floating-point properties.
double GetFloatProp(const TObject* instance, const TPropInfo* prop);
double GetFloatProp(const TObject* instance, StringView name);
void SetFloatProp(TObject* instance, const TPropInfo* prop, double value);
void SetFloatProp(TObject* instance, StringView name, double value);

// tkInt64 properties (GetOrdProp reads the narrower integers).
std::int64_t GetInt64Prop(const TObject* instance, const TPropInfo* prop);
std::int64_t GetInt64Prop(const TObject* instance, StringView name);
void SetInt64Prop(TObject* instance, const TPropInfo* prop, std::int64_t value);
void SetInt64Prop(TObject* instance, StringView name, std::int64_t value);

// Object-valued properties. With minClass, a value that is not of that
// class reads as nullptr. Setting checks the value against the property's
// class ("Invalid property value").
TObject* GetObjectProp(const TObject* instance, const TPropInfo* prop, TClass minClass = nullptr);
TObject* GetObjectProp(const TObject* instance, StringView name, TClass minClass = nullptr);
void SetObjectProp(TObject* instance, const TPropInfo* prop, TObject* value);
void SetObjectProp(TObject* instance, StringView name, TObject* value);
// The class of a tkClass property's values; "Invalid property type" for another kind.
TClass GetObjectPropClass(const TPropInfo* prop);

// Events. Setting a handler of another signature raises "Invalid property value".
TMethod GetMethodProp(const TObject* instance, const TPropInfo* prop);
TMethod GetMethodProp(const TObject* instance, StringView name);
void SetMethodProp(TObject* instance, const TPropInfo* prop, const TMethod& value);
void SetMethodProp(TObject* instance, StringView name, const TMethod& value);

}  // namespace qk
