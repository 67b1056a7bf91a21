// References from a form to a component of another form that does not
// exist yet ("frmOther.btnOK"): they wait here and are set once a form that
// resolves them has been read, and are forgotten when the component holding
// the reference goes first.
#pragma once

#include "platform/core/component.h"
#include "platform/core/rtti.h"

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

// Follows rest, nothing or ".Name.Sub...", from start by FindComponent
// ("Owner" stays put; an empty name finds nothing).
TComponent* FollowComponentPath(TComponent* start, StringView rest);
// "Form.Component": the form by FindGlobalComponent, then the rest below it.
TComponent* ResolveGlobalReference(StringView reference);

// holder: the component that owns instance (instance itself when it is
// one); its destruction drops the reference.
void AddGlobalFixup(TComponent* holder, TObject* instance, const TPropInfo* prop, const String& reference);
// Sets every waiting reference that now resolves. A setter that refuses the
// component drops the reference: the form just read is not at fault.
void ResolveGlobalFixups();
int PendingGlobalFixupCount();

}  // namespace qk

#pragma GCC visibility pop
