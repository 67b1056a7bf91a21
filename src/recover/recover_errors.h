// The errors of a recovery run besides the file errors of the platform.
#pragma once

#include "platform/core/exceptions.h"

namespace qk {

// A method list that is not valid pattern syntax.
class ERegularExpressionError : public Exception {
public:
  // With the message the user is shown.
  using Exception::Exception;
};

// The search gave up on a source that would make it run for too long or too
// deep (a method line that backtracks without end, for example).
class ESearchLimitError : public Exception {
public:
  // With the message the user is shown.
  using Exception::Exception;
};

}  // namespace qk
