/*
 * Turns an unusable input path into an error that names the file, and a list kind into its
 * readable name.
 */
#include "cli/lang_input.h"

#include "platform/core/sysutils.h"
#include "platform/core/typeinfo.h"
#include "platform/core/utf.h"
#include "runtime/qkcomp.h"

#include <filesystem>
#include <system_error>

namespace qk {

void CheckInputFile(const String& fileName) {
  if (FileExists(fileName)) return;
  std::error_code error;
  const bool folder = std::filesystem::is_directory(StringToUtf8(fileName), error);
  throw EInputError(fileName, folder ? u"a folder, not a file" : u"no such file");
}

// Drops the first two characters of the enumerator's name, its prefix.
String ListName(int kind) { return GetEnumName(TypeInfoOf<TStringsType>(), kind).substr(2); }

}  // namespace qk
