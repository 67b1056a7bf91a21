/*
 * Moves a component and what it nests between memory, a stream and text. The writer and reader
 * work only on the binary form, so the text functions go through a memory stream of binary and
 * convert it on the way, sharing the two stream functions.
 */
#include "platform/streams/componentstreams.h"

#include "platform/core/utf.h"
#include "platform/streams/formformat.h"
#include "platform/streams/reader.h"
#include "platform/streams/textform.h"
#include "platform/streams/writer.h"

namespace qk {

void WriteComponentToStream(TStream& stream, TComponent* component) {
  TWriter writer(stream);
  writer.WriteRootComponent(component);
}

TComponent* ReadComponentFromStream(TStream& stream, TComponent* instance, TComponent* owner) {
  TReader reader(stream);
  return reader.ReadRootComponent(instance, owner);
}

String WriteComponentToText(TComponent* component) {
  TMemoryStream binary, text;
  WriteComponentToStream(binary, component);
  binary.SetPosition(0);
  ObjectBinaryToText(binary, text);
  return Utf8ToString(text.Bytes());
}

TComponent* ReadComponentFromText(StringView text, TComponent* instance, TComponent* owner) {
  TBytesStream input(StringToUtf8(text));
  TMemoryStream binary;
  ObjectTextToBinary(input, binary);
  // The conversion leaves the position behind the bytes it wrote, while the reader starts at the
  // current position.
  binary.SetPosition(0);
  return ReadComponentFromStream(binary, instance, owner);
}

std::size_t FindFormSignature(std::string_view bytes, std::size_t from) {
  return from > bytes.size() ? std::string_view::npos : bytes.find(FormSignature, from);
}

}  // namespace qk
