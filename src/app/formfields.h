// The fields of the utility's forms point at components that the form's
// resource makes; a form finds them by name once it has been read.
#pragma once

#include "platform/core/component.h"
#include "platform/core/exceptions.h"

namespace qk {

// The form's component of that name when it is a T; none otherwise.
template <class T>
T* FindField(TComponent* form, StringView name) {
  return As<T>(form->FindComponent(name));
}

// The same for a component the window cannot work without: a resource that
// lacks it is a fault of the build, reported when the window is read.
template <class T>
T* RequiredField(TComponent* form, StringView name) {
  auto found = FindField<T>(form, name);
  if (!found) throw EComponentError(u"The form resource lacks " + String(name));
  return found;
}

}  // namespace qk
