// Writing the binary form format (formformat.h): values one by one, and a
// root component with the components nested in it.
//
// A component is written as its prefix (when it has flags), class name and
// name, its published properties whose value differs from the stream
// default (ordinals with a default, empty strings, zero reals, unassigned
// events and nil references are left out) and whose stored rule allows it,
// the extra data it declares in DefineProperties, then its children: what
// TComponent::GetChildren gives, and for the root also every component it
// owns that has no parent component (HasParent), in Components order. Object properties are written as their own
// properties under a dotted name ("Font.Name"), string lists as
// "Lines.Strings", collections as a collection value, references to other
// components by name ("Button1", "frmMain.Button1" in another root, "Owner"
// for the root itself), events by the name of the root's published method.
// Values take the smallest tag that holds them, so writing the same
// component twice gives the same bytes.
//
// Written against an ancestor (an instance of the form it inherits from),
// a component writes only what differs from the ancestor's component of
// the same name: properties whose value differs (whatever their default),
// extra data that says so (Ancestor()), a collection only when it differs
// as a whole; components that exist in the ancestor carry the inherited
// flag, and those in which nothing differs are left out.
#pragma once

#include "platform/core/component.h"
#include "platform/core/filer.h"
#include "platform/core/rtti.h"
#include "platform/streams/float80.h"
#include "platform/streams/formformat.h"
#include "platform/streams/stream.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qk {

class TCollection;

// What form resources are written with; tools and tests write streams with it directly.
class TWriter : public TFiler {
public:
  // Appends to the stream at its position; the stream must outlive the writer.
  explicit TWriter(TStream& stream);
  ~TWriter() override;

  // --- Components ---

  // The signature, then root and what it nests.
  void WriteRootComponent(TComponent* root);
  // The same against ancestor, an instance of the form root inherits from;
  // reading the ancestor's stream and then this one gives root again.
  void WriteDescendent(TComponent* root, TComponent* ancestor);
  // The stream's root; references and events are named relative to it.
  TComponent* Root() const { return FRoot; }

  // --- TFiler ---
  void DefineProperty(const String& name, TReaderProc readData, TWriterProc writeData,
                      bool hasData) override;
  void DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc writeData,
                            bool hasData) override;
  // The object in the ancestor form that the one being written corresponds to.
  TPersistent* Ancestor() const override { return FAncestor; }

  // --- Values ---

  void WriteValue(TValueType type);  // a tag alone
  void WriteListBegin() { WriteValue(vaList); }  // the values up to WriteListEnd form a list
  void WriteListEnd() { WriteValue(vaNull); }
  void WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }  // a tag without data
  // The smallest of vaInt8, vaInt16, vaInt32 and vaInt64 that holds value.
  void WriteInteger(std::int64_t value);
  // vaString (up to 255 characters) or vaLString when every character is
  // 7-bit ASCII, vaUTF8String otherwise.
  void WriteString(StringView value);
  // vaIdent; the names False, True, nil and Null (any case) as their own tags.
  void WriteIdent(StringView ident);
  void WriteFloat(double value) { WriteExtended(DoubleToExtended(value)); }
  void WriteExtended(const TExtended80& value);
  void WriteSingle(float value);
  void WriteDouble(double value);
  void WriteDate(double value);
  void WriteCurrency(std::int64_t scaled);
  // Member names, each a short string, then an empty one.
  void WriteSet(const std::vector<String>& members);
  void WriteBinary(std::string_view bytes) { WriteBytesValue(vaBinary, bytes); }
  // A tag with stored bytes: vaString and vaIdent (up to 255 bytes),
  // vaLString, vaUTF8String and vaBinary, vaWString (UTF-16LE bytes).
  void WriteBytesValue(TValueType type, std::string_view bytes);

  // --- Structure ---

  void WriteSignature();  // "TPF0", which opens every binary form
  // Nothing without flags; childPos is written with ffChildPos.
  void WritePrefix(TFilerFlags flags, std::int64_t childPos);
  // A short string: the UTF-8 bytes after their length; EWriteError beyond 255 bytes.
  void WriteStr(StringView value);
  void WriteStrBytes(std::string_view bytes);

private:
  void Write(const void* buffer, std::int64_t count);
  void WriteLittleEndian(std::uint64_t value, int bytes);
  void WriteComponent(TComponent* component, TComponent* ancestor, int depth);
  void WriteComponentBody(TComponent* component, TComponent* ancestor, int depth);
  std::vector<TComponent*> ChildrenOf(TComponent* component) const;
  TComponent* AncestorComponent(TComponent* component) const;
  void WriteProperties(TPersistent* instance, TPersistent* ancestor, const String& path, int depth);
  void WriteProperty(TPersistent* instance, TPersistent* ancestor, const TPropInfo* prop, const String& path,
                     int depth);
  void WriteOrdinalProperty(TPersistent* instance, TPersistent* ancestor, const TPropInfo* prop,
                            const String& name);
  void WriteObjectProperty(TPersistent* instance, TPersistent* ancestor, const TPropInfo* prop,
                           const String& path, int depth);
  void WriteCollection(TCollection* collection, int depth);
  static std::string CollectionBytes(TCollection* collection, TComponent* root, int depth);
  static String ReferenceName(TComponent* component, const TComponent* root);

  TStream& FStream;
  std::int64_t FWritten = 0;
  TComponent* FRoot = nullptr;
  TComponent* FRootAncestor = nullptr;
  TPersistent* FAncestor = nullptr;
  // The dotted path DefineProperties names are written under.
  String FPropPath;
};

}  // namespace qk
