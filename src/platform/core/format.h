// The platform's Format: a format string with "%" specifiers filled from an
// "array of const".
//
//   "%" [index ":"] ["-"] [width] ["." precision] type
//
// index, width and precision are decimal numbers or "*" (taken from the next
// integer argument). After an indexed specifier the next one without index
// takes the following argument. Types (either case):
//   s  text (precision: at most that many characters)
//   d  integer (precision: at least that many digits, zero-padded)
//   u  integer as unsigned (of its own width)       x  unsigned, upper-case hex
//   e  exponent form d.ddd...E+ddd, precision = significant digits (15)
//   f  fixed, precision = decimals (2)     n  as f, with thousand separators
//   g  general, precision = significant digits (15), shortest form
//   m  currency from the settings, precision = decimals (CurrencyDecimals)
//   p  pointer in hexadecimal                        %% a percent sign
// A bad format or an argument of the wrong kind raises EConvertError
// "Format '%s' invalid or incompatible with argument"; a specifier beyond the
// last argument raises EConvertError "No argument for format '%s'".
#pragma once

#include "platform/core/formatsettings.h"
#include "platform/core/string.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace qk {

// One element of an "array of const". It refers to the caller's text without
// copying: it lives only for the call it is built for.
class TVarRec {
public:
  // Which member of the union holds the value.
  enum TVarType { vtInteger, vtInt64, vtBoolean, vtWideChar, vtExtended, vtPWideChar, vtUnicodeString, vtPointer };

  // Every integer type except bool and the character types. Signed values up
  // to 32 bits stay vtInteger, so %u and %x see their 32-bit pattern.
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, signed char> &&
             !std::same_as<T, unsigned char> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
             !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
  TVarRec(T value) {
    if constexpr (std::is_signed_v<T> && sizeof(T) <= sizeof(std::int32_t)) {
      VType = vtInteger;
      VInteger = value;
    } else {
      VType = vtInt64;
      VInt64 = static_cast<std::int64_t>(value);
    }
  }
  TVarRec(bool value) : VType(vtBoolean), VBoolean(value) {}
  TVarRec(Char value) : VType(vtWideChar), VWideChar(value) {}
  TVarRec(double value) : VType(vtExtended), VExtended(value) {}
  TVarRec(long double value) : VType(vtExtended), VExtended(value) {}
  TVarRec(const Char* value) : VType(vtPWideChar), VPWideChar(value) {}
  TVarRec(const String& value) : VType(vtUnicodeString), VText(value) {}
  TVarRec(StringView value) : VType(vtUnicodeString), VText(value) {}
  TVarRec(const void* value) : VType(vtPointer), VPointer(value) {}
  TVarRec(std::nullptr_t) : VType(vtPointer), VPointer(nullptr) {}
  // Narrow text has no place here: say which encoding it is in and convert.
  TVarRec(const char*) = delete;
  TVarRec(char) = delete;

  TVarType VType;  // the member that holds the value
  union {
    std::int32_t VInteger;
    std::int64_t VInt64;
    bool VBoolean;
    Char VWideChar;
    long double VExtended;
    const Char* VPWideChar;
    StringView VText;
    const void* VPointer;
  };
};

// format with its specifiers filled from args, in FormatSettings' (settings') formats:
//   Format(u"%s: %d files", {name, count})
String Format(StringView format, std::initializer_list<TVarRec> args);
String Format(StringView format, std::initializer_list<TVarRec> args, const TFormatSettings& settings);

}  // namespace qk
