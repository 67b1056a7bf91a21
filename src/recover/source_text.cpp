#include "recover/source_text.h"

#include "platform/text/decode.h"
#include "recover/search_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qk {

namespace {

// Decoded a piece at a time, so that a large source is never held as a whole
// decoded text next to the searched one.
constexpr std::size_t kPieceBytes = 1 << 20;

constexpr auto IsLineBreakByte = [](char c) { return c == '\n' || c == '\r'; };

bool IsUtf16(TTextEncoding encoding) {
  return encoding == TTextEncoding::Utf16LE || encoding == TTextEncoding::Utf16BE;
}

bool IsUtf16LineBreakAt(std::string_view bytes, std::size_t i, TTextEncoding encoding) {
  const char high = bytes[encoding == TTextEncoding::Utf16LE ? i + 1 : i];
  const char low = bytes[encoding == TTextEncoding::Utf16LE ? i : i + 1];
  return high == 0 && IsLineBreakByte(low);
}

// Where the piece that starts at `begin` ends: right after the first line break
// at or past the piece size. A line break byte is never part of a longer
// character in UTF-8 or in any legacy code page, and a line break unit never part
// of a surrogate pair, so every piece decodes on its own as it would in the whole.
std::size_t PieceEnd(std::string_view bytes, std::size_t begin, TTextEncoding encoding) {
  if (bytes.size() - begin <= kPieceBytes) {
    return bytes.size();
  }
  if (IsUtf16(encoding)) {
    for (std::size_t i = begin + kPieceBytes; i + 1 < bytes.size(); i += 2) {
      if (IsUtf16LineBreakAt(bytes, i, encoding)) {
        return i + 2;
      }
    }
    return bytes.size();
  }
  const auto it = std::find_if(bytes.begin() + begin + kPieceBytes, bytes.end(), IsLineBreakByte);
  return it == bytes.end() ? bytes.size() : static_cast<std::size_t>(it - bytes.begin()) + 1;
}

// The CR and LF bytes, eight at a time.
std::size_t CountLineBreakBytes(std::string_view bytes) {
  constexpr std::uint64_t kBytes = 0x0101010101010101;
  constexpr std::uint64_t kLow7 = kBytes * 0x7F;
  // 1 in each byte of `word` that is zero, exactly, and 0 in the others.
  const auto zeroBytes = [](std::uint64_t word) { return ~(((word & kLow7) + kLow7) | word | kLow7) >> 7; };
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    // The byte sums gather in the top byte; eight at most.
    count += ((zeroBytes(word ^ (kBytes * '\n')) | zeroBytes(word ^ (kBytes * '\r'))) * kBytes) >> 56;
  }
  return count + static_cast<std::size_t>(std::count_if(bytes.begin() + i, bytes.end(), IsLineBreakByte));
}

// At least the length of the searched text: a decoded unit per byte (per two
// bytes in UTF-16) and one more unit for each line break and the last one.
std::size_t SearchTextBound(std::string_view body, TTextEncoding encoding) {
  const std::size_t units = IsUtf16(encoding) ? (body.size() + 1) / 2 : body.size();
  return units + CountLineBreakBytes(body) + 2;
}

}  // namespace

String SearchTextFromBytes(std::string bytes) {
  const TBomInfo encoding = DetectTextEncoding(bytes);
  const std::string_view body = std::string_view(bytes).substr(encoding.Length);
  TSearchTextBuilder builder(SearchTextBound(body, encoding.Encoding));
  for (std::size_t begin = 0; begin < body.size();) {
    const std::size_t end = PieceEnd(body, begin, encoding.Encoding);
    if (!builder.Append(DecodeText(body.substr(begin, end - begin), encoding.Encoding))) {
      break;
    }
    begin = end;
  }
  return builder.Finish();
}

}  // namespace qk
