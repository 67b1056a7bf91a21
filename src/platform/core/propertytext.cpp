/*
 * Converts property values to text and back by branching on the type's kind. Ordinals travel as
 * 64-bit numbers through OrdinalToText and TextToOrdinal, strings pass unchanged, and the other
 * supported kinds have a branch each. Writing converts the text before it calls the setter, so a
 * text that does not convert raises while the old value still stands. String lists differ: they
 * are edited in place through the object the getter returns.
 */
#include "platform/core/propertytext.h"

#include "platform/core/convert.h"
#include "platform/core/exceptions.h"
#include "platform/core/stringlist.h"
#include "platform/core/sysutils.h"

namespace qk {

namespace {

[[noreturn]] void InvalidValue() { throw EPropertyError(u"Invalid property value"); }

std::int64_t TextToInteger(const TTypeInfo* type, StringView text) {
  std::int64_t value;
  // Identifiers are tried first, so a number is parsed only when the text names none.
  if (!IdentToInt(type, text, value) && !TryStrToInt64(text, value)) InvalidValue();
  return value;
}

// A string list takes the items without losing the objects of the lines
// that stay.
void SetLines(TStrings& lines, StringView commaText) {
  // Parsing into a separate list comes first, so lines is untouched until all the items are known.
  TStringList items;
  items.SetCommaText(commaText);
  lines.BeginUpdate();
  try {
    // Lines a, b, c given "x,y" become x, y: the first two are overwritten and c is deleted from
    // the end.
    for (int i = 0; i < items.Count(); ++i)
      if (i < lines.Count())
        lines.SetStrings(i, items.Strings(i));
      else
        lines.Add(items.Strings(i));
    while (lines.Count() > items.Count()) lines.Delete(lines.Count() - 1);
  } catch (...) {
    // Balances BeginUpdate on the failing path too; changes made before the exception remain.
    lines.EndUpdate();
    throw;
  }
  lines.EndUpdate();
}

}  // namespace

void CheckOrdinalRange(const TTypeInfo* type, std::int64_t value) {
  // Both bounds belong to the range.
  if (value < type->MinValue || value > type->MaxValue) InvalidValue();
}

String OrdinalToText(const TTypeInfo* type, std::int64_t value) {
  switch (type->Kind) {
    case tkEnumeration:
      return GetEnumName(type, value);
    case tkSet:
      return SetToString(type, static_cast<std::uint64_t>(value));
    case tkChar:
    case tkWChar:
      return String(1, static_cast<Char>(value));
    default:
      return IntToStr(value);
  }
}

std::int64_t TextToOrdinal(const TTypeInfo* type, StringView text) {
  std::int64_t value;
  switch (type->Kind) {
    case tkEnumeration:
      value = GetEnumValue(type, text);
      // A negative result means the name is unknown to the type.
      if (value < 0) InvalidValue();
      return value;
    case tkSet:
      try {
        return static_cast<std::int64_t>(StringToSet(type, text));
      } catch (const EPropertyError&) {
        // Replaces the set parser's own message, so that sets fail with the same error as the
        // other kinds.
        InvalidValue();
      }
    case tkChar:
    case tkWChar:
      // Exactly one Char is accepted, so an empty text raises as well.
      if (text.size() != 1) InvalidValue();
      value = text[0];
      break;
    default:
      value = TextToInteger(type, text);
      break;
  }
  // Reached by characters and numbers only; enumerations and sets have already returned.
  CheckOrdinalRange(type, value);
  return value;
}

String GetPropValueText(const TObject* instance, const TPropInfo* prop,
                        const TFormatSettings& settings) {
  if (!prop->HasGetProc()) return String();
  const TTypeKind kind = prop->Kind();
  if (tkOrdinal.Contains(kind)) return OrdinalToText(prop->PropType(), GetOrdProp(instance, prop));
  if (tkStrings.Contains(kind)) return GetStrProp(instance, prop);
  switch (kind) {
    case tkInt64:
      return IntToStr(GetInt64Prop(instance, prop));
    case tkFloat:
      return FloatToStr(GetFloatProp(instance, prop), settings);
    case tkClass:
      // The cast gives nullptr for an empty property as well as for another class, and both read
      // as "".
      if (auto lines = As<TStrings>(GetObjectProp(instance, prop))) return lines->CommaText();
      return String();
    default:
      return String();
  }
}

void SetPropValueText(TObject* instance, const TPropInfo* prop, StringView text,
                      const TFormatSettings& settings) {
  const TTypeKind kind = prop->Kind();
  if (tkOrdinal.Contains(kind)) {
    SetOrdProp(instance, prop, TextToOrdinal(prop->PropType(), text));
  } else if (tkStrings.Contains(kind)) {
    SetStrProp(instance, prop, String(text));
  } else if (kind == tkInt64) {
    const std::int64_t value = TextToInteger(prop->PropType(), text);
    // This branch does not pass through TextToOrdinal, so it has to check the range itself.
    CheckOrdinalRange(prop->PropType(), value);
    SetInt64Prop(instance, prop, value);
  } else if (kind == tkFloat) {
    SetFloatProp(instance, prop, StrToFloat(text, settings));
  } else if (kind == tkClass && prop->HasGetProc()) {
    // No setter is called, so a list property with only a getter can still be filled; an object of
    // another class is left alone.
    if (auto lines = As<TStrings>(GetObjectProp(instance, prop))) SetLines(*lines, text);
  }
}

}  // namespace qk
