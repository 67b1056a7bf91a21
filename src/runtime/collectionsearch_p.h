// The binary search that the suite's sorted collections have always run. On
// a collection that is not strictly in order (duplicated keys, items added
// out of order) which item it finds depends on these very steps, so every
// search over a collection's order goes through this one.
#pragma once

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

// compare(index) < 0 when the item at index sorts before the key, 0 when it
// matches. The range keeps its bounds as candidates and the item after a low
// bound is checked last. The index of a matching item, -1 when none.
template <class Compare>
int CollectionSearch(int count, const Compare& compare) {
  if (count == 0) return -1;
  int lo = 0;
  int hi = count - 1;
  do {
    int mid = (lo + hi) / 2;
    int c = compare(mid);
    if (c == 0) return mid;
    if (c < 0) {
      if (lo == mid) return mid + 1 < count && compare(mid + 1) == 0 ? mid + 1 : -1;
      lo = mid;
    } else {
      hi = mid;
    }
  } while (lo < hi);
  return -1;
}

}  // namespace qk

#pragma GCC visibility pop
