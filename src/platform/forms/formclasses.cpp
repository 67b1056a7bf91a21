/*
 * Hands the types listed in TFormClasses to RegisterClassList in one call.
 */
#include "platform/forms/formclasses_p.h"

namespace qk {

void RegisterFormClasses() { RegisterClassList(TFormClasses{}); }

}  // namespace qk
