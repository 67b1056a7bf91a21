// The run time's classes that forms create by name: the containers, the
// dispatcher and the change-language action. The container's unit registers
// them all, so a program that uses any container reads a form naming any of
// them, also one that nothing in the program names (an action only the
// form's menu uses) and that a static link would otherwise leave out.
#pragma once

namespace qk {

// Registers every class; doing it again does nothing.
void RegisterRuntimeClasses();

}  // namespace qk
