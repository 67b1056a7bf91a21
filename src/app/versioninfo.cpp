/*
 * Builds the program's version strings once and looks them up: the first translation gives a
 * language and a code page, VersionBlockName turns them into a block key, and the string is found
 * in that block.
 */
#include "app/versioninfo.h"

#include "app_buildinfo.h"
#include "platform/core/utf.h"
#include "platform/core/version.h"

#include <cstdio>
#include <string>

namespace qk {

String VersionBlockName(std::uint16_t language, std::uint16_t codePage) {
  char digits[9];
  // Both numbers share one 32-bit value, so eight digits and the terminator fit: 0x0409 and 0x04E4
  // print as 40904E4, seven digits, and get their zero below.
  std::snprintf(digits, sizeof digits, "%X", (unsigned{language} << 16) | codePage);
  String name = Utf8ToString(digits);
  if (name.size() < 8) name.insert(name.begin(), u'0');
  return name;
}

String VersionString(const TVersionInfo& info, StringView name) {
  if (info.Translations.empty()) return {};
  const auto& first = info.Translations.front();
  const auto block = info.Blocks.find(VersionBlockName(first.Language, first.CodePage));
  if (block == info.Blocks.end()) return {};
  const auto value = block->second.find(String(name));
  return value == block->second.end() ? String() : value->second;
}

const TVersionInfo& ProgramVersionInfo() {
  static const TVersionInfo info{
      {{0x0409, 0x04E4}},
      {{VersionBlockName(0x0409, 0x04E4),
        {{u"FileVersion", Utf8ToString(QK_VERSION_STRING)},
         {u"ProductVersion", Utf8ToString(std::to_string(QK_VERSION_MAJOR) + "." + std::to_string(QK_VERSION_MINOR))},
         {u"ProductName", Utf8ToString(QK_APP_PRODUCT_NAME)},
         {u"LegalCopyright", Utf8ToString(QK_APP_COPYRIGHT)}}}}};
  return info;
}

}  // namespace qk
