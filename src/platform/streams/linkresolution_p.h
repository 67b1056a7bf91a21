// Where a write of a file name really lands: every symbolic link of the path
// resolved, as opening the name would follow it, but with the kernel's
// protected-links rule applied whatever the machine's setting: in a sticky
// folder that everyone may write (/tmp), a link is followed only when it
// belongs to the writing user or to the folder's owner, so that nobody can
// plant a link there that makes another user's writer replace a file of his
// choice. Internal to streams.
#pragma once

#include "platform/core/string.h"

#include <string>

namespace qk {

// The path without links; a last name that does not exist (the target of a
// dangling link, a new file) is kept as the name to create. Resolution
// stops at the first name that cannot be looked up: the rest of the path is
// kept as it stands, for the write to fail on with the system's reason. A
// link that the rule refuses, or too many links, raise EFCreateError
// "Cannot create file "%s". %s" for fileName.
std::string ResolveLinksForWriting(const String& fileName, const std::string& path);

}  // namespace qk
