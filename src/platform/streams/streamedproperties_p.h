// The extra data an object streams beyond its published properties: what
// it declares in DefineProperties, plus what the platform's own classes
// declare that our core classes leave to the streams (a component's design
// position as "Left" and "Top", a string list's lines as "Strings").
#pragma once

#include "platform/core/filer.h"
#include "platform/core/object.h"

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

void DefineStreamedProperties(TFiler& filer, TPersistent* instance);

}  // namespace qk

#pragma GCC visibility pop
