// Floating-point and currency values as the text form writes them: decimal
// text that reads back to the very same bits.
//
// An extended value that is exactly a double is written as the shortest text
// that reads back to that double ("0.1", "2.5E10"); any other extended value
// with the fewest of 18 to 21 significant digits that read back to it.
// Reading follows the same rule: a number with at most 17 significant digits
// (trailing zeros count) is the nearest double, one with more the nearest
// extended value. Reals always carry a decimal point or an exponent, so that
// they never read as integers. Numbers look like "-12.5", "1E20", "2.5E-10".
#pragma once

#include "platform/core/string.h"
#include "platform/streams/float80.h"

#include <cstdint>

namespace qk {

// False for infinities, NaNs and invalid encodings, which have no text.
bool TryFormatExtended(const TExtended80& value, String& text);
bool TryFormatDouble(double value, String& text);
bool TryFormatSingle(float value, String& text);
// A currency value is a 64-bit integer scaled by 10 000; its text is exact.
String FormatCurrency(std::int64_t scaled);

// [-]digits[.digits][E[+|-]digits]; false when malformed or out of range.
bool TryParseExtended(StringView text, TExtended80& value);
bool TryParseDouble(StringView text, double& value);
bool TryParseSingle(StringView text, float& value);
// Rounded to four decimals, ties to even.
bool TryParseCurrency(StringView text, std::int64_t& scaled);

}  // namespace qk
