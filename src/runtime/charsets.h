// Font character sets by name, as a container's CharSets list stores them, and
// the 8-bit conversions of each character set's code page that language files
// and legacy embedded data use for the texts of a language.
#pragma once

#include "platform/core/graphics.h"
#include "platform/core/string.h"

#include <optional>

namespace qk {

// The row of the character-set table (the 19 names of TFontCharset's type
// information, in its order) whose name is exactly `name`, case respected;
// none for any other text. The number-to-name direction is IntToIdent.
std::optional<TFontCharset> FindCharsetByName(StringView name);

// The name of the table's row for charset; empty for a number the table lacks.
String CharsetName(TFontCharset charset);

// The same with the fallback a language's character set takes: an unknown or
// empty name is DEFAULT_CHARSET.
TFontCharset CharsetFromName(StringView name);

// 8-bit text of a character set's code page (CharsetToCodePage) and back. A
// character the code page lacks encodes as '?'.
String DecodeForCharset(std::string_view bytes, TFontCharset charset);
AnsiString EncodeForCharset(StringView text, TFontCharset charset);

}  // namespace qk
