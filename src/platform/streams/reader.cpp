// TReader: the values of a binary form stream, one by one.
#include "platform/streams/reader.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/text/codepage.h"

#include <bit>
#include <cstring>
#include <limits>

namespace qk {

namespace {

[[noreturn]] void InvalidValue() { throw EReadError(InvalidPropertyValueText()); }

bool IsIntegerType(TValueType type) {
  return type == vaInt8 || type == vaInt16 || type == vaInt32 || type == vaInt64;
}

bool IsStringType(TValueType type) {
  return type == vaString || type == vaLString || type == vaWString || type == vaUTF8String;
}

}  // namespace

// The end is measured once, here, and the bounds checks below use it, so bytes appended later stay
// out of reach. FPosition mirrors the stream's own position from now on; moving the stream by
// other means would put the two out of step.
TReader::TReader(TStream& stream)
    : FStream(stream), FPosition(stream.Position()), FEnd(stream.Size()) {}

TReader::~TReader() = default;

void TReader::Malformed(const String& what, std::int64_t position) {
  throw EReadError(InvalidStreamFormatText(position, what));
}

void TReader::Read(void* buffer, std::int64_t count) {
  // Compares by subtraction, so a huge count cannot overflow a sum of position and count.
  if (count > FEnd - FPosition)
    throw EReadError(StreamReadErrorText() + u": the stream ends at offset " + IntToStr(FEnd) + u", " +
                     IntToStr(count) + u" bytes needed at offset " + IntToStr(FPosition));
  FStream.ReadBuffer(buffer, count);
  FPosition += count;
}

std::string TReader::ReadBytes(std::int64_t count) {
  std::string bytes;
  // Allocates only for bytes that exist: a count past the end leaves the string empty, and Read
  // throws before touching its buffer.
  if (count <= FEnd - FPosition) bytes.resize(static_cast<std::size_t>(count));
  Read(bytes.data(), count);  // raises first when the stream is shorter
  return bytes;
}

std::uint8_t TReader::ReadByte() {
  std::uint8_t byte;
  Read(&byte, 1);
  return byte;
}

// A 4-byte count of units of unitSize bytes, checked against what remains.
std::int64_t TReader::ReadLength(std::int64_t unitSize) {
  const std::int64_t at = FPosition;
  std::uint8_t bytes[4];
  Read(bytes, 4);
  // Little-endian. The unsigned top byte makes the whole expression unsigned, so FF FF FF FF
  // becomes 4294967295 and not -1, and the check below sees an oversized length instead of a
  // negative one.
  const std::int64_t length = static_cast<std::int64_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                                        (std::uint32_t{bytes[3]} << 24));
  if (length * unitSize > FEnd - FPosition)
    Malformed(u"length " + IntToStr(length) + u" exceeds the " + IntToStr(FEnd - FPosition) +
                  u" bytes left",
              at);
  return length;
}

// Moves the stream and FPosition together, since Read checks bounds with one and takes bytes from
// the other. It checks no range itself, so the target must already be known to lie within the
// stream.
void TReader::SeekTo(std::int64_t position) {
  FStream.Seek(position, soBeginning);
  FPosition = position;
}

TValueType TReader::ReadValue() {
  const std::int64_t at = FPosition;
  const std::uint8_t type = ReadByte();
  if (type >= ValueTypeCount) Malformed(u"unknown value type " + IntToStr(type), at);
  return static_cast<TValueType>(type);
}

TValueType TReader::NextValue() {
  const std::int64_t at = FPosition;
  const TValueType type = ReadValue();
  SeekTo(at);
  return type;
}

void TReader::CheckValue(TValueType expected) {
  if (ReadValue() != expected) InvalidValue();
}

// Peeks the raw byte: what follows may be a component's prefix, not a tag.
bool TReader::EndOfList() {
  const std::int64_t at = FPosition;
  const std::uint8_t next = ReadByte();
  SeekTo(at);
  return next == vaNull;
}

