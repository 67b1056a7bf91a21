/*
 * Stops a missing input file early, with an error naming it.
 */
#include "cli/lang_input.h"

#include "platform/core/sysutils.h"

namespace qk {

void CheckInputFile(const String& fileName) {
  if (!FileExists(fileName)) throw EInputError(fileName, u"no such file");
}

}  // namespace qk
