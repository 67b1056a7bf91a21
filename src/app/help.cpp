/*
 * Locates the guide relative to the running executable and has the application open it, turning a
 * refusal into an exception.
 */
#include "app/help.h"

#include "platform/core/exceptions.h"
#include "platform/core/format.h"
#include "platform/core/utf.h"
#include "platform/forms/application.h"

#include <filesystem>

namespace qk {

namespace {

constexpr char GuideName[] = "qkrecoverstrings.html";

std::filesystem::path ExecutableFolder() {
  // With an error code the call does not throw; if the link cannot be read, the current folder
  // stands in.
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : executable.parent_path();
}

}  // namespace

String HelpFileName() {
  const auto folder = ExecutableFolder();
  const auto beside = folder / GuideName;
  // For /usr/bin this is /usr/share/doc/qklang. It is chosen only when the guide is absent beside
  // the executable and present here.
  const auto installed = folder.parent_path() / "share" / "doc" / "qklang" / GuideName;
  return Utf8ToString((!std::filesystem::exists(beside) && std::filesystem::exists(installed) ? installed : beside)
                          .string());
}

void ShowHelpContents() {
  if (!Application()->HelpContext(THelpContext(0)))
    throw Exception(Format(u"Cannot open the help file \"%s\"", {Application()->HelpFile()}));
}

}  // namespace qk
