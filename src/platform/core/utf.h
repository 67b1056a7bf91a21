// Conversions between UTF-16 strings and UTF-8 / UTF-16 byte sequences.
// Decoders never fail: an invalid sequence becomes U+FFFD, one per maximal
// invalid subpart, as the Unicode standard recommends.
#pragma once

#include "platform/core/string.h"

namespace qk {

String Utf8ToString(std::string_view bytes);  // a UTF-8 mark at the start is kept as U+FEFF
// The same into `out`, which has room for one unit a byte; returns the units
// written. For readers that decode piece by piece into a buffer they reuse.
std::size_t Utf8ToUnits(std::string_view bytes, Char* out);
std::string StringToUtf8(StringView text);  // a lone surrogate becomes U+FFFD
void AppendUtf8(std::string& out, StringView text);  // the same, added to `out`
// Writes the units from p on that are ASCII, eight at a time, as their bytes
// to out, and returns how many: for encoders into ASCII-based encodings.
std::size_t NarrowAsciiRun(const char16_t* p, const char16_t* end, char* out);

// UTF-16 surrogate halves: a high one opens a pair, a low one closes it.
constexpr bool IsHighSurrogate(Char c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(Char c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool IsSurrogate(Char c) { return c >= 0xD800 && c <= 0xDFFF; }

bool IsValidUtf8(std::string_view bytes);  // no sequence would become U+FFFD
// A surrogate without its partner, which no UTF-8 text can hold.
bool HasLoneSurrogate(StringView text);
// Each lone surrogate becomes U+FFFD, as the text reads after UTF-8 and back.
void ReplaceLoneSurrogates(String& text);

String Utf16LEToString(std::string_view bytes);  // an odd last byte becomes U+FFFD
String Utf16BEToString(std::string_view bytes);  // the same, big-endian
std::size_t Utf16BytesToUnits(std::string_view bytes, bool bigEndian, Char* out);  // as Utf8ToUnits
// The units as they are, lone surrogates included; no byte-order mark.
std::string StringToUtf16LE(StringView text);
std::string StringToUtf16BE(StringView text);

// ASCII-only texts are common in this system; these skip the decoding work.
inline String AsciiToString(std::string_view ascii) { return String(ascii.begin(), ascii.end()); }

}  // namespace qk
