// The wording of the platform errors that several of its files raise, kept in
// one place so that the texts cannot drift apart; each caller throws the
// exception class of its own concern with it.
#pragma once

#include "platform/core/string.h"

#include <cstdint>

namespace qk {

String ListIndexOutOfBoundsText(int index);              // "List index out of bounds (%d)"
String InvalidPropertyValueText();                       // "Invalid property value"
String PropertyIsReadOnlyText();                         // "Property is read-only"
String PropertyDoesNotExistText(StringView name);        // "Property %s does not exist"
String InvalidPropertyTypeText(StringView typeName);     // "Invalid property type: %s"
String InvalidPropertyElementText(StringView element);   // "Invalid property element: %s"
String StreamReadErrorText();                            // "Stream read error"
String StreamWriteErrorText();                           // "Stream write error"
// "Invalid stream format at offset %d: %s"
String InvalidStreamFormatText(std::int64_t offset, StringView what);
String InvalidNumericValueText();                        // "Invalid numeric value"
String InvalidStringConstantText();                      // "Invalid string constant"

}  // namespace qk
