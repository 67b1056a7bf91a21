/*
 * Reads and writes the layout around the records of a QKB stream. A reader calls ReadQKBHeader,
 * takes the records at their index positions, and calls ReadQKBComments with the stream just past
 * the last one. Lengths read from the stream are held against the bytes that remain before memory
 * is taken for them. WriteQKBFile produces the same layout, with zeros in the index until the
 * record positions are known.
 */
#include "langfiles/qkbfile.h"

#include "platform/core/strings.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "platform/text/codepage.h"

namespace qk {

namespace {

// The smallest index entry: an empty name and its record position.
constexpr std::int64_t MinIndexEntrySize = 2 + 4;

[[noreturn]] void Corrupt(const char16_t* what) {
  throw EQKBFormatError(String(u"Corrupt QKB file: ") + what + u" beyond the end of the file");
}

std::int64_t Remaining(TStream& stream) { return stream.Size() - stream.Position(); }

// Little-endian, so the loop starts at the last byte: 34 12 gives 0x12, then 0x1234. At most 4
// bytes, the size of the buffer and of the result.
std::uint32_t ReadUnsigned(TStream& stream, int bytes, const char16_t* what) {
  if (Remaining(stream) < bytes) Corrupt(what);
  unsigned char buffer[4] = {};
  stream.ReadBuffer(buffer, bytes);
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | buffer[i];
  return value;
}

// The check comes before the string is made, so a false length costs an error and no allocation.
std::string ReadBytes(TStream& stream, std::int64_t count, const char16_t* what) {
  if (Remaining(stream) < count) Corrupt(what);
  std::string bytes(static_cast<std::size_t>(count), '\0');
  if (count > 0) stream.ReadBuffer(bytes.data(), count);
  return bytes;
}

// Lowest byte first, as ReadUnsigned expects. Higher bits that do not fit are dropped, so 2-byte
// fields pass through Short first.
void WriteUnsigned(TStream& stream, std::uint32_t value, int bytes) {
  unsigned char buffer[4];
  for (int i = 0; i < bytes; ++i) buffer[i] = static_cast<unsigned char>(value >> (8 * i));
  stream.WriteBuffer(buffer, bytes);
}

// A count or length that must fit its 2-byte field.
std::uint16_t Short(std::size_t value, const char16_t* what) {
  if (value > 0xFFFF) throw EWriteError(String(u"QKB file: too long ") + what);
  return static_cast<std::uint16_t>(value);
}

// Byte by byte up to and including a zero byte, stopping when fewer than
// three bytes remain; beyond the magic's length nothing can match any more.
void CheckMagic(TStream& stream) {
  stream.SetPosition(0);
  std::string read;
  while (read.size() < QKBMagic.size() && Remaining(stream) >= 3) {
    char byte;
    stream.ReadBuffer(&byte, 1);
    read += byte;
    if (byte == '\0') break;
  }
  if (read != QKBMagic) throw EQKBFormatError(u"Unrecognized stream format!");
}

}  // namespace

bool IsQKBFileName(StringView fileName) { return UpperCase(ExtractFileExt(fileName)) == u".QKB"; }

TQKBHeader ReadQKBHeader(TStream& stream) {
  CheckMagic(stream);
  TQKBHeader header;
  const std::uint32_t count = ReadUnsigned(stream, 2, u"the record count");
  const std::uint32_t fixedLength = ReadUnsigned(stream, 2, u"the fixed languages' length");
  header.FixedLanguages = AnsiToString(ReadBytes(stream, fixedLength, u"the fixed languages"));
  // An entry takes at least 6 bytes, so 1000 records need 6000 bytes left; a count that fails this
  // never reaches reserve.
  if (Remaining(stream) < count * MinIndexEntrySize) Corrupt(u"the index");
  header.Index.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t nameLength = ReadUnsigned(stream, 2, u"an owner name's length");
    TQKBIndexEntry entry;
    entry.OwnerClassName = AnsiToString(ReadBytes(stream, nameLength, u"an owner name"));
    entry.Position = ReadUnsigned(stream, 4, u"a record position");
    header.Index.push_back(std::move(entry));
  }
  // The end of the index is known only once all entries are read, so the positions are checked in
  // a second pass.
  const std::int64_t indexEnd = stream.Position();
  for (const TQKBIndexEntry& entry : header.Index)
    if (entry.Position < indexEnd || entry.Position >= stream.Size()) Corrupt(u"a record position");
  return header;
}

String ReadQKBComments(TStream& stream) {
  if (Remaining(stream) < 2) return {};
  const std::uint32_t length = ReadUnsigned(stream, 2, u"the comments file name's length");
  const std::string bytes = ReadBytes(stream, length, u"the comments file name");
  String name(bytes.size() / 2, u'\0');
  // The low byte comes first. Without the casts a byte such as 0xE9 could be negative, and its
  // sign bits would fill the high byte.
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = Char(static_cast<unsigned char>(bytes[2 * i]) | static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  return name;
}

void WriteQKBFile(TStream& stream, const TStrings& fixedLanguages, const std::vector<String>& owners,
                  const std::function<void(int index)>& writeRecord, StringView commentsFileName) {
  std::string fixed;
  for (int i = 0; i < fixedLanguages.Count(); ++i) fixed += StringToAnsi(fixedLanguages.Strings(i)) + "\r\n";
  stream.WriteBuffer(QKBMagic.data(), static_cast<std::int64_t>(QKBMagic.size()));
  WriteUnsigned(stream, Short(owners.size(), u"list of records"), 2);
  WriteUnsigned(stream, Short(fixed.size(), u"fixed languages"), 2);
  stream.WriteBuffer(fixed.data(), static_cast<std::int64_t>(fixed.size()));
  std::vector<std::int64_t> placeholders;
  for (const String& owner : owners) {
    const std::string name = StringToAnsi(owner);
    WriteUnsigned(stream, Short(name.size(), u"owner name"), 2);
    stream.WriteBuffer(name.data(), static_cast<std::int64_t>(name.size()));
    // Where the position goes later. In a stream begun at 0 without fixed languages, a single
    // owner TForm1 has its length at 46, its name at 48, this placeholder at 54 and its record at
    // 58.
    placeholders.push_back(stream.Position());
    WriteUnsigned(stream, 0, 4);
  }
  std::vector<std::int64_t> positions;
  for (int i = 0; i < static_cast<int>(owners.size()); ++i) {
    positions.push_back(stream.Position());
    writeRecord(i);
  }
  const std::int64_t end = stream.Position();
  // Index positions have 4 bytes. Records follow one another, so checking the end covers the casts
  // below.
  if (end > 0xFFFFFFFF) throw EWriteError(u"QKB file: records beyond 4 GB");
  for (std::size_t i = 0; i < placeholders.size(); ++i) {
    stream.SetPosition(placeholders[i]);
    WriteUnsigned(stream, static_cast<std::uint32_t>(positions[i]), 4);
  }
  // Filling in the index moved the stream back; the comments file name belongs after the last
  // record.
  stream.SetPosition(end);
  // The length counts bytes, two per unit, so at most 32767 units fit.
  WriteUnsigned(stream, Short(commentsFileName.size() * 2, u"comments file name"), 2);
  std::string comments;
  for (Char c : commentsFileName) comments += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  stream.WriteBuffer(comments.data(), static_cast<std::int64_t>(comments.size()));
}

}  // namespace qk
