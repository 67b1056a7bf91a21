#include "cli/lang_input.h"

#include "platform/core/sysutils.h"
#include "platform/core/utf.h"

#include <filesystem>
#include <system_error>

namespace qk {

void CheckInputFile(const String& fileName) {
  if (FileExists(fileName)) return;
  std::error_code error;
  const bool folder = std::filesystem::is_directory(StringToUtf8(fileName), error);
  throw EInputError(fileName, folder ? u"a folder, not a file" : u"no such file");
}

}  // namespace qk
