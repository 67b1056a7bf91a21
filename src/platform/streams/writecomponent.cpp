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

// A handler's name when it is a published method of root, which reads back.
String HandlerName(const TMethod& method, const TComponent* root) {
  return method.Assigned() && method.Data == root ? method.Name : String();
}

}  // namespace

void TWriter::WriteRootComponent(TComponent* root) { WriteDescendent(root, nullptr); }

void TWriter::WriteDescendent(TComponent* root, TComponent* ancestor) {
  FRoot = root;
  FRootAncestor = ancestor;
  WriteSignature();
  WriteComponent(root, ancestor, 0);
}

void TWriter::WriteComponent(TComponent* component, TComponent* ancestor, int depth) {
  if (depth > MaxFormNesting)
    throw EWriteError(u"Components nested too deeply at " + component->Name());
  TStateScope writing(component, csWriting);
  if (StringToUtf8(component->ClassName()).size() > MaxClassNameLength)
    throw EWriteError(u"Class name too long for the stream: " + component->ClassName());
  TFilerFlags flags;
  if (component->ComponentState().Contains(csInline)) flags.Include(ffInline);
  if (!ancestor) {
    WritePrefix(flags, 0);
    WriteStr(component->ClassName());
    WriteStr(component->Name());
    WriteComponentBody(component, nullptr, depth);
    return;
  }
  // Written aside first: an inherited component in which nothing differs
  // (two end markers) is left out.
  TMemoryStream body;
  TWriter inner(body);
  inner.FRoot = FRoot;
  inner.FRootAncestor = FRootAncestor;
  inner.WriteComponentBody(component, ancestor, depth);
  if (component != FRoot && body.Size() == 2) return;
  flags.Include(ffInherited);
  WritePrefix(flags, 0);
  WriteStr(component->ClassName());
  WriteStr(component->Name());
  Write(body.Bytes().data(), body.Size());
}

