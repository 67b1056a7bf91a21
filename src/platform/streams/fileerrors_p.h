// The platform's file errors with the system's reason. Internal to streams.
#pragma once

#include "platform/core/string.h"

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

[[noreturn]] void RaiseFOpenError(const String& fileName, int errorCode);    // "Cannot open file "%s". %s"
[[noreturn]] void RaiseFCreateError(const String& fileName, int errorCode);  // "Cannot create file "%s". %s"
[[noreturn]] void RaiseFCreateError(const String& fileName, StringView reason);  // the reason not the system's

}  // namespace qk

#pragma GCC visibility pop
