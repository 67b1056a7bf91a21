// The parsed file of a whole-file load: while a dispatcher loads every
// container from one QKL file, or a container loads every list, the file is
// parsed once and each list reader takes it from here. Process-wide, so only
// one whole-file load runs at a time (everything runs on one thread).
#pragma once

#include "langfiles/qkldocument.h"

#include <functional>
#include <memory>

namespace qk {

// The file of the load under way, or nullptr.
TQklDocument* SharedQklFile();

// Fills the slot when it is empty and empties and frees it again when the
// scope ends, also by an exception; a load nested in another one uses the
// outer file.
class TSharedQklFileScope {
public:
  explicit TSharedQklFileScope(const std::function<std::unique_ptr<TQklDocument>()>& parse);
  ~TSharedQklFileScope() { Release(); }
  TSharedQklFileScope(const TSharedQklFileScope&) = delete;
  TSharedQklFileScope& operator=(const TSharedQklFileScope&) = delete;

  // Empties the slot now when this scope filled it.
  void Release();

private:
  bool FFilled = false;
};

}  // namespace qk
