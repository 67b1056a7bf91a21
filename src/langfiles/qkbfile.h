// QKB binary language files: the complete translation state of one or more
// containers, one record per owner form class, each record the container in
// the binary form format. This is the layout around the records (magic,
// counts, fixed languages, the index of record positions, the comments file
// name); the records themselves are the run time's.
//
//   0   42  magic "QKB file: TqkLang binary translation data" and a zero byte
//   42  2   N, the number of records
//   44  2   L, the byte length of the fixed languages (ANSI, lines ended by CR LF)
//   46  L   the fixed languages
//       N × (2-byte M, M bytes of the owner class name in ANSI, 4-byte record position)
//       N records
//       2-byte K, K bytes of the comments file name in UTF-16LE (may be missing)
//
// Integers are unsigned and little-endian. A file is checked against its
// own size before anything is allocated for it, so a hostile file gives an
// error, never a huge allocation or a read past its end.
#pragma once

#include "platform/core/exceptions.h"
#include "platform/core/string.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace qk {

class TStream;
class TStrings;

// A file is a QKB file by its extension alone: ".qkb" in any letter case.
bool IsQKBFileName(StringView fileName);

// The first 42 bytes of every QKB file.
inline constexpr std::string_view QKBMagic{"QKB file: TqkLang binary translation data\0", 42};
inline constexpr std::size_t QKBMaxRecords = 0xFFFF;  // N is a 2-byte count

// "Unrecognized stream format!" for a stream without the magic; a message
// naming the field for counts, lengths or positions beyond the end.
class EQKBFormatError : public EReadError {
public:
  using EReadError::EReadError;
};

// Where one owner's record stands. A name may stand in more than one entry;
// a container loading its own record takes the first.
struct TQKBIndexEntry {
  String OwnerClassName;  // decoded from ANSI
  std::uint32_t Position = 0;  // absolute, where the record starts
};

// Everything before the first record, as ReadQKBHeader finds it.
struct TQKBHeader {
  String FixedLanguages;  // the text, lines ended by CR LF
  std::vector<TQKBIndexEntry> Index;  // in file order, one entry per record
};

// Reads magic, counts, fixed languages and index from position 0; the
// stream is left after the index. Every record position must lie after the
// index and before the end of the stream.
TQKBHeader ReadQKBHeader(TStream& stream);

// The comments file name at the stream's position (after the last record):
// empty when fewer than two bytes remain.
String ReadQKBComments(TStream& stream);

// Writes a whole file at the stream's position: header and index, then
// each record through writeRecord (called with its index, in order), then
// the record positions into the index, then the comments file name.
void WriteQKBFile(TStream& stream, const TStrings& fixedLanguages, const std::vector<String>& owners,
                  const std::function<void(int index)>& writeRecord, StringView commentsFileName);

}  // namespace qk