void TWriter::WriteComponentBody(TComponent* component, TComponent* ancestor, int depth) {
  WriteProperties(component, ancestor, String(), depth);
  WriteListEnd();
  for (TComponent* child : ChildrenOf(component)) WriteComponent(child, AncestorComponent(child), depth + 1);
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

// The ancestor form's component of the same name and class, which reading
// finds again by name.
TComponent* TWriter::AncestorComponent(TComponent* component) const {
  if (!FRootAncestor || component->Name().empty()) return nullptr;
  TComponent* found = FRootAncestor->FindComponent(component->Name());
  return found && found->ClassType() == component->ClassType() ? found : nullptr;
}

void TWriter::WriteProperties(TPersistent* instance, TPersistent* ancestor, const String& path, int depth) {
  if (depth > MaxFormNesting) throw EWriteError(u"Properties nested too deeply at " + path);
  for (const TPropInfo* prop : GetPropList(instance)) {
    if (!prop->HasGetProc() || !prop->IsStored(instance)) continue;
    // The root's ancestor is of a parent class, which may lack the property.
    const bool shared = ancestor && GetPropInfo(ancestor, prop->Name()) == prop;
    WriteProperty(instance, shared ? ancestor : nullptr, prop, path, depth);
  }
  const String savedPath = FPropPath;
  TPersistent* savedAncestor = FAncestor;
  FPropPath = path;
  FAncestor = ancestor;
  DefineStreamedProperties(*this, instance);
  FPropPath = savedPath;
  FAncestor = savedAncestor;
}

// Without an ancestor a value is left out when it equals the stream
// default; with one, when it equals the ancestor's.
void TWriter::WriteProperty(TPersistent* instance, TPersistent* ancestor, const TPropInfo* prop,
                            const String& path, int depth) {
  const String name = path + prop->Name();
  if (prop->Kind() == tkClass) {
    WriteObjectProperty(instance, ancestor, prop, path, depth);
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
      WriteOrdinalProperty(instance, ancestor, prop, name);
      break;
    case tkInt64: {
      const std::int64_t value = GetInt64Prop(instance, prop);
      if (ancestor ? value == GetInt64Prop(ancestor, prop) : prop->HasDefault() && value == prop->Default())
        return;
      WriteStr(name);
      WriteInteger(value);
      break;
    }
    case tkFloat: {
      const double value = GetFloatProp(instance, prop);
      if (value == (ancestor ? GetFloatProp(ancestor, prop) : 0.0)) return;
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
      if (value == (ancestor ? GetStrProp(ancestor, prop) : String())) return;
      WriteStr(name);
      WriteString(value);
      break;
    }
    case tkMethod: {
      const String handler = HandlerName(GetMethodProp(instance, prop), FRoot);
      if (handler == (ancestor ? HandlerName(GetMethodProp(ancestor, prop), FRootAncestor) : String())) return;
      WriteStr(name);
      if (handler.empty())
        WriteValue(vaNil);  // the ancestor's handler is dropped
      else
        WriteIdent(handler);
      break;
    }
    default:
      break;
  }
}

void TWriter::WriteOrdinalProperty(TPersistent* instance, TPersistent* ancestor, const TPropInfo* prop,
                                   const String& name) {
  const std::int64_t value = GetOrdProp(instance, prop);
  if (ancestor ? value == GetOrdProp(ancestor, prop) : prop->HasDefault() && value == prop->Default()) return;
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

void TWriter::WriteObjectProperty(TPersistent* instance, TPersistent* ancestor, const TPropInfo* prop,
                                  const String& path, int depth) {
  TObject* value = GetObjectProp(instance, prop);
  TObject* inherited = ancestor ? GetObjectProp(ancestor, prop) : nullptr;
  const String name = path + prop->Name();
  if (!value) {
    // A reference the ancestor sets and this form clears.
    if (As<TComponent>(inherited) && prop->HasSetProc()) {
      WriteStr(name);
      WriteValue(vaNil);
    }
    return;
  }
  if (auto component = As<TComponent>(value)) {
    const String reference = ReferenceName(component, FRoot);
    if (!prop->HasSetProc() || reference.empty()) return;
    if (auto inheritedComponent = As<TComponent>(inherited);
        inheritedComponent && ReferenceName(inheritedComponent, FRootAncestor) == reference)
      return;
    WriteStr(name);
    WriteIdent(reference);
  } else if (auto collection = As<TCollection>(value)) {
    // Reading replaces a collection whole, so it is written whole or not at all.
    if (auto inheritedCollection = As<TCollection>(inherited);
        inheritedCollection && CollectionBytes(collection, FRoot, depth) ==
                                   CollectionBytes(inheritedCollection, FRootAncestor, depth))
      return;
    WriteStr(name);
    WriteCollection(collection, depth);
  } else if (auto persistent = As<TPersistent>(value)) {
    WriteProperties(persistent, As<TPersistent>(inherited), name + u".", depth + 1);
  }
}

// Each item's properties in a list, the item's own names undotted.
void TWriter::WriteCollection(TCollection* collection, int depth) {
  WriteValue(vaCollection);
  for (int i = 0; i < collection->Count(); ++i) {
    WriteListBegin();
    WriteProperties(collection->Items(i), nullptr, String(), depth + 1);
    WriteListEnd();
  }
  WriteListEnd();
}

// A collection as written with references named from root, for comparing.
std::string TWriter::CollectionBytes(TCollection* collection, TComponent* root, int depth) {
  TMemoryStream bytes;
  TWriter writer(bytes);
  writer.FRoot = root;
  writer.WriteCollection(collection, depth);
  return std::string(bytes.Bytes());
}

// Components of the root by name, another root's as "Root.Name", the root
// itself as "Owner".
String TWriter::ReferenceName(TComponent* component, const TComponent* root) {
  TComponent* owner = component->Owner();
  if (owner == root) return component->Name();
  if (component == root) return u"Owner";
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
