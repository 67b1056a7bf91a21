/*
 * Turns a system error code or a ready reason into the exception for a failed open or create,
 * passing the reason both within the message and on its own.
 */
#include "platform/streams/fileerrors_p.h"

#include "platform/core/exceptions.h"

namespace qk {

void RaiseFOpenError(const String& fileName, int errorCode) {
  const String reason = SysErrorMessage(errorCode);
  throw EFOpenError(u"Cannot open file \"" + fileName + u"\". " + reason, reason);
}

void RaiseFCreateError(const String& fileName, int errorCode) { RaiseFCreateError(fileName, SysErrorMessage(errorCode)); }

void RaiseFCreateError(const String& fileName, StringView reason) {
  throw EFCreateError(u"Cannot create file \"" + fileName + u"\". " + String(reason), String(reason));
}

}  // namespace qk
