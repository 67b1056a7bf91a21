// The vocabulary of the binary form format: the signature that opens a
// stream, the value tags and the prefix flags of a component.
#pragma once

#include "platform/core/sets.h"
#include "platform/core/typeinfo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qk {

// The four bytes every binary form stream starts with.
inline constexpr std::string_view FormSignature = "TPF0";

// One byte before each value; the payloads are described where they are read.
enum TValueType : std::uint8_t {
  vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
  vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
  vaInt64, vaUTF8String, vaDouble,
};
inline constexpr int ValueTypeCount = vaDouble + 1;

// Prefix flags of a component: 1 inherited (it exists in the ancestor, the
// stream only changes it), 2 child position (an integer value follows),
// 4 inline (a frame embedded in its owner).
QK_ENUM(TFilerFlag, ffInherited, ffChildPos, ffInline)
QK_SET_TYPE(TFilerFlags, TFilerFlag)

// A prefix byte has F in its high nibble and the flags in the low one. A
// class name's length byte comes where a prefix may be, so class names stay
// shorter than 240 bytes.
inline constexpr std::uint8_t PrefixMarker = 0xF0;
inline constexpr std::size_t MaxClassNameLength = PrefixMarker - 1;

// Bounds that keep hostile streams from recursing without end.
inline constexpr int MaxFormNesting = 64;   // components inside components
inline constexpr int MaxValueNesting = 64;  // lists and collections inside values

}  // namespace qk
