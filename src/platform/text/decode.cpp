/*
 * Turns whole texts from bytes into UTF-16 and back. Decoding first settles the encoding and the
 * length of the mark, then converts what follows the mark. The two entry points differ only for
 * bytes without a mark, where DecodeBytes tries UTF-8 before the ANSI code page, so the ANSI
 * results depend on the current setting.
 */
#include "platform/text/decode.h"

#include "platform/core/utf.h"
#include "platform/text/codepage.h"

#include <algorithm>

namespace qk {

String DecodeBytes(std::string_view bytes) {
  const TBomInfo encoding = DetectTextEncoding(bytes);
  return DecodeText(bytes.substr(encoding.Length), encoding.Encoding);
}

TBomInfo DetectTextEncoding(std::string_view bytes) {
  const TBomInfo bom = DetectBom(bytes);
  // Only bytes without a mark are tested. Plain ASCII therefore counts as UTF-8, while text ending
  // in a lone E9 is not valid and stays Ansi.
  if (bom.Encoding == TTextEncoding::Ansi && IsValidUtf8(bytes)) return {TTextEncoding::Utf8, 0};
  return bom;
}

String DecodeBytesAnsiFallback(std::string_view bytes) {
  const TBomInfo bom = DetectBom(bytes);
  return DecodeText(bytes.substr(bom.Length), bom.Encoding);
}

String DecodeText(std::string_view bytes, TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf8: return Utf8ToString(bytes);
    case TTextEncoding::Utf16LE: return Utf16LEToString(bytes);
    case TTextEncoding::Utf16BE: return Utf16BEToString(bytes);
    case TTextEncoding::Ansi: break;
  }
  return AnsiToString(bytes);
}

std::size_t DecodeTextInto(std::string_view bytes, TTextEncoding encoding, Char* out) {
  switch (encoding) {
    case TTextEncoding::Utf8: return Utf8ToUnits(bytes, out);
    case TTextEncoding::Utf16LE: return Utf16BytesToUnits(bytes, false, out);
    case TTextEncoding::Utf16BE: return Utf16BytesToUnits(bytes, true, out);
    case TTextEncoding::Ansi: break;
  }
  // The code page decoders return a string, so this case needs a temporary copy, unlike the
  // others.
  const String text = AnsiToString(bytes);
  std::copy(text.begin(), text.end(), out);
  return text.size();
}

std::string EncodeText(StringView text, TTextEncoding encoding, bool withBom) {
  // Ansi has an empty mark, so withBom changes nothing for it.
  std::string out(withBom ? BomFor(encoding) : std::string_view());
  switch (encoding) {
    case TTextEncoding::Utf8: out += StringToUtf8(text); break;
    case TTextEncoding::Utf16LE: out += StringToUtf16LE(text); break;
    case TTextEncoding::Utf16BE: out += StringToUtf16BE(text); break;
    case TTextEncoding::Ansi: out += StringToAnsi(text); break;
  }
  return out;
}

}  // namespace qk
