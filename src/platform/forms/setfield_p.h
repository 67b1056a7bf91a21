// The setters of this layer change a field only for a new value and tell
// the peer only then; SetField stores the value and says whether it changed.
#pragma once

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

template <class T>
bool SetField(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace qk

#pragma GCC visibility pop
