// The fields of the utility's forms point at components that the form's
// resource makes; a form finds them by name once it has been read.
#pragma once

#include "platform/core/component.h"

namespace qk {

// The form's component of that name when it is a T; none otherwise.
template <class T>
T* FindField(TComponent* form, StringView name) {
  return As<T>(form->FindComponent(name));
}

}  // namespace qk
