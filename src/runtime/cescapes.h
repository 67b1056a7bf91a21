// Texts of a program written in C++ keep the escape sequences of its string
// literals ("\t", "\x41", "\101") when they travel through language files;
// lookups decode them so the program gets the characters it wrote.
#pragma once

#include "platform/core/string.h"

namespace qk {

// Decodes the simple escapes (\" \' \? \\ \a \b \f \n \r \t \v), octal
// escapes of one to three digits and hex escapes of one or two digits. An
// escape it does not know, a "\x" without a hex digit and a final backslash
// stay as they were written.
String DecodeCEscapes(StringView s);

}  // namespace qk
