// Small helpers for the string-list tests: filling a list and reading it back.
#pragma once

#include "platform/core/stringlist.h"
#include "support/string_items.h"

#include <initializer_list>
#include <vector>

namespace qk::test {

inline void Fill(TStrings& list, const Items& items) {
  list.Clear();
  for (const auto& s : items) list.Add(s);
}

// An object that counts its own destruction, to see who frees it.
class TTracked : public TObject {
public:
  explicit TTracked(int& destroyed) : FDestroyed(destroyed) {}
  ~TTracked() override { ++FDestroyed; }

private:
  int& FDestroyed;
};

}  // namespace qk::test
