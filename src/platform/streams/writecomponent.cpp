// TWriter: components, their properties and their extra data.
#include "platform/core/collection.h"
#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/propertytext.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/streams/streamedproperties_p.h"
#include "platform/streams/writer.h"

#include <algorithm>

namespace qk {

namespace {

// Removes a state when the scope ends, also by an exception.
class TStateScope {
public:
  TStateScope(TComponent* component, TComponentStateItem state) : FComponent(component), FState(state) {
    FComponent->IncludeComponentState({FState});
  }
  ~TStateScope() { FComponent->ExcludeComponentState({FState}); }
  TStateScope(const TStateScope&) = delete;
  TStateScope& operator=(const TStateScope&) = delete;

private:
  TComponent* FComponent;
  TComponentStateItem FState;
};

}  // namespace

void TWriter::WriteRootComponent(TComponent* root) {
  FRoot = root;
  WriteSignature();
  WriteComponent(root, 0);
}

void TWriter::WriteComponent(TComponent* component, int depth) {
  if (depth > MaxFormNesting)
    throw EWriteError(u"Components nested too deeply at " + component->Name());
  TStateScope writing(component, csWriting);
  TFilerFlags flags;
  if (component->ComponentState().Contains(csInline)) flags.Include(ffInline);
  WritePrefix(flags, 0);
  if (StringToUtf8(component->ClassName()).size() > MaxClassNameLength)
    throw EWriteError(u"Class name too long for the stream: " + component->ClassName());
  WriteStr(component->ClassName());
  WriteStr(component->Name());
  WriteProperties(component, String(), depth);
  WriteListEnd();
  for (TComponent* child : ChildrenOf(component)) WriteComponent(child, depth + 1);
  WriteListEnd();
}

// What GetChildren gives; for the root also every component it owns that has
// no parent component and that GetChildren did not give, in Components order.
std::vector<TComponent*> TWriter::ChildrenOf(TComponent* component) const {
  std::vector<TComponent*> children;
  component->GetChildren([&children](TComponent* child) { children.push_back(child); }, FRoot);
  if (component != FRoot) return children;
  for (int i = 0; i < component->ComponentCount(); ++i) {
    TComponent* owned = component->Components(i);
    if (!owned->HasParent() && std::find(children.begin(), children.end(), owned) == children.end())
      children.push_back(owned);
  }
  return children;
}

void TWriter::WriteProperties(TPersistent* instance, const String& path, int depth) {
  if (depth > MaxFormNesting) throw EWriteError(u"Properties nested too deeply at " + path);
  for (const TPropInfo* prop : GetPropList(instance))
    if (prop->HasGetProc() && prop->IsStored(instance)) WriteProperty(instance, prop, path, depth);
  const String saved = FPropPath;
  FPropPath = path;
  DefineStreamedProperties(*this, instance);
  FPropPath = saved;
}

void TWriter::WriteProperty(TPersistent* instance, const TPropInfo* prop, const String& path, int depth) {
  const String name = path + prop->Name();
  if (prop->Kind() == tkClass) {
    WriteObjectProperty(instance, prop, path, depth);
    return;
  }
  // Other values are only worth writing when they can be read back.
  if (!prop->HasSetProc()) return;
  switch (prop->Kind()) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
      WriteOrdinalProperty(instance, prop, name);
      break;
    case tkInt64: {
      const std::int64_t value = GetInt64Prop(instance, prop);
      if (prop->HasDefault() && value == prop->Default()) return;
      WriteStr(name);
      WriteInteger(value);
      break;
    }
    case tkFloat: {
      const double value = GetFloatProp(instance, prop);
      if (value == 0) return;
      WriteStr(name);
      if (prop->TypeName() == u"Single")
        WriteSingle(static_cast<float>(value));
      else
        WriteFloat(value);
      break;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: {
      const String value = GetStrProp(instance, prop);
      if (value.empty()) return;
      WriteStr(name);
      WriteString(value);
      break;
    }
    case tkMethod: {
      // Only handlers that are published methods of the root have a name
      // that reads back.
      const TMethod method = GetMethodProp(instance, prop);
      if (!method.Assigned() || method.Name.empty() || method.Data != FRoot) return;
      WriteStr(name);
      WriteIdent(method.Name);
      break;
    }
    default:
      break;
  }
}

void TWriter::WriteOrdinalProperty(TPersistent* instance, const TPropInfo* prop, const String& name) {
  const std::int64_t value = GetOrdProp(instance, prop);
  if (prop->HasDefault() && value == prop->Default()) return;
  const TTypeInfo* type = prop->PropType();
  WriteStr(name);
  switch (prop->Kind()) {
    case tkInteger: {
      String ident;
      if (IntToIdent(type, value, ident))
        WriteIdent(ident);
      else
        WriteInteger(value);
      break;
    }
    case tkChar:
    case tkWChar:
      WriteString(OrdinalToText(type, value));
      break;
    case tkEnumeration: {
      const String ident = OrdinalToText(type, value);
      if (ident.empty())
        throw EWriteError(u"Error writing " + name + u": " + InvalidPropertyValueText());
      WriteIdent(ident);
      break;
    }
    default:  // tkSet
      WriteSet(SetMemberNames(type, static_cast<std::uint64_t>(value)));
      break;
  }
}

void TWriter::WriteObjectProperty(TPersistent* instance, const TPropInfo* prop, const String& path,
                                  int depth) {
  TObject* value = GetObjectProp(instance, prop);
  if (!value) return;
  const String name = path + prop->Name();
  if (auto component = As<TComponent>(value)) {
    const String reference = ReferenceName(component);
    if (!prop->HasSetProc() || reference.empty()) return;
    WriteStr(name);
    WriteIdent(reference);
  } else if (auto collection = As<TCollection>(value)) {
    WriteStr(name);
    WriteCollection(collection, depth);
  } else if (auto persistent = As<TPersistent>(value)) {
    WriteProperties(persistent, name + u".", depth + 1);
  }
}

// Each item's properties in a list, the item's own names undotted.
void TWriter::WriteCollection(TCollection* collection, int depth) {
  WriteValue(vaCollection);
  for (int i = 0; i < collection->Count(); ++i) {
    WriteListBegin();
    WriteProperties(collection->Items(i), String(), depth + 1);
    WriteListEnd();
  }
  WriteListEnd();
}

// Components of the root by name, another root's as "Root.Name", the root
// itself as "Owner".
String TWriter::ReferenceName(TComponent* component) const {
  TComponent* owner = component->Owner();
  if (owner == FRoot) return component->Name();
  if (component == FRoot) return u"Owner";
  if (component->Name().empty()) return String();
  if (owner && !owner->Name().empty()) return owner->Name() + u"." + component->Name();
  return component->Name() + u".Owner";
}

void TWriter::DefineProperty(const String& name, TReaderProc readData, TWriterProc writeData,
                             bool hasData) {
  if (!hasData || !writeData) return;
  WriteStr(FPropPath + name);
  const std::int64_t before = FWritten;
  writeData(*this);
  if (FWritten == before) throw EWriteError(u"Error writing " + FPropPath + name + u": no value written");
}

void TWriter::DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc writeData,
                                   bool hasData) {
  if (!hasData || !writeData) return;
  TMemoryStream block;
  writeData(block);
  WriteStr(FPropPath + name);
  WriteBinary(block.Bytes());
}

}  // namespace qk
