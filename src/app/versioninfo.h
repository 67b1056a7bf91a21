// The version information of the program, as the about box reads it: a list
// of translations (language and code page) and, per translation, a block of
// named strings (FileVersion, ProductVersion, LegalCopyright, ProductName).
// The build fills the program's own from CMake's settings.
#pragma once

#include "platform/core/string.h"

#include <cstdint>
#include <map>
#include <vector>

namespace qk {

struct TVersionInfo {
  struct TTranslation {
    std::uint16_t Language = 0;
    std::uint16_t CodePage = 0;
  };
  std::vector<TTranslation> Translations;
  std::map<String, std::map<String, String>> Blocks;
};

// The block of a translation: language and code page as one upper-case
// hexadecimal number, with one zero in front when it has fewer than eight
// digits (0409, 04E4: "040904E4").
String VersionBlockName(std::uint16_t language, std::uint16_t codePage);

// A string of the first translation's block; empty when there is none.
String VersionString(const TVersionInfo& info, StringView name);

// The program's own: English (United States), Windows-1252, the version and
// copyright of the build.
const TVersionInfo& ProgramVersionInfo();

}  // namespace qk
