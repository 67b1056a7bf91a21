// The form resources a program carries: the design of each form class,
// registered under the class name, which its constructor reads with
// InitInheritedComponent. A resource is a stream in the binary or the text
// form format, whichever it was registered in.
#pragma once

#include "platform/core/component.h"
#include "platform/streams/stream.h"

#include <string>

namespace qk {

// Registers (or replaces) the resource of a class. Text is converted to the
// binary format here, so a malformed text raises EParserError at once.
void RegisterFormResource(const String& className, std::string bytes);
void UnregisterFormResource(const String& className);
bool HasFormResource(StringView className);

// Reads into instance the resources of its class and of its ancestors below
// rootAncestor, the eldest first, as one root: references are resolved and
// Loaded is called once, after the last. False when none of those classes
// has a resource, and when instance is reading its resources already (a
// call from one of its Loaded handlers reads nothing).
bool InitInheritedComponent(TComponent* instance, TClass rootAncestor);
bool IsReadingFormResource(const TComponent* instance);

// Writes instance in the binary form format against its ancestor form: an
// instance of its class's parent made and read from the resources (when a
// class between it and rootAncestor has one), so that only what differs is
// written and reading the resources again gives the same form.
void WriteInheritedComponent(TStream& stream, TComponent* instance, TClass rootAncestor);

}  // namespace qk
