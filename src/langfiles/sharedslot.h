// A process-wide slot that a whole-file load fills once and every reader
// inside the load takes from, so one file is read or parsed once however
// many containers or lists it feeds. The outermost scope fills the slot and
// empties it when it ends, also by an exception; a load nested in another
// uses the outer file. Everything runs on one thread, so only one such load
// is under way at a time.
#pragma once

#include <memory>
#include <utility>

namespace qk {

// One slot per T: held on the stack by the load, its constructor making the
// file only for the outermost one.
template <class T>
class TSharedSlotScope {
public:
  // What the load under way put into the slot, or nullptr.
  static T* Current() { return Slot().get(); }

  // Calls make (returning std::unique_ptr<T>) only when the slot is empty;
  // its exceptions propagate with the slot left empty.
  template <class Make>
  explicit TSharedSlotScope(Make&& make) {
    if (Slot()) return;
    Slot() = std::forward<Make>(make)();
    FFilled = true;
  }
  ~TSharedSlotScope() { Release(); }
  TSharedSlotScope(const TSharedSlotScope&) = delete;
  TSharedSlotScope& operator=(const TSharedSlotScope&) = delete;

  // Empties the slot now when this scope filled it.
  void Release() {
    if (!FFilled) return;
    Slot().reset();
    FFilled = false;
  }

private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    return slot;
  }

  bool FFilled = false;
};

}  // namespace qk
