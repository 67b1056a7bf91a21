/*
 * Matches the start of a byte sequence against three fixed marks, and gives the mark for an
 * encoding from the same constants, so detecting and writing agree.
 */
#include "platform/text/bom.h"

namespace qk {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

}  // namespace

// Input shorter than a mark cannot match it: EF BB alone gives Ansi with length 0.
TBomInfo DetectBom(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) return {TTextEncoding::Utf8, kUtf8Bom.size()};
  if (bytes.starts_with(kUtf16LEBom)) return {TTextEncoding::Utf16LE, kUtf16LEBom.size()};
  if (bytes.starts_with(kUtf16BEBom)) return {TTextEncoding::Utf16BE, kUtf16BEBom.size()};
  return {TTextEncoding::Ansi, 0};
}

std::string_view BomFor(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf8: return kUtf8Bom;
    case TTextEncoding::Utf16LE: return kUtf16LEBom;
    case TTextEncoding::Utf16BE: return kUtf16BEBom;
    case TTextEncoding::Ansi: break;
  }
  return {};
}

}  // namespace qk
