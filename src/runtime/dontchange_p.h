// Keeps a container from re-translating while several lists load, and puts
// its flag back as it was on every way out.
#pragma once

#include "runtime/qkcomp.h"

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

class TDontChangeScope {
public:
  explicit TDontChangeScope(TqkCustomLang& lang) : FLang(lang), FWas(lang.FDontChange) { lang.FDontChange = true; }
  ~TDontChangeScope() { FLang.FDontChange = FWas; }
  TDontChangeScope(const TDontChangeScope&) = delete;
  TDontChangeScope& operator=(const TDontChangeScope&) = delete;

private:
  TqkCustomLang& FLang;
  bool FWas;
};

}  // namespace qk

#pragma GCC visibility pop
