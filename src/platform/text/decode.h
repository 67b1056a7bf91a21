// Whole texts from bytes and back: by byte-order mark, with UTF-8 detection
// or the ANSI code page for bytes without one.
#pragma once

#include "platform/core/string.h"
#include "platform/text/bom.h"

namespace qk {

// By byte-order mark (the mark is not part of the text); without one, bytes
// that are valid UTF-8 are UTF-8 and anything else is in the ANSI code page.
String DecodeBytes(std::string_view bytes);

// The encoding DecodeBytes reads the bytes in, and the length of their mark;
// for readers that decode a large text piece by piece.
TBomInfo DetectTextEncoding(std::string_view bytes);

// By byte-order mark; without one, the ANSI code page.
String DecodeBytesAnsiFallback(std::string_view bytes);

// Bytes known to be in one encoding, without a mark.
String DecodeText(std::string_view bytes, TTextEncoding encoding);
// The same into `out`, which has room for one unit a byte (no supported
// encoding gives more); returns the units written.
std::size_t DecodeTextInto(std::string_view bytes, TTextEncoding encoding, Char* out);

// text in the encoding, after its byte-order mark when withBom (Ansi has none).
std::string EncodeText(StringView text, TTextEncoding encoding, bool withBom);

}  // namespace qk
