// Reading the binary form format (formformat.h): the values of a stream
// one by one, and whole components with the components they own.
//
// Reading a component applies its published properties in stream order
// while it is in the loading and reading states, hands declared extra data
// (DefineProperties) to its readers, creates the components nested in it by
// registered class name, resolves references to components by name once
// the whole stream is read (in the stream's root, or in another root found
// through FindGlobalComponent), and then calls Loaded on every component in
// reading order. When reading fails, the components created for the stream
// are freed and the states are cleared again.
//
// Every length in the stream is checked against the bytes that remain
// before anything is allocated for it; a truncated or malformed stream
// raises EReadError with the offset where it went wrong.
#pragma once

#include "platform/core/component.h"
#include "platform/core/filer.h"
#include "platform/core/rtti.h"
#include "platform/streams/float80.h"
#include "platform/streams/formformat.h"
#include "platform/streams/stream.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qk {

class TCollection;

// Finds another root (a form) by name for references such as
// "frmMain.qkLangDispatcher1"; forms register one for their screen's list.
using TFindGlobalComponent = TComponent* (*)(StringView name);
void RegisterFindGlobalComponent(TFindGlobalComponent finder);  // again: nothing
void UnregisterFindGlobalComponent(TFindGlobalComponent finder);
// The first registered finder's answer; nullptr when none knows the name.
TComponent* FindGlobalComponent(StringView name);

// What a form's resource is read with (TCustomForm::AfterConstruction does
// it for a program); tools and tests read streams with it directly.
class TReader : public TFiler {
public:
  // Reads from the stream's current position up to its end. The stream must
  // outlive the reader; the reader leaves it just after what it read.
  explicit TReader(TStream& stream);
  ~TReader() override;

  // --- Components ---

  // Reads a whole stream: the signature, then the root component. Into root
  // when given (its class is not checked, so that a form can read its
  // ancestors' streams); otherwise into a new component of the registered
  // class the stream names, owned by owner. Returns the root.
  TComponent* ReadRootComponent(TComponent* root, TComponent* owner = nullptr);
  // Reads several streams into one root, in order (an ancestor form's
  // stream, then its descendants'): references are resolved and Loaded is
  // called once, after the last. On failure nothing read stays created.
  static void ReadInheritedRoot(TComponent* root, const std::vector<TStream*>& streams);

  // Told about an error in a property or a nested component (with the
  // message it would raise); setting handled skips that value or component
  // and reading goes on. Unset, the error is raised.
  std::function<void(TReader& reader, const String& message, bool& handled)> OnError;

  // --- TFiler ---
  void DefineProperty(const String& name, TReaderProc readData, TWriterProc writeData,
                      bool hasData) override;
  void DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc writeData,
                            bool hasData) override;

  // --- Values ---

  // The next value's tag, without reading it.
  TValueType NextValue();
  TValueType ReadValue();  // the next value's tag
  // Reads a tag and raises EReadError "Invalid property value" unless it is expected.
  void CheckValue(TValueType expected);
  // True when the next tag is vaNull (the end of a list), which stays unread.
  bool EndOfList();
  void ReadListBegin() { CheckValue(vaList); }  // a list's opening tag
  void ReadListEnd() { CheckValue(vaNull); }    // a list's closing tag

  // Typed values; each accepts every tag of its kind and raises EReadError
  // "Invalid property value" for any other.
  bool ReadBoolean();
  std::int32_t ReadInteger();  // any integer tag whose value fits 32 bits
  std::int64_t ReadInt64();    // any integer tag
  String ReadString();         // any string tag
  String ReadIdent();          // vaIdent; vaFalse, vaTrue, vaNil, vaNull give their names
  double ReadFloat();          // any real tag, or an integer
  float ReadSingle();            // vaSingle as stored, other reals rounded
  std::int64_t ReadCurrency();  // scaled by 10 000; vaCurrency as stored
  // Skips one value of any kind, lists and collections included.
  void SkipValue();

  // Payloads of a tag already read, as stored; for converters that must keep
  // every byte.
  std::int64_t ReadIntegerPayload(TValueType type);    // vaInt8 to vaInt64
  TExtended80 ReadExtendedPayload();
  float ReadSinglePayload();
  double ReadDoublePayload();                           // vaDouble, vaDate
  std::int64_t ReadCurrencyPayload();
  // The stored bytes of vaString, vaLString, vaUTF8String, vaIdent and
  // vaBinary; of vaWString the UTF-16LE bytes.
  std::string ReadBytesPayload(TValueType type);
  // A string value's bytes decoded: vaString and vaLString in the ANSI code
  // page, vaUTF8String and vaIdent as UTF-8, vaWString as UTF-16LE.
  static String DecodeStringPayload(TValueType type, std::string_view bytes);

  // --- Structure ---

  // EReadError unless the next four bytes are the signature.
  void ReadSignature();
  // The prefix of a component, when there is one; childPos is set with ffChildPos.
  TFilerFlags ReadPrefix(std::int64_t& childPos);
  // A short string (names): a length byte and that many bytes of UTF-8.
  String ReadStr();
  std::string ReadStrBytes();

  // The absolute position in the stream.
  std::int64_t Position() const { return FPosition; }

private:
  struct TFixup {
    TObject* Instance;
    const TPropInfo* Prop;
    String Reference;
    String Context;  // "Button1.Action", for messages
  };

  void Read(void* buffer, std::int64_t count);
  std::uint8_t ReadByte();
  std::string ReadBytes(std::int64_t count);
  std::int64_t ReadLength(std::int64_t unitSize);
  void SeekTo(std::int64_t position);
  [[noreturn]] void Malformed(const String& what, std::int64_t position);
  void SkipValue(int depth);
  void SkipComponent(bool readHeader, int depth);

  TComponent* ReadRootPart(TComponent* root, TComponent* owner);
  void FinishRoot();
  void Abandon();
  void ReadComponent(int depth);
  void ReadComponentData(TComponent* component, int depth);
  void ReadProperty(TPersistent* instance, const String& context);
  void ReadPropertyPath(TPersistent* instance, const String& path, const String& context);
  void ReadPropValue(TPersistent* instance, const TPropInfo* prop, const String& context);
  void ReadObjectValue(TPersistent* instance, const TPropInfo* prop, const String& context);
  void ReadCollection(TCollection* collection, const String& context);
  void DropFixupsOf(const TCollection* collection);
  void DropFixupOf(const TObject* instance, const TPropInfo* prop);
  bool Handled(const String& message);
  void FixupReferences();
  TComponent* ResolveReference(StringView reference) const;
  bool WaitsForAnotherForm(StringView reference) const;
  void DeliverPendingBlocks(std::size_t from);
  void ClearLoadingStates();
  void FreeCreated();

  TStream& FStream;
  std::int64_t FPosition;
  std::int64_t FEnd;

  TComponent* FRoot = nullptr;
  TComponent* FOwner = nullptr;
  TComponent* FParent = nullptr;
  std::vector<TComponent*> FLoaded;   // in reading order
  std::vector<TComponent*> FCreated;  // made for this stream, in creation order
  std::vector<TFixup> FFixups;
  int FValueDepth = 0;

  // The name DefineProperty and DefineBinaryProperty look for, and whether
  // one of them took it.
  String FPropName;
  String FPropContext;  // "Component.Name", for messages
  bool FPropFound = false;

  // Binary data read but not yet handed to its object (see DefineBinaryProperty).
  struct TPendingBlock {
    TStreamProc Read;
    std::string Bytes;
    String Context;
  };
  std::vector<TPendingBlock> FPendingBlocks;
};

}  // namespace qk