std::int64_t TReader::ReadIntegerPayload(TValueType type) {
  const int size = type == vaInt8 ? 1 : type == vaInt16 ? 2 : type == vaInt32 ? 4 : 8;
  std::uint8_t bytes[8];
  Read(bytes, size);
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  // Sign-extend from the payload's width.
  const int unused = 64 - 8 * size;
  // For vaInt8 holding FE, value is 254 and unused is 56: the left shift brings the sign bit to
  // the top and the arithmetic right shift copies it down, giving -2. With 8 bytes unused is 0 and
  // nothing changes.
  return static_cast<std::int64_t>(value << unused) >> unused;
}

TExtended80 TReader::ReadExtendedPayload() {
  TExtended80 value;
  Read(value.Bytes.data(), 10);
  return value;
}

float TReader::ReadSinglePayload() {
  std::uint8_t bytes[4];
  Read(bytes, 4);
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[i];
  return std::bit_cast<float>(bits);
}

double TReader::ReadDoublePayload() {
  return std::bit_cast<double>(static_cast<std::uint64_t>(ReadIntegerPayload(vaInt64)));
}

std::int64_t TReader::ReadCurrencyPayload() { return ReadIntegerPayload(vaInt64); }

std::string TReader::ReadBytesPayload(TValueType type) {
  std::int64_t length;
  switch (type) {
    case vaString:
    case vaIdent:
      length = ReadByte();
      break;
    case vaWString:
      // vaWString counts UTF-16 units, not bytes: a stored 3 means 6 bytes. ReadLength has already
      // checked the doubled size.
      length = ReadLength(2) * 2;
      break;
    case vaLString:
    case vaUTF8String:
    case vaBinary:
      length = ReadLength(1);
      break;
    default:
      InvalidValue();
  }
  return ReadBytes(length);
}

String TReader::DecodeStringPayload(TValueType type, std::string_view bytes) {
  switch (type) {
    case vaString:
    case vaLString:
      return AnsiToString(bytes);
    case vaWString:
      return Utf16LEToString(bytes);
    default:
      return Utf8ToString(bytes);
  }
}

bool TReader::ReadBoolean() {
  const TValueType type = ReadValue();
  if (type != vaFalse && type != vaTrue) InvalidValue();
  return type == vaTrue;
}

std::int32_t TReader::ReadInteger() {
  const std::int64_t value = ReadInt64();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    InvalidValue();
  return static_cast<std::int32_t>(value);
}

std::int64_t TReader::ReadInt64() {
  const TValueType type = ReadValue();
  if (!IsIntegerType(type)) InvalidValue();
  return ReadIntegerPayload(type);
}

String TReader::ReadString() {
  const TValueType type = ReadValue();
  if (!IsStringType(type)) InvalidValue();
  return DecodeStringPayload(type, ReadBytesPayload(type));
}

String TReader::ReadIdent() {
  // The four constants are tags without a payload, so their names are supplied here; only vaIdent
  // has text to read.
  switch (const TValueType type = ReadValue()) {
    case vaIdent:
      return DecodeStringPayload(type, ReadBytesPayload(type));
    case vaFalse:
      return u"False";
    case vaTrue:
      return u"True";
    case vaNil:
      return u"nil";
    case vaNull:
      return u"Null";
    default:
      InvalidValue();
  }
}

double TReader::ReadFloat() {
  switch (const TValueType type = ReadValue()) {
    case vaExtended:
      return ExtendedToDouble(ReadExtendedPayload());
    case vaSingle:
      return ReadSinglePayload();
    case vaDouble:
    case vaDate:
      return ReadDoublePayload();
    case vaCurrency:
      return static_cast<double>(ReadCurrencyPayload()) / 10000.0;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      return static_cast<double>(ReadIntegerPayload(type));
    default:
      InvalidValue();
  }
}

float TReader::ReadSingle() {
  // Peeks first because ReadFloat reads its own tag; consuming it here would make ReadFloat take
  // payload for a tag.
  if (NextValue() == vaSingle) {
    ReadValue();
    return ReadSinglePayload();
  }
  return static_cast<float>(ReadFloat());
}

