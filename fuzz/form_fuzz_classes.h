// Components the form-stream fuzz targets read into: a published property
// of every kind, a nested object, a string list, a reference, an event and
// extra data of both sorts. Included once by each fuzz target.
#pragma once

#include "platform/core/classregistry.h"
#include "platform/core/collection.h"
#include "platform/core/exceptions.h"
#include "platform/core/filer.h"
#include "platform/core/published.h"
#include "platform/core/stringlist.h"
#include "platform/streams/componentstreams.h"
#include "platform/streams/reader.h"
#include "platform/streams/writer.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace fuzz {

using namespace qk;

// Gives form-stream fuzz targets a component to read into and the check to run on it. The reading
// entry point tries the input twice, into an existing root and as a new component under an owner,
// and then writes and rereads the result until the bytes must stay the same. The class tables
// decide which members stream as properties, while the blob and the extra flag go through
// DefineProperties. The link between components is kept valid by free notifications.
QK_ENUM(TFuzzKind, fkNone, fkOne, fkTwo)
QK_SET_TYPE(TFuzzKinds, TFuzzKind)

class TFuzzPart : public TPersistent {
  QK_CLASS(TFuzzPart, TPersistent)
public:
  int Size = 0;
  String Label;
};

// Declared ahead because the collection item points to the component, which in turn builds its
// collection from the item's class.
class TFuzzComponent;

class TFuzzItem : public TCollectionItem {
  QK_CLASS(TFuzzItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  String Text;
  int Value = 0;
  TFuzzComponent* Target = nullptr;
};

class TFuzzComponent : public TComponent {
  QK_CLASS(TFuzzComponent, TComponent)
public:
  explicit TFuzzComponent(TComponent* owner) : TComponent(owner) {}
  // Takes this object off the linked component's notification list, so that the other one does not
  // later notify a destroyed object.
  ~TFuzzComponent() override { SetLink(nullptr); }

  TFuzzPart* Part() const { return FPart.get(); }
  TStrings* Lines() const { return FLines.get(); }
  TCollection* Items() const { return FItems.get(); }
  // Copies the lines into the list owned here; the caller keeps its own list.
  void SetLines(TStrings* value) { FLines->Assign(value); }
  TFuzzComponent* Link() const { return FLink; }
  // Leaves the old target before joining the new one, so at most one target holds a notification
  // for the link. Null just drops the link, and setting the same target again ends registered as
  // before.
  void SetLink(TFuzzComponent* value) {
    if (FLink) FLink->RemoveFreeNotification(this);
    FLink = value;
    if (FLink) FLink->FreeNotification(this);
  }
  // Does nothing when called; it is in the class table under its name so that a stream has a
  // method OnEvent can refer to.
  void Handle(TObject*) {}

  String Caption;
  int Number = 0;
  std::int64_t Big = 0;
  double Real = 0;
  float Small = 0;
  char16_t Letter = u'a';
  TFuzzKind Kind = fkNone;
  TFuzzKinds Kinds;
  bool Flag = false;
  TNotifyEvent OnEvent;
  // Raw bytes, zeros included, not text. Neither this nor Extra is in the class table; both are
  // streamed by DefineProperties.
  std::string Blob;
  bool Extra = false;

protected:
  // The last argument of each definition tells whether there is something to write: an empty Blob
  // and a false Extra are left out of the stream.
  void DefineProperties(TFiler& filer) override {
    inherited::DefineProperties(filer);
    filer.DefineBinaryProperty(
        u"Blob",
        [this](TStream& s) {
          // The string must have its full size before the read, because ReadBuffer writes straight
          // into its storage.
          Blob.assign(static_cast<std::size_t>(s.Size()), '\0');
          s.ReadBuffer(Blob.data(), s.Size());
        },
        [this](TStream& s) { s.WriteBuffer(Blob.data(), static_cast<std::int64_t>(Blob.size())); },
        !Blob.empty());
    filer.DefineProperty(
        u"Extra", [this](TReader& r) { Extra = r.ReadBoolean(); }, [this](TWriter& w) { w.WriteBoolean(Extra); },
        Extra);
  }
  // Clears the pointer directly when the linked component goes away. Without this, the next
  // SetLink, at the latest the one in the destructor, would call into a freed object.
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FLink) FLink = nullptr;
  }

