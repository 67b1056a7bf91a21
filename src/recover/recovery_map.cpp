#include "recover/recovery_map.h"

#include <functional>

namespace qk {

void TRecoveryMap::Clear() {
  FEntries.clear();
  FSlots.clear();
}

std::size_t TRecoveryMap::SlotOf(StringView key) const {
  const std::size_t mask = FSlots.size() - 1;
  std::size_t slot = std::hash<StringView>{}(key) & mask;
  while (FSlots[slot] != kEmptySlot && FEntries[FSlots[slot] - 1].Key != key) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void TRecoveryMap::Grow() {
  FSlots.assign(FSlots.empty() ? 16 : FSlots.size() * 2, kEmptySlot);
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    FSlots[SlotOf(FEntries[i].Key)] = static_cast<std::uint32_t>(i + 1);
  }
}

void TRecoveryMap::Store(StringView key, String value) {
  if ((FEntries.size() + 1) * 2 > FSlots.size()) {
    Grow();
  }
  const std::size_t slot = SlotOf(key);
  if (FSlots[slot] != kEmptySlot) {
    FEntries[FSlots[slot] - 1].Value = std::move(value);
    return;
  }
  FEntries.push_back({String(key), std::move(value)});
  FSlots[slot] = static_cast<std::uint32_t>(FEntries.size());
}

const String* TRecoveryMap::Find(StringView key) const {
  if (FSlots.empty()) {
    return nullptr;
  }
  const std::uint32_t slot = FSlots[SlotOf(key)];
  return slot == kEmptySlot ? nullptr : &FEntries[slot - 1].Value;
}

}  // namespace qk
