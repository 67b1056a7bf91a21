// A published property's value as text, by its kind, and back. Everything
// that keeps property values as text (the form streams for identifiers,
// value names, set members and characters; the translation containers'
// extended translations; the utility's stored settings) converts here, so
// that a text one of them writes, the others read.
//
// The text of each kind:
//   tkInteger, tkInt64      decimal ("-5"); reading back also takes the
//                           type's identifiers (clRed) and "$" hexadecimal
//   tkChar, tkWChar         the character itself
//   tkEnumeration           the value name ("taCenter", "True")
//   tkSet                   member names joined by "," ("fsBold,fsItalic");
//                           reading back takes brackets and blanks too
//   tkFloat                 general format, 15 significant digits, with the
//                           decimal separator of the given format settings
//   string kinds            the string
//   tkClass                 a string list's comma text; other objects none
// Other kinds (events, ...) have no text: reading gives "" and writing
// leaves the property alone.
#pragma once

#include "platform/core/formatsettings.h"
#include "platform/core/rtti.h"

namespace qk {

// An ordinal value (tkOrdinal kinds and Boolean) as text, and back.
// TextToOrdinal raises EPropertyError "Invalid property value" for a text
// that names no value of the type or a value outside the type's range.
String OrdinalToText(const TTypeInfo* type, std::int64_t value);
std::int64_t TextToOrdinal(const TTypeInfo* type, StringView text);
// Raises EPropertyError "Invalid property value" outside the type's range.
void CheckOrdinalRange(const TTypeInfo* type, std::int64_t value);

// "" for a property that cannot be read.
String GetPropValueText(const TObject* instance, const TPropInfo* prop,
                        const TFormatSettings& settings = FormatSettings);
// Raises what the conversion or the property's writer raises (EConvertError
// for a number that does not parse, EPropertyError for a value that does
// not fit or a read-only property); the property then keeps its value.
// A string list takes the comma text's items line by line: existing lines
// are overwritten in place (keeping their objects), missing ones added, and
// lines beyond the items deleted.
void SetPropValueText(TObject* instance, const TPropInfo* prop, StringView text,
                      const TFormatSettings& settings = FormatSettings);

}  // namespace qk
