// A process-wide slot that a whole-file load fills once and every reader
// inside the load takes from, so one file is read or parsed once however
// many containers or lists it feeds. The outermost scope fills the slot and
// empties it when it ends, also by an exception; a load nested in another
// uses the outer file. A file held open beyond one load is lent to the slot
// for each load instead. Everything runs on one thread, so only one such
// load is under way at a time.
#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace qk {

// One slot per T: held on the stack by the load, its constructor making the
// file only for the outermost one, or lending one held elsewhere.
template <class T>
class TSharedSlotScope {
public:
  // What the load under way put into the slot, or nullptr.
  static T* Current() { return Slot(); }

  // Calls make (returning std::unique_ptr<T>) only when the slot is empty;
  // its exceptions propagate with the slot left empty.
  template <class Make>
    requires std::invocable<Make&>
  explicit TSharedSlotScope(Make&& make) {
    if (Slot()) return;
    FOwned = std::forward<Make>(make)();
    Put(FOwned.get());
  }
  // The slot holds lent, which stays its owner's, until the scope ends; then
  // it holds what it held before.
  explicit TSharedSlotScope(T& lent) { Put(&lent); }
  ~TSharedSlotScope() { Release(); }
  TSharedSlotScope(const TSharedSlotScope&) = delete;
  TSharedSlotScope& operator=(const TSharedSlotScope&) = delete;

  // Gives the slot back now when this scope filled it.
  void Release() {
    if (!FPut) return;
    Slot() = FBefore;
    FPut = false;
    FOwned.reset();
  }

private:
  void Put(T* object) {
    FBefore = std::exchange(Slot(), object);
    FPut = true;
  }
  static T*& Slot() {
    static T* slot = nullptr;
    return slot;
  }

  std::unique_ptr<T> FOwned;
  T* FBefore = nullptr;
  bool FPut = false;
};

}  // namespace qk
