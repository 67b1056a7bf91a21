#include "langfiles/qkbfile.h"

#include "platform/core/sysutils.h"

namespace qk {

bool IsQKBFileName(StringView fileName) { return UpperCase(ExtractFileExt(fileName)) == u".QKB"; }

}  // namespace qk