std::int64_t TReader::ReadCurrency() {
  // A stored vaCurrency is returned as the exact integer; through ReadFloat, values beyond 2^53
  // could lose their last digits.
  if (NextValue() == vaCurrency) {
    ReadValue();
    return ReadCurrencyPayload();
  }
  const double value = ReadFloat() * 10000.0;
  // The bounds are -2^63 and 2^63, tested before the cast because converting a double outside them
  // is undefined. The negated form also rejects NaN, for which both comparisons are false.
  if (!(value >= -9.2233720368547758e18 && value < 9.2233720368547758e18)) InvalidValue();
  // The cast truncates toward zero, so half a unit is added away from zero first: 1.23456 scales
  // to 12345.6 and gives 12346, -1.23456 gives -12346.
  return static_cast<std::int64_t>(value < 0 ? value - 0.5 : value + 0.5);
}

void TReader::SkipValue() { SkipValue(0); }

// Recursion follows the nesting of lists and collections, one level deeper for each value inside
// them; the limit bounds the call stack whatever the stream holds.
void TReader::SkipValue(int depth) {
  const std::int64_t at = FPosition;
  if (depth > MaxValueNesting) Malformed(u"values nested too deeply", at);
  switch (const TValueType type = ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
      break;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      ReadIntegerPayload(type);
      break;
    case vaExtended:
      ReadExtendedPayload();
      break;
    case vaSingle:
      ReadSinglePayload();
      break;
    case vaDouble:
    case vaDate:
    case vaCurrency:
      ReadIntegerPayload(vaInt64);
      break;
    case vaString:
    case vaIdent:
    case vaLString:
    case vaWString:
    case vaUTF8String:
    case vaBinary: {
      // Skipped without reading the bytes into memory.
      const std::int64_t length = type == vaString || type == vaIdent ? ReadByte()
                                  : type == vaWString                 ? ReadLength(2) * 2
                                                                      : ReadLength(1);
      // Needed for the one-byte lengths, which ReadLength never checked; without it SeekTo could
      // move past the end.
      if (length > FEnd - FPosition) Malformed(u"string longer than the stream", at);
      SeekTo(FPosition + length);
      break;
    }
    case vaSet:
      // A set is a run of short strings closed by an empty one; the loop condition reads them all,
      // the closing one included.
      while (!ReadStrBytes().empty()) {
      }
      break;
    case vaList:
      while (!EndOfList()) SkipValue(depth + 1);
      ReadValue();
      break;
    case vaCollection:
      while (!EndOfList()) {
        // An item is an optional integer, a vaList tag, name and value pairs, and a vaNull;
        // another vaNull closes the collection.
        if (IsIntegerType(NextValue())) SkipValue(depth + 1);
        CheckValue(vaList);
        while (!EndOfList()) {
          ReadStrBytes();
          SkipValue(depth + 1);
        }
        ReadValue();
      }
      ReadValue();
      break;
  }
}

void TReader::ReadSignature() {
  const std::int64_t at = FPosition;
  char signature[4] = {};
  // With fewer than four bytes left nothing is read and the buffer stays zeroed, so the comparison
  // fails and the error names the missing signature, not a short read.
  if (FEnd - FPosition >= 4) Read(signature, 4);
  if (std::memcmp(signature, FormSignature.data(), 4) != 0)
    throw EReadError(u"Invalid stream format: no TPF0 signature at offset " + IntToStr(at));
}

TFilerFlags TReader::ReadPrefix(std::int64_t& childPos) {
  TFilerFlags flags;
  if (FPosition >= FEnd) return flags;
  const std::int64_t at = FPosition;
  const std::uint8_t prefix = ReadByte();
  // The high four bits mark a prefix and the low three carry flags. A byte without the marker
  // belongs to what follows, so it is put back.
  if ((prefix & 0xF0) != PrefixMarker) {
    SeekTo(at);
    return flags;
  }
  if (prefix & 0x08) Malformed(u"unknown component flags", at);
  flags = TFilerFlags::FromMask(prefix & 0x07);
  if (flags.Contains(ffChildPos)) {
    const TValueType type = ReadValue();
    if (!IsIntegerType(type)) Malformed(u"child position is not an integer", at);
    childPos = ReadIntegerPayload(type);
  }
  return flags;
}

// The length byte limits a name to 255 bytes; a length of 0 gives an empty string, the end mark
// SkipValue looks for in a set.
std::string TReader::ReadStrBytes() { return ReadBytes(ReadByte()); }

String TReader::ReadStr() { return Utf8ToString(ReadStrBytes()); }

}  // namespace qk
