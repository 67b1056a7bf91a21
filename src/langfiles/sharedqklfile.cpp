/*
 * Holds one parsed QKL document in a function-local static slot. The scope that finds the slot
 * empty fills it and later empties it; a nested scope leaves it alone.
 */
#include "langfiles/sharedqklfile.h"

namespace qk {

namespace {

std::unique_ptr<TQklDocument>& Slot() {
  static std::unique_ptr<TQklDocument> slot;
  return slot;
}

}  // namespace

TQklDocument* SharedQklFile() { return Slot().get(); }

TSharedQklFileScope::TSharedQklFileScope(const std::function<std::unique_ptr<TQklDocument>()>& parse) {
  if (Slot()) return;
  Slot() = parse();
  FFilled = true;
}

void TSharedQklFileScope::Release() {
  if (!FFilled) return;
  Slot().reset();
  FFilled = false;
}

}  // namespace qk
