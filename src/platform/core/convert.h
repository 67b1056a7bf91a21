// Conversions between numbers and text as the platform writes and reads
// them: floating-point values in its general, exponent, fixed, number and
// currency formats, and Boolean values.
#pragma once

#include "platform/core/formatsettings.h"
#include "platform/core/string.h"

namespace qk {

// General (the shortest form), exponent, fixed decimals, fixed decimals with
// thousand separators, and currency (CurrencyFormat, CurrencyString).
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Precision is the number of significant digits (1 to 18). Digits is the
// minimum number of exponent digits for ffGeneral and ffExponent (0 to 4)
// and the number of decimals for the fixed formats (0 to 18). A fixed format
// whose value has more integer digits than Precision falls back to ffGeneral.
// Rounding is half away from zero. NaN and infinities give "NAN", "INF", "-INF".
String FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                   const TFormatSettings& settings = FormatSettings);

// General format with 15 significant digits, in the shortest form: exponent
// form ("1E20", "1.5E-7") only when the decimal exponent is >= 15 or < -4.
String FloatToStr(long double value, const TFormatSettings& settings = FormatSettings);

// Accepts blanks around the number, an optional sign, digits with at most one
// decimal separator (from the settings), an optional exponent, and "INF",
// "-INF", "NAN" in any case. Values beyond the range of double are refused;
// values too small for it become zero.
bool TryStrToFloat(StringView text, double& value, const TFormatSettings& settings = FormatSettings);
// EConvertError "'%s' is not a valid floating point value"
double StrToFloat(StringView text, const TFormatSettings& settings = FormatSettings);
// defaultValue for a text TryStrToFloat refuses.
double StrToFloatDef(StringView text, double defaultValue, const TFormatSettings& settings = FormatSettings);

// "-1" and "0" as the platform writes them, or "True" and "False".
String BoolToStr(bool value, bool useBoolStrs = false);
// "True"/"False" in any case, or a number (zero is False).
bool TryStrToBool(StringView text, bool& value);
bool StrToBool(StringView text);  // EConvertError "'%s' is not a valid boolean value"
bool StrToBoolDef(StringView text, bool defaultValue);  // defaultValue for a text TryStrToBool refuses

}  // namespace qk
