// The C.UTF-8 locale of the C library, created once. Number parsing and case
// mapping use it so that they do not depend on the process locale (a GUI
// toolkit may switch that to the user's locale at start-up).
#pragma once

#include <locale.h>

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

locale_t CUtf8Locale();

}  // namespace qk

#pragma GCC visibility pop
