// The container's Strings list, which tells the container before it
// changes, and the scope in which the container's own language-file readers
// rewrite it without that: they ask for a refill of the collections when
// they are done.
#pragma once

#include "platform/core/stringlist.h"
#include "runtime/qkcomp.h"

namespace qk {

class TqkStringsLines : public TStringList {
public:
  explicit TqkStringsLines(TqkCustomLang& lang);

protected:
  void Changing() override;

private:
  TqkCustomLang& FLang;
};

class TReadingStringsScope {
public:
  explicit TReadingStringsScope(TqkCustomLang& lang) : FLang(lang), FWas(lang.FReadingStrings) {
    lang.FReadingStrings = true;
  }
  ~TReadingStringsScope() { FLang.FReadingStrings = FWas; }
  TReadingStringsScope(const TReadingStringsScope&) = delete;
  TReadingStringsScope& operator=(const TReadingStringsScope&) = delete;

private:
  TqkCustomLang& FLang;
  bool FWas;
};

}  // namespace qk
