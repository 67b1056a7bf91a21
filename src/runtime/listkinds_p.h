// What the switching engine and the list builder both need to know of a
// list kind keyed by component name: which property its entries hold.
#pragma once

#include "runtime/qkcomp.h"

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

// The property an entry of a list keyed by component name holds.
inline StringView PropertyOfKind(TStringsType kind) {
  switch (kind) {
    case stCaptions: return u"Caption";
    case stHints: return u"Hint";
    case stDisplayLabels: return u"DisplayLabel";
    default: return u"Font";
  }
}

}  // namespace qk

#pragma GCC visibility pop
