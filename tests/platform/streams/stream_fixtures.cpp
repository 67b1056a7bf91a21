/*
 * Implements the sample components that the streaming tests write and read, together with helpers
 * for registering them and for handling their bytes. The tables near the top tie published names
 * to members and give the defaults, and DefineProperties adds two values that have no published
 * property. Loaded and the Caption setter record what they see during reading, so that tests can
 * check the order of events. Links between components are kept valid through free notifications.
 */
#include "stream_fixtures.h"

#include "platform/core/classregistry.h"
#include "platform/core/filer.h"
#include "platform/core/published.h"
#include "platform/streams/componentstreams.h"
#include "platform/streams/reader.h"
#include "platform/streams/writer.h"

#include <cctype>

namespace qk::test {

// Names under which colors are streamed; a value without an entry, such as 100000, goes out as a
// number. The cast is needed because FF000005 hex is above the signed 32-bit maximum and stands
// for -16777211.
static const TIdentMapEntry TestColorIdents[] = {{0, u"tcBlack"}, {0xFF, u"tcRed"},
                                                 {static_cast<std::int32_t>(0xFF000005u), u"tcWindow"}};
QK_IMPLEMENT_INTEGER_TYPE(TTestColor, TestColorIdents)

QK_IMPLEMENT_CLASS(TTestPen,
                   Prop(u"Color", &TTestPen::Color).Default(tcBlack),
                   Prop(u"Width", &TTestPen::Width).Default(1),
                   Prop(u"Style", &TTestPen::Style).Default(tsCircle))

QK_IMPLEMENT_CLASS(TStreamed,
                   Prop(u"Caption", &TStreamed::GetCaption, &TStreamed::SetCaption),
                   Prop(u"Count", &TStreamed::Count).Default(0),
                   Prop(u"Ratio", &TStreamed::Ratio),
                   Prop(u"Scale", &TStreamed::Scale),
                   Prop(u"Big", &TStreamed::Big).Default(0),
                   Prop(u"Letter", &TStreamed::Letter).Default(u'a'),
                   Prop(u"Ansi", &TStreamed::Ansi).Default('b'),
                   Prop(u"Shape", &TStreamed::Shape).Default(tsCircle),
                   Prop(u"Options", &TStreamed::Options).Default({}),
                   Prop(u"Visible", &TStreamed::Visible).Default(true),
                   Prop(u"Color", &TStreamed::Color).Default(tcBlack),
                   Prop(u"Wide", &TStreamed::Wide).As<tkWString>(),
                   Prop(u"Short", &TStreamed::Short).As<tkString>(),
                   Prop(u"Pen", &TStreamed::Pen, &TStreamed::SetPen),
                   Prop(u"Lines", &TStreamed::Lines, &TStreamed::SetLines),
                   Prop(u"Link", &TStreamed::Link, &TStreamed::SetLink),
                   Prop(u"OnClick", &TStreamed::OnClick))

QK_IMPLEMENT_CLASS(TTestItem,
                   Prop(u"Caption", &TTestItem::Caption),
                   Prop(u"Value", &TTestItem::Value).Default(0),
                   Prop(u"Target", &TTestItem::Target))

QK_IMPLEMENT_CLASS(TStreamedForm,
                   Prop(u"Font", &TStreamedForm::Font, &TStreamedForm::SetFont),
                   Prop(u"Items", &TStreamedForm::Items, nullptr),
                   Method(u"ButtonClick", &TStreamedForm::ButtonClick),
                   Method(u"OtherClick", &TStreamedForm::OtherClick))

void TTestPen::Assign(const TPersistent* source) {
  // As gives null for a source of another class, which then goes to the inherited method.
  if (auto pen = As<TTestPen>(source)) {
    Color = pen->Color;
    Width = pen->Width;
    Style = pen->Style;
    return;
  }
  inherited::Assign(source);
}

TStreamed::TStreamed(TComponent* owner) : TComponent(owner) {}

// Withdraws the notification request, so the linked component does not keep a pointer to a
// destroyed object.
TStreamed::~TStreamed() { SetLink(nullptr); }

void TStreamed::SetCaption(const String& value) {
  Caption = value;
  // The snapshot is taken only during reading, so a Caption set directly by a test leaves it
  // alone.
  if (ComponentState().Contains(csReading)) StateWhileReading = ComponentState();
}

void TStreamed::SetLink(TStreamed* value) {
  if (value == FLink) return;
  // The old target must be released before FLink changes, as it can no longer be reached
  // afterwards. Either side may be null.
  if (FLink) FLink->RemoveFreeNotification(this);
  FLink = value;
  if (FLink) FLink->FreeNotification(this);
}

void TStreamed::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // Without this, FLink would dangle once the linked component is destroyed.
  if (operation == opRemove && component == FLink) FLink = nullptr;
}

void TStreamed::DefineProperties(TFiler& filer) {
  inherited::DefineProperties(filer);
  filer.DefineBinaryProperty(
      u"Data",
      [this](TStream& stream) {
        // ReadBuffer fills existing memory, so Data gets its full size first. The last argument,
        // !Data.empty(), governs writing only.
        Data.assign(static_cast<std::size_t>(stream.Size()), '\0');
        stream.ReadBuffer(Data.data(), stream.Size());
      },
      [this](TStream& stream) { stream.WriteBuffer(Data.data(), static_cast<std::int64_t>(Data.size())); },
      !Data.empty());
  // Marked is also the condition for writing, so false leaves no trace in the stream, and reading
  // such a stream does not touch the field.
  filer.DefineProperty(
      u"Marked", [this](TReader& reader) { Marked = reader.ReadBoolean(); },
      [this](TWriter& writer) { writer.WriteBoolean(Marked); }, Marked);
}

std::vector<String>& TStreamed::LoadedLog() {
  // One log serves the whole process, so entries from earlier tests remain until someone clears
  // it.
  static std::vector<String> log;
  return log;
}

void TStreamed::Loaded() {
  inherited::Loaded();
  // The suffix shows whether the reference was already resolved when Loaded ran.
  LoadedLog().push_back(Name() + (FLink ? u"+link" : u""));
}

void RegisterStreamedClasses() {
  RegisterClasses({TStreamed::StaticClass(), TStreamedForm::StaticClass()});
}

std::string BinaryOf(TComponent* component) {
  TMemoryStream stream;
  WriteComponentToStream(stream, component);
  return std::string(stream.Bytes());
}

std::string FromHex(std::string_view hex) {
  std::string bytes;
  // A high of -1 means that no first digit is waiting. For "4A" the 4 is kept, then 4 * 16 + 10
  // gives the byte 74. Input must be hex digits and blanks, and an unpaired last digit adds no
  // byte.
  int high = -1;
  for (char c : hex) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
    if (high < 0) {
      high = value;
    } else {
      bytes += static_cast<char>(high * 16 + value);
      high = -1;
    }
  }
  return bytes;
}

}  // namespace qk::test
