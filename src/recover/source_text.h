// Turns the bytes of a source file into the text that the recovery pattern
// searches (see search_text.h).
#pragma once

#include "platform/core/string.h"

#include <string>

namespace qk {

// Takes the bytes over and frees them once they are decoded.
String SearchTextFromBytes(std::string bytes);

}  // namespace qk
