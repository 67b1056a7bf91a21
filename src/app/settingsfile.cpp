#include "app/settingsfile.h"

#include "platform/core/utf.h"

#include <cstdlib>
#include <filesystem>

namespace qk {

String SettingsFileName() {
  std::filesystem::path folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && std::filesystem::path(config).is_absolute()) {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::filesystem::path(home ? home : "/") / ".config";
  }
  return Utf8ToString((folder / "Brelmark" / "TqkLang.ini").string());
}

}  // namespace qk
