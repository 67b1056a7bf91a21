#include "runtime/charsets.h"

#include "platform/core/typeinfo.h"
#include "platform/text/codepage.h"

namespace qk {

std::optional<TFontCharset> FindCharsetByName(StringView name) {
  for (const TIdentMapEntry& row : TypeInfoOf<TFontCharset>()->Idents)
    if (name == row.Name) return TFontCharset(static_cast<std::uint8_t>(row.Value));
  return std::nullopt;
}

TFontCharset CharsetFromName(StringView name) { return FindCharsetByName(name).value_or(DEFAULT_CHARSET); }

String DecodeForCharset(std::string_view bytes, TFontCharset charset) {
  return DecodeCodePage(bytes, CharsetToCodePage(charset));
}

AnsiString EncodeForCharset(StringView text, TFontCharset charset) {
  return EncodeCodePage(text, CharsetToCodePage(charset));
}

}  // namespace qk
