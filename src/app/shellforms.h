// The utility's windows besides the main one read their design from form
// resources built into the program (src/app/forms); their classes must be
// known by name before the first of them is made.
#pragma once

namespace qk {

// Registers the classes and the form resources of the progress windows and
// the about box, and the classes of the settings components that the main
// window's resource names; doing it again does nothing new.
void RegisterShellForms();

}  // namespace qk