private:
  std::unique_ptr<TFuzzPart> FPart = std::make_unique<TFuzzPart>();
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  std::unique_ptr<TOwnedCollection> FItems = std::make_unique<TOwnedCollection>(this, TFuzzItem::StaticClass());
  TFuzzComponent* FLink = nullptr;
};

// The defaults repeat the initial values of the fields, such as u'a' for Letter and fkNone for
// Kind; change both together. Part and Items have no setter, since those objects belong to the
// component and are filled in place.
QK_IMPLEMENT_CLASS(TFuzzPart, Prop(u"Size", &TFuzzPart::Size).Default(0), Prop(u"Label", &TFuzzPart::Label))
QK_IMPLEMENT_CLASS(TFuzzItem, Prop(u"Text", &TFuzzItem::Text), Prop(u"Value", &TFuzzItem::Value).Default(0),
                   Prop(u"Target", &TFuzzItem::Target))
QK_IMPLEMENT_CLASS(TFuzzComponent,
                   Prop(u"Caption", &TFuzzComponent::Caption),
                   Prop(u"Number", &TFuzzComponent::Number).Default(0),
                   Prop(u"Big", &TFuzzComponent::Big).Default(0),
                   Prop(u"Real", &TFuzzComponent::Real),
                   Prop(u"Small", &TFuzzComponent::Small),
                   Prop(u"Letter", &TFuzzComponent::Letter).Default(u'a'),
                   Prop(u"Kind", &TFuzzComponent::Kind).Default(fkNone),
                   Prop(u"Kinds", &TFuzzComponent::Kinds).Default({}),
                   Prop(u"Flag", &TFuzzComponent::Flag).Default(false),
                   Prop(u"Part", &TFuzzComponent::Part, nullptr),
                   Prop(u"Lines", &TFuzzComponent::Lines, &TFuzzComponent::SetLines),
                   Prop(u"Items", &TFuzzComponent::Items, nullptr),
                   Prop(u"Link", &TFuzzComponent::Link, &TFuzzComponent::SetLink),
                   Prop(u"OnEvent", &TFuzzComponent::OnEvent),
                   Method(u"Handle", &TFuzzComponent::Handle))

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// Returns a copy of the bytes, as the stream that holds them ends with this function.
inline std::string Write(TComponent* component) {
  TMemoryStream stream;
  WriteComponentToStream(stream, component);
  return std::string(stream.Bytes());
}

// Reads the binary stream into an existing root and as a new component;
// bad bytes must give a stream error and leave no component behind. What
// reads writes again and reads back; after one round (which drops what does
// not write, such as references to unnamed components) the bytes are stable.
inline void ReadAndRewrite(std::string_view binary) {
  // Reading without a root has to create the component from the class name in the stream, so the
  // class must be registered first.
  RegisterClass(TFuzzComponent::StaticClass());
  {
    TFuzzComponent existing(nullptr);
    TReadOnlyMemoryStream stream(binary);
    try {
      // Only stream errors are accepted here; any other exception leaves the function and ends the
      // fuzz run as a finding.
      ReadComponentFromStream(stream, &existing);
    } catch (const EStreamError&) {
      Check(existing.ComponentCount() == 0);
    }
  }
  // Owns the component created below and frees it on return. After a failed read its count shows
  // whether a half-read component was left behind.
  TComponent owner(nullptr);
  TComponent* created;
  try {
    TReadOnlyMemoryStream stream(binary);
    created = ReadComponentFromStream(stream, nullptr, &owner);
  } catch (const EStreamError&) {
    Check(owner.ComponentCount() == 0);
    return;
  }
  std::string bytes = Write(created);
  // The first round may still change the bytes, so its result only becomes the new reference; the
  // second round must reproduce that exactly. These reads have no handler: a stream the writer
  // itself made has to be readable.
  for (int round = 0; round < 2; ++round) {
    TComponent next(nullptr);
    TReadOnlyMemoryStream stream(bytes);
    const std::string again = Write(ReadComponentFromStream(stream, nullptr, &next));
    if (round == 1) Check(again == bytes);
    bytes = again;
  }
}

}  // namespace fuzz
