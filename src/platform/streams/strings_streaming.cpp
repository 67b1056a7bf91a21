// Loading and saving the lines of TStrings as encoded text.
#include "platform/core/strings.h"

#include "platform/streams/atomicfile.h"
#include "platform/streams/stream.h"
#include "platform/text/decode.h"

namespace qk {

// With an encoding given, a byte-order mark is cut off only when it is that encoding's own; any
// other stays in the bytes handed to DecodeText. FWriteBOM is left as it was.
void TStrings::LoadFromBytes(std::string_view bytes, std::optional<TTextEncoding> encoding) {
  const TBomInfo bom = DetectBom(bytes);
  if (encoding) {
    const size_t mark = bom.Encoding == *encoding ? bom.Length : 0;
    SetText(DecodeText(bytes.substr(mark), *encoding));
  } else {
    SetText(DecodeBytesAnsiFallback(bytes));
  }
  // Set last, so a decode that throws leaves the old encoding in place. SaveToBytes falls back on
  // it when its caller names none.
  FEncoding = encoding.value_or(bom.Encoding);
}

std::string TStrings::SaveToBytes(std::optional<TTextEncoding> encoding) const {
  return EncodeText(Text(), encoding.value_or(FEncoding), FWriteBOM);
}

void TStrings::LoadFromStream(TStream& stream, std::optional<TTextEncoding> encoding) {
  // Counted from the current position, so a partly read stream gives only its remainder.
  std::string bytes(static_cast<size_t>(stream.Size() - stream.Position()), '\0');
  stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  LoadFromBytes(bytes, encoding);
}

void TStrings::LoadFromFile(const String& fileName, std::optional<TTextEncoding> encoding) {
  LoadFromBytes(ReadFileBytes(fileName), encoding);
}

void TStrings::SaveToStream(TStream& stream, std::optional<TTextEncoding> encoding) const {
  const std::string bytes = SaveToBytes(encoding);
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TStrings::SaveToFile(const String& fileName, std::optional<TTextEncoding> encoding) const {
  // The text is encoded before the call, so a failure there comes before the file is written.
  WriteFileAtomically(fileName, SaveToBytes(encoding));
}

}  // namespace qk
