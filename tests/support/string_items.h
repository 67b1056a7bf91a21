// Reading a string list back as a plain vector, for comparisons in tests.
#pragma once

#include "platform/core/strings.h"

#include <vector>

namespace qk::test {

using Items = std::vector<String>;

inline Items ItemsOf(const TStrings& list) {
  Items items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Strings(i));
  return items;
}

}  // namespace qk::test
