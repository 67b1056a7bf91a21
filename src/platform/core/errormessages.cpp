/*
 * Builds error texts by joining fixed wording with the index, name or offset the caller passes in.
 * Nothing is thrown or stored here, so a caller has to raise the exception itself.
 */
#include "platform/core/errormessages.h"

#include "platform/core/sysutils.h"

namespace qk {

String ListIndexOutOfBoundsText(int index) { return u"List index out of bounds (" + IntToStr(index) + u")"; }
String InvalidPropertyValueText() { return u"Invalid property value"; }
String PropertyIsReadOnlyText() { return u"Property is read-only"; }
// The name is inserted as it is, without quotes.
String PropertyDoesNotExistText(StringView name) { return u"Property " + String(name) + u" does not exist"; }
String InvalidPropertyTypeText(StringView typeName) { return u"Invalid property type: " + String(typeName); }
String InvalidPropertyElementText(StringView element) { return u"Invalid property element: " + String(element); }
String StreamReadErrorText() { return u"Stream read error"; }
String StreamWriteErrorText() { return u"Stream write error"; }
// Offset 12 and "bad tag" give "Invalid stream format at offset 12: bad tag".
String InvalidStreamFormatText(std::int64_t offset, StringView what) {
  return u"Invalid stream format at offset " + IntToStr(offset) + u": " + String(what);
}
String InvalidNumericValueText() { return u"Invalid numeric value"; }
String InvalidStringConstantText() { return u"Invalid string constant"; }

}  // namespace qk
