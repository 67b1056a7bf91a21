// TWriter: the values of a binary form stream, one by one.
#include "platform/streams/writer.h"

#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace qk {

TWriter::TWriter(TStream& stream) : FStream(stream) {}

TWriter::~TWriter() = default;

// Common path to the stream for the value methods below. FWritten grows only after WriteBuffer
// returns, so a write that throws is not counted.
void TWriter::Write(const void* buffer, std::int64_t count) {
  FStream.WriteBuffer(buffer, count);
  FWritten += count;
}

// Shifts the bytes out lowest first, so the result does not depend on the host's byte order:
// 0x1234 in 2 bytes gives 34 12. bytes may be at most 8, the size of the buffer.
void TWriter::WriteLittleEndian(std::uint64_t value, int bytes) {
  std::uint8_t buffer[8];
  for (int i = 0; i < bytes; ++i) buffer[i] = static_cast<std::uint8_t>(value >> (8 * i));
  Write(buffer, bytes);
}

void TWriter::WriteValue(TValueType type) {
  const auto byte = static_cast<std::uint8_t>(type);
  Write(&byte, 1);
}

void TWriter::WriteInteger(std::int64_t value) {
  // The argument serves only to carry its type; its value is not used.
  auto fits = [value](auto limit) {
    using T = decltype(limit);
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
  };
  // The unsigned copy keeps the two's complement bits, so cutting it to the width that fits loses
  // nothing: -2 in one byte is FE. The ranges are signed, so 127 takes vaInt8 but 128 needs
  // vaInt16.
  const auto bits = static_cast<std::uint64_t>(value);
  if (fits(std::int8_t{})) {
    WriteValue(vaInt8);
    WriteLittleEndian(bits, 1);
  } else if (fits(std::int16_t{})) {
    WriteValue(vaInt16);
    WriteLittleEndian(bits, 2);
  } else if (fits(std::int32_t{})) {
    WriteValue(vaInt32);
    WriteLittleEndian(bits, 4);
  } else {
    WriteValue(vaInt64);
    WriteLittleEndian(bits, 8);
  }
}

void TWriter::WriteString(StringView value) {
  const bool ascii = std::all_of(value.begin(), value.end(), [](Char c) { return c < 0x80; });
  if (!ascii) {
    WriteBytesValue(vaUTF8String, StringToUtf8(value));
    return;
  }
  // One byte per character loses nothing here because the test above let only 7-bit characters
  // through. An empty string also passes it and becomes a vaString of length 0.
  const std::string bytes(value.begin(), value.end());
  WriteBytesValue(bytes.size() <= 255 ? vaString : vaLString, bytes);
}

void TWriter::WriteIdent(StringView ident) {
  if (SameText(ident, u"False"))
    WriteValue(vaFalse);
  else if (SameText(ident, u"True"))
    WriteValue(vaTrue);
  else if (SameText(ident, u"nil"))
    WriteValue(vaNil);
  else if (SameText(ident, u"Null"))
    WriteValue(vaNull);
  else
    WriteBytesValue(vaIdent, StringToUtf8(ident));
}

// The ten bytes go out in the order they are stored, without the reordering the other numbers get.
void TWriter::WriteExtended(const TExtended80& value) {
  WriteValue(vaExtended);
  Write(value.Bytes.data(), 10);
}

void TWriter::WriteSingle(float value) {
  WriteValue(vaSingle);
  WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4);
}

void TWriter::WriteDouble(double value) {
  WriteValue(vaDouble);
  WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

// Same eight bytes as WriteDouble; only the tag tells a reader that the value is a date.
void TWriter::WriteDate(double value) {
  WriteValue(vaDate);
  WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void TWriter::WriteCurrency(std::int64_t scaled) {
  WriteValue(vaCurrency);
  WriteLittleEndian(static_cast<std::uint64_t>(scaled), 8);
}

void TWriter::WriteSet(const std::vector<String>& members) {
  WriteValue(vaSet);
  for (const String& member : members) WriteStr(member);
  // A zero length byte ends the set, so a member name must not be empty. The single member "ab"
  // gives 02 61 62 00 after the tag.
  WriteStrBytes({});
}

void TWriter::WriteBytesValue(TValueType type, std::string_view bytes) {
  const bool shortString = type == vaString || type == vaIdent;
  const std::uint64_t limit = shortString ? 255 : std::numeric_limits<std::uint32_t>::max();
  // Checked before the tag goes out, so a refused value leaves the stream as it was. UTF-16 bytes
  // must come in pairs, because their count is stored in units: 6 bytes are written with the count
  // 3.
  if (bytes.size() > limit || (type == vaWString && bytes.size() % 2 != 0))
    throw EWriteError(u"Value too long for the stream: " + IntToStr(static_cast<std::int64_t>(bytes.size())) +
                      u" bytes");
  WriteValue(type);
  if (shortString)
    WriteLittleEndian(bytes.size(), 1);
  else
    WriteLittleEndian(type == vaWString ? bytes.size() / 2 : bytes.size(), 4);
  Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TWriter::WriteSignature() { Write(FormSignature.data(), 4); }

void TWriter::WritePrefix(TFilerFlags flags, std::int64_t childPos) {
  if (flags.Empty()) return;
  const auto prefix = static_cast<std::uint8_t>(PrefixMarker | flags.Mask());
  Write(&prefix, 1);
  // Written as a tagged integer, so position 3 takes two bytes: vaInt8, then 03.
  if (flags.Contains(ffChildPos)) WriteInteger(childPos);
}

void TWriter::WriteStr(StringView value) { WriteStrBytes(StringToUtf8(value)); }

// No tag is written, so a reader must know from the context that a name comes here. The limit
// counts UTF-8 bytes, not characters: 128 two-byte letters make 256 bytes and are refused.
void TWriter::WriteStrBytes(std::string_view bytes) {
  if (bytes.size() > 255)
    throw EWriteError(u"Name too long for the stream: " + Utf8ToString(bytes.substr(0, 40)) + u"...");
  WriteLittleEndian(bytes.size(), 1);
  Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

}  // namespace qk
