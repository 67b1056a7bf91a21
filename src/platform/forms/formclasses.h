// Registration of the model classes of this layer with the class registry,
// so that form streams can create them by name.
#pragma once

namespace qk {

// Registers every class; doing it again does nothing.
void RegisterFormClasses();

}  // namespace qk
