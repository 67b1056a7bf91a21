// Replacing a file's content so that a failure never leaves it truncated or
// half written.
#pragma once

#include "platform/core/string.h"

#include <functional>
#include <string_view>

namespace qk {

// Writes the bytes to a new file in the same folder and renames it over the
// old one, which keeps its permissions (and owner, where the process may set
// it). A symbolic link stays and the file it names is written, also when that
// does not exist yet; in a sticky folder that everyone may write, a link is
// followed only when it belongs to this user or to the folder's owner, as the
// kernel's protected-links rule has it (linkresolution_p.h). An old file that
// this user may not write is refused as writing it in place would be. On any
// failure the old file is untouched, the new one removed, and EFCreateError
// "Cannot create file "%s". %s" is raised with the reason. Once the file is
// replaced, the temporaries that killed writers of it left behind go
// (writetemporaries_p.h). A device or a pipe (/dev/null, /dev/stdout in a
// pipeline) is written in place instead: it keeps no content to lose. Every
// writer that replaces a file goes through here.
void WriteFileAtomically(const String& fileName, std::string_view bytes);

// The same for content made a piece at a time, so that it is never held
// whole: `produce` hands each piece to the function it is given. An
// exception from `produce` leaves the old file untouched and propagates.
using TBytesSink = std::function<void(std::string_view)>;
void WriteFileAtomically(const String& fileName, const std::function<void(const TBytesSink&)>& produce);  // see above

}  // namespace qk
