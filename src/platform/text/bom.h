// Byte-order marks: which encoding a byte sequence announces, and how long
// the mark is.
#pragma once

#include "platform/core/string.h"

#include <cstddef>
#include <string_view>

namespace qk {

// What DetectBom found.
struct TBomInfo {
  TTextEncoding Encoding;  // Utf8, Utf16LE, Utf16BE, or Ansi without a mark
  std::size_t Length;  // 0, with Ansi, when the bytes carry no mark
};

// EF BB BF: UTF-8; FF FE: UTF-16 little-endian; FE FF: UTF-16 big-endian.
TBomInfo DetectBom(std::string_view bytes);

// The mark that announces an encoding; empty for Ansi.
std::string_view BomFor(TTextEncoding encoding);

}  // namespace qk
