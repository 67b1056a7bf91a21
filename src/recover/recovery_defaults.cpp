/*
 * Supplies the default method names and tells Pascal sources by their file extension.
 */
#include "recover/recovery_defaults.h"

#include "platform/core/sysutils.h"

namespace qk {

const std::vector<String>& DefaultReplacementMethods() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<String> methods = {u"GetText",  u"GetTextOrDefault",  u"GetTextC",
                                              u"GetTextOrDefaultC", u"GetTextW", u"GetTextOrDefaultW"};
  return methods;
}

bool IsPascalSourceName(StringView fileName) {
  const String ext = ExtractFileExt(fileName);
  return SameText(ext, u".pas") || SameText(ext, u".dpr");
}

}  // namespace qk
