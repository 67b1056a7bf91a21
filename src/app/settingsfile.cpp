/*
 * Finds the settings file's path from the environment and writes values with quotes where the
 * plain form would not survive reading.
 */
#include "app/settingsfile.h"

#include "platform/core/utf.h"
#include "platform/ini/inifile.h"

#include <cstdlib>
#include <filesystem>

namespace qk {

String SettingsFileName() {
  std::filesystem::path folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // An empty variable is not an absolute path either, so it also falls back to the home folder.
  if (config && std::filesystem::path(config).is_absolute()) {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::filesystem::path(home ? home : "/") / ".config";
  }
  return Utf8ToString((folder / "Brelmark" / "TqkLang.ini").string());
}

void WriteSettingString(TIniFile& file, StringView section, StringView ident, const String& value) {
  // Control characters count as blanks. A value of x and a trailing blank is written in quotes; x
  // alone is written bare.
  auto lost = [](Char c) { return c <= u' ' || c == u'"' || c == u'\''; };
  if (!value.empty() && (lost(value.front()) || lost(value.back())))
    file.WriteString(section, ident, u"\"" + value + u"\"");
  else
    file.WriteString(section, ident, value);
}

}  // namespace qk
